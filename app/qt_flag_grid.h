// The flag pass's grid on the window's table. The grid's fixed top row is the
// table's horizontal header (grey, never scrolls), so the table itself holds
// the rows below it; once the fixed row is gone the header stays hidden and
// every row is a table row.
#pragma once

#include <string_view>

#include "harvest/flag_grid.h"

class QTableWidget;

class QtFlagGrid : public FlagGrid {
 public:
  explicit QtFlagGrid(QTableWidget* table) : table_(table) {}

  int FixedRows() const override;
  // Only ever lowers the fixed rows to 0: the heading's texts become row 0.
  void SetFixedRows(int count) override;
  void SetRowCount(int count) override;
  void SetCell(int column, int row, std::string_view text) override;

 private:
  QTableWidget* table_;
};
