/*
 * Checks the decimal arithmetic for money: text, doubles and variants become whole units, and
 * sums, products and quotients round exact halves to the even digit. Fixed holds four decimals in
 * a qint64, so 1 leu is 10000 units, and it throws an Error when a result does not fit. ExactSum
 * instead gathers unrounded products of a Fixed and an ExactRate and rounds when asked for the
 * result. Most tests are tables of cases, with the input streamed into the failure message so that
 * the failing row can be told.
 */
#include "base/fixed_point.h"

#include "base/error.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <functional>
#include <limits>

namespace ardeva {
namespace {

// units is compared only when result is Ok; the 0 in the refused rows is just a filler.
struct ParseCase {
  const char* text;
  int scale;
  DecimalParse result;
  qint64 units;
};

// The scale decides where the half lies. At scale 4, 1.23445 is exactly 12344.5 units and goes
// down to the even 12344, 1.23455 goes up to 12346, and 1.234450001 is already past the half and
// gives 12345. An exponent moves the point before rounding, so 15e-2 at scale 2 is 15 units.
TEST(DecimalText, ParsesAndRoundsHalfToEven) {
  const ParseCase cases[] = {
      {"12.3456", 4, DecimalParse::Ok, 123456},
      {" 7 ", 0, DecimalParse::Ok, 7},
      {"2.5", 0, DecimalParse::Ok, 2},
      {"3.5", 0, DecimalParse::Ok, 4},
      {"-2.5", 0, DecimalParse::Ok, -2},
      {"-3.5", 0, DecimalParse::Ok, -4},
      {"1.23445", 4, DecimalParse::Ok, 12344},
      {"1.23455", 4, DecimalParse::Ok, 12346},
      {"1.234450001", 4, DecimalParse::Ok, 12345},
      {"0.00005", 4, DecimalParse::Ok, 0},
      {".5", 1, DecimalParse::Ok, 5},
      {"+4", 2, DecimalParse::Ok, 400},
      {"1.5e3", 0, DecimalParse::Ok, 1500},
      {"15e-2", 2, DecimalParse::Ok, 15},
      {"abc", 0, DecimalParse::NotANumber, 0},
      {"", 0, DecimalParse::NotANumber, 0},
      {"-", 0, DecimalParse::NotANumber, 0},
      {"1.2.3", 0, DecimalParse::NotANumber, 0},
      {"12A", 0, DecimalParse::NotANumber, 0},
      {"1e", 0, DecimalParse::NotANumber, 0},
      {"99999999999999999999", 0, DecimalParse::TooLarge, 0},
  };
  for (const ParseCase& c : cases) {
    qint64 units = 0;
    EXPECT_EQ(parseDecimal(c.text, c.scale, units), c.result) << c.text;
    // A refused text makes no promise here about what is left in units.
    if (c.result == DecimalParse::Ok) {
      EXPECT_EQ(units, c.units) << c.text;
    }
  }
}

// The digits are padded with zeros up to the scale, so 5 units at two decimals read 0.05, and the
// minus must survive when the whole part is 0.
TEST(DecimalText, FormatsWithExactDecimals) {
  EXPECT_EQ(formatDecimal(-123400, 4), "-12.3400");
  EXPECT_EQ(formatDecimal(5, 2), "0.05");
  EXPECT_EQ(formatDecimal(-5, 2), "-0.05");
  EXPECT_EQ(formatDecimal(0, 0), "0");
  // The magnitude of the smallest qint64 does not fit in a qint64, so formatting cannot simply
  // negate the value first.
  EXPECT_EQ(formatDecimal(std::numeric_limits<qint64>::min(), 0), "-9223372036854775808");
}

TEST(Fixed, ReadsEngineValuesAsTheirDecimalText) {
  // The double sum is 0.30000000000000004; reading it by its decimal text gives exactly 0.3.
  EXPECT_EQ(Fixed::fromDouble(0.1 + 0.2).units(), 3000);
  EXPECT_EQ(Fixed::fromDouble(1500.0001).units(), 15000001);
  EXPECT_EQ(Fixed::fromDouble(-4.5).units(), -45000);
  EXPECT_EQ(Fixed::fromDouble(2.675).units(), 26750);  // 2.67499999999999982236431605997495353221893310546875
  // 0.00015 is 1.5 units, a tie that goes to the even 2.
  EXPECT_EQ(Fixed::fromDouble(0.00015).units(), 2);
  EXPECT_EQ(Fixed::fromDouble(123456789012.3456).units(), 1234567890123460);  // 15 digits of it
  EXPECT_EQ(Fixed::parse("-2.00005")->toString(), "-2.0000");
  // Fewer decimals than stored are rounded, not cut: 12.3456 gives 12.35.
  EXPECT_EQ(Fixed::fromUnits(123456).toString(2), "12.35");
  EXPECT_FALSE(Fixed::parse("x").has_value());
}

// The short text drops the zeros at the end and a point left bare. An empty variant or one that is
// not a number gives no value, which callers can tell apart from a real 0.
TEST(Fixed, ReadsVariantsAndWritesTheShortestText) {
  EXPECT_EQ(Fixed::fromVariant(qint64(7))->toShortString(), "7");
  EXPECT_EQ(Fixed::fromVariant(12.5)->toShortString(), "12.5");
  EXPECT_EQ(Fixed::fromVariant(QStringLiteral("0.0001"))->toShortString(), "0.0001");
  EXPECT_EQ(Fixed::fromVariant(QVariant::fromValue(Fixed::fromLei(-30)))->toShortString(), "-30");
  EXPECT_EQ(Fixed().toShortString(), "0");
  EXPECT_FALSE(Fixed::fromVariant(QVariant()).has_value());
  EXPECT_FALSE(Fixed::fromVariant(QStringLiteral("A")).has_value());
}

// Products and quotients are rounded once, to four decimals: 0.0015 x 0.5 is 7.5 units and becomes
// 8, while 0.0005 x 0.5 is 2.5 units and becomes 2.
TEST(Fixed, ProductsQuotientsAndLeiRoundHalfToEven) {
  // Dereferences the optional without a check, so it may be given only texts that parse.
  auto f = [](const char* text) { return *Fixed::parse(text); };
  struct Case {
    const char* a;
    const char* b;
    const char* product;
    const char* quotient;
  };
  const Case cases[] = {
      {"230", "100", "23000.0000", "2.3000"},
      {"0.0005", "0.5", "0.0002", "0.0010"},  // 0.00025: the even digit 2
      {"0.0015", "0.5", "0.0008", "0.0030"},  // 0.00075: up to the even 8
      {"-0.0005", "0.5", "-0.0002", "-0.0010"},
      {"1", "3", "3.0000", "0.3333"},
      {"2", "3", "6.0000", "0.6667"},
      {"23550", "0.001", "23.5500", "23550000.0000"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ((f(c.a) * f(c.b)).toString(), c.product) << c.a << " * " << c.b;
    EXPECT_EQ((f(c.a) / f(c.b)).toString(), c.quotient) << c.a << " / " << c.b;
  }
  // Three ways to whole lei: rounded takes the nearest with halves to even, whole drops the
  // fraction towards zero, and ceiling goes up, so -2.5 becomes -2 and 2.5001 becomes 3.
  struct Lei {
    const char* value;
    qint64 rounded, whole;
    const char* ceiling;
  };
  const Lei lei[] = {{"2.5", 2, 2, "3.0000"},    {"3.5", 4, 3, "4.0000"}, {"-2.5", -2, -2, "-2.0000"},
                     {"2.5001", 3, 2, "3.0000"}, {"7", 7, 7, "7.0000"},   {"0", 0, 0, "0.0000"}};
  for (const Lei& c : lei) {
    EXPECT_EQ(f(c.value).roundedLei(), c.rounded) << c.value;
    EXPECT_EQ(f(c.value).wholeLei(), c.whole) << c.value;
    EXPECT_EQ(f(c.value).ceiling().toString(), c.ceiling) << c.value;
  }
  EXPECT_THROW(f("1") / f("0"), Error);
}

TEST(Fixed, AResultOutOfRangeIsAnErrorNamingTheCalculation) {
  auto f = [](const char* text) { return *Fixed::parse(text); };
  const Fixed rate = f("99999999999999");  // the largest number of lei that a rate text gives
  const Fixed most = Fixed::fromUnits(std::numeric_limits<qint64>::max());
  const Fixed least = Fixed::fromUnits(std::numeric_limits<qint64>::min());
  struct Case {
    // The calculation is kept as a function so that it throws inside errorOf and not while the
    // table is being built.
    std::function<Fixed()> compute;
    const char* message;
  };
  // The limit is on units, not lei: 1000000000000000 lei would be 10^19 units, above the
  // 9223372036854775807 that fit. The same holds for most.ceiling(), whose 922337203685478 lei
  // need 9223372036854780000 units. Negation is reported as a subtraction from 0.
  const Case cases[] = {
      {[&] { return rate * f("9999"); }, "Rezultatul calculului 99999999999999 x 9999 este prea mare."},
      {[&] { return rate / f("0.0001"); }, "Rezultatul calculului 99999999999999 / 0.0001 este prea mare."},
      {[&] { return most + f("0.0001"); },
       "Rezultatul calculului 922337203685477.5807 + 0.0001 este prea mare."},
      {[&] { return least - f("1"); }, "Rezultatul calculului -922337203685477.5808 - 1 este prea mare."},
      {[&] { return -least; }, "Rezultatul calculului 0 - -922337203685477.5808 este prea mare."},
      {[&] { return least.dividedBy(-1); },
       "Rezultatul calculului -922337203685477.5808 / -1 este prea mare."},
      {[&] { return most.ceiling(); }, "Valoarea 922337203685478 este prea mare pentru calcul."},
      {[&] { return Fixed::fromLei(1000000000000000); },
       "Valoarea 1000000000000000 este prea mare pentru calcul."},
      {[&] { return f("12.5") / Fixed(); }, "Calculul 12.5 / 0 nu se poate face: impartire la zero."},
      {[&] { return f("12.5").dividedBy(0); }, "Calculul 12.5 / 0 nu se poate face: impartire la zero."},
  };
  for (const Case& c : cases) EXPECT_EQ(test::errorOf(c.compute), c.message);
}

// A rate has ten decimals and an amount four, so a product needs fourteen, which the sum keeps
// until rounded() brings it back to four.
TEST(ExactSum, RoundsOnceAtTheEnd) {
  auto f = [](const char* text) { return *Fixed::parse(text); };
  // Unlike Fixed::parse this yields a plain value, with 0 for a text that cannot be read.
  auto rate = [](const char* text) { return ExactRate::parse(text); };
  EXPECT_EQ(rate("0.0000000001").units, 1);
  EXPECT_EQ(rate("").units, 0);  // an empty setting
  EXPECT_EQ(rate("abc").units, 0);

  ExactSum sum;
  EXPECT_EQ(sum.rounded(), Fixed());
  // 0.00005 twice would round to 0 each time; the exact sum is 0.0001.
  sum.add(f("1"), rate("0.00005"));
  sum.add(f("1"), rate("0.00005"));
  EXPECT_EQ(sum.rounded(), f("0.0001"));
  sum.add(f("0.0001"), rate("0.0000000001"));  // ten decimals are kept
  EXPECT_EQ(sum.rounded(), f("0.0001"));

  // The first product is 2.5 units and gives 2; adding -5 units leaves -2.5, which gives -2.
  ExactSum half;  // an exact half goes to the even digit, either sign
  half.add(f("1"), rate("0.00025"));
  EXPECT_EQ(half.rounded(), f("0.0002"));
  half.add(f("-2"), rate("0.00025"));
  EXPECT_EQ(half.rounded(), f("-0.0002"));

  const Fixed most = Fixed::fromUnits(std::numeric_limits<qint64>::max());
  // The sum itself can hold this product; only bringing it back to a Fixed fails, so the error
  // comes from rounded().
  ExactSum huge;
  huge.add(most, rate("99999999"));
  EXPECT_EQ(test::errorOf([&] { return huge.rounded(); }), "Rezultatul calculului este prea mare.");
  // Here the exact total itself overflows, so add() must throw; rounded() is not called.
  EXPECT_EQ(test::errorOf([&] {
              for (int i = 0; i < 20; ++i) huge.add(most, rate("99999999.9999999999"));
            }),
            "Suma produselor este prea mare pentru calcul.");
}

// The tie is judged on the quotient in units: 25 / 10 is 2.5 and gives 2, 35 / 10 is 3.5 and gives
// 4. With a negative divisor 26 / -10 is -2.6 and goes to the nearest, -3.
TEST(Fixed, DividesByAWholeNumberRoundingHalfToEven) {
  EXPECT_EQ(Fixed::fromLei(5).dividedBy(100).units(), 500);  // 5 % as a fraction
  EXPECT_EQ(Fixed::fromUnits(25).dividedBy(10).units(), 2);
  EXPECT_EQ(Fixed::fromUnits(35).dividedBy(10).units(), 4);
  EXPECT_EQ(Fixed::fromUnits(-25).dividedBy(10).units(), -2);
  EXPECT_EQ(Fixed::fromUnits(26).dividedBy(-10).units(), -3);
  EXPECT_EQ(Fixed::fromLei(1).dividedBy(3).units(), 3333);
}

}  // namespace
}  // namespace ardeva
