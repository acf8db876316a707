/*
 * Shows the cancelled documents in one grid and the lines of the current one in another below it.
 * exec() reads the documents once into documents_; sorting reorders that vector and fill()
 * rewrites the grid from it, so grid row r is documents_[r] at all times. The lines are read from
 * the database whenever the current document changes. Printing takes documents_ as it stands,
 * hence in the order on screen.
 */
#include "collection/ui/cancelled_window.h"

#include "collection/cancelled_page.h"
#include "collection/cancelled_report.h"
#include "collection/ui/document_lines_grid.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/report_preview.h"
#include "core/ui/show_errors.h"

#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {
using collection::CancelledColumn;
// The columns of the list, in the order shown.
constexpr CancelledColumn kColumns[] = {
    CancelledColumn::Label,  CancelledColumn::Village,     CancelledColumn::Roll,
    CancelledColumn::Total,  CancelledColumn::Holder,      CancelledColumn::Cashier,
    CancelledColumn::Reason, CancelledColumn::CancelledBy, CancelledColumn::CancelledAt};
const QString kTitle = QStringLiteral("Chitante anulate");
}  // namespace

TFChitAnul::TFChitAnul(store::Database& db, const SettingValues& townHall, Messages& messages,
                       FileChooser& files, QWidget* parent)
    : QDialog(parent), db_(db), townHall_(townHall), messages_(messages), files_(files) {
  setObjectName("TFChitAnul");
  setWindowTitle(kTitle);
  sizeWithinScreen(this, {1100, 660});
  // These captions, kColumns and the texts in fill() are three lists in one order; a column added
  // or moved has to change in all of them, and so do the column numbers used below and in fill().
  documentGrid_ = listGrid(
      this, "CancelledGrid",
      {"Document justificativ", "Localitatea", "ROL", "Suma", "Titular", "Casier", collection::kReasonCaption,
       collection::kCancelledByCaption, collection::kCancelledAtCaption});
  // The document, the reason and the moment are read whole.
  for (int column : {0, 6, 8})
    documentGrid_->horizontalHeader()->setSectionResizeMode(column, QHeaderView::ResizeToContents);
  // The bands cover columns 1 to 3 and 4 to 6, and tell apart the two columns titled "Majorari".
  lineGrid_ = documentLinesGrid(
      this, {"Grupa", "Rest.", "Majorari", "Avans", "Curent", "Majorari", "Reducere", "Suma"},
      {{1, 3, QStringLiteral("RESTANTE")}, {4, 6, QStringLiteral("CURENTE")}});
  connect(documentGrid_, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
  connect(documentGrid_->horizontalHeader(), &QHeaderView::sectionClicked, this, [this](int column) {
    int row = documentGrid_->currentRow();
    // The identifier is taken before sorting, since the row number means another document
    // afterwards; -1 stands for no current document.
    qint64 current = row < 0 ? -1 : documents_[size_t(row)].id;
    collection::sortCancelled(documents_, kColumns[column]);
    fill(current);
  });
  auto framed = [this](const QString& caption, QWidget* grid) {
    auto* box = new QGroupBox(caption, this);
    (new QVBoxLayout(box))->addWidget(grid);
    return box;
  };
  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("&Listeaza"), "ListeazaButton", [this] { printList(); });
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("&Inchide"), "InchideButton", [this] { accept(); });
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, kTitle));
  layout->addWidget(framed(QStringLiteral("  Chitante anulate"), documentGrid_), 3);
  layout->addWidget(framed(QStringLiteral("  Continut chitanta"), lineGrid_), 2);
  layout->addLayout(buttons);
  layout->addWidget(status);
}

// Reads the list afresh at each opening. A failed read or an empty list returns Rejected without
// showing the window.
int TFChitAnul::exec() {
  if (!showingErrors(messages_, [&] { documents_ = collection::cancelledDocuments(db_); })) return Rejected;
  if (documents_.empty()) {
    messages_.inform(kTitle, QStringLiteral("Nu exista chitante anulate!"));
    return Rejected;
  }
  fill(-1);
  return QDialog::exec();
}

// Rewrites the whole grid and makes the document with identifier `current` the current one,
// wherever sorting has put it; when none matches, as with -1, the first row is chosen.
void TFChitAnul::fill(qint64 current) {
  documentGrid_->setRowCount(int(documents_.size()));
  int row = 0;
  for (int r = 0; r < int(documents_.size()); ++r) {
    const collection::CancelledEntry& d = documents_[size_t(r)];
    const QString texts[] = {d.label,   d.village, d.roll,        QString::number(d.total),      d.holder,
                             d.cashier, d.reason,  d.cancelledBy, collection::cancelledAtText(d)};
    for (int c = 0; c < 9; ++c) documentGrid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    documentGrid_->item(r, 3)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (d.id == current) row = r;
  }
  documentGrid_->setCurrentCell(row, 0);
  // Needed besides the signal: setCurrentCell() emits nothing when the cell stays the same, yet
  // after a sort that row may hold another document.
  showLines();
}

// With no current row the grid below is emptied rather than left with the lines of an earlier
// document.
void TFChitAnul::showLines() {
  int row = documentGrid_->currentRow();
  showingErrors(messages_, [&] {
    fillDocumentLines(lineGrid_, row < 0 ? std::vector<collection::StoredLine>{}
                                         : collection::documentLines(db_, collection::Documents::Cancelled,
                                                                     documents_[size_t(row)].id));
  });
}

void TFChitAnul::printList() {
  if (documents_.empty()) return problemHint(documentGrid_, QStringLiteral("Nu aveti ce lista!"));
  // The report is built here from the present order of documents_, so a later sort affects only
  // the next preview.
  ReportPreview preview(collection::cancelledDocument(collection::cancelledReport(documents_, townHall_)),
                        messages_, files_, {kTitle, kNoPrinter}, this);
  preview.exec();
}

}  // namespace ardeva
