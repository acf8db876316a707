/*
 * Shows a draft document for confirmation and writes the cashier's entries back into it. confirm()
 * lends the draft to the window through draft_ for one run of the dialog; showHeader() and
 * showLines() fill the controls from it, and changeCodes() and changeSplit() alter its lines and
 * show them again. operate() copies the header's entries into the draft and accepts only when
 * collection::problem() finds nothing. The methods that use draft_ rely on it being set, so they
 * may run only inside confirm().
 */
#include "collection/ui/confirmation_window.h"

#include "collection/ui/band_header.h"
#include "collection/ui/split_dialog.h"
#include "core/messages.h"
#include "core/ui/classification_window.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/upper_case.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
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

namespace {

using collection::GroupedLine;
using collection::OperationKind;

// The grid's columns: the claim, its document and code, then the amounts.
const QStringList kColumns = {"Denumirea creantei",
                              "Doc. jus.",
                              "Cod clasificare",
                              "Ramasita",
                              "Majorari",
                              "Sold",
                              "Curent",
                              "Majorari",
                              "Reduc.",
                              "TOTAL"};
// Covers columns 3 to 9 of kColumns; the default is the last one, TOTAL. Columns 0 to 2 are texts,
// which showLines() handles itself.
qint64 amount(const GroupedLine& l, int column) {
  switch (column) {
    case 3:
      return l.arrears;
    case 4:
      return l.recordedIncreases;
    case 5:
      return l.deposit;
    case 6:
      return l.current;
    case 7:
      return l.increases;
    case 8:
      return l.reduction;
    default:
      return l.total();
  }
}

// ENTER on the grid opens the line's details, as a double click does.
class EnterOpens : public QObject {
 public:
  // The watched widget is also the parent, so the filter lives exactly as long as the widget and
  // needs no other owner.
  EnterOpens(QWidget* on, std::function<void()> open) : QObject(on), open_(std::move(open)) {
    on->installEventFilter(this);
  }

 protected:
  bool eventFilter(QObject*, QEvent* event) override {
    if (event->type() != QEvent::KeyPress) return false;
    int key = static_cast<QKeyEvent*>(event)->key();
    // Key_Return is the main ENTER key and Key_Enter the keypad's.
    if (key != Qt::Key_Return && key != Qt::Key_Enter) return false;
    open_();
    // Returning true ends the key's handling here; passed on, it could reach the dialog, where
    // ENTER presses the default button.
    return true;
  }

 private:
  std::function<void()> open_;
};

}  // namespace

