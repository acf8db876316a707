/*
 * Runs the cash book window: open() rebuilds the book, and from then on showPage reads the
 * filtered page into page_ and redraws the grid, totals and balances from it. page_ is the state
 * the rest relies on: the selection is a grid row used as an index into its lines, and printing
 * takes it as it stands. Adding, changing and deleting check or ask first, write through book_,
 * then show the page anew. They need the user that open() sets.
 */
#include "cashbook/ui/cash_book_window.h"

#include "cashbook/day_page.h"
#include "cashbook/day_report.h"
#include "cashbook/ui/operation_dialog.h"
#include "core/clock.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/problem_hint.h"
#include "core/ui/report_preview.h"
#include "core/ui/show_errors.h"
#include "sheets/ui/period_dialog.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QHeaderView>
#include <QKeyEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

using cashbook::Line;

namespace {

QLineEdit* totalField(QWidget* parent, const char* name) {
  QLineEdit* field = readOnlyField(parent, name);
  field->setAlignment(Qt::AlignRight);
  field->setMaximumWidth(120);
  return field;
}

}  // namespace

TFRegCasa::TFRegCasa(store::Database& db, SettingsFile& settings, const SettingValues& values,
                     Messages& messages, Progress& progress, FileChooser& files, QWidget* parent)
    : QDialog(parent),
      db_(db),
      values_(values),
      messages_(messages),
      progress_(progress),
      files_(files),
      book_(db, settings) {
  setObjectName("TFRegCasa");
  setWindowTitle(QStringLiteral("Registrul de casa"));
  sizeWithinScreen(this, {860, 600});
  // The dialog is a child of the window, which deletes it, and is used again for each operation;
  // the period dialog below is kept the same way.
  dialog_ = new TFAddOper(this);

  day_ = new DateEdit(this);
  day_->setObjectName("DinDataEdit");
  cashier_ = new QComboBox(this);
  cashier_->setObjectName("OperatorCombo");
  cashier_->setMinimumWidth(220);
  auto* choices = new QHBoxLayout;
  choices->addWidget(new QLabel(QStringLiteral("Din data"), this));
  choices->addWidget(day_);
  choices->addSpacing(24);
  choices->addWidget(new QLabel(QStringLiteral("Operator"), this));
  choices->addWidget(cashier_);
  choices->addStretch();
  connect(day_, &QDateEdit::dateChanged, this, &TFRegCasa::refilter);
  connect(cashier_, &QComboBox::currentIndexChanged, this, &TFRegCasa::refilter);

  broughtForward_ = new QLabel(this);
  broughtForward_->setObjectName("SoldPrecedentLabel");
  grid_ = listGrid(this, "RegistruGrid", cashbook::kLineColumns);
  // Qt drops the row and column the signal carries; change() goes by the current cell, which the
  // double click has just set.
  connect(grid_, &QTableWidget::cellDoubleClicked, this, &TFRegCasa::change);
  // This call sets the mode of all columns, so the stretch of the first has to come after it.
  grid_->horizontalHeader()->setSectionResizeMode(QHeaderView::Interactive);
  grid_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::Stretch);
  for (int column : {1, 2}) grid_->setColumnWidth(column, 120);
  grid_->setColumnWidth(3, 220);
  totalReceived_ = totalField(this, "TotalIncasatEdit");
  totalPaid_ = totalField(this, "TotalPlatitEdit");
  toCarry_ = new QLabel(this);
  toCarry_->setObjectName("DeReportatLabel");
  auto* totals = new QHBoxLayout;
  totals->addWidget(toCarry_);
  totals->addStretch();
  totals->addWidget(new QLabel(QStringLiteral("Total incasat"), this));
  totals->addWidget(totalReceived_);
  totals->addWidget(new QLabel(QStringLiteral("Total platit"), this));
  totals->addWidget(totalPaid_);

  auto* operations = new QHBoxLayout;
  addButton(operations, this, QStringLiteral("Adauga operatiune"), "AdaugaButton", [this] { add(); });
  addButton(operations, this, QStringLiteral("Modifica operatiune"), "ModificaButton", [this] { change(); });
  addButton(operations, this, QStringLiteral("Sterge operatiune"), "StergeButton", [this] { remove(); });
  operations->addStretch();
  print_ = addButton(operations, this, QStringLiteral("Listeaza"), "ListeazaButton", [this] { print(); });

  // The centralizers of the receipts and accounts open from here once they are built.
  auto* centralizers = new QGroupBox(QStringLiteral("  Centralizatoare  "), this);
  centralizers->setObjectName("CentralizatoareGroup");
  auto* centralizerButtons = new QHBoxLayout(centralizers);
  using sheets::Centralizer;
  const std::pair<Centralizer, const char*> centralizerKinds[] = {
      {Centralizer::ByTaxName, "ChitanteDenumireButton"},
      {Centralizer::ByCode, "ChitanteNumarButton"},
      {Centralizer::Receipts, "ChitanteIncasatorButton"},
      {Centralizer::CashiersTotal, "ConturiIncasatoriButton"},
      {Centralizer::CodeTotals, "ConturiTotaluriButton"}};
  for (auto [which, name] : centralizerKinds) {
    auto* button = new QPushButton(sheets::kindOf(which).caption, centralizers);
    button->setObjectName(QString::fromLatin1(name));
    // The kind is captured by value, as the loop's variables are gone when the button is clicked.
    connect(button, &QPushButton::clicked, this, [this, which] { centralize(which); });
    centralizerButtons->addWidget(button);
  }
  periods_ = new TFAlegePerioada(this);

  auto* closing = new QHBoxLayout;
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  closing->addWidget(status);
  closing->addStretch();
  addButton(closing, this, QStringLiteral("Inchide"), "InchideButton", [this] { accept(); });

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Registrul de casa")));
  layout->addLayout(choices);
  layout->addWidget(broughtForward_);
  layout->addWidget(grid_, 1);
  layout->addLayout(totals);
  layout->addLayout(operations);
  layout->addWidget(centralizers);
  layout->addLayout(closing);
}

