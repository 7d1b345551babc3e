// What the flag pass needs of the grid that shows the country list: two text
// columns (name, flag address) whose top rows may be fixed, a heading that
// never scrolls.
#pragma once

#include <string_view>

class FlagGrid {
 public:
  virtual ~FlagGrid() = default;

  virtual int FixedRows() const = 0;
  virtual void SetFixedRows(int count) = 0;
  // Rows in all, fixed ones included.
  virtual void SetRowCount(int count) = 0;
  // `text` is working text.
  virtual void SetCell(int column, int row, std::string_view text) = 0;
};

// Sets the row count by the grid's own rule: a count not above the number of
// fixed rows first shrinks the fixed rows to count - 1; nothing brings them back.
void SetGridRowCount(FlagGrid& grid, int count);
