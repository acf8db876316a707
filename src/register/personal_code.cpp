/*
 * Validates a personal code and reads the birth date and sex out of its leading digits.
 * birthDate() and sex() do not call isValid(), so they also answer for a code that is incomplete
 * or has a wrong check digit.
 */
#include "register/personal_code.h"

namespace ardeva::personal_code {

namespace {

bool allDigits(const QString& text) {
  // Accepts only ASCII 0 to 9. An empty text passes, so callers test the length themselves.
  for (QChar c : text)
    if (c < u'0' || c > u'9') return false;
  return true;
}

int digitsAt(const QString& text, int from, int count) {
  return text.mid(from, count).toInt();
}

}  // namespace

bool isValid(const QString& text, bool acceptEmpty) {
  if (text.isEmpty()) return acceptEmpty;
  if (text.size() != 13 || !allDigits(text)) return false;
  int first = text.at(0).digitValue();
  int century;
  switch (first) {
    case 1:
    case 2:
    case 7:
    case 8:
      century = 1900;
      break;
    case 5:
    case 6:
    case 9:
      century = 2000;
      break;
    default:
      return false;  // 0, 3 and 4 are not given
  }
  // Rejects impossible dates such as 30 February, since the month and day digits are otherwise
  // unchecked.
  if (!QDate::isValid(century + digitsAt(text, 1, 2), digitsAt(text, 3, 2), digitsAt(text, 5, 2)))
    return false;
  static constexpr int kKey[] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += text.at(i).digitValue() * kKey[i];
  // The weighted sum modulo 11 is the check digit, with 10 replaced by 1 to stay a single digit:
  // 113 gives 3, 120 gives 1.
  int check = sum % 11 == 10 ? 1 : sum % 11;
  return text.at(12).digitValue() == check;
}

QDate birthDate(const QString& text) {
  if (text.size() <= 6 || !allDigits(text.left(7))) return {};
  int first = text.at(0).digitValue();
  int century = first >= 5 && first <= 8 ? 2000 : 1900;
  return QDate(century + digitsAt(text, 1, 2), digitsAt(text, 3, 2), digitsAt(text, 5, 2));
}

QString sex(const QString& text) {
  if (text.isEmpty()) return {};
  QChar first = text.at(0);
  return first == u'1' || first == u'5' || first == u'7' ? QString::fromUtf8("bărbătesc")
                                                         : QString::fromUtf8("femeiesc");
}

}  // namespace ardeva::personal_code
