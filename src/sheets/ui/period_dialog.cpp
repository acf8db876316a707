/*
 * Asks for a first and a last day and returns them as a period. choose() fills the two fields and
 * runs the dialog; the button calls chosen(), which validates, remembers and accepts. remembered_
 * carries the result back to choose() and serves as the next start.
 */
#include "sheets/ui/period_dialog.h"

#include "core/clock.h"
#include "core/ui/date_edit.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"

#include <QFormLayout>
#include <QHBoxLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFAlegePerioada::TFAlegePerioada(QWidget* parent) : QDialog(parent) {
  setObjectName("TFAlegePerioada");
  setWindowTitle(QStringLiteral("Alegeti perioada"));
  from_ = new DateEdit(this);
  from_->setObjectName("IncepandEdit");
  to_ = new DateEdit(this);
  to_->setObjectName("TerminandEdit");
  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Incepand cu data"), from_);
  form->addRow(QStringLiteral("terminand cu data"), to_);
  auto* chosen = new QPushButton(QStringLiteral("Am ales"), this);
  chosen->setObjectName("AmAlesButton");
  // An auto-default button would be pressed by Enter in a date field, closing the dialog before
  // the second date is reached.
  chosen->setAutoDefault(false);
  connect(chosen, &QPushButton::clicked, this, &TFAlegePerioada::chosen);
  auto* buttons = new QHBoxLayout;
  buttons->addStretch();
  buttons->addWidget(chosen);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  layout->addLayout(buttons);
  // The keys reach a date field's own line edit.
  new EnterMovesFocus(this, to_->findChild<QLineEdit*>(), chosen);
}

std::optional<sheets::Period> TFAlegePerioada::choose(std::optional<QDate> both) {
  // Dates given by the caller win over the remembered period; today is used only when there is
  // neither.
  const sheets::Period start = both ? sheets::Period{*both, *both}
                                    : remembered_.value_or(sheets::Period{clock::today(), clock::today()});
  from_->setDate(start.from);
  to_->setDate(start.to);
  from_->setFocus();
  // Giving up leaves remembered_ as the last accepted period.
  if (exec() != QDialog::Accepted) return std::nullopt;
  return remembered_;
}

void TFAlegePerioada::chosen() {
  const sheets::Period period{from_->date(), to_->date()};
  const QString problem = sheets::periodProblem(period);
  // The dialog stays open and remembered_ keeps its old value until the period passes.
  if (!problem.isEmpty()) return problemHint(from_, problem);
  remembered_ = period;
  accept();
}

}  // namespace ardeva
