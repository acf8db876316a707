/*
 * Gathers account lines and the data of a person into one collection or payment order and stores
 * it. document_ is the working copy: the type and person lists write into it as they change,
 * addLine and removeLine change its lines, and the other fields are copied in only by
 * storeDocument. exec resets the whole state before opening, and afterwards the caller finds the
 * document's id in stored_, empty unless storing succeeded. A problem names the field it concerns,
 * and fieldOf turns that into the widget where the hint appears.
 */
#include "collection/ui/no_debit_window.h"

#include "core/clock.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/ui/classification_window.h"
#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QComboBox>
#include <QDateEdit>
#include <QGridLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QTableWidget>
#include <QVBoxLayout>

namespace ardeva {

namespace {
// Adding items to the empty list already selects the first one. Handlers are connected later, so
// they do not hear of that selection.
QComboBox* choice(QWidget* parent, const char* name, const QStringList& items) {
  auto* c = new QComboBox(parent);
  c->setObjectName(QString::fromLatin1(name));
  c->addItems(items);
  return c;
}
QLabel* shown(QWidget* parent, const char* name) {
  auto* l = new QLabel(parent);
  l->setObjectName(QString::fromLatin1(name));
  l->setStyleSheet("font-weight: bold; color: #A00000;");
  return l;
}
}  // namespace

TFFaraDebit::TFFaraDebit(store::Database& db, SettingsFile& settings, Messages& messages,
                         const collection::Cashier& cashier, QWidget* parent)
    : QDialog(parent), db_(db), settings_(settings), messages_(messages), cashier_(cashier) {
  setObjectName("TFFaraDebit");
  setWindowTitle(QStringLiteral("Operatiuni fara debit"));
  sizeWithinScreen(this, {760, 600});
  type_ = choice(this, "TypeCombo", {"INCASARE", "PLATA"});
  // The type follows from the position, 0 for INCASARE and any other for a payment order, so the
  // order of the items above must not change alone.
  connect(type_, &QComboBox::currentIndexChanged, this, [this] {
    document_.type = type_->currentIndex() == 0 ? collection::NoDebitType::Collection
                                                : collection::NoDebitType::PaymentOrder;
    applyType();
  });
  date_ = new DateEdit(this);
  date_->setObjectName("DateEdit");
  seriesCaption_ = new QLabel(this);
  seriesCaption_->setObjectName("SeriesCaption");
  series_ = shown(this, "SeriesLabel");
  number_ = shown(this, "NumberLabel");
  account_ = new QComboBox(this);
  account_->setObjectName("AccountCombo");
  account_->setEditable(true);
  // The field is editable, so an account outside the list can be typed; NoInsert keeps ENTER from
  // adding that text to the list.
  account_->setInsertPolicy(QComboBox::NoInsert);
  account_->lineEdit()->setMaxLength(60);
  details_ = new QLineEdit(this);
  details_->setObjectName("DetailsEdit");
  details_->setMaxLength(50);
  amount_ = new QLineEdit(this);
  amount_->setObjectName("AmountEdit");
  acceptDigits(amount_, 6, 0);
  holder_ = upperCaseField(this, "HolderEdit", 40);
  code_ = new QLineEdit(this);
  code_->setObjectName("CodeEdit");
  // Limits typing to at most 13 digits. An empty or shorter code passes here, since the field has
  // to accept a code while it is being typed.
  code_->setValidator(
      new QRegularExpressionValidator(QRegularExpression(QStringLiteral("\\d{0,13}")), code_));
  address_ = upperCaseField(this, "AddressEdit", 40);
  // Every change of the holder overwrites the payer, so a different payer has to be typed after
  // the holder.
  payer_ = upperCaseField(this, "PayerEdit", 40);
  // The holder as it stands, upper case, not the text the change reported.
  connect(holder_, &QLineEdit::textChanged, this, [this] { payer_->setText(holder_->text()); });
  person_ = choice(this, "PersonCombo", {"Fizica", "Juridica"});
  connect(person_, &QComboBox::currentIndexChanged, this,
          [this](int i) { document_.naturalPerson = i == 0; });
  lines_ = listGrid(this, "LineGrid", {"Contul", "Detalii", "Suma"});
  total_ = shown(this, "TotalLabel");
  total_->setMinimumWidth(80);
  total_->setAlignment(Qt::AlignRight | Qt::AlignVCenter);

  auto* head = new QGridLayout;
  head->addWidget(new QLabel(QStringLiteral("Tipul operatiunii"), this), 0, 0);
  head->addWidget(type_, 0, 1);
  head->addWidget(new QLabel(QStringLiteral("din data"), this), 0, 2);
  head->addWidget(date_, 0, 3);
  head->addWidget(seriesCaption_, 1, 0);
  head->addWidget(series_, 1, 1);
  head->addWidget(new QLabel(QStringLiteral("Nr."), this), 1, 2);
  head->addWidget(number_, 1, 3);

  auto* entry = new QGroupBox(this);
  auto* entryLayout = new QGridLayout(entry);
  entryLayout->addWidget(new QLabel(QStringLiteral("Contul"), this), 0, 0);
  entryLayout->addWidget(account_, 0, 1, 1, 3);
  entryLayout->addWidget(new QLabel(QStringLiteral("Detalii"), this), 1, 0);
  entryLayout->addWidget(details_, 1, 1, 1, 3);
  entryLayout->addWidget(new QLabel(QStringLiteral("SUMA"), this), 2, 0);
  entryLayout->addWidget(amount_, 2, 1);
  entryLayout->addWidget(new QLabel(QStringLiteral("LEI"), this), 2, 2);
  auto* codes = new QHBoxLayout;
  // The accounts are read again once the codes window closes, so the list offers those that exist
  // then.
  addButton(codes, this, QStringLiteral("Coduri clasificare"), "CodesButton", [this] {
    TFClasificare(db_, settings_, messages_, this).exec();
    showingErrors(messages_, [&] { loadAccounts(); });
  });
  entryLayout->addLayout(codes, 2, 3);

  auto* person = new QGroupBox(this);
  auto* personLayout = new QGridLayout(person);
  const std::pair<const char*, QWidget*> fields[] = {{"Titular", holder_},
                                                     {"C.N.P. / C.F.", code_},
                                                     {"Adresa", address_},
                                                     {"Platitor", payer_},
                                                     {"Tip persoana", person_}};
  int row = 0;
  for (auto [caption, field] : fields) {
    personLayout->addWidget(new QLabel(QString::fromLatin1(caption), this), row, 0);
    personLayout->addWidget(field, row++, 1);
  }

  auto* lineButtons = new QHBoxLayout;
  QPushButton* add =
      addButton(lineButtons, this, QStringLiteral("&Adauga pe chitanta"), "AddButton", [this] { addLine(); });
  addButton(lineButtons, this, QStringLiteral("&Sterge de pe chitanta"), "RemoveButton",
            [this] { removeLine(); });
  lineButtons->addStretch();
  lineButtons->addWidget(new QLabel(QStringLiteral("TOTAL"), this));
  lineButtons->addWidget(total_);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("&Opereaza"), "StoreButton", [this] { storeDocument(); });
  addButton(buttons, this, QStringLiteral("&Inchide"), "CloseButton", [this] { reject(); });
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");

  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Incasari / Plati de la persoane din afara comunei.")));
  layout->addLayout(head);
  layout->addWidget(entry);
  layout->addLayout(lineButtons);
  layout->addWidget(lines_, 1);
  layout->addWidget(person);
  layout->addLayout(buttons);
  layout->addWidget(status);
  new EnterMovesFocus(this, amount_, add);
}

