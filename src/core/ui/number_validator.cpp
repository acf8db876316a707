/*
 * Checks the whole text of a numeric edit at each change, counting digits before and after the
 * point against the two limits.
 */
#include "core/ui/number_validator.h"

#include "core/ui/problem_hint.h"

#include <QLineEdit>

namespace ardeva {

NumberValidator::NumberValidator(int whole, int decimals, bool negative, QLineEdit* edit)
    : QValidator(edit), edit_(edit), whole_(whole), decimals_(decimals), negative_(negative) {}

QValidator::State NumberValidator::validate(QString& input, int&) const {
  // Changes the edit's own text, so the comma typed is kept as a point.
  input.replace(u',', u'.');
  qsizetype at = negative_ && input.startsWith(u'-') ? 1 : 0;
  int digits = 0, fraction = -1;  // fraction: the decimals after the point, -1 before one
  for (; at < input.size(); ++at) {
    QChar c = input.at(at);
    if (c == u'.' && fraction < 0) {
      if (decimals_ == 0) {
        problemHint(edit_, QStringLiteral("Aici se scrie un numar intreg, fara zecimale!"));
        return Invalid;
      }
      fraction = 0;
    } else if (c >= u'0' && c <= u'9') {
      // With 3 whole digits and 2 decimals, 123.45 passes, while 1234 and 1.234 are refused at
      // their last digit.
      if (fraction < 0 ? ++digits > whole_ : ++fraction > decimals_) return Invalid;
    } else {
      return Invalid;
    }
  }
  return Acceptable;
}

}  // namespace ardeva
