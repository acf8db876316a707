// The assessment of land and buildings, on worked examples computed by hand.

#include "register/land_and_buildings.h"
#include "core/setting_values.h"
#include "register/rates.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace ardeva::assessment {
namespace {

// The assessed year. Building ages are counted back from it, so kYear - 40 is a building of 40
// years.
constexpr int kYear = 2009;

// Each test changes the shared rates and page values, then runs the whole assessment again and
// looks at one or more of its rows. SetUp gives a page with one building of 230 mp and no land.
class LandAndBuildingsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    rates.setText("ICZAR4", "100");
    rates.setText("IA1ZAR4", "50000");  // annexes: 50 lei per mp of tax
    rates.setText("ICCA", "0.123456");
    rates.setText("IA11", "12.5");
    // One building as the empty page has it, then the test's values.
    for (const char* c : {"C1C", "C2C", "C3C", "C4C"}) pages.set(c, 0);
    for (int k = 1; k <= 4; ++k) {
      pages.set(QStringLiteral("C%1Z").arg(k), "A");
      pages.set(QStringLiteral("C%1R").arg(k), "IV");
      pages.set(QStringLiteral("NR%1").arg(k), k);
    }
    // 230 mp lies above both area steps used in the worked sums: 80 mp over 150 and 30 mp over
    // 200.
    pages.set("C1S", 230);
    pages.set("C1A", kYear);
  }
  // A copy: the lines often come from a temporary.
  Line line(const std::vector<Line>& lines, const QString& name) {
    // The first match wins. "Teren arabil" occurs both outside and inside the locality, so the
    // tests reach those rows by index instead.
    for (const Line& l : lines)
      if (l.name == name) return l;
    ADD_FAILURE() << "no line " << name.toStdString();
    return {};
  }
  // Every row, in the order the assessment writes them.
  static std::vector<Line> rows(const LandAndBuildings& parts) {
    // Gives 11 rows of land outside, then buildings at index 11, annexes at 12 and land inside
    // from 13 on. The row numbers used in the tests depend on this order.
    std::vector<Line> all = parts.landOutside;
    all.push_back(parts.buildings);
    all.push_back(parts.annexes);
    all.insert(all.end(), parts.landInside.begin(), parts.landInside.end());
    return all;
  }
  // Rates is built anew from the settings on each call, so a rate changed in the middle of a test
  // counts from the next call.
  LandAndBuildings parts(Taxpayer who = {}) { return landAndBuildings(pages, who, Rates(rates), kYear); }
  std::vector<Line> compute(Taxpayer who = {}) { return rows(parts(who)); }
  QString amount(const char* name, Taxpayer who = {}) { return line(compute(who), name).amount.toString(); }

  SettingValues rates;
  PageValues pages;
};

TEST_F(LandAndBuildingsTest, RowsComeInTheirOrderWithTheirNamesGroupsAndUnits) {
  std::vector<Line> lines = compute();
  QStringList names, groups, units;
  for (const Line& l : lines) names << l.name, groups << l.group, units << l.unit;
  EXPECT_EQ(names, QStringList({"Teren arabil",
                                "Pasuni - fanete",
                                "Vie pe rod",
                                "Vie pana la intrarea pe rod",
                                "Livada pe rod",
                                "Livada pana la intrarea pe rod",
                                "Fond forestier sau alt teren",
                                "Teren de constructii",
                                "Teren neproductiv",
                                "Teren cu apa, fara amenajari piscicole",
                                "Teren cu amenajari piscicole",
                                "Cladiri",
                                "Cladiri-Anexe",
                                "Curti-constructii",
                                "Teren arabil",
                                "Pasune",
                                "Faneata",
                                "Vie",
                                "Livada",
                                "Neproductiv",
                                "Padure",
                                "Teren cu ape"}));
  EXPECT_EQ(groups.count("Impozit pe teren extravilan"), 11);
  EXPECT_EQ(groups.count("Impozit pe cladiri"), 2);
  EXPECT_EQ(groups.count("Impozit pe teren intravilan"), 9);
  // Rows 10 to 14 span the changes of unit: the last row of land outside, buildings, annexes, the
  // yards, and the first arable row inside.
  EXPECT_EQ(units.mid(10, 5), QStringList({"ha", "mp", "mp", "mp", "ha"}));
}

