/*
 * Checks decimal numbers kept as whole units: reading them from text or a double, writing them,
 * and dividing them. parseDecimal and formatDecimal take the number of decimals as an argument,
 * while Fixed counts in units of 1/10000. Where digits are dropped, an exact half goes to the even
 * neighbour.
 */
#include "core/fixed_point.h"

#include <gtest/gtest.h>

namespace ardeva {
namespace {

// `units` is compared just for a result of Ok; in the other cases its 0 is a filler.
struct ParseCase {
  const char* text;
  int scale;
  DecimalParse result;
  qint64 units;
};

// 1.23445 at four decimals lies halfway between 12344 and 12345 and goes to the even 12344. In
// 1.234450001 a later digit puts it above the half, so it becomes 12345.
TEST(DecimalText, ParsesAndRoundsHalfToEven) {
  const ParseCase cases[] = {
      {"12.3456", 4, DecimalParse::Ok, 123456},   {" 7 ", 0, DecimalParse::Ok, 7},
      {"2.5", 0, DecimalParse::Ok, 2},            {"3.5", 0, DecimalParse::Ok, 4},
      {"-2.5", 0, DecimalParse::Ok, -2},          {"-3.5", 0, DecimalParse::Ok, -4},
      {"1.23445", 4, DecimalParse::Ok, 12344},    {"1.23455", 4, DecimalParse::Ok, 12346},
      {"1.234450001", 4, DecimalParse::Ok, 12345}, {"0.00005", 4, DecimalParse::Ok, 0},
      {".5", 1, DecimalParse::Ok, 5},             {"+4", 2, DecimalParse::Ok, 400},
      {"1.5e3", 0, DecimalParse::Ok, 1500},       {"15e-2", 2, DecimalParse::Ok, 15},
      {"abc", 0, DecimalParse::NotANumber, 0},    {"", 0, DecimalParse::NotANumber, 0},
      {"-", 0, DecimalParse::NotANumber, 0},      {"1.2.3", 0, DecimalParse::NotANumber, 0},
      {"12A", 0, DecimalParse::NotANumber, 0},    {"1e", 0, DecimalParse::NotANumber, 0},
      {"99999999999999999999", 0, DecimalParse::TooLarge, 0},
  };
  for (const ParseCase& c : cases) {
    qint64 units = 0;
    EXPECT_EQ(parseDecimal(c.text, c.scale, units), c.result) << c.text;
    if (c.result == DecimalParse::Ok) {
      EXPECT_EQ(units, c.units) << c.text;
    }
  }
}

TEST(DecimalText, FormatsWithExactDecimals) {
  EXPECT_EQ(formatDecimal(-123400, 4), "-12.3400");
  EXPECT_EQ(formatDecimal(5, 2), "0.05");
  EXPECT_EQ(formatDecimal(-5, 2), "-0.05");
  EXPECT_EQ(formatDecimal(0, 0), "0");
  // The smallest qint64 has no positive counterpart, so a formatter that simply negated it would
  // overflow.
  EXPECT_EQ(formatDecimal(std::numeric_limits<qint64>::min(), 0), "-9223372036854775808");
}

TEST(Fixed, ReadsEngineValuesAsTheirDecimalText) {
  // The double sum is slightly above 0.3, yet it must give exactly 3000 units.
  EXPECT_EQ(Fixed::fromDouble(0.1 + 0.2).units(), 3000);
  EXPECT_EQ(Fixed::fromDouble(1500.0001).units(), 15000001);
  EXPECT_EQ(Fixed::parse("-2.00005")->toString(), "-2.0000");
  EXPECT_EQ(Fixed::fromUnits(123456).toString(2), "12.35");
  EXPECT_FALSE(Fixed::parse("x").has_value());
}

TEST(Fixed, DividesByAWholeNumberRoundingHalfToEven) {
  EXPECT_EQ(Fixed::fromLei(5).dividedBy(100).units(), 500);  // 5 % as a fraction
  EXPECT_EQ(Fixed::fromUnits(25).dividedBy(10).units(), 2);
  EXPECT_EQ(Fixed::fromUnits(35).dividedBy(10).units(), 4);
  EXPECT_EQ(Fixed::fromUnits(-25).dividedBy(10).units(), -2);
  // The quotient -2.6 is no half and goes to the nearest unit, -3, with the sign taken from the
  // divisor.
  EXPECT_EQ(Fixed::fromUnits(26).dividedBy(-10).units(), -3);
  EXPECT_EQ(Fixed::fromLei(1).dividedBy(3).units(), 3333);
}

}  // namespace
}  // namespace ardeva
