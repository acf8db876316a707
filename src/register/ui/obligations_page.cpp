/*
 * Shows what was entered for one household during the year in two grids, claims above and debits
 * below, with buttons to add, change and delete. showHousehold() sets the household and fills both
 * grids; after that each operation asks through a dialog, writes to the database and reads its own
 * list again. claims_ and debits_ run parallel to the grid rows, so the current row is the index
 * of the record. Operations run inside showingErrors(), while showHousehold() leaves errors to its
 * caller.
 */
#include "register/ui/obligations_page.h"

#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "register/ui/claim_dialog.h"

#include <QHBoxLayout>
#include <QHeaderView>
#include <QLabel>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {

const QString kNothingToChange = QStringLiteral("Nu aveti ce modifica!");
const QString kNothingToDelete = QStringLiteral("Nu aveti ce sterge!");

// An invalid date gives an empty text, so its cell stays blank.
QString dateText(const QDate& date) {
  return date.toString(QStringLiteral("dd.MM.yyyy"));
}

// Fills a grid with rows of texts, numbers right-aligned, and stands on row `at` (or the first).
void fill(QTableWidget* grid, const std::vector<QStringList>& rows, const std::vector<int>& numberColumns,
          int at) {
  // Going through 0 rows removes the old items and the current cell before the new rows are set.
  grid->setRowCount(0);
  grid->setRowCount(int(rows.size()));
  for (int r = 0; r < int(rows.size()); ++r)
    for (int c = 0; c < rows[size_t(r)].size(); ++c) {
      // The grid takes ownership of the item through setItem().
      auto* item = new QTableWidgetItem(rows[size_t(r)][c]);
      if (std::find(numberColumns.begin(), numberColumns.end(), c) != numberColumns.end())
        item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      grid->setItem(r, c, item);
    }
  // A position past the end falls back to the last row: 7 with 3 rows gives 2. Without rows the
  // upper bound would be -1, below the lower one, which std::clamp does not allow.
  if (!rows.empty()) grid->setCurrentCell(std::clamp(at, 0, int(rows.size()) - 1), 0);
}

// Finds the row of a record by its id and serves both lists. Without an id, or with one that is no
// longer there, as after a deletion, it gives 0 and the grid stands on its first row.
template <typename Row>
int indexOf(const std::vector<Row>& rows, std::optional<qint64> id) {
  for (int i = 0; i < int(rows.size()); ++i)
    if (id && rows[size_t(i)].id == *id) return i;
  return 0;
}

// Adds a caption and a grid to the layout. The columns must include one titled Explicatii, because
// it is looked up by that text: index 3 for the claims and 5 for the debits.
QTableWidget* gridWithTitle(QVBoxLayout* layout, QWidget* parent, const QString& title, const char* name,
                            const QStringList& columns) {
  auto* caption = new QLabel(title, parent);
  caption->setStyleSheet("font: bold; color: #365F9C;");
  layout->addWidget(caption);
  QTableWidget* grid = listGrid(parent, name, columns);
  // The explanation takes what the dates, numbers and names leave.
  grid->horizontalHeader()->setSectionResizeMode(QHeaderView::ResizeToContents);
  grid->horizontalHeader()->setSectionResizeMode(int(columns.indexOf("Explicatii")), QHeaderView::Stretch);
  layout->addWidget(grid, 1);
  return grid;
}

}  // namespace