// Starts from a blank document at each opening. Only a failure to load the accounts keeps the
// window from opening, because applyType reports its own errors and returns normally.
int TFFaraDebit::exec() {
  stored_.reset();
  // Comes before the lists are set to their first item: a list already at 0 sends no signal, and
  // the type and person kind then stay as they are given here.
  document_ = {};
  for (QLineEdit* e : {holder_, code_, address_, payer_, details_, amount_}) e->clear();
  type_->setCurrentIndex(0);
  person_->setCurrentIndex(0);
  date_->setDate(clock::today());
  if (!showingErrors(messages_, [&] {
        loadAccounts();
        // Called outright, since the type list signals only when its index really changes.
        applyType();
      }))
    return Rejected;
  showLines();
  return QDialog::exec();
}

// Clearing and refilling an editable list replaces the text in its edit field, so what the user
// typed is kept aside and put back.
void TFFaraDebit::loadAccounts() {
  const QString typed = account_->currentText();
  account_->clear();
  account_->addItems(collection::noDebitAccounts(db_));
  account_->setEditText(typed);
}

// Shows the series and number that go with the chosen type. If they cannot be read, both labels
// keep their former text.
void TFFaraDebit::applyType() {
  const bool receipt = document_.type == collection::NoDebitType::Collection;
  showingErrors(messages_, [&] {
    collection::DocumentNumber n = collection::shownNumber(settings_, cashier_, document_.type);
    series_->setText(n.series);
    number_->setText(QString::number(n.number));
  });
  // Stands outside the guarded part, so the caption follows the type even when reading the number
  // failed.
  seriesCaption_->setText(receipt ? QStringLiteral("Chitanta seria") : QStringLiteral("O.P. seria"));
}

