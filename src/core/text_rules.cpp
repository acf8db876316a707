#include "core/text_rules.h"

namespace ardeva {

QString squeezeSpaces(const QString& text) {
  QString s = text.trimmed();
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  return s;
}

QString joinFilters(const QString& text) {
  QString s = text.trimmed();
  return s.replace(QStringLiteral(")("), QStringLiteral(") AND ("));
}

bool isValidFiscalCode(const QString& text) {
  if (text.size() < 3 || text.size() > 10) return false;
  QString code = text.rightJustified(10, u'0');
  static constexpr int kKey[] = {7, 5, 3, 2, 1, 7, 5, 3, 2};
  int sum = 0;
  for (int i = 0; i < 10; ++i)
    if (!code.at(i).isDigit() || code.at(i).unicode() > u'9') return false;
  for (int i = 0; i < 9; ++i) sum += code.at(i).digitValue() * kKey[i];
  return sum * 10 % 11 % 10 == code.at(9).digitValue();
}

bool isValidBankAccount(const QString& text) {
  QString account;
  for (QChar c : text.toUpper())
    if ((c >= u'0' && c <= u'9') || (c >= u'A' && c <= u'Z')) account += c;
  if (account.size() != 24 || !account.startsWith(QStringLiteral("RO")) || !account.at(2).isDigit() ||
      !account.at(3).isDigit())
    return false;
  QString rearranged = account.mid(4) + account.left(4);
  int remainder = 0;
  for (QChar c : rearranged) {
    int value = c.isDigit() ? c.digitValue() : c.unicode() - u'A' + 10;
    remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
  }
  return remainder == 1;
}

QString townHallHeading(const QString& name) {
  const QString word = QStringLiteral("Primaria");
  QString start = name.trimmed().left(word.size());
  start.replace(QChar(0x0103), u'a').replace(QChar(0x0102), u'A');  // ă, Ă
  if (start.compare(word, Qt::CaseInsensitive) == 0) return name.trimmed();
  return word + u' ' + name.trimmed();
}

}  // namespace ardeva
