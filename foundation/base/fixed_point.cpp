/*
 * Does exact decimal arithmetic on whole numbers of units, 10,000 to one leu. Text and doubles
 * become units through parseDecimal or the shortcut for exact doubles, and formatDecimal turns
 * units back into text. Products and quotients are formed in 128 bits and pass through
 * roundedQuotient, which, like parseDecimal, rounds an exact half to the even neighbour.
 * Arithmetic that divides by zero or leaves the range throws Error, while parsing reports failure
 * by its result.
 */
#include "base/fixed_point.h"

#include "base/error.h"
#include "base/exact_decimal.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <limits>

namespace ardeva {

namespace {

bool isDigit(char c) {
  return c >= '0' && c <= '9';
}

// Strips only spaces and tabs; a trailing newline stays and makes the text NotANumber.
std::string_view trimmed(std::string_view s) {
  while (!s.empty() && (s.front() == ' ' || s.front() == '\t')) s.remove_prefix(1);
  while (!s.empty() && (s.back() == ' ' || s.back() == '\t')) s.remove_suffix(1);
  return s;
}

}  // namespace

// Works on the digits as text, so no binary fraction is involved. `units` is written only when the
// result is Ok; the caller's value survives a failure.
DecimalParse parseDecimal(std::string_view text, int scale, qint64& units) {
  std::string_view s = trimmed(text);
  bool negative = false;
  if (!s.empty() && (s.front() == '-' || s.front() == '+')) {
    negative = s.front() == '-';
    s.remove_prefix(1);
  }
  // The common case first: a plain whole number of a few digits.
  if (!s.empty() && s.size() <= 12 && scale <= 6 &&
      std::all_of(s.begin(), s.end(), [](char c) { return isDigit(c); })) {
    // Twelve digits and six added zeros stay below 10^18, so neither loop can overflow. "12" at
    // scale 4 gives 120000.
    qint64 value = 0;
    for (char c : s) value = value * 10 + (c - '0');
    for (int k = 0; k < scale; ++k) value *= 10;
    units = negative ? -value : value;
    return DecimalParse::Ok;
  }
  std::string digits;
  size_t i = 0;
  int fractionDigits = 0;
  for (; i < s.size() && isDigit(s[i]); ++i) digits += s[i];
  bool anyDigit = !digits.empty();
  if (i < s.size() && s[i] == '.') {
    for (++i; i < s.size() && isDigit(s[i]); ++i, ++fractionDigits) digits += s[i];
    anyDigit = anyDigit || fractionDigits > 0;
  }
  if (!anyDigit) return DecimalParse::NotANumber;
  int exponent = 0;
  if (i < s.size() && (s[i] == 'e' || s[i] == 'E')) {
    ++i;
    bool negativeExponent = false;
    if (i < s.size() && (s[i] == '-' || s[i] == '+')) negativeExponent = s[i++] == '-';
    if (i >= s.size() || !isDigit(s[i])) return DecimalParse::NotANumber;
    for (; i < s.size() && isDigit(s[i]); ++i) {
      exponent = exponent * 10 + (s[i] - '0');
      // Stopping above 400 keeps the exponent within an int however many digits follow.
      if (exponent > 400) return negativeExponent ? (units = 0, DecimalParse::Ok) : DecimalParse::TooLarge;
    }
    if (negativeExponent) exponent = -exponent;
  }
  if (i != s.size()) return DecimalParse::NotANumber;

  // value = digits * 10^(exponent - fractionDigits); we want value * 10^scale.
  int shift = exponent - fractionDigits + scale;
  bool roundUp = false;
  // A negative shift drops digits. At scale 4, "1.23455" has shift -1: 12345 is kept, 5 is
  // dropped, and the odd last digit rounds up to 12346. "1.23445" stays at 12344.
  if (shift < 0) {
    size_t cut = size_t(-shift);
    std::string kept = cut >= digits.size() ? std::string() : digits.substr(0, digits.size() - cut);
    // Zeros are put back in front when the cut reaches beyond the digits, so that dropped[0] is
    // the first place after the cut. "5e-6" at scale 4 drops "05" and gives 0 instead of passing
    // for a half.
    std::string dropped = cut >= digits.size() ? std::string(cut - digits.size(), '0') + digits
                                               : digits.substr(digits.size() - cut);
    if (dropped[0] > '5') {
      roundUp = true;
    } else if (dropped[0] == '5') {
      bool exactHalf = dropped.find_first_not_of('0', 1) == std::string::npos;
      int lastKept = kept.empty() ? 0 : kept.back() - '0';
      roundUp = !exactHalf || (lastKept % 2 == 1);
    }
    digits = kept;
  } else {
    digits.append(size_t(shift), '0');
  }
  size_t firstNonZero = digits.find_first_not_of('0');
  // Leading zeros go before the length check, so only significant digits count towards the 18.
  digits = firstNonZero == std::string::npos ? std::string() : digits.substr(firstNonZero);
  if (digits.size() > 18) return DecimalParse::TooLarge;
  qint64 value = 0;
  for (char c : digits) value = value * 10 + (c - '0');
  if (roundUp) ++value;
  // Rounding up can carry eighteen nines to 10^18, which the length check above could not see.
  if (value >= 1000000000000000000LL) return DecimalParse::TooLarge;
  units = negative ? -value : value;
  return DecimalParse::Ok;
}

std::string formatDecimal(qint64 units, int scale) {
  std::string buffer(size_t(kDecimalTextBesidesDecimals + std::max(scale, 0)), '\0');
  return std::string(decimalText(units, scale, buffer.data() + buffer.size()));
}

std::optional<Fixed> Fixed::parse(std::string_view text) {
  qint64 units = 0;
  if (parseDecimal(text, kDecimals, units) != DecimalParse::Ok) return std::nullopt;
  return Fixed(units);
}

Fixed Fixed::fromDouble(double value) {
  if (qint64 units = 0; exactUnits(value, kDecimals, units)) return Fixed(units);  // most, without a text
  if (!std::isfinite(value)) return Fixed();
  // Fifteen significant digits remove the noise of binary fractions: 0.1 + 0.2 prints as 0.3 and
  // gives 3000 units.
  char text[40];
  std::snprintf(text, sizeof text, "%.15g", value);
  qint64 units = 0;
  parseDecimal(text, kDecimals, units);
  return Fixed(units);
}

namespace {

#ifdef __SIZEOF_INT128__
using Wide = __int128;
#else
#error "a 128-bit integer is needed for exact products"
#endif

// n / d rounded to the nearest whole number, an exact half to the even one; false when it does not
// fit in 64 bits.
bool roundedQuotient(Wide n, Wide d, qint64& result) {
  // With the divisor positive, the sign of n alone tells which way is away from zero.
  if (d < 0) n = -n, d = -d;
  Wide q = n / d, r = n % d;
  Wide twice = 2 * (r < 0 ? -r : r);
  // The step takes its sign from n because q may be 0: -7 / 10 has q = 0 and becomes -1. For
  // halves, -25000 / 10000 stays at -2 and -35000 / 10000 goes from -3 to -4.
  if (twice > d || (twice == d && q % 2 != 0)) q += n < 0 ? -1 : 1;
  if (q > Wide(std::numeric_limits<qint64>::max()) || q < Wide(std::numeric_limits<qint64>::min()))
    return false;
  result = qint64(q);
  return true;
}

[[noreturn]] void divisionByZero(const QString& dividend) {
  throw Error(QStringLiteral("Calculul %1 / 0 nu se poate face: impartire la zero.").arg(dividend));
}

}  // namespace

void Fixed::tooLarge(Fixed a, char operation, Fixed b) {
  throw Error(QStringLiteral("Rezultatul calculului %1 %2 %3 este prea mare.")
                  .arg(a.toShortString(), QString(QLatin1Char(operation)), b.toShortString()));
}

void Fixed::tooLarge(qint64 lei) {
  throw Error(QStringLiteral("Valoarea %1 este prea mare pentru calcul.").arg(lei));
}

Fixed Fixed::dividedBy(qint64 divisor) const {
  if (divisor == 0) divisionByZero(toShortString());
  qint64 units = 0;
  // Only the most negative value by -1 goes out of range.
  if (!roundedQuotient(units_, divisor, units)) tooLarge(*this, '/', fromLei(divisor));
  return Fixed(units);
}

// The product of two unit counts carries the factor 10,000 twice, and dividing by kOne removes
// one: 1.5 x 2.5 is 15000 * 25000 / 10000 = 37500, or 3.75.
Fixed Fixed::operator*(Fixed o) const {
  qint64 units = 0;
  if (!roundedQuotient(Wide(units_) * o.units_, kOne, units)) tooLarge(*this, 'x', o);
  return Fixed(units);
}

// Multiplying by kOne before dividing keeps the decimals: 1 / 3 is 10000 * 10000 / 30000, rounded
// to 3333, or 0.3333.
Fixed Fixed::operator/(Fixed o) const {
  if (o.units_ == 0) divisionByZero(toShortString());
  qint64 units = 0;
  if (!roundedQuotient(Wide(units_) * kOne, o.units_, units)) tooLarge(*this, '/', o);
  return Fixed(units);
}

qint64 Fixed::roundedLei() const {
  qint64 lei = 0;
  roundedQuotient(units_, kOne, lei);  // a quotient by 10000 always fits
  return lei;
}

Fixed Fixed::ceiling() const {
  qint64 whole = units_ / kOne;
  if (units_ % kOne > 0) ++whole;
  return fromLei(whole);
}

// Text that cannot be read, or is too large, gives a rate of zero without an error.
ExactRate ExactRate::parse(std::string_view text) {
  ExactRate rate;
  if (parseDecimal(text, kDecimals, rate.units) != DecimalParse::Ok) rate.units = 0;
  return rate;
}

// Adds the unrounded product, so rounding happens once, in rounded(), and not for each term.
void ExactSum::add(Fixed amount, ExactRate rate) {
  // Both factors have at most 19 digits, so the product fits; a sum of many can still overflow.
  if (__builtin_add_overflow(exact_, Wide(amount.units()) * rate.units, &exact_))
    throw Error(QStringLiteral("Suma produselor este prea mare pentru calcul."));
}

// Dividing by the rate's scale leaves units of Fixed. The sum itself is unchanged, so more can be
// added afterwards.
Fixed ExactSum::rounded() const {
  Wide scale = 1;
  for (int i = 0; i < ExactRate::kDecimals; ++i) scale *= 10;
  qint64 units = 0;
  if (!roundedQuotient(exact_, scale, units))
    throw Error(QStringLiteral("Rezultatul calculului este prea mare."));
  return Fixed::fromUnits(units);
}

QString Fixed::toString(int decimals) const {
  qint64 units = units_;
  if (decimals < kDecimals) {
    qint64 units2 = 0;
    parseDecimal(formatDecimal(units_, kDecimals), decimals, units2);
    units = units2;
  } else {
    decimals = kDecimals;
  }
  return QString::fromStdString(formatDecimal(units, decimals));
}

// Integers count as whole lei, not units: 5 means 5.0000. Unreadable text and other types give
// nullopt, but a double that is not finite gives zero.
std::optional<Fixed> Fixed::fromVariant(const QVariant& value) {
  switch (value.typeId()) {
    case QMetaType::Int:
    case QMetaType::LongLong:
      return fromLei(value.toLongLong());
    case QMetaType::Double:
      return fromDouble(value.toDouble());
    case QMetaType::QString:
      return parse(value.toString().toStdString());
    default:
      break;
  }
  if (value.metaType() == QMetaType::fromType<Fixed>()) return value.value<Fixed>();
  return std::nullopt;
}

QString Fixed::toShortString() const {
  QString text = toString();
  while (text.endsWith(u'0')) text.chop(1);
  // The point stops the loop above, so 100.0000 ends as 100 with its own zeros kept.
  if (text.endsWith(u'.')) text.chop(1);
  return text;
}

}  // namespace ardeva
