/*
 * Provides the dialogs for a user's data and for the logged-in user's own password and identity
 * document, with the helpers that build their fields and buttons. The dialogs only collect and
 * check: each closes as accepted once its checks pass, and its accessors are read afterwards.
 * changeOwnAccount() runs the second dialog from start to end, passes the entries on for storing
 * and reports the outcome.
 */
#include "admin/ui/user_dialogs.h"

#include "core/messages.h"
#include "core/text_rules.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"
#include "core/ui/upper_case.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QHBoxLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRegularExpressionValidator>
#include <QVBoxLayout>

namespace ardeva {

namespace {

const QString kPasswordsDiffer = QStringLiteral("Parola nesetata sau nu este identica in cele doua casute!");

// Both branches limit the length; the upper-case one leaves that to makeUpperCase. The parent owns
// the field.
QLineEdit* field(QWidget* parent, const char* name, int length, bool upper = true) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  if (upper)
    makeUpperCase(e, length);
  else
    e->setMaxLength(length);
  return e;
}

QLineEdit* passwordField(QWidget* parent, const char* name) {
  // `upper` stays at its default, so a password goes through makeUpperCase like the names do. Any
  // other place that takes a password has to treat it the same way, or the texts will not match.
  QLineEdit* e = field(parent, name, 32);
  e->setEchoMode(QLineEdit::Password);
  return e;
}

// "Memoreaza" and "Renunt" under the fields.
QPushButton* addButtons(QDialog* dialog, QVBoxLayout* layout) {
  // Returned unconnected: each dialog attaches its own check, which decides when to accept.
  // "Renunt" needs no check and is connected here.
  auto* store = new QPushButton(QStringLiteral("Memoreaza"), dialog);
  store->setObjectName("MemoreazaButton");
  // Keeps Enter in a field from pressing the button, as it would with the auto-default that
  // dialogs give their push buttons.
  store->setAutoDefault(false);
  auto* cancel = new QPushButton(QStringLiteral("Renunt"), dialog);
  cancel->setObjectName("RenuntButton");
  cancel->setAutoDefault(false);
  QObject::connect(cancel, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(store);
  row->addWidget(cancel);
  layout->addLayout(row);
  return store;
}

}  // namespace

// The mode is fixed here by the entry's name: empty adds, anything else changes that user. The
// entry is only read to fill the fields, so it need not outlive the constructor.
TFAddUser::TFAddUser(store::Database& db, Messages& messages, const admin::UserEntry& entry, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages), adding_(entry.name.isEmpty()) {
  setObjectName("TFAddUser");
  setWindowTitle(QStringLiteral("Utilizatori"));
  auto* title = new QLabel(adding_ ? QStringLiteral("Adaugare Utilizator") : QStringLiteral("Modificare utilizator"), this);
  title->setObjectName("TitleLabel");
  title->setStyleSheet("font: bold 14px 'Arial'; color: #365F9C;");
  name_ = field(this, "NumeEdit", 32);
  name_->setText(entry.name);
  name_->setReadOnly(!adding_);
  rank_ = new QComboBox(this);
  rank_->setObjectName("RangCombo");
  rank_->addItems({rankText(rank::RollClerk), rankText(rank::Cashier)});
  // Skipped when adding, which leaves the first rank selected.
  if (!adding_) selectItem(rank_, entry.rank);
  identity_ = field(this, "LegitimatiaEdit", 32);
  identity_->setText(entry.identity);
  series_ = field(this, "SeriaEdit", 10);
  series_->setText(entry.series);
  number_ = field(this, "NrEdit", 10, false);
  // Accepts digits only, and also an empty field, which entry() turns into 0. The largest value,
  // 9999999999, does not fit in 32 bits, hence the toLongLong() there.
  number_->setValidator(new QRegularExpressionValidator(QRegularExpression("\\d{0,10}"), number_));
  number_->setText(adding_ ? QStringLiteral("0") : entry.nextReceipt);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Nume utilizator"), name_);
  form->addRow(QStringLiteral("Rang"), rank_);
  form->addRow(QStringLiteral("Legitimatia"), identity_);
  auto* receipts = new QGroupBox(QStringLiteral("Chitante"), this);
  auto* receiptForm = new QFormLayout(receipts);
  receiptForm->addRow(QStringLiteral("Seria"), series_);
  receiptForm->addRow(QStringLiteral("De la nr."), number_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  layout->addWidget(receipts);
  // Initial passwords belong to new users only; the null pointers left otherwise stand for "no
  // password fields" in the methods below.
  if (adding_) {
    password_ = passwordField(this, "ParolaEdit");
    repeated_ = passwordField(this, "VerificaEdit");
    auto* passwords = new QFormLayout;
    passwords->addRow(QStringLiteral("Parola noua"), password_);
    passwords->addRow(QStringLiteral("Verifica parola"), repeated_);
    layout->addLayout(passwords);
  }
  QPushButton* memoreaza = addButtons(this, layout);
  connect(memoreaza, &QPushButton::clicked, this, &TFAddUser::store);
  new EnterMovesFocus(this, number_, memoreaza);
}

admin::UserEntry TFAddUser::entry() const {
  // The digits are rewritten as a plain number, so leading zeros vanish: "0042" gives "42".
  return {name_->text(), rank_->currentText(), identity_->text(), series_->text(),
          QString::number(number_->text().toLongLong())};
}

// Empty when changing a user, since there is no field to read.
QString TFAddUser::password() const { return password_ ? password_->text() : QString(); }

void TFAddUser::store() {
  // Repeated spaces are squeezed in the fields themselves, so the user sees, and entry() returns,
  // the text that was checked.
  for (QLineEdit* e : {name_, identity_, series_}) e->setText(squeezeSpaces(e->text()));
  showingErrors(messages_, [&] {
    admin::UserProblem problem =
        admin::userProblem(db_, entry(), adding_, password(), repeated_ ? repeated_->text() : QString());
    // Accepting inside the wrapped step means that the dialog closes only if the check completed
    // and found nothing.
    if (problem.field == admin::UserProblem::Field::None) return accept();
    problemHint(problem.field == admin::UserProblem::Field::Name ? name_ : password_, problem.text);
  });
}

// Uses the logged-in user only to prefill the identity document; the changes stay in the dialog
// until the caller reads them.
TForm5::TForm5(const LoggedInUser& me, QWidget* parent) : QDialog(parent) {
  setObjectName("TForm5");
  setWindowTitle(QStringLiteral("Utilizator"));
  // The password fields start empty: the program keeps no password, only its hash.
  password_ = passwordField(this, "ParolaEdit");
  repeated_ = passwordField(this, "VerificaEdit");
  // Unlike the passwords, the document's text keeps its letter case.
  identity_ = field(this, "LegitimatiaEdit", 32, false);
  identity_->setText(me.identity);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Parola noua"), password_);
  form->addRow(QStringLiteral("Verifica parola"), repeated_);
  form->addRow(QStringLiteral("Legitimatia"), identity_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  QPushButton* memoreaza = addButtons(this, layout);
  connect(memoreaza, &QPushButton::clicked, this, [this] {
    // A new password is required even when only the identity document changes, because an empty
    // one is refused. The equality test alone would let two empty fields through.
    if (password_->text().isEmpty() || password_->text() != repeated_->text())
      return problemHint(password_, kPasswordsDiffer);
    accept();
  });
  new EnterMovesFocus(this, identity_, memoreaza);
}

QString TForm5::password() const { return password_->text(); }
QString TForm5::identity() const { return identity_->text(); }

// Reads the dialog's fields after exec() has returned, which works because the dialog is a local
// object that lives until the end of the function. `me` is passed on by non-const reference.
void changeOwnAccount(Messages& messages, const QString& userFile, LoggedInUser& me, QWidget* parent) {
  TForm5 dialog(me, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  bool changed = false;
  // Three outcomes are kept apart: a failed step returns here without a further message, a step
  // that ran but changed nothing leaves `changed` false and gets the error message below, and a
  // stored change gets the confirmation.
  if (!showingErrors(messages, [&] { changed = admin::changeOwnAccount(userFile, me, dialog.password(), dialog.identity()); }))
    return;
  if (changed)
    messages.inform(QStringLiteral("Schimbare cont"), QStringLiteral("Modificarile au fost memorate cu succes!"));
  else
    messages.inform(QStringLiteral("Schimbare cont"), QStringLiteral("Modificarile nu pot fi memorate!"), MessageKind::Error);
}

}  // namespace ardeva