TaxeAnPage::TaxeAnPage(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent)
    : QWidget(parent),
      db_(db),
      settings_(settings),
      messages_(messages),
      claimDialog_(new TFTaxe(db, settings, messages, this)),
      debitDialog_(new TAddImpozit(db, settings, messages, this)) {
  setObjectName("TaxeAn");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Operatiuni in timpul anului")));
  // The order of the titles is repeated in the rows and the number columns of showClaims(); a new
  // column has to be added in each place.
  claimGrid_ = gridWithTitle(layout, this, QStringLiteral(" > Amenzi si taxe"), "TaxeGrid",
                             {"Categoria", "Din data", "Nr.", "Explicatii", "Curent", "Restant", "Reduc."});
  auto* claimButtons = new QHBoxLayout;
  addButton(claimButtons, this, QStringLiteral("&Adauga"), "AddTaxButton", [this] { addClaim(); });
  addButton(claimButtons, this, QStringLiteral("&Modifica"), "EditTaxButton", [this] { modifyClaim(); });
  addButton(claimButtons, this, QStringLiteral("&Sterge"), "DeleteTaxButton", [this] { deleteClaim(); });
  claimButtons->addStretch();
  layout->addLayout(claimButtons);
  debitGrid_ = gridWithTitle(layout, this, QStringLiteral(" > Debite in timpul anului"), "DebiteGrid",
                             {"Nr.", "Din data", "Grupa", "Tip", "Suma", "Explicatii"});
  auto* debitButtons = new QHBoxLayout;
  addButton(debitButtons, this, QStringLiteral("A&dauga"), "AddDebitButton", [this] { addDebit(); });
  addButton(debitButtons, this, QStringLiteral("M&odifica"), "EditDebitButton", [this] { modifyDebit(); });
  addButton(debitButtons, this, QStringLiteral("S&terge"), "DeleteDebitButton", [this] { deleteDebit(); });
  debitButtons->addStretch();
  layout->addLayout(debitButtons);
  // A double click does the same as the change button, since both act on the current row.
  connect(claimGrid_, &QTableWidget::cellDoubleClicked, this, &TaxeAnPage::modifyClaim);
  connect(debitGrid_, &QTableWidget::cellDoubleClicked, this, &TaxeAnPage::modifyDebit);
}

// Stores the household and the defaults, because the buttons use them later without asking the
// window. It has to be called again when the window moves to another household.
void TaxeAnPage::showHousehold(const households::Household& household,
                               const TAddImpozit::Defaults& defaults) {
  household_ = household;
  defaults_ = defaults;
  reload(std::nullopt, std::nullopt);
}

// The kind of person affects both the list of debits and what the debit dialog is opened with.
bool TaxeAnPage::juridical() const {
  return household_.type == u"JURIDICA";
}

// The ids name the records to stand on; an empty one selects the first row.
void TaxeAnPage::reload(std::optional<qint64> claim, std::optional<qint64> debit) {
  showClaims(claim);
  showDebits(debit);
}

// Replaces claims_ and the grid rows together, in the same order, which currentClaim() depends on.
// Pointers it returned earlier are invalid afterwards.
void TaxeAnPage::showClaims(std::optional<qint64> at) {
  claims_ = manual_obligations::list(db_, household_.id);
  std::vector<QStringList> rows;
  for (const manual_obligations::Claim& c : claims_) {
    const manual_obligations::ClaimEntry& e = c.entry;
    rows.push_back({e.group, dateText(e.date), QString::number(e.number), e.document,
                    QString::number(e.current), QString::number(e.arrears), QString::number(e.reduction)});
  }
  // Columns 2, 4, 5 and 6 hold the number and the three amounts and are right-aligned.
  fill(claimGrid_, rows, {2, 4, 5, 6}, indexOf(claims_, at));
}

// Works like showClaims(), but the list also depends on the kind of person. The amount shown is
// the initial one of the debit.
void TaxeAnPage::showDebits(std::optional<qint64> at) {
  debits_ = debits::list(db_, household_.id, juridical());
  std::vector<QStringList> rows;
  for (const debits::Debit& d : debits_)
    rows.push_back({QString::number(d.entry.number), dateText(d.entry.date), d.entry.group, d.entry.category,
                    QString::number(d.initial), d.entry.document});
  fill(debitGrid_, rows, {0, 4}, indexOf(debits_, at));
}

// Points into claims_ and gives null when no row is current. The pointer lasts until the next
// showClaims(), so callers copy the id they need for later.
const manual_obligations::Claim* TaxeAnPage::currentClaim() const {
  int row = claimGrid_->currentRow();
  return row >= 0 && row < int(claims_.size()) ? &claims_[size_t(row)] : nullptr;
}

const debits::Debit* TaxeAnPage::currentDebit() const {
  int row = debitGrid_->currentRow();
  return row >= 0 && row < int(debits_.size()) ? &debits_[size_t(row)] : nullptr;
}

