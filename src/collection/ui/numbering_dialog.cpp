/*
 * Asks for another date, series and number for a stored document, starting from the present ones.
 * modify closes the dialog only when the values pass the check, and the caller then reads them
 * through numbering and does the storing.
 */
#include "collection/ui/numbering_dialog.h"

#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"

#include <QDateEdit>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFModiChit::TFModiChit(const collection::Numbering& n, QWidget* parent) : QDialog(parent) {
  setObjectName("TFModiChit");
  setWindowTitle(QStringLiteral("Modificare"));
  date_ = new DateEdit(this);
  date_->setObjectName("DateEdit");
  date_->setDate(n.date);
  series_ = upperCaseField(this, "SeriesEdit", 10);
  series_->setText(n.series);
  number_ = new QLineEdit(QString::number(n.number), this);
  number_->setObjectName("NumberEdit");
  acceptDigits(number_, 10, 0);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Din data de"), date_);
  form->addRow(QStringLiteral("Seria"), series_);
  form->addRow(QStringLiteral("Numarul"), number_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(titleLabel(this, QStringLiteral("Modificare")));
  layout->addLayout(form);
  QPushButton* modify =
      addStoreAndCancel(this, layout, QStringLiteral("Modifica"), QStringLiteral("Inchide"));
  modify->setObjectName("ModificaButton");
  // The closing button is found by the name addStoreAndCancel gives it; were that name changed
  // there, findChild would return null here.
  findChild<QPushButton*>("RenuntButton")->setObjectName("InchideButton");
  connect(modify, &QPushButton::clicked, this, &TFModiChit::modify);
  new EnterMovesFocus(this, number_, modify);
}

// A cleared number field reads as 0, and judging it is left to numberingProblem.
collection::Numbering TFModiChit::numbering() const {
  return {date_->date(), series_->text().trimmed(), number_->text().toLongLong()};
}

// The hint appears at the number field whichever value is at fault, and the dialog stays open.
void TFModiChit::modify() {
  if (QString problem = collection::numberingProblem(numbering()); !problem.isEmpty())
    return problemHint(number_, problem);
  accept();
}

}  // namespace ardeva
