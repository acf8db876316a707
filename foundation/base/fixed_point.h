#pragma once

#include <QString>
#include <QVariant>
#include <compare>
#include <optional>
#include <string_view>

namespace ardeva {

// How decimal text converts to a whole number of units of 10^-scale.
enum class DecimalParse { Ok, NotANumber, TooLarge };

// Reads "-12.345", "7", ".5", "1.5e3" (blanks around allowed) as a count of 10^-scale units; digits
// beyond the scale are rounded, an exact half going to the even digit. Fails on anything else, and
// with TooLarge when the result does not fit in 18 digits.
DecimalParse parseDecimal(std::string_view text, int scale, qint64& units);

// Writes units of 10^-scale as decimal text with exactly `scale` decimals ("-12.3400").
std::string formatDecimal(qint64 units, int scale);

// Tax arithmetic keeps four decimals: an amount is an integer count of ten-thousandths. A result
// beyond the range of the type, and a division by zero, throw Error naming the operation and its
// operands: absurd rates or quantities must stop a computation, never wrap around.
class Fixed {
 public:
  static constexpr int kDecimals = 4;
  static constexpr qint64 kOne = 10000;

  constexpr Fixed() = default;
  static constexpr Fixed fromUnits(qint64 units) { return Fixed(units); }
  static constexpr Fixed fromLei(qint64 lei) {
    qint64 units = 0;
    if (__builtin_mul_overflow(lei, kOne, &units)) tooLarge(lei);
    return Fixed(units);
  }
  // Decimal text; further decimals are rounded half to even.
  static std::optional<Fixed> parse(std::string_view text);
  // A value the SQL engine computed, read as the decimal text it prints (15 significant digits).
  static Fixed fromDouble(double value);

  // A number a variant holds: a Fixed, a whole number, a real the SQL engine computed or decimal
  // text; nothing for anything else (NULL included).
  static std::optional<Fixed> fromVariant(const QVariant& value);

  constexpr qint64 units() const { return units_; }
  QString toString(int decimals = kDecimals) const;
  // The shortest text that keeps the value: "12.5", "3", "0.0001".
  QString toShortString() const;

  // The quotient by a whole number, rounded to four decimals, an exact half to the even digit.
  Fixed dividedBy(qint64 divisor) const;
  // The product and the quotient, rounded to four decimals, an exact half to the even digit.
  Fixed operator*(Fixed o) const;
  Fixed operator/(Fixed o) const;
  // Whole lei: rounded (an exact half to the even), the whole part, and the next whole number up.
  qint64 roundedLei() const;
  qint64 wholeLei() const { return units_ / kOne; }
  Fixed ceiling() const;

  constexpr Fixed operator+(Fixed o) const {
    qint64 units = 0;
    if (__builtin_add_overflow(units_, o.units_, &units)) tooLarge(*this, '+', o);
    return Fixed(units);
  }
  constexpr Fixed operator-(Fixed o) const {
    qint64 units = 0;
    if (__builtin_sub_overflow(units_, o.units_, &units)) tooLarge(*this, '-', o);
    return Fixed(units);
  }
  constexpr Fixed operator-() const { return Fixed() - *this; }
  constexpr auto operator<=>(const Fixed&) const = default;

 private:
  constexpr explicit Fixed(qint64 units) : units_(units) {}
  [[noreturn]] static void tooLarge(Fixed a, char operation, Fixed b);
  [[noreturn]] static void tooLarge(qint64 lei);
  qint64 units_ = 0;
};

// A rate kept to ten decimals, as some are set (the yards' lei per m²).
struct ExactRate {
  static constexpr int kDecimals = 10;
  qint64 units = 0;  // of 10^-kDecimals
  // Text that is not a number (an empty setting) is a rate of 0.
  static ExactRate parse(std::string_view text);
};

// A sum of amounts times exact rates, kept exact and rounded to four decimals once, at the end (an
// exact half to the even digit).
class ExactSum {
 public:
  void add(Fixed amount, ExactRate rate);
  Fixed rounded() const;

 private:
  __int128 exact_ = 0;  // in units of 10^-(4 + ExactRate::kDecimals)
};

}  // namespace ardeva
