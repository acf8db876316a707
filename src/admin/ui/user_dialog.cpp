/*
 * Collects and checks a user's data, in one of two modes fixed at construction: an entry without a
 * name means adding, any other changing. When adding, the name can be typed and two password
 * fields exist; when changing, the name is read-only and both password pointers stay null. store()
 * tidies the text, asks admin::userProblem() and accepts the dialog only when nothing is wrong.
 * The caller then reads entry() and password() and does the saving.
 */
#include "admin/ui/user_dialog.h"

#include "core/text_rules.h"
#include "core/ui/combo_helpers.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QComboBox>
#include <QFormLayout>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFAddUser::TFAddUser(store::Database& db, Messages& messages, const admin::UserEntry& entry, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages), adding_(entry.name.isEmpty()) {
  setObjectName("TFAddUser");
  setWindowTitle(QStringLiteral("Utilizatori"));
  QLabel* title = titleLabel(
      this, adding_ ? QStringLiteral("Adaugare Utilizator") : QStringLiteral("Modificare utilizator"));
  name_ = upperCaseField(this, "NumeEdit", 32);
  name_->setText(entry.name);
  name_->setReadOnly(!adding_);
  rank_ = new QComboBox(this);
  rank_->setObjectName("RangCombo");
  // Only these two ranks can be given here; when adding, the first one is selected from the start.
  rank_->addItems({rankText(rank::RollClerk), rankText(rank::Cashier)});
  if (!adding_) selectItem(rank_, entry.rank);
  identity_ = upperCaseField(this, "LegitimatiaEdit", 32);
  identity_->setText(entry.identity);
  series_ = upperCaseField(this, "SeriaEdit", 10);
  series_->setText(entry.series);
  number_ = new QLineEdit(this);
  number_->setObjectName("NrEdit");
  // The user list keeps it in NR, nine characters: a tenth digit would be refused there.
  acceptDigits(number_, 9, 0);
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
  if (adding_) {
    password_ = passwordField(this, "ParolaEdit");
    repeated_ = passwordField(this, "VerificaEdit");
    auto* passwords = new QFormLayout;
    passwords->addRow(QStringLiteral("Parola noua"), password_);
    passwords->addRow(QStringLiteral("Verifica parola"), repeated_);
    layout->addLayout(passwords);
  }
  QPushButton* memoreaza = addStoreAndCancel(this, layout);
  connect(memoreaza, &QPushButton::clicked, this, &TFAddUser::store);
  // The last field depends on the mode: when changing there are no password fields, so it is the
  // receipt number.
  new EnterMovesFocus(this, adding_ ? repeated_ : number_, memoreaza);  // from the last field only
}

admin::UserEntry TFAddUser::entry() const {
  // Going through a number drops leading zeros and turns an empty field into 0: 007 becomes 7.
  return {name_->text(), rank_->currentText(), identity_->text(), series_->text(),
          QString::number(number_->text().toLongLong())};
}

QString TFAddUser::password() const {
  // Empty when changing a user, as there is then no field to read.
  return password_ ? password_->text() : QString();
}

void TFAddUser::store() {
  // The passwords are left as typed, spaces included. The tidied fields are what entry() gives to
  // the check and later to the caller.
  for (QLineEdit* e : {name_, identity_, series_}) e->setText(squeezeSpaces(e->text()));
  showingErrors(messages_, [&] {
    admin::UserProblem problem =
        admin::userProblem(db_, entry(), adding_, password(), repeated_ ? repeated_->text() : QString());
    if (!problem) return accept();
    problemHint(problem.where == admin::UserField::Name ? name_ : password_, problem.text);
  });
}

}  // namespace ardeva
