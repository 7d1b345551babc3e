// A grid that keeps what the flag pass sets, starting as the designed grid:
// five rows, one of them fixed.
#pragma once

#include <gtest/gtest.h>

#include <map>
#include <string>
#include <string_view>
#include <utility>

#include "harvest/flag_grid.h"

class RecordingGrid : public FlagGrid {
 public:
  int FixedRows() const override { return fixedRows; }
  void SetFixedRows(int count) override { fixedRows = count; }
  void SetRowCount(int count) override {
    if (count <= fixedRows) ADD_FAILURE() << count << " rows leave no row below the fixed ones";
    rowCount = count;
  }
  void SetCell(int column, int row, std::string_view text) override {
    if (column < 0 || column > 1 || row < 0 || row >= rowCount) {
      ADD_FAILURE() << "cell (" << column << ", " << row << ") outside the grid";
    }
    cells[{column, row}] = std::string(text);
  }

  // Empty for a cell never written.
  std::string Cell(int column, int row) const {
    const auto found = cells.find({column, row});
    return found == cells.end() ? std::string() : found->second;
  }

  int fixedRows = 1;
  int rowCount = 5;
  std::map<std::pair<int, int>, std::string> cells;
};
