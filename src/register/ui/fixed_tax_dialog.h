#pragma once

#include <QDialog>

class QComboBox;
class QLabel;
class QLineEdit;

namespace ardeva {

// One tax and one number for a whole locality: the quantity of a page-7 tax, or the value of a
// tax added to every household.
class TFAddTaxaFixa : public QDialog {
  Q_OBJECT
 public:
  enum class Mode { Quantity, Tax };
  explicit TFAddTaxaFixa(QWidget* parent = nullptr);

  // Shows the dialog in the mode, offering `taxes` with the first one chosen and the number empty.
  int open(Mode mode, const QStringList& taxes);
  QString tax() const;
  // The number as it was typed.
  QString number() const;

 private:
  QLabel* heading_;
  QComboBox* tax_;
  QLabel* numberLabel_;
  QLineEdit* number_;
};

}  // namespace ardeva
