/*
 * Lets the logged-in user type a new password twice and correct his identity document, then hands
 * both to the user file. The dialog checks the two password fields itself and stores nothing; the
 * function that opens it reads the fields after it is accepted, does the storing and reports the
 * result.
 */
#include "admin/ui/account_dialog.h"

#include "admin/users.h"
#include "core/messages.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TForm5::TForm5(const LoggedInUser& me, QWidget* parent) : QDialog(parent) {
  setObjectName("TForm5");
  setWindowTitle(QStringLiteral("Utilizator"));
  // The password fields start empty: the program keeps no password, only its hash.
  password_ = passwordField(this, "ParolaEdit");
  repeated_ = passwordField(this, "VerificaEdit");
  identity_ = new QLineEdit(me.identity, this);
  identity_->setObjectName("LegitimatiaEdit");
  identity_->setMaxLength(32);
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Parola noua"), password_);
  form->addRow(QStringLiteral("Verifica parola"), repeated_);
  form->addRow(QStringLiteral("Legitimatia"), identity_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  QPushButton* memoreaza = addStoreAndCancel(this, layout);
  connect(memoreaza, &QPushButton::clicked, this, [this] {
    QString problem = admin::newPasswordProblem(password_->text(), repeated_->text());
    // Returning before accept() keeps the dialog open with what was typed, and the hint points at
    // the first password field.
    if (!problem.isEmpty()) return problemHint(password_, problem);
    accept();
  });
  new EnterMovesFocus(this, identity_, memoreaza);
}

QString TForm5::password() const {
  return password_->text();
}
QString TForm5::identity() const {
  return identity_->text();
}

void changeOwnAccount(Messages& messages, const QString& userFile, LoggedInUser& me, QWidget* parent) {
  TForm5 dialog(me, parent);
  if (dialog.exec() != QDialog::Accepted) return;
  bool changed = false;
  // There are two ways to fail: an error is shown by showingErrors and ends the function here,
  // while a plain false from admin::changeOwnAccount leaves `changed` false and gets its own
  // message below.
  if (!showingErrors(messages, [&] {
        changed = admin::changeOwnAccount(userFile, me, dialog.password(), dialog.identity());
      }))
    return;
  if (changed)
    messages.inform(QStringLiteral("Schimbare cont"),
                    QStringLiteral("Modificarile au fost memorate cu succes!"));
  else
    messages.inform(QStringLiteral("Schimbare cont"), QStringLiteral("Modificarile nu pot fi memorate!"),
                    MessageKind::Error);
}

}  // namespace ardeva
