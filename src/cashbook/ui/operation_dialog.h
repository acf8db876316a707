#pragma once

#include "cashbook/cash_book.h"

#include <QDialog>

class QComboBox;
class QDateEdit;
class QLineEdit;

namespace ardeva {

// The dialog of a cash operation entered by hand: its supporting document, whether money came in or
// went out, the amount and the date.
class TFAddOper : public QDialog {
  Q_OBJECT
 public:
  explicit TFAddOper(QWidget* parent = nullptr);

  // Opens titled for adding ("Adaugare Operatiune") or changing ("Modificare Operatiune"), showing
  // the operation, with the documents already written to choose from.
  enum class Purpose { Add, Change };
  int open(Purpose purpose, const cashbook::Operation& operation, const QStringList& documents);
  // What the dialog holds, as stored once it closed with success.
  cashbook::Operation operation() const;

 private:
  void store();

  QComboBox* document_;
  QComboBox* kind_;
  QLineEdit* amount_;
  QDateEdit* date_;
};

}  // namespace ardeva