TEST_F(LandAndBuildingsTest, ABuildingOfTwoHundredThirtySquareMetres) {
  struct Case {
    qint64 firstUse;
    int dwelling;
    const char* tax;
  };
  // Amounts are in thousands, so 23 550 appears as 23.5500. Age and dwelling number each multiply
  // that base: a third dwelling pays 150 % (35.3250) and a fourth 175 % (41.2125). Number 0 pays
  // the plain amount, like a first dwelling.
  const Case cases[] = {
      {kYear, 1, "23.5500"},       // 23 000 + 0.05 x 80 x 100 + 0.05 x 30 x 100 = 23 550
      {kYear - 30, 1, "23.5500"},  // 30 years: no reduction yet
      {kYear - 40, 1, "21.1950"},  // 90 %
      {kYear - 51, 1, "18.8400"},  // 80 %
      {0, 1, "18.8400"},           // no year recorded: 80 %
      {kYear, 2, "27.0825"},       // the second dwelling: 115 %
      {kYear - 40, 2, "24.3742"},  // 21 195 x 1.15 = 24 374.25, / 1000 = 24.37425: the tie goes to the even 2
      {kYear, 0, "23.5500"},       // "MOSTENITA"
      {kYear, 3, "35.3250"},      {kYear, 4, "41.2125"},
  };
  for (const Case& c : cases) {
    pages.set("C1A", c.firstUse);
    pages.set("NR1", c.dwelling);
    EXPECT_EQ(amount("Cladiri"), c.tax) << c.firstUse << " dwelling " << c.dwelling;
  }
  pages.set("C1C", 1);  // "3,4 SAU 5" takes the IC2 levels
  rates.setText("IC2ZAR4", "50");
  // The loop ended on dwelling 4, so the number is put back to 1. At 50 instead of 100 the tax is
  // half of 23.5500, which is 11.7750.
  pages.set("NR1", 1);
  pages.set("C1A", kYear);
  EXPECT_EQ(amount("Cladiri"), "11.7750");
  pages.set("C1R", "nimic");  // a rank that is not in the list means the default (IV)
  EXPECT_EQ(amount("Cladiri"), "11.7750");
}

TEST_F(LandAndBuildingsTest, ReductionsExemptionsAndLegalPersons) {
  // The factors 40 and 37 are not set here or in SetUp, so they come from the defaults of the
  // rates. The reduction is 7 % of 146.25, which is 10.2375.
  pages.set("L1A", QVariant::fromValue(*Fixed::parse("2.5")));
  pages.set("L1B", QVariant::fromValue(*Fixed::parse("1.25")));
  Line arable = parts().landOutside[0];
  EXPECT_EQ(arable.amount.toString(), "146.2500");  // 2.5 x 40 + 1.25 x 37
  EXPECT_EQ(arable.quantity.toString(), "3.7500");
  EXPECT_EQ(arable.reductionPercent.toString(), "7.0000");
  EXPECT_EQ(arable.reduction.toString(), "10.2375");

  // The second member of the taxpayer marks an exempt person. The whole building tax then shows as
  // exempt, while the arable land entered above keeps an exemption of zero.
  std::vector<Line> exempt = compute({false, true});
  EXPECT_EQ(line(exempt, "Cladiri").exempt.toString(), "23.5500");
  EXPECT_EQ(exempt[0].exempt, Fixed());  // land is not exempt

  pages.set("V1", 10000);
  pages.set("INV1", "DA");  // not re-evaluated: 5 %
  pages.set("V2", 10000);
  pages.set("AM2", "DA");  // depreciated: 1 % x 0.85
  // A legal person is taxed on recorded values instead of area: 10 000 x 5 % = 500, plus 10 000 x
  // 1 % x 0.85 = 85, gives 585. The quantity is the sum of both values, and the 7 % that arable
  // land had above no longer applies.
  std::vector<Line> legal = compute({true, false});
  Line buildings = line(legal, "Cladiri");
  EXPECT_EQ(buildings.amount.toString(), "585.0000");
  EXPECT_EQ(buildings.unit, "Lei-Val.");
  EXPECT_EQ(buildings.quantity.toString(), "20000.0000");
  for (const Line& l : legal) EXPECT_EQ(l.reduction, Fixed()) << l.name.toStdString();
}

TEST_F(LandAndBuildingsTest, AnnexesOfNaturalAndLegalPersons) {
  pages.set("CAS", 10);
  pages.set("CAZ", "A");
  pages.set("CAR", "IV");
  pages.set("CAC", 0);
  pages.set("CAA", kYear);
  EXPECT_EQ(amount("Cladiri-Anexe"), "500.0000");  // 10 mp x 50 000 / 1000

  struct Case {
    int first, second;
    const char* tax;
  };
  // A single value is taxed at 1 %, so 20 000 gives 200. With both filled in, the total is 330 and
  // not 300, the sum raised by a tenth.
  const Case cases[] = {{10000, 20000, "330.0000"}, {0, 20000, "200.0000"}, {10000, 0, "100.0000"}};
  for (const Case& c : cases) {
    pages.set("VA1", c.first);
    pages.set("VA2", c.second);
    EXPECT_EQ(amount("Cladiri-Anexe", {true, false}), c.tax) << c.first << " " << c.second;
  }
}

