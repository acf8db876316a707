/*
 * Checks the text rules by comparing results with literal strings, without a window or a database.
 * They cover blanks and filters, town hall headings, the search key with the lookup that picks a
 * name by it, hyphens, and the check digits of fiscal codes and bank accounts. The tests share no
 * state and can run in any order.
 */
#include "core/text_rules.h"

#include <gtest/gtest.h>

namespace ardeva {
namespace {

TEST(TextRules, SqueezeSpacesAndJoinFilters) {
  EXPECT_EQ(squeezeSpaces("  Pop    Ion  de  Sus "), "Pop Ion de Sus");
  EXPECT_EQ(squeezeSpaces("   "), "");
  // Each bracketed group becomes one condition. The blanks around the groups are dropped, so no
  // AND is left at either end, and blank input gives an empty filter.
  EXPECT_EQ(joinFilters(" (SATUL = 'A')(ROL = '3')(X) "), "(SATUL = 'A') AND (ROL = '3') AND (X)");
  EXPECT_EQ(joinFilters("  "), "");
}

TEST(TextRules, ATownHallIsNamedPrimariaOnce) {
  EXPECT_EQ(townHallHeading("Comunei Exemplu"), "Primaria Comunei Exemplu");
  // The word is recognised with or without its diacritic and in either case. The heading is then
  // kept as typed, apart from the outer blanks, even when another prefix is passed.
  EXPECT_EQ(townHallHeading(u"Primăria Comunei Exemplu"_qs), u"Primăria Comunei Exemplu"_qs);
  EXPECT_EQ(townHallHeading(" PRIMARIA COMUNEI EXEMPLU "), "PRIMARIA COMUNEI EXEMPLU");
  // The spreadsheets' heading, in capitals.
  EXPECT_EQ(townHallHeading("Ardeva", "PRIMARIA"), "PRIMARIA Ardeva");
  EXPECT_EQ(townHallHeading(u"Primăria Comunei Exemplu"_qs, "PRIMARIA"), u"Primăria Comunei Exemplu"_qs);
}

TEST(TextRules, ATypedSearchIgnoresCaseDiacriticsAndBlanks) {
  // ş and ţ with a cedilla (U+015F, U+0163), ș and ț with a comma below (U+0219, U+021B).
  const QString cedilla = QString::fromUtf8("POPESCU \u015ETEFAN \u0162IGAN");
  const QString comma = QString::fromUtf8("Popescu \u0218tefan \u021Aigan");
  EXPECT_EQ(searchKey(cedilla), "popescu stefan tigan");
  EXPECT_EQ(searchKey(comma), "popescu stefan tigan");
  EXPECT_EQ(searchKey(QString::fromUtf8("  \u0102NCU\u021AA   \u00CEN\u00C2LT  rol: 3")),
            "ancuta inalt rol: 3");

  const QStringList names = {"Avram Dan  rol: 120", cedilla + "  rol: 4", "Pop Ion  rol: 120",
                             "Pop Ion  rol: 12"};
  struct Case {
    QString typed;
    int picked;
  };
  // Names match by their beginning and the first match wins, so "pop ion" picks 2. A full match
  // goes before it: "Pop Ion  rol: 12" also begins entry 2, yet picks 3. Blank text would begin
  // every name, so it must give -1.
  const Case cases[] = {
      {QString::fromUtf8("Popescu \u0218"), 1},
      {"popescu s", 1},
      {"POPESCU STEFAN TIGAN  ROL: 4", 1},
      {"Pop Ion  rol: 12", 3},  // the name typed whole, though another begins with it
      {"pop ion", 2},
      {"Pop  Ion ", 2},
      {"Ionescu", -1},
      {"   ", -1},
  };
  for (const Case& c : cases) EXPECT_EQ(findTyped(names, c.typed), c.picked) << c.typed.toStdString();
}

TEST(TextRules, AHyphenInsideAWordDoesNotBreakTheLine) {
  // The hyphen becomes U+2011 only between letters, so a later search of the result for "ROL-uri"
  // with a plain hyphen finds nothing.
  EXPECT_EQ(keepHyphenatedWordsWhole("3 ROL-uri si 0 ROL-uri."), u"3 ROL\u2011uri si 0 ROL\u2011uri."_qs);
  EXPECT_EQ(keepHyphenatedWordsWhole("-5 - 3, 2009-2010, x-"),
            "-5 - 3, 2009-2010, x-");  // no word around them
}

TEST(TextRules, FiscalCodeCheck) {
  struct Case {
    const char* code;
    bool valid;
  };
  // The last digit is a check digit. For 159 the weights are 3 and 2: 1*3 + 5*2 = 13, and 130 mod
  // 11 = 9. For 18547290 the remainder is 10, which counts as 0. Both 19 and 00000000019 also end
  // in a matching digit, so their length alone must refuse them.
  const Case cases[] = {
      {"18547290", true}, {"RO18547290", false}, {"18547291", false},    {"14399840", true},
      {"123", false},     {"12", false},         {"00000000019", false},  // 11 characters
      {"19", false},      {"1234567890", false}, {"1854729O", false},     // letter O
      {"159", true},      {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidFiscalCode(c.code), c.valid) << c.code;
}

TEST(TextRules, BankAccountCheck) {
  struct Case {
    const char* account;
    bool valid;
  };
  // Case, blanks and hyphens are ignored. The German number satisfies the mod 97 check, so it is
  // refused for not being a Romanian account. Changing either the check digits (50) or the account
  // part (0001) breaks the sum.
  const Case cases[] = {
      {"RO49AAAA1B31007593840000", true},      {"ro49 aaaa 1b31 0075 9384 0000", true},
      {"RO49-AAAA-1B31-0075-9384-0000", true}, {"RO49AAAA1B31007593840001", false},
      {"RO50AAAA1B31007593840000", false},     {"RO49AAAA1B3100759384000", false},  // 23 characters
      {"DE89370400440532013000", false},       {"ROXXAAAA1B31007593840000", false},
      {"RO02RNCB0072049713020001", false},     {"", false},
  };
  for (const Case& c : cases) EXPECT_EQ(isValidBankAccount(c.account), c.valid) << c.account;
}

}  // namespace
}  // namespace ardeva