// The new id is handed on, so the grid stands on the claim just added.
void TaxeAnPage::addClaim() {
  if (claimDialog_->add(manual_obligations::Groups::All) != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    qint64 id = manual_obligations::addClaim(db_, settings_, household_, claimDialog_->entry());
    showClaims(id);
  });
}

void TaxeAnPage::modifyClaim() {
  const manual_obligations::Claim* shown = currentClaim();
  if (!shown) return problemHint(claimGrid_, kNothingToChange);
  // Copied now because showClaims() replaces the list that shown points into.
  const qint64 id = shown->id;
  if (claimDialog_->change(shown->entry, manual_obligations::Groups::All) != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    if (manual_obligations::change(db_, household_.id, id, claimDialog_->entry()) ==
        manual_obligations::Outcome::HasReceipt)
      messages_.show(manual_obligations::kChangeTitle, manual_obligations::kGroupKept, MessageKind::Error,
                     button::Ok);
    // Runs after a refusal as well, so the grid shows what is stored and not what was typed.
    showClaims(id);
  });
}

// The receipt is checked twice: on the row as it was read, which spares the user a pointless
// question, and by remove() itself, as the stored claim may have changed since.
void TaxeAnPage::deleteClaim() {
  const manual_obligations::Claim* shown = currentClaim();
  if (!shown) return problemHint(claimGrid_, kNothingToDelete);
  const QString& title = manual_obligations::kRemoveTitle;
  auto refuse = [&] { messages_.show(title, manual_obligations::kRowKept, MessageKind::Error, button::Ok); };
  if (shown->hasReceipt()) return refuse();
  const qint64 id = shown->id;
  if (!messages_.confirm(title, manual_obligations::kRemoveQuestion)) return;
  showingErrors(messages_, [&] {
    if (manual_obligations::remove(db_, household_.id, id) == manual_obligations::Outcome::HasReceipt)
      refuse();
    showClaims(id);
  });
}

void TaxeAnPage::addDebit() {
  if (debitDialog_->add(juridical(), defaults_) != QDialog::Accepted) return;
  showingErrors(messages_, [&] {
    qint64 id = debits::add(db_, settings_, household_.id, debitDialog_->entry(), debitDialog_->page());
    showDebits(id);
  });
}

void TaxeAnPage::modifyDebit() {
  const debits::Debit* shown = currentDebit();
  if (!shown) return problemHint(debitGrid_, kNothingToChange);
  const qint64 id = shown->id;
  // The state as shown on screen; it decides whether the question comes before the write.
  const bool collected = shown->collected();
  if (debitDialog_->change(shown->entry, juridical(), defaults_) != QDialog::Accepted) return;
  // Shared by the two places that may ask: before the write for a debit known to be collected, and
  // after it when change() reports so.
  auto confirmed = [&] { return messages_.confirm(debits::kChangeTitle, debits::kCollectedChange); };
  if (collected && !confirmed()) return;
  showingErrors(messages_, [&] {
    // Taken from the dialog once, so a second attempt writes the same values as the first.
    const debits::Entry entry = debitDialog_->entry();
    const debits::Page page = debitDialog_->page();
    // Collected from on another workstation since it was shown: the question is asked now.
    if (debits::change(db_, id, entry, page, collected) == debits::Outcome::Collected && confirmed())
      debits::change(db_, id, entry, page, true);
    // Rereads the list even when the user declines the late question, so the collection found
    // meanwhile becomes visible.
    showDebits(id);
  });
}

// Follows deleteClaim(): a debit already shown as collected is refused at once, without a
// question.
void TaxeAnPage::deleteDebit() {
  const debits::Debit* shown = currentDebit();
  if (!shown) return problemHint(debitGrid_, kNothingToDelete);
  auto refuse = [&] {
    messages_.show(debits::kRemoveTitle, debits::kCollectedRemoval, MessageKind::Error, button::Ok);
  };
  if (shown->collected()) return refuse();
  const qint64 id = shown->id;
  if (!messages_.confirm(debits::kRemoveTitle, debits::kRemoveQuestion)) return;
  showingErrors(messages_, [&] {
    // Covers a debit collected from after the grid was filled; the reread below then brings the
    // row up to date.
    if (debits::remove(db_, id) == debits::Outcome::Collected) refuse();
    showDebits(id);
  });
}

}  // namespace ardeva
