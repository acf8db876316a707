#pragma once

#include <QValidator>

class QLineEdit;

namespace ardeva {

// What a numeric edit takes, as the clerks type numbers: at most `whole` digits and `decimals`
// decimals, a leading minus sign when `negative`. A comma is a decimal separator as the point is,
// and the edit keeps a point, so that its text reads as a number anywhere; a separator typed where
// no decimals are taken is refused with a hint.
class NumberValidator : public QValidator {
 public:
  NumberValidator(int whole, int decimals, bool negative, QLineEdit* edit);
  State validate(QString& input, int& pos) const override;

 private:
  QLineEdit* edit_;
  int whole_;
  int decimals_;
  bool negative_;
};

}  // namespace ardeva