int TFRegCasa::open(const LoggedInUser& user) {
  // Only the address is kept, so the caller's user has to outlive the window's run.
  user_ = &user;
  bool opened = false;
  if (!showingErrors(messages_,
                     [&] {
                       // Filling the list and setting the day would each call refilter, which
                       // would read the book before it is built. The blockers end with this
                       // lambda, and the one refilter below then shows the first page. The first
                       // item added to the emptied list becomes current, so the window opens on
                       // every cashier.
                       QSignalBlocker dayQuiet(day_), cashierQuiet(cashier_);
                       cashier_->clear();
                       cashier_->addItems(cashbook::cashierChoices(db_));
                       day_->setDate(clock::today());
                       opened = book_.open(messages_, progress_);
                     }) ||
      !opened)
    return Rejected;
  refilter();
  grid_->setFocus();
  return exec();
}

void TFRegCasa::keyPressEvent(QKeyEvent* event) {
  // Return and the keypad's Enter on the grid change the selected line; left to QDialog they would
  // press its default button. Other keys go on to QDialog, whose handling of Esc closes the
  // window.
  if ((event->key() == Qt::Key_Return || event->key() == Qt::Key_Enter) && focusWidget() == grid_)
    return change();
  QDialog::keyPressEvent(event);
}

cashbook::Filter TFRegCasa::filter() const {
  return {day_->date(), cashier_->currentText()};
}

void TFRegCasa::refilter() {
  // A day or cashier changed while a page is being shown is only counted here. The outer call then
  // goes round again and reads the filter afresh, so several changes during one pass cost one more
  // pass, and showPage is not entered twice through here.
  if (filtering_) {
    ++changesWhileFiltering_;
    return;
  }
  filtering_ = true;
  // The identifier is taken before the loop because showPage replaces page_, and with it the line
  // that selected() points to.
  const Line* current = selected();
  qint64 currentId = current ? current->id : 0;
  do {
    changesWhileFiltering_ = 0;
    showingErrors(messages_, [&] { showPage(currentId); });
  } while (changesWhileFiltering_ > 0);
  filtering_ = false;
}

