/*
 * Keeps the grid's rule that fixed rows stay below the row count.
 */
#include "harvest/flag_grid.h"

void SetGridRowCount(FlagGrid& grid, int count) {
  if (count <= grid.FixedRows()) grid.SetFixedRows(count - 1);
  grid.SetRowCount(count);
}
