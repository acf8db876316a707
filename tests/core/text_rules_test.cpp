#include "core/text_rules.h"

#include <gtest/gtest.h>

namespace ardeva {
namespace {

TEST(TextRules, SqueezeSpacesAndJoinFilters) {
  EXPECT_EQ(squeezeSpaces("  Pop    Ion  de  Sus "), "Pop Ion de Sus");
  EXPECT_EQ(squeezeSpaces("   "), "");
  EXPECT_EQ(joinFilters(" (SATUL = 'A')(ROL = '3')(X) "), "(SATUL = 'A') AND (ROL = '3') AND (X)");
  EXPECT_EQ(joinFilters("  "), "");
}

TEST(TextRules, ATownHallIsNamedPrimariaOnce) {
  EXPECT_EQ(townHallHeading("Comunei Exemplu"), "Primaria Comunei Exemplu");
  EXPECT_EQ(townHallHeading(u"Primăria Comunei Exemplu"_qs), u"Primăria Comunei Exemplu"_qs);
  EXPECT_EQ(townHallHeading(" PRIMARIA COMUNEI EXEMPLU "), "PRIMARIA COMUNEI EXEMPLU");
}

TEST(TextRules, FiscalCodeCheck) {
  struct Case {
    const char* code;
    bool valid;
  };
  const Case cases[] = {
      {"18547290", true},  {"RO18547290", false}, {"18547291", false}, {"14399840", true},
      {"123", false},      {"12", false},         {"00000000019", false},  // 11 characters
      {"19", false},       {"1234567890", false}, {"1854729O", false},  // letter O
      {"159", true},       {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidFiscalCode(c.code), c.valid) << c.code;
}

TEST(TextRules, BankAccountCheck) {
  struct Case {
    const char* account;
    bool valid;
  };
  const Case cases[] = {
      {"RO49AAAA1B31007593840000", true},       {"ro49 aaaa 1b31 0075 9384 0000", true},
      {"RO49-AAAA-1B31-0075-9384-0000", true},  {"RO49AAAA1B31007593840001", false},
      {"RO50AAAA1B31007593840000", false},      {"RO49AAAA1B3100759384000", false},  // 23 characters
      {"DE89370400440532013000", false},        {"ROXXAAAA1B31007593840000", false},
      {"RO02RNCB0072049713020001", false},      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidBankAccount(c.account), c.valid) << c.account;
}

}  // namespace
}  // namespace ardeva
