/*
 * Makes the grid for the lines of a document and fills it from stored lines. The builder takes the
 * caller's titles and reserves the height of a full receipt; the filler writes the group in column
 * 0 and seven amounts after it, so it counts on a grid made with eight titles.
 */
#include "collection/ui/document_lines_grid.h"

#include "collection/receipt_page.h"
#include "core/ui/dialog_parts.h"

#include <QHeaderView>
#include <QTableWidget>
#include <utility>

namespace ardeva {

QTableWidget* documentLinesGrid(QWidget* parent, const QStringList& titles,
                                std::vector<BandHeader::Band> bands) {
  QTableWidget* grid = listGrid(parent, "LineGrid", titles);
  grid->setFocusPolicy(Qt::NoFocus);
  if (!bands.empty()) {
    // The view deletes the header it had, so the resize modes have to be set on the new one.
    grid->setHorizontalHeader(new BandHeader(std::move(bands), grid));
    grid->setHorizontalHeaderLabels(titles);
    grid->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  }
  // The claim's name whole; the amounts share the rest.
  grid->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  // Every line a sheet of the receipt holds is in sight.
  grid->verticalHeader()->setDefaultSectionSize(22);
  // Measured after any change of header, so that a banded one counts with its own height; each
  // receipt slot adds 22 pixels.
  grid->setMinimumHeight(grid->horizontalHeader()->sizeHint().height() +
                         collection::kReceiptLineSlots * grid->verticalHeader()->defaultSectionSize() +
                         2 * grid->frameWidth());
  return grid;
}

void fillDocumentLines(QTableWidget* grid, const std::vector<collection::StoredLine>& lines) {
  grid->setRowCount(int(lines.size()));
  for (int r = 0; r < int(lines.size()); ++r) {
    const collection::StoredLine& l = lines[size_t(r)];
    grid->setItem(r, 0, new QTableWidgetItem(l.group));
    const qint64 amounts[] = {l.arrears,   l.recordedIncreases, l.deposit, l.current,
                              l.increases, l.reduction,         l.total};
    // Column 0 is taken by the group, so amounts[0], the arrears, goes to column 1 and amounts[6],
    // the total, to column 7.
    for (int c = 0; c < 7; ++c) {
      auto* item = new QTableWidgetItem(QString::number(amounts[c]));
      item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(r, c + 1, item);
    }
  }
}

}  // namespace ardeva
