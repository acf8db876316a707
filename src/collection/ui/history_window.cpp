/*
 * Lists stored documents, shows the lines of the selected one below, and lets the user renumber,
 * print or cancel it. Row r of the upper grid stands for documents_[r], and current turns the
 * selected row back into that entry. A successful renumbering and every attempted cancellation end
 * in reload, which replaces documents_, so a pointer taken from current must not be used after it.
 * The caller learns from cancelledAny_ whether a cancellation went through while the window was
 * open.
 */
#include "collection/ui/history_window.h"

#include "collection/cancellation.h"
#include "collection/ui/cancel_reason_dialog.h"
#include "collection/ui/document_lines_grid.h"
#include "collection/ui/numbering_dialog.h"
#include "collection/ui/receipt_printing.h"
#include "core/clock.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/progress_window.h"
#include "core/ui/show_errors.h"

#include <QDateTime>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

TFIstoricChit::TFIstoricChit(store::Database& db, const SettingValues& townHall, Messages& messages,
                             const LoggedInUser& user, const QString& title, std::optional<qint64> household,
                             QWidget* parent)
    : QDialog(parent), db_(db), townHall_(townHall), messages_(messages), user_(user), household_(household) {
  setObjectName("TFIstoricChit");
  setWindowTitle(title);
  sizeWithinScreen(this, {900, 660});
  documentGrid_ = listGrid(this, "DocumentGrid", {"Document justificativ", "Suma", "Platitor", "Casier"});
  documentGrid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lineGrid_ = documentLinesGrid(
      this, {"Grupa", "Rest.", "Penal. rest.", "Avans", "Curent", "Penalit.", "Reducere", "Suma"});
  connect(documentGrid_, &QTableWidget::currentCellChanged, this, [this] { showLines(); });
  auto framed = [this](const QString& caption, QWidget* grid) {
    auto* box = new QGroupBox(caption, this);
    (new QVBoxLayout(box))->addWidget(grid);
    return box;
  };

  auto* buttons = new QHBoxLayout;
  modifyButton_ =
      addButton(buttons, this, QStringLiteral("Modifica"), "ModificaButton", [this] { modify(); });
  addButton(buttons, this, QStringLiteral("Listeaza"), "ListeazaButton", [this] { printDocument(); });
  cancelButton_ =
      addButton(buttons, this, QStringLiteral("Anuleaza"), "AnuleazaButton", [this] { cancelDocument(); });
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("Inchide"), "InchideButton", [this] { accept(); });
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, title));
  layout->addWidget(framed(QStringLiteral(" Chitante taiate"), documentGrid_), 3);
  layout->addWidget(framed(QStringLiteral(" Continut chitanta"), lineGrid_), 2);
  layout->addLayout(buttons);
  layout->addWidget(status);
  progress_ = new TContor(this);
}

// The list is read before the window appears; if that fails, the error is reported and the window
// does not open.
int TFIstoricChit::exec() {
  cancelledAny_ = false;
  if (!showingErrors(messages_, [&] { reload(-1); })) return Rejected;
  return QDialog::exec();
}

// Rereads the list and selects the document with the given id, or the first row when none matches,
// which is what callers passing -1 want. An empty list gives row -1, so no cell is current.
void TFIstoricChit::reload(qint64 currentId) {
  documents_ = collection::history(db_, household_);
  documentGrid_->setRowCount(int(documents_.size()));
  int row = documents_.empty() ? -1 : 0;
  for (int r = 0; r < int(documents_.size()); ++r) {
    const collection::HistoryEntry& d = documents_[size_t(r)];
    const QString texts[] = {d.label, QString::number(d.total), d.payer, d.cashier};
    for (int c = 0; c < 4; ++c) documentGrid_->setItem(r, c, new QTableWidgetItem(texts[c]));
    documentGrid_->item(r, 1)->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    if (d.id == currentId) row = r;
  }
  documentGrid_->setCurrentCell(row, 0);
  // setCurrentCell signals only a change of cell. When the same row stays current, this call is
  // what refreshes the lines.
  showLines();
}

// The range check matters while reload is resizing the grid: with row 5 still current and only 3
// documents read, the result is null instead of an entry past the end.
const collection::HistoryEntry* TFIstoricChit::current() const {
  int row = documentGrid_->currentRow();
  return row < 0 || row >= int(documents_.size()) ? nullptr : &documents_[size_t(row)];
}

// Without a current document the lower grid is filled from an empty list, so the lines of the
// former selection do not linger.
void TFIstoricChit::showLines() {
  const collection::HistoryEntry* d = current();
  showingErrors(messages_, [&] {
    fillDocumentLines(lineGrid_, d ? collection::documentLines(db_, collection::Documents::Stored, d->id)
                                   : std::vector<collection::StoredLine>{});
  });
}

void TFIstoricChit::modify() {
  if (!mayChangeDocuments(user_.rank))
    return problemHint(modifyButton_, QStringLiteral("Nu aveti voie aici!"));
  const collection::HistoryEntry* d = current();
  if (!d) return problemHint(documentGrid_, QStringLiteral("Nu aveti ce modifica!"));
  // Copied because reload replaces documents_, and d points into it.
  const qint64 id = d->id;
  showingErrors(messages_, [&] {
    TFModiChit dialog(collection::numbering(db_, id), this);
    if (dialog.exec() != QDialog::Accepted) return;
    collection::renumber(db_, id, dialog.numbering());
    reload(id);
  });
}

// The refusal is worked out once but told at different moments: one that belongs to the button
// appears there at once, one without a selected document comes as a message, and any other waits
// until the user has confirmed the deletion.
void TFIstoricChit::cancelDocument() {
  const collection::HistoryEntry* d = current();
  const collection::CancelRefusal refusal =
      collection::cancelRefusal(user_.rank, documents_, d ? std::optional(d->id) : std::nullopt);
  auto tell = [&] { messages_.show(refusal.title, refusal.text, MessageKind::Error, button::Ok); };
  if (refusal && refusal.where == collection::CancelPlace::Button)
    return problemHint(cancelButton_, refusal.text);
  if (refusal && !d) return tell();
  if (!messages_.confirm(collection::kCancelTitle, QStringLiteral("Stergem chitanta %1 ?").arg(d->label)))
    return;
  if (refusal) return tell();  // not the household's last document

  // A copy, so that the id and label do not depend on documents_ while the reason dialog and the
  // cancellation run.
  const collection::HistoryEntry document = *d;
  TFMotivAnulare reason(document.label, this);
  if (reason.exec() != QDialog::Accepted) return;
  // Keeps a click made during the cancellation from starting a second one.
  cancelButton_->setEnabled(false);
  WindowProgress progress(*progress_, this);
  bool cancelled = showingErrors(messages_, [&] {
    collection::cancel(db_, user_, {document.id, reason.reason(), clock::now()}, progress);
  });
  cancelButton_->setEnabled(true);
  if (cancelled) {
    messages_.inform(QStringLiteral("Anulare operatiune"), QStringLiteral("Operatiunea a fost anulata!"));
    cancelledAny_ = true;
  }
  // Runs after a failure as well, so the list shows what the database holds now.
  showingErrors(messages_, [&] { reload(-1); });
}

void TFIstoricChit::printDocument() {
  const collection::HistoryEntry* document = current();
  if (!document) return problemHint(documentGrid_, QStringLiteral("Nu aveti ce lista!"));
  collection::printReceipt(db_, townHall_, messages_, document->id, this);
}

}  // namespace ardeva
