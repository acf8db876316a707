/*
 * Asks for one cash operation and hands it back without storing it. open() fills the fields and
 * runs the dialog, store() lets it close only once operationProblem finds nothing to refuse, and
 * the caller then reads operation(), which takes its values from the fields at each call.
 */
#include "cashbook/ui/operation_dialog.h"

#include "core/ui/date_edit.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "core/ui/problem_hint.h"

#include <QComboBox>
#include <QDateEdit>
#include <QFormLayout>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

using cashbook::Operation;

TFAddOper::TFAddOper(QWidget* parent) : QDialog(parent) {
  setObjectName("TFAddOper");
  document_ = new QComboBox(this);
  document_->setObjectName("DocumentCombo");
  document_->setEditable(true);
  // A typed document stays in the edit field and is not added to the list, which open() refills
  // anyway.
  document_->setInsertPolicy(QComboBox::NoInsert);
  document_->lineEdit()->setMaxLength(50);  // DOCJUS
  kind_ = new QComboBox(this);
  kind_->setObjectName("TipCombo");
  // The kind travels as the item's data, so open() and operation() find it by value and not by its
  // text or place.
  for (Operation::Kind k : {Operation::Kind::Receipt, Operation::Kind::Payment})
    kind_->addItem(cashbook::kindText(k), int(k));
  amount_ = new QLineEdit(this);
  amount_->setObjectName("SumaEdit");
  acceptDigits(amount_, 6, 0);  // PLATIT and INCASAT hold whole lei of six digits
  date_ = new DateEdit(this);
  date_->setObjectName("DataEdit");

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Document justificativ"), document_);
  form->addRow(QStringLiteral("Tipul operatiunii"), kind_);
  form->addRow(QStringLiteral("Suma (lei)"), amount_);
  form->addRow(QStringLiteral("din data"), date_);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(form);
  QPushButton* store =
      addStoreAndCancel(this, layout, QStringLiteral("&Memoreaza"), QStringLiteral("&Renunt"));
  connect(store, &QPushButton::clicked, this, &TFAddOper::store);
  resize(460, sizeHint().height());
  new EnterMovesFocus(this, amount_, store);
}

int TFAddOper::open(Purpose purpose, const Operation& operation, const QStringList& documents) {
  setWindowTitle(purpose == Purpose::Add ? QStringLiteral("Adaugare Operatiune")
                                         : QStringLiteral("Modificare Operatiune"));
  document_->clear();
  document_->addItems(documents);
  // This has to follow addItems, which makes the first document current in an emptied list; a new
  // operation would otherwise open with that text.
  document_->setEditText(operation.document);
  kind_->setCurrentIndex(kind_->findData(int(operation.kind)));
  // An amount of 0 is shown as an empty field, and operation() reads an empty field back as 0.
  amount_->setText(operation.amount > 0 ? QString::number(operation.amount) : QString());
  date_->setDate(operation.date);
  document_->setFocus();
  return exec();
}

Operation TFAddOper::operation() const {
  return {date_->date(), document_->currentText(), Operation::Kind(kind_->currentData().toInt()),
          amount_->text().toLongLong()};
}

void TFAddOper::store() {
  Operation o = operation();
  cashbook::OperationProblem problem = cashbook::operationProblem(o);
  // operationProblem may have squeezed the text. It is written back before accepting because the
  // caller reads the operation from the fields, not from this copy.
  document_->setEditText(o.document);
  using Field = cashbook::OperationField;
  if (!problem) return accept();
  // The dialog stays open with its fields as they are, and the hint goes to the field refused.
  problemHint(problem.where == Field::Document ? static_cast<QWidget*>(document_) : amount_, problem.text);
}

}  // namespace ardeva
