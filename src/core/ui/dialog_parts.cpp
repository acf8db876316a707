#include "core/ui/dialog_parts.h"

#include "core/ui/upper_case.h"

#include <QBoxLayout>
#include <QDialog>
#include <QLineEdit>
#include <QPushButton>

namespace ardeva {

QLineEdit* upperCaseField(QWidget* parent, const char* name, int length) {
  auto* e = new QLineEdit(parent);
  e->setObjectName(QString::fromLatin1(name));
  makeUpperCase(e, length);
  return e;
}

QLineEdit* passwordField(QWidget* parent, const char* name) {
  QLineEdit* e = upperCaseField(parent, name, 32);
  e->setEchoMode(QLineEdit::Password);
  return e;
}

QPushButton* addStoreAndCancel(QDialog* dialog, QBoxLayout* layout, const QString& store, const QString& cancel) {
  auto* storeButton = new QPushButton(store, dialog);
  storeButton->setObjectName("MemoreazaButton");
  storeButton->setAutoDefault(false);
  auto* cancelButton = new QPushButton(cancel, dialog);
  cancelButton->setObjectName("RenuntButton");
  cancelButton->setAutoDefault(false);
  QObject::connect(cancelButton, &QPushButton::clicked, dialog, &QDialog::reject);
  auto* row = new QHBoxLayout;
  row->addStretch();
  row->addWidget(storeButton);
  row->addWidget(cancelButton);
  layout->addLayout(row);
  return storeButton;
}

}  // namespace ardeva