void TFFaraDebit::showLines() {
  lines_->setRowCount(int(document_.lines.size()));
  for (int r = 0; r < int(document_.lines.size()); ++r) {
    const collection::NoDebitLine& l = document_.lines[size_t(r)];
    lines_->setItem(r, 0, new QTableWidgetItem(l.account));
    lines_->setItem(r, 1, new QTableWidgetItem(l.details));
    auto* amount = new QTableWidgetItem(QString::number(l.amount));
    amount->setTextAlignment(Qt::AlignRight | Qt::AlignVCenter);
    lines_->setItem(r, 2, amount);
  }
  // Makes the last line current, so a removal right after an addition takes the line just added.
  // With no lines the row is -1 and nothing is selected.
  lines_->setCurrentCell(int(document_.lines.size()) - 1, 0);
  total_->setText(QString::number(document_.total()));
}

// The switch has no default case, so the compiler can warn when a new field is left out of it.
QWidget* TFFaraDebit::fieldOf(collection::NoDebitField where) const {
  using Where = collection::NoDebitField;
  switch (where) {
    case Where::Amount:
      return amount_;
    case Where::Account:
      return account_;
    case Where::Lines:
      return lines_;
    case Where::Holder:
      return holder_;
    case Where::Code:
      return code_;
    case Where::Address:
      return address_;
    case Where::Payer:
      return payer_;
  }
  return nullptr;
}

// collection::addLine decides whether the line is taken. After a problem the entry stays as typed,
// for correction. An empty amount reaches the check as 0, because toLongLong gives 0 for text that
// is no number.
void TFFaraDebit::addLine() {
  showingErrors(messages_, [&] {
    collection::NoDebitProblem p = collection::addLine(
        db_, document_, {account_->currentText(), details_->text(), amount_->text().toLongLong()});
    if (p) return problemHint(fieldOf(p.where), p.text);
    showLines();
    // The entry is free for the next line, and ENTER goes on to the holder.
    account_->setEditText(QString());
    details_->clear();
    amount_->clear();
    holder_->setFocus();
  });
}

// showLines writes the rows in the order of document_.lines, so the grid's row serves directly as
// the index there.
void TFFaraDebit::removeLine() {
  int row = lines_->currentRow();
  if (row < 0) return problemHint(lines_, QStringLiteral("Nu aveti ce sterge!"));
  collection::removeLine(document_, size_t(row));
  showLines();
}

// Copies the fields that do not write into document_ by themselves, then checks the whole document
// before trying to store it. A problem leaves the window open with the hint at its field.
void TFFaraDebit::storeDocument() {
  document_.date = date_->date();
  document_.holder = holder_->text();
  document_.code = code_->text();
  document_.address = address_->text();
  document_.payer = payer_->text();
  collection::NoDebitProblem p = collection::problem(document_);
  if (p) return problemHint(fieldOf(p.where), p.text);
  showingErrors(messages_, [&] {
    // If storing fails, stored_ stays empty and accept is not reached, so the entries remain for
    // another attempt.
    stored_ = collection::store(db_, settings_, cashier_, document_);
    // A collection gets no message here; the window closes and the caller can print its receipt.
    if (document_.type == collection::NoDebitType::PaymentOrder)
      messages_.inform(QStringLiteral("Ordin de plata"), QStringLiteral("Ordinul de plata a fost memorat!"));
    accept();
  });
}

}  // namespace ardeva
