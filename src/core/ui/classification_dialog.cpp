/*
 * Edits one claim's codes in a form and checks them against the database, but does not write them.
 * The caller runs the dialog and, once it is accepted, takes the result from code() and stores it.
 */
#include "core/ui/classification_dialog.h"

#include "core/text_rules.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"
#include "core/ui/show_errors.h"

#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFAddCODCL::TFAddCODCL(store::Database& db, Messages& messages, const ClassificationCode& code,
                       std::optional<qint64> editing, QWidget* parent)
    : QDialog(parent), db_(db), messages_(messages), original_(code), editing_(editing) {
  setObjectName("TFAddCODCL");
  setWindowTitle(QStringLiteral("Cod clasificare"));
  QLabel* title =
      titleLabel(this, editing ? QStringLiteral("Modificare creanta") : QStringLiteral("Adaugare creanta"));
  group_ = new QLineEdit(code.group, this);
  group_->setObjectName("DenumireEdit");
  group_->setMaxLength(60);
  group_->setReadOnly(editing.has_value());
  natural_ = upperCaseField(this, "ContFizicaEdit", 24);
  natural_->setText(code.natural);
  legal_ = upperCaseField(this, "ContJuridicaEdit", 24);
  legal_->setText(code.legal);
  // textEdited comes from the user's typing and not from setText, so filling the form or squeezing
  // its blanks leaves a different legal persons' account as it is. An account typed there is
  // overwritten by the next edit of the natural persons' one.
  connect(natural_, &QLineEdit::textEdited, legal_, [this] { legal_->setText(natural_->text().toUpper()); });

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Denumirea creantei"), group_);
  form->addRow(QStringLiteral("Cont P.Fizica"), natural_);
  form->addRow(QStringLiteral("Cont P.Juridica"), legal_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(title);
  layout->addLayout(form);
  QPushButton* store =
      addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  connect(store, &QPushButton::clicked, this, &TFAddCODCL::store);
  resize(460, sizeHint().height());
  new EnterMovesFocus(this, legal_, store);
}

// The id is the one the dialog was given; the fields cannot change it.
ClassificationCode TFAddCODCL::code() const {
  return {original_.id, group_->text(), natural_->text(), legal_->text()};
}

void TFAddCODCL::store() {
  // Squeezed in the fields themselves and before the check, so that what is checked, shown and
  // later returned by code() is the same text.
  for (QLineEdit* e : {group_, natural_, legal_}) e->setText(squeezeSpaces(e->text()));
  showingErrors(messages_, [&] {
    CodeProblem problem = codeProblem(db_, code(), editing_);
    using Field = CodeField;
    // The dialog closes only here; with a problem it stays open, the hint at the field concerned.
    if (!problem) return accept();
    problemHint(problem.where == Field::Group     ? group_
                : problem.where == Field::Natural ? natural_
                                                  : legal_,
                problem.text);
  });
}

}  // namespace ardeva