TEST_F(LandAndBuildingsTest, LandInsideIsSummedWithoutIntermediateRounding) {
  pages.set("CCA", 1500);
  pages.set("AL1A", QVariant::fromValue(*Fixed::parse("0.0003")));
  pages.set("AL1B", QVariant::fromValue(*Fixed::parse("0.0003")));
  // SetUp gives IA11 the same 12.5, so both parts of the row have equal products and the effect of
  // rounding is easy to see.
  rates.setText("IA12", "12.5");
  std::vector<Line> inside = parts().landInside;
  EXPECT_EQ(inside[0].name, "Curti-constructii");
  EXPECT_EQ(inside[0].amount.toString(), "185.1840");  // 1500 x 0.123456
  // 0.0003 x 12.5 = 0.00375 twice: 0.0075, where rounding each product would give 0.0076.
  EXPECT_EQ(inside[1].name, "Teren arabil");
  EXPECT_EQ(inside[1].amount.toString(), "0.0075");
}

TEST_F(LandAndBuildingsTest, NegativeQuantitiesCountAsNothing) {
  // Rates are filled in so that a zero amount comes from the ignored quantity and not from an
  // empty rate.
  rates.setText("NumericEdit1", "1");
  rates.setText("NumericEdit2", "1");
  rates.setText("IA21", "10");
  for (auto [column, value] : {std::pair{"CAZ", "A"}, {"CAR", "IV"}}) pages.set(column, value);
  pages.set("CAA", kYear);
  pages.set("C1S", 0);
  struct Case {
    const char* column;
    bool juridical;
    size_t row;
  };
  // The row is an index into rows(): 0 is arable land outside, 11 buildings, 12 annexes, 13 yards
  // and 15 pasture inside. The flag picks the legal person for the columns that hold values.
  const Case cases[] = {{"L1A", false, 0}, {"C1S", false, 11}, {"V1", true, 11},   {"CAS", false, 12},
                        {"VA1", true, 12}, {"CCA", false, 13}, {"AL2A", false, 15}};
  for (const Case& c : cases) {
    // A fresh copy for each case keeps the negative value of one column out of the next.
    PageValues page = pages;
    page.set(QLatin1String(c.column), -230);
    Line l = rows(landAndBuildings(page, {c.juridical, false}, Rates(rates), kYear))[c.row];
    EXPECT_EQ(l.quantity, Fixed()) << c.column;
    EXPECT_EQ(l.amount, Fixed()) << c.column;
    EXPECT_EQ(l.reduction, Fixed()) << c.column;
  }
}

TEST_F(LandAndBuildingsTest, AnAbsurdRateStopsTheComputationNamingTheRow) {
  const char* absurd = "99999999999999";  // the largest number of lei that a rate text gives
  struct Case {
    const char* rate;
    const char* column;
    int value;
    bool juridical;
    const char* message;
  };
  // The message gives group, row and the two factors of the product that overflowed, in the order
  // they are multiplied. Those factors may be intermediate results: the annex rate is already
  // divided by 1000, and the reduction percent meets the 185.184 computed from 1500 x 0.123456.
  // Changing the order of the arithmetic therefore changes these texts.
  const Case cases[] = {
      {"EC1ZA", "L1A", 9999, false,
       "Impozit pe teren extravilan - Teren arabil: Rezultatul calculului 9999 x 99999999999999 este prea "
       "mare."},
      {"ICZAR4", "C1S", 230, false,
       "Impozit pe cladiri - Cladiri: Rezultatul calculului 230 x 99999999999999 este prea mare."},
      {"NumericEdit1", "V1", 99999999, true,
       "Impozit pe cladiri - Cladiri: Rezultatul calculului 99999999999999 x 99999999 este prea mare."},
      {"IA1ZAR4", "CAS", 99999, false,
       "Impozit pe cladiri - Cladiri-Anexe: Rezultatul calculului 99999 x 99999999999.999 este prea mare."},
      {"IIRED", "CCA", 1500, false,
       "Impozit pe teren intravilan - Curti-constructii: Rezultatul calculului 99999999999999 x 185.184 este "
       "prea mare."},
  };
  for (const Case& c : cases) {
    // Both the rates and the page are copied, so one absurd value at a time is in play.
    SettingValues absurdRates = rates;
    absurdRates.setText(QLatin1String(c.rate), QLatin1String(absurd));
    PageValues page = pages;
    page.set(QLatin1String(c.column), c.value);
    try {
      landAndBuildings(page, {c.juridical, false}, Rates(absurdRates), kYear);
      // Reached only when nothing was thrown, which fails the test and names the rate.
      ADD_FAILURE() << c.rate;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace ardeva::assessment
