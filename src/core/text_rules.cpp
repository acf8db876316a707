/*
 * Cleans, checks and compares short texts without keeping any state. searchKey() is the common
 * ground of the comparisons: findTyped() and townHallHeading() compare keys, not the texts
 * themselves.
 */
#include "core/text_rules.h"

namespace ardeva {

QString squeezeSpaces(const QString& text) {
  // One pass halves a run at best (five blanks become three, then two, then one), hence the loop.
  QString s = text.trimmed();
  while (s.contains(QStringLiteral("  "))) s.replace(QStringLiteral("  "), QStringLiteral(" "));
  return s;
}

QString joinFilters(const QString& text) {
  QString s = text.trimmed();
  return s.replace(QStringLiteral(")("), QStringLiteral(") AND ("));
}

// Zeros in front align shorter codes with the nine weights. For "124" the sum is 1*3 + 2*2 = 7,
// and 70 % 11 = 4 is the check digit; a remainder of 10 counts as 0.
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
    // A letter stands for two digits (A is 10), so it shifts by 100; reducing at each step keeps
    // the number small.
    remainder = (remainder * (value >= 10 ? 100 : 10) + value) % 97;
  }
  return remainder == 1;
}

QString searchKey(const QString& text) {
  QString key;
  // Decomposed, a Romanian letter is its base letter and a mark: ă is a and a breve.
  for (QChar c : text.normalized(QString::NormalizationForm_D)) {
    if (c.category() == QChar::Mark_NonSpacing) continue;
    if (!c.isSpace())
      key += c;
    else if (!key.isEmpty() && !key.endsWith(u' '))
      key += u' ';
  }
  return key.toCaseFolded();
}

int findTyped(const QStringList& items, const QString& typed) {
  const QString key = searchKey(typed);
  if (key.isEmpty()) return -1;
  int first = -1;
  for (int i = 0; i < items.size(); ++i) {
    QString item = searchKey(items[i]);
    if (item == key) return i;
    // Only remembered, since an equal item further down wins: "bai" picks "Bai" even after
    // "Baile".
    if (first < 0 && item.startsWith(key)) first = i;
  }
  return first;
}

QString keepHyphenatedWordsWhole(const QString& text) {
  QString kept = text;
  for (qsizetype i = 1; i + 1 < kept.size(); ++i)
    if (kept[i] == u'-' && kept[i - 1].isLetter() && kept[i + 1].isLetter()) kept[i] = QChar(0x2011);
  return kept;
}

QString townHallHeading(const QString& name, const QString& word) {
  if (searchKey(name.trimmed().left(word.size())) == searchKey(word)) return name.trimmed();
  return word + u' ' + name.trimmed();
}

}  // namespace ardeva
