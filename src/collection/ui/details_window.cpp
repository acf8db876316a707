/*
 * Shows a taxpayer's charge details in a modal dialog with a single nine-column grid. The
 * constructor fixes the columns and how they share the width; showLines then writes one row for
 * each detail line, in the order received, and runs the dialog. The grid is refilled at each call,
 * so one window can serve different taxpayers in turn.
 */
#include "collection/ui/details_window.h"

#include "core/edition.h"
#include "core/ui/dialog_parts.h"

#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

TDetaliiDebite::TDetaliiDebite(QWidget* parent) : QDialog(parent) {
  setObjectName("TDetaliiDebite");
  grid_ =
      listGrid(this, "DetaliiGrid",
               {"Din data", "Grupa", "Denumirea", "Nr.", "Explicatii", "U.M.", "Cant.", "Ramas.", "Curent"});
  QHeaderView* header = grid_->horizontalHeader();
  header->setSectionResizeMode(QHeaderView::ResizeToContents);
  header->setMinimumSectionSize(64);
  // Must follow the call that sets the mode for all columns, which would otherwise put column 4
  // back to fitting its contents.
  header->setSectionResizeMode(4, QHeaderView::Stretch);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(grid_, 1);
  layout->addWidget(status);
  sizeWithinScreen(this, {1000, 480});
}

int TDetaliiDebite::showLines(const QString& taxpayer, const std::vector<collection::DetailLine>& lines) {
  setWindowTitle(taxpayer + QStringLiteral(" - detalii debite"));
  // Going through zero rows deletes the items of the previous call, so none of them can show among
  // the new lines.
  grid_->setRowCount(0);
  grid_->setRowCount(int(lines.size()));
  auto number = [](const QString& text) {
    auto* item = new QTableWidgetItem(text);
    item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    return item;
  };
  for (int row = 0; row < int(lines.size()); ++row) {
    const collection::DetailLine& l = lines[size_t(row)];
    grid_->setItem(row, 0, new QTableWidgetItem(l.since.toString(edition::kDateFormat)));
    grid_->setItem(row, 1, new QTableWidgetItem(l.group));
    grid_->setItem(row, 2, new QTableWidgetItem(l.name));
    grid_->setItem(row, 3, number(QString::number(l.number)));
    grid_->setItem(row, 4, new QTableWidgetItem(l.document));
    grid_->setItem(row, 5, new QTableWidgetItem(l.unit));
    grid_->setItem(row, 6, number(l.quantity.toShortString()));
    grid_->setItem(row, 7, number(QString::number(l.arrears)));
    grid_->setItem(row, 8, number(QString::number(l.current)));
  }
  // With no lines there is no cell to make current.
  if (!lines.empty()) grid_->setCurrentCell(0, 0);
  return exec();
}

}  // namespace ardeva
