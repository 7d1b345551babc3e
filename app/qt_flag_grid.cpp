/*
 * Adapts a QTableWidget to FlagGrid. While the horizontal header stands in for the fixed row, grid
 * rows are one higher than table rows.
 */
#include "app/qt_flag_grid.h"

#include <QHeaderView>
#include <QTableWidget>

#include "app/qt_text.h"

namespace {

// Read-only text drawn from the cell's top-left corner.
QTableWidgetItem* CellItem(const QString& text) {
  auto* item = new QTableWidgetItem(text);
  item->setTextAlignment(Qt::AlignLeft | Qt::AlignTop);
  item->setFlags(Qt::ItemIsEnabled | Qt::ItemIsSelectable);
  return item;
}

}  // namespace

// Header visibility alone records the fixed-row count; there is no separate field.
int QtFlagGrid::FixedRows() const { return table_->horizontalHeader()->isHidden() ? 0 : 1; }

void QtFlagGrid::SetFixedRows(int count) {
  // Raising the count, or lowering it again once it is 0, changes nothing.
  if (count > 0 || FixedRows() == 0) return;
  table_->insertRow(0);
  for (int column = 0; column < table_->columnCount(); ++column) {
    const QTableWidgetItem* heading = table_->horizontalHeaderItem(column);
    table_->setItem(0, column, CellItem(heading != nullptr ? heading->text() : QString()));
  }
  table_->horizontalHeader()->hide();
}

// SetRowCount(5) with the header shown gives 4 table rows.
void QtFlagGrid::SetRowCount(int count) { table_->setRowCount(count - FixedRows()); }

void QtFlagGrid::SetCell(int column, int row, std::string_view text) {
  const int fixedRows = FixedRows();
  // With the header shown, row 0 goes to the header item and row 3 goes to table row 2.
  if (row < fixedRows) {
    table_->setHorizontalHeaderItem(column, CellItem(WorkingTextToQString(text)));
  } else {
    table_->setItem(row - fixedRows, column, CellItem(WorkingTextToQString(text)));
  }
}
