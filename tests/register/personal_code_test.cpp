/*
 * Checks which personal codes are accepted, what is read out of them, and which codes a household
 * may carry. A personal code needs 13 digits, a first digit in use, a real date and a matching
 * check digit. A household's code may also be a shorter company code with a check digit of its
 * own.
 */
#include "register/personal_code.h"
#include "register/households.h"

#include <gtest/gtest.h>

namespace ardeva {
namespace {

TEST(PersonalCode, ValidityByCenturyDateAndCheckDigit) {
  struct Case {
    const char* code;
    bool valid;
    const char* why;
  };
  // In the first code the twelve digits weighted by 279146358279 add up to 100, and 100 modulo 11
  // leaves 1, the last digit.
  const Case cases[] = {
      {"1800101220011", true, "man born 1980"},
      {"1800101220012", false, "wrong check digit"},
      {"7800101220012", true, "first digit 7: the 1900s"},
      {"6000229123455", true, "29 February 2000, a leap year"},
      {"2000229123458", false, "29 February 1900 is not a date"},
      {"1800229123457", true, "29 February 1980"},
      {"1800431220019", false, "31 April"},
      {"2901234123458", false, "month 12, day 34"},
      {"3800101220015", false, "first digit 3 even with the right check digit"},
      {"4800101220017", false, "first digit 4"},
      {"0800101220011", false, "first digit 0"},
      {"5000101123457", true, "first digit 5: from 2000"},
      {"9000101123454", true, "first digit 9"},
      {"180010122001", false, "12 digits"},
      {"18001012200A1", false, "a letter"},
      {"1790228123400", true, "a remainder of 10 counts as 1"},
  };
  for (const Case& c : cases) EXPECT_EQ(personal_code::isValid(c.code), c.valid) << c.code << ": " << c.why;
  EXPECT_FALSE(personal_code::isValid(""));
  // The second argument lets an empty code pass; without it an empty code is invalid.
  EXPECT_TRUE(personal_code::isValid("", true));
}

TEST(PersonalCode, BirthDateSexAndCompanyCodes) {
  EXPECT_EQ(personal_code::birthDate("1800101220011"), QDate(1980, 1, 1));
  EXPECT_EQ(personal_code::birthDate("7800101220012"), QDate(2080, 1, 1));  // as the birth-date rule has it
  EXPECT_FALSE(personal_code::birthDate("18013").isValid());
  EXPECT_EQ(personal_code::sex("1800101220011"), QString::fromUtf8("bărbătesc"));
  EXPECT_EQ(personal_code::sex("6000229123455"), QString::fromUtf8("femeiesc"));
  EXPECT_EQ(personal_code::sex(""), "");

  struct Case {
    const char* code;
    bool valid;
  };
  // For 159 the weights 3 and 2 give 13; ten times that, modulo 11, is 9, the last digit.
  const Case codes[] = {{"18547290", true},  {"1800101220011", true}, {"12", false},
                        {"18547291", false}, {"00018547290", false},  {"159", true}};
  for (const Case& c : codes) EXPECT_EQ(households::isValidCode(c.code), c.valid) << c.code;
}

}  // namespace
}  // namespace ardeva
