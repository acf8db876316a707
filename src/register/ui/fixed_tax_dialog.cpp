/*
 * Asks for a tax from a list and a number, with captions that depend on the mode. open() resets
 * the contents and runs the dialog; tax() and number() are read afterwards and hold until the next
 * open().
 */
#include "register/ui/fixed_tax_dialog.h"

#include "core/ui/dialog_parts.h"
#include "core/ui/enter_moves_focus.h"
#include "register/locality_obligations.h"

#include <QComboBox>
#include <QFormLayout>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

TFAddTaxaFixa::TFAddTaxaFixa(QWidget* parent) : QDialog(parent) {
  setObjectName("TFAddTaxaFixa");
  setWindowTitle(QStringLiteral("Taxe cu valoare fixa"));
  heading_ = titleLabel(this, QString());
  tax_ = new QComboBox(this);
  tax_->setObjectName("TaxaCombo");
  tax_->setMinimumWidth(280);
  numberLabel_ = new QLabel(this);
  numberLabel_->setObjectName("NumarLabel");
  number_ = new QLineEdit(this);
  number_->setObjectName("NumarEdit");
  number_->setMaxLength(locality_obligations::kNumberLength);
  acceptNumbersOnly(number_, false);
  number_->setMaximumWidth(110);

  auto* form = new QFormLayout;
  form->addRow(QStringLiteral("Taxa"), tax_);
  form->addRow(numberLabel_, number_);
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(heading_);
  layout->addLayout(form);
  QPushButton* add = addStoreAndCancel(this, layout, QStringLiteral("Adauga"), QStringLiteral("Renunt"));
  add->setObjectName("AdaugaButton");
  // Accepts without examining the input, so number() can be empty after acceptance and judging it
  // is up to the caller.
  connect(add, &QPushButton::clicked, this, &QDialog::accept);
  new EnterMovesFocus(this, number_, add);
}

// Both modes share the same widgets and differ only in their texts, so each text must be set at
// every opening.
int TFAddTaxaFixa::open(Mode mode, const QStringList& taxes) {
  const bool quantity = mode == Mode::Quantity;
  setWindowTitle(quantity ? QStringLiteral("Alte taxe") : QStringLiteral("Adauga taxa la toti"));
  heading_->setText(quantity ? QStringLiteral("Stabilire cantitate") : QStringLiteral("Definire taxa"));
  numberLabel_->setText(quantity ? QStringLiteral("cantitatea") : QStringLiteral("Valoare"));
  // Without clearing, the taxes of an earlier opening would stay in the list.
  tax_->clear();
  tax_->addItems(taxes);
  // With no taxes nothing is selected, and tax() returns an empty string.
  tax_->setCurrentIndex(taxes.isEmpty() ? -1 : 0);
  number_->clear();
  tax_->setFocus();
  return exec();
}

QString TFAddTaxaFixa::tax() const {
  return tax_->currentText();
}

QString TFAddTaxaFixa::number() const {
  return number_->text();
}

}  // namespace ardeva