// Builds the controls empty; confirm() fills them for each draft. The split dialog is made once
// and used again for every line edited.
TChitantaF::TChitantaF(store::Database& db, SettingsFile& settings, Messages& messages, QWidget* parent)
    : QDialog(parent),
      db_(db),
      settings_(settings),
      messages_(messages),
      split_(new TFModificare(messages, this)) {
  setObjectName("TChitantaF");
  setWindowTitle(collection::kOperationTitle);
  sizeWithinScreen(this, {1000, 560});

  series_ = new QLabel(this);
  series_->setObjectName("SeriaLabel");
  series_->setMinimumWidth(60);
  number_ = new QLineEdit(this);
  number_->setObjectName("NrEdit");
  acceptDigits(number_, 10, 0);
  number_->setMaximumWidth(120);
  kind_ = new QComboBox(this);
  kind_->setObjectName("FelCombo");
  connect(kind_, &QComboBox::currentTextChanged, this, &TChitantaF::kindChosen);
  date_ = new DateEdit(this);
  date_->setObjectName("DataEdit");
  total_ = new QLabel(this);
  total_->setObjectName("TotalLabel");
  total_->setStyleSheet("font: bold 16px 'Arial'; color: #A60000;");
  auto* header = new QHBoxLayout;
  for (auto [caption, control] : std::initializer_list<std::pair<const char*, QWidget*>>{
           {"Seria", series_}, {"Nr.", number_}, {nullptr, kind_}, {"din data", date_}, {"TOTAL:", total_}}) {
    // The kind's list has no caption, which the null marks.
    if (caption) header->addWidget(new QLabel(QString::fromLatin1(caption), this));
    header->addWidget(control);
    header->addSpacing(12);
  }
  header->addStretch();

  auto* payerBox = new QGroupBox(QStringLiteral("ELEMENTE DE IDENTIFICARE A PLATITORULUI"), this);
  auto* payerForm = new QFormLayout(payerBox);
  holder_ = readOnlyField(payerBox, "TitularEdit");
  locality_ = readOnlyField(payerBox, "LocalitateaEdit");
  address_ = readOnlyField(payerBox, "AdresaEdit");
  roll_ = readOnlyField(payerBox, "ROLEdit");
  code_ = readOnlyField(payerBox, "CNPEdit");
  payer_ = new QLineEdit(payerBox);
  payer_->setObjectName("PlatitorEdit");
  makeUpperCase(payer_, 40);
  payerForm->addRow(QStringLiteral("Titular"), holder_);
  payerForm->addRow(QStringLiteral("Localitatea"), locality_);
  payerForm->addRow(QStringLiteral("Adresa"), address_);
  payerForm->addRow(QStringLiteral("Nr.unic ROL"), roll_);
  payerForm->addRow(QStringLiteral("C.N.P./C.U.I."), code_);
  payerForm->addRow(QStringLiteral("Cine plateste"), payer_);

  lines_ = new QTableWidget(0, int(kColumns.size()), this);
  lines_->setObjectName("LiniiGrid");
  // The bands take their first and last columns inclusively: 3 to 4 and 6 to 8. "Sold" at 5 stands
  // between them with a title of full height. The header goes in before the resize modes, because
  // those are kept by the header object.
  lines_->setHorizontalHeader(
      new BandHeader({{3, 4, QStringLiteral("Restanta")}, {6, 8, QStringLiteral("Curent")}}, lines_));
  lines_->setHorizontalHeaderLabels(kColumns);
  lines_->horizontalHeader()->setSectionResizeMode(QHeaderView::Stretch);
  // Has to follow the call for all columns, which would otherwise set the first back to Stretch.
  lines_->horizontalHeader()->setSectionResizeMode(0, QHeaderView::ResizeToContents);
  lines_->setSelectionBehavior(QAbstractItemView::SelectRows);
  lines_->setSelectionMode(QAbstractItemView::SingleSelection);
  lines_->setEditTriggers(QAbstractItemView::NoEditTriggers);
  lines_->verticalHeader()->hide();
  // The mouse press has already made the clicked row current, so changeSplit() can go by the
  // current row.
  connect(lines_, &QTableWidget::cellDoubleClicked, this, [this] { changeSplit(); });
  new EnterOpens(lines_, [this] { changeSplit(); });

  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("Coduri clasificare"), "CoduriButton", [this] { changeCodes(); });
  addButton(buttons, this, QStringLiteral("Detalii / &Modificari"), "ModificariButton",
            [this] { changeSplit(); });
  buttons->addStretch();
  QPushButton* operateButton =
      addButton(buttons, this, QStringLiteral("&OPEREAZA"), "OpereazaButton", [this] { operate(); });
  addButton(buttons, this, QStringLiteral("&Renunt"), "RenuntButton", [this] { reject(); });

  auto* layout = new QVBoxLayout(this);
  layout->addLayout(header);
  layout->addWidget(payerBox);
  layout->addWidget(lines_, 1);
  layout->addLayout(buttons);
  // ENTER in "Cine plateste" goes on to OPEREAZA, and a second ENTER presses it.
  setTabOrder(payer_, operateButton);
  new EnterMovesFocus(this);
}

// `draft` must outlive the call; it is changed in place. When he gives up, changes already made to
// its lines or written by a refused operate() stay in it.
bool TChitantaF::confirm(collection::Draft& draft) {
  draft_ = &draft;
  showHeader();
  showLines();
  payer_->setFocus();
  bool confirmed = exec() == Accepted;
  draft_ = nullptr;
  return confirmed;
}