void TFRegCasa::showPage(qint64 current) {
  page_ = book_.page(filter());
  broughtForward_->setText(QStringLiteral("Sold precedent : %1").arg(page_.broughtForward));
  grid_->setRowCount(int(page_.lines.size()));
  // The first row is the fallback when the wanted line is not on the page; -1 leaves an empty grid
  // without a current cell, for which selected() gives nullptr.
  int currentRow = page_.lines.empty() ? -1 : 0;
  for (int r = 0; r < int(page_.lines.size()); ++r) {
    const Line& line = page_.lines[size_t(r)];
    const QStringList texts = cashbook::lineTexts(line);
    for (int c = 0; c < int(texts.size()); ++c) {
      auto* item = new QTableWidgetItem(texts[c]);
      if (cashbook::isAmountColumn(c)) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      // The grid owns the item and deletes the one it replaces.
      grid_->setItem(r, c, item);
    }
    // A centralizer line is not selected again even when its identifier matches, so the selection
    // then goes to the first row.
    if (line.id == current && !line.isCentralizer()) currentRow = r;
  }
  grid_->setCurrentCell(currentRow, 0);
  totalReceived_->setText(QString::number(page_.totalReceived));
  totalPaid_->setText(QString::number(page_.totalPaid));
  toCarry_->setText(QStringLiteral("De reportat : %1").arg(page_.toCarry()));
}

const Line* TFRegCasa::selected() const {
  int row = grid_->currentRow();
  // Row r of the grid is line r of page_, so sorting the grid by itself would select wrong lines.
  // The pointer holds only until the next showPage.
  return row >= 0 && row < int(page_.lines.size()) ? &page_.lines[size_t(row)] : nullptr;
}

void TFRegCasa::add() {
  showingErrors(messages_, [&] {
    // The new operation starts as a receipt dated today, whatever day the window shows. Stored
    // under another day than the one shown, it does not appear on the page, and the first row
    // becomes current.
    cashbook::Operation empty{clock::today()};
    if (dialog_->open(TFAddOper::Purpose::Add, empty, cashbook::documentChoices(db_)) != Accepted) return;
    Line added = book_.add(dialog_->operation(), *user_);
    showPage(added.id);
  });
}

void TFRegCasa::change() {
  const Line* line = selected();
  QString refusal = cashbook::editRefusal(cashbook::Edit::Change, user_->rank, line);
  if (!refusal.isEmpty()) return problemHint(grid_, refusal);
  // An empty grid gives a null line, which editRefusal has to refuse before this point. The copy
  // is needed because the pointer leads into page_, which the next showPage replaces.
  const Line chosen = *line;
  showingErrors(messages_, [&] {
    cashbook::Operation shown = cashbook::operationOf(chosen);
    // The dialog starts from the day shown. If the user moves the operation to another day, the
    // window stays on this one and the line leaves the page.
    shown.date = day_->date();
    if (dialog_->open(TFAddOper::Purpose::Change, shown, cashbook::documentChoices(db_)) != Accepted) return;
    book_.change(chosen, dialog_->operation(), *user_);
    showPage(chosen.id);
  });
}

void TFRegCasa::remove() {
  const Line* line = selected();
  QString refusal = cashbook::editRefusal(cashbook::Edit::Delete, user_->rank, line);
  if (!refusal.isEmpty()) return problemHint(grid_, refusal);
  const Line chosen = *line;
  showingErrors(messages_, [&] {
    if (!messages_.confirm(QStringLiteral("Stergere Operatiune"),
                           QStringLiteral("Stergem operatiunea %1 ?").arg(chosen.document)))
      return;
    book_.remove(chosen, *user_);
    // The deleted line cannot be selected again, so 0 is passed, as refilter does when nothing is
    // selected.
    showPage(0);
  });
}

void TFRegCasa::print() {
  print_->setEnabled(false);
  // Prints page_ as it is on the screen, without reading the book again.
  ReportPreview preview(cashbook::dayPageDocument(cashbook::dayReport(filter(), page_, values_)), messages_,
                        files_, {cashbook::kTitle, kNoPrinter}, this);
  preview.exec();
  print_->setEnabled(true);
}

void TFRegCasa::centralize(sheets::Centralizer which) {
  // The codes and cashiers are of one day, the book's, unless the user chooses otherwise.
  std::optional<sheets::Period> period = periods_->choose(
      which == sheets::Centralizer::CashiersTotal ? std::optional(day_->date()) : std::nullopt);
  if (!period) return;
  // The cashier chosen is empty when the filter lets every cashier through; the user's rank and
  // name go along to settle whose receipts are delivered.
  const QString cashier = sheets::centralizerCashier(user_->rank, filter().chosenCashier(), user_->name);
  showingErrors(messages_, [&] {
    sheets::deliverCentralizer(db_, values_, which, *period, cashier, messages_, progress_);
  });
}

}  // namespace ardeva