void TChitantaF::showHeader() {
  const collection::Draft& d = *draft_;
  const bool receipt = d.kind == OperationKind::Receipt;
  {
    // Clearing and refilling the list would otherwise call kindChosen() while numberAtOpening_
    // still holds the number of an earlier draft. The block ends the silence before the cashier
    // can choose.
    QSignalBlocker quiet(kind_);
    kind_->clear();
    // The list opens on its first entry, cash; a draft that may not be a transfer gets a single
    // entry, so there is nothing to choose.
    if (collection::mayBeTransfer(d))
      kind_->addItems({collection::kCashPayment, collection::kTransferPayment});
    else
      kind_->addItem(d.kind == OperationKind::PaymentOrder ? QStringLiteral("Ordin de plata")
                                                           : QStringLiteral("Nota contabila"));
  }
  // A receipt draft must hold at least one line, since its series is read from the first.
  series_->setText(receipt ? d.lines.front().series : QStringLiteral("-"));
  // Kept so that kindChosen() can restore it. Other documents start with an empty number for the
  // cashier to type.
  numberAtOpening_ = receipt ? QString::number(d.number) : QString();
  number_->setText(numberAtOpening_);
  number_->setReadOnly(receipt);
  date_->setDate(d.date);
  total_->setText(QString::number(d.total()));
  const households::Household& h = d.taxpayer;
  holder_->setText(h.name);
  locality_->setText(h.village);
  address_->setText(h.address);
  roll_->setText(h.roll);
  code_->setText(h.code);
  payer_->setText(d.payer);
  payer_->setReadOnly(d.kind == OperationKind::AccountingNote);
}

// Rewrites the grid so that row r is draft_->lines[r], which changeSplit() relies on. setItem()
// hands each item to the table and deletes the one it replaces.
void TChitantaF::showLines(int current) {
  const std::vector<GroupedLine>& lines = draft_->lines;
  lines_->setRowCount(int(lines.size()));
  for (int r = 0; r < int(lines.size()); ++r) {
    const GroupedLine& l = lines[size_t(r)];
    const QString texts[] = {l.group, l.document, l.code};
    for (int c = 0; c < int(kColumns.size()); ++c) {
      auto* item = new QTableWidgetItem(c < 3 ? texts[c] : QString::number(amount(l, c)));
      if (c >= 3) item->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
      lines_->setItem(r, c, item);
    }
  }
  // Clamping keeps the selection in range: of 3 lines, -1 selects row 0 and 5 selects row 2. The
  // empty case is left out because the clamp's upper bound would be -1.
  if (!lines.empty()) lines_->selectRow(std::clamp(current, 0, int(lines.size()) - 1));
}

void TChitantaF::kindChosen() {
  bool receipt = kind_->currentText() == collection::kCashPayment;
  // For other kinds the number stays as showHeader() left it, open to typing.
  if (draft_->kind != OperationKind::Receipt) return;
  number_->setReadOnly(receipt);
  // Drops a number typed for a transfer: opened at 125, switched to transfer and changed to 9, it
  // is 125 again once cash is chosen.
  if (receipt) number_->setText(numberAtOpening_);
}

// The entries go into the draft before the check, because problem() judges the draft and not the
// controls. A refusal keeps the window open, and the next press writes them all again.
void TChitantaF::operate() {
  collection::Draft& d = *draft_;
  d.transfer = kind_->currentText() == collection::kTransferPayment;
  // An empty field gives 0.
  d.number = number_->text().toLongLong();
  d.date = date_->date();
  d.payer = payer_->text();
  collection::DraftProblem p = collection::problem(settings_, d);
  if (!p) return accept();
  using Where = collection::DraftPlace;
  // A problem tied to a control is shown at that control; only the one with no place of its own
  // opens a message.
  switch (p.where) {
    case Where::Message:
      return messages_.inform(p.title, p.text, MessageKind::Error);
    case Where::Number:
      return problemHint(number_, p.text);
    case Where::Payer:
      return problemHint(payer_, p.text);
    case Where::Lines:
      return problemHint(lines_, p.text);
  }
}

void TChitantaF::changeCodes() {
  TFClasificare codes(db_, settings_, messages_, this);
  codes.exec();
  // Done however the codes window was closed, so the draft's lines are brought up to date before
  // they are shown, with the same row selected.
  collection::refreshCodes(db_, *draft_);
  showLines(lines_->currentRow());
}

// Edits the draft's own line through a reference, so an accepted split needs no copying back, only
// a fresh showing of the grid with that row kept.
void TChitantaF::changeSplit() {
  int row = lines_->currentRow();
  if (row < 0 || size_t(row) >= draft_->lines.size())
    return messages_.inform(collection::kSplitTitle, QStringLiteral("Nu aveti ce modifica!"),
                            MessageKind::Error);
  GroupedLine& line = draft_->lines[size_t(row)];
  QString refusal;
  if (!collection::maySplit(db_, *draft_, line, &refusal)) {
    // A refusal without a text ends the action silently.
    if (!refusal.isEmpty()) messages_.inform(collection::kSplitTitle, refusal, MessageKind::Error);
    return;
  }
  if (split_->edit(line)) showLines(row);
}

}  // namespace ardeva
