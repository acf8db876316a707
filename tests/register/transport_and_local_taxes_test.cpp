/*
 * Works out transport tax, pasture tax and the local taxes from page values and rates, and
 * compares the rows with sums done by hand. A test fills the settings with rates and the page with
 * counts or capacities, wraps the settings in Rates for the call, and then reads the lines that
 * come back. Transport rows are looked up by their printed name, so those names must be unique and
 * spelled exactly, padding included. The last tests cover negative input and products too large to
 * hold.
 */
#include "register/transport_and_local_taxes.h"
#include "core/setting_values.h"
#include "register/rates.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace ardeva::assessment {
namespace {

class TransportTest : public ::testing::Test {
 protected:
  // A copy: the lines often come from a temporary.
  Line line(const std::vector<Line>& lines, const QString& name) {
    for (const Line& l : lines)
      if (l.name == name) return l;
    // This failure does not stop the test, so an empty line is returned and the caller's own
    // checks go on.
    ADD_FAILURE() << "no line " << name.toStdString();
    return {};
  }
  SettingValues rates;
  PageValues vehicles;
};

// Rows without a vehicle are not left out: the list has a fixed length and order, with zero
// amounts.
TEST_F(TransportTest, AHouseholdWithoutVehiclesGetsAllRowsInTheirOrder) {
  std::vector<Line> lines = transport(vehicles, {}, Rates(rates));
  ASSERT_EQ(lines.size(), 118u);
  for (const Line& l : lines) {
    EXPECT_EQ(l.group, "Impozit pe mijloace de transport");
    EXPECT_EQ(l.amount, Fixed()) << l.name.toStdString();
  }
  QStringList names;
  for (const Line& l : lines) names << l.name;
  // Positions count from 0 and mark where blocks begin and end: 27 to 41 are the 15 lorry rows
  // with air suspension, 42 to 56 the 15 without, 57 to 104 the 48 of combinations, and 105 to 117
  // the 13 of boats.
  const std::pair<int, const char*> spots[] = {{0, "Autoturisme cap.cil. 1201 - 1400 cmc"},
                                               {9, "Autoturisme cap.cil. peste 3000 cmc"},
                                               {10, "Alte autovehicule"},
                                               {11, "Remorci, rulote pana la 1 tona inclusiv"},
                                               {14, "Remorci, rulote peste 5 tone"},
                                               {16, "Autoturisme cap.cil.   801 - 1000 cmc"},
                                               {17, "Autoturisme cap.cil.   601 -   800 cmc"},
                                               {20, "Autoturisme cap.cil. pana in  200 cmc"},
                                               {21, "Tractoare inmatriculate 1"},
                                               {25, "Autobuze,autocare,microbuze 1"},
                                               {27, "Vehicule 2 axe,12-13t,susp.pneum."},
                                               {41, "Vehicule 4 axe,peste 31t,susp.pneum."},
                                               {42, "Vehicule 2 axe,12-13t,fara susp.pneum."},
                                               {57, "Vehicule 2+1 axe,12-14t,susp.pneum."},
                                               {104, "Vehicule 3+3 axe,peste 40t,fara susp.pneum."},
                                               {105, "Luntre,barca,scuter,uz personal"},
                                               {114, "Vapoare"},
                                               {117, "Ceam,slep,barja peste 3000to"}};
  for (auto [at, name] : spots) EXPECT_EQ(names[at], name) << at;
  // removeDuplicates returns how many names it dropped. A repeated name would also mislead line(),
  // which returns the first match.
  EXPECT_EQ(names.removeDuplicates(), 0);
}

TEST_F(TransportTest, UnitsOfCapacityAndTonnage) {
  rates.setText("AUTO11", "10");
  rates.setText("AUTO13", "20");
  rates.setText("APA10", "30");
  rates.setText("AUTO3", "50");
  struct Case {
    const char* field;
    int value;
    const char* row;
    const char* quantity;
    const char* amount;
  };
  // Other vehicles pay per started 200 cmc and show the units as quantity: 1601 makes 9, times 10
  // is 90. Ships pay per started 1000 but show the tonnage itself: 2500 makes 3 units, times 30 is
  // 90. Cars are simply count times rate.
  const Case cases[] = {
      {"ALTE", 1600, "Alte autovehicule", "8.0000", "80.0000"},
      {"ALTE", 1601, "Alte autovehicule", "9.0000", "90.0000"},
      {"ALTE", 0, "Alte autovehicule", "0.0000", "0.0000"},
      {"APA10", 2500, "Vapoare", "2500.0000", "90.0000"},
      {"APA10", 0, "Vapoare", "0.0000", "0.0000"},
      {"AUTO3", 2, "Autoturisme cap.cil. 1601 - 1800 cmc", "2.0000", "100.0000"},
  };
  for (const Case& c : cases) {
    // Values from earlier cases stay on the page. That does no harm, because a case reads only the
    // row of its own field.
    vehicles.set(c.field, c.value);
    Line l = line(transport(vehicles, {}, Rates(rates)), c.row);
    EXPECT_EQ(l.quantity.toString(), c.quantity) << c.field << " " << c.value;
    EXPECT_EQ(l.amount.toString(), c.amount) << c.field << " " << c.value;
  }
  vehicles.set("TRAC1", 650);  // four started units of 200 cmc
  vehicles.set("TBUC1", 2);
  Line tractors = line(transport(vehicles, {}, Rates(rates)), "Tractoare inmatriculate 1");
  // 4 units x 20 lei x 2 tractors = 160, while the quantity is the total capacity, 650 x 2 = 1300.
  EXPECT_EQ(tractors.amount.toString(), "160.0000");
  EXPECT_EQ(tractors.quantity.toString(), "1300.0000");
  EXPECT_EQ(tractors.unit, "cmc");
  // The edges of a unit: 200 is still one, 201 starts the second, and zero or a negative capacity
  // makes none.
  for (auto [capacity, units] : {std::pair{200, 1}, std::pair{201, 2}, std::pair{0, 0}, std::pair{-50, 0}}) {
    vehicles.set("TRAC1", capacity);
    vehicles.set("TBUC1", 1);
    EXPECT_EQ(line(transport(vehicles, {}, Rates(rates)), "Tractoare inmatriculate 1").amount,
              Fixed::fromLei(20 * units))
        << capacity;
  }
}

// No reduction rate is set here, so the 7 % is what applies by default. The car loses it for a
// legal person, the tractor keeps it.
TEST_F(TransportTest, LegalPersonsHaveNoReductionButOnTractors) {
  rates.setText("AUTO13", "20");
  rates.setText("AUTO1", "100");
  vehicles.set("TRAC1", 200);
  vehicles.set("TBUC1", 1);
  vehicles.set("AUTO1", 1);
  for (bool juridical : {false, true}) {
    std::vector<Line> lines = transport(vehicles, {juridical, false}, Rates(rates));
    EXPECT_EQ(line(lines, "Tractoare inmatriculate 1").reduction.toString(), "1.4000");  // 7 % of 20
    EXPECT_EQ(line(lines, "Autoturisme cap.cil. 1201 - 1400 cmc").reduction.toString(),
              juridical ? "0.0000" : "7.0000");
  }
}

TEST(LocalTaxes, PastureAndTheSixOtherTaxes) {
  SettingValues rates;
  rates.setText("PAS1", "12.5");
  rates.setText("PAS3", "3");
  rates.setText("Alte1", "0.5");
  PageValues pasture, taxes;
  pasture.set("LIN1", 2);
  pasture.set("LIN3", 10);
  // The local taxes take fractions, so the value goes in as a Fixed and not as a whole number.
  taxes.set("LIN1", QVariant::fromValue(*Fixed::parse("120.5")));
  PastureAndLocalTaxes lines = pastureAndLocalTaxes(pasture, taxes, Rates(rates));
  EXPECT_EQ(lines.pasture.group, "Taxa pe pasune");
  EXPECT_EQ(lines.pasture.name, "Taxa pe pasune");
  EXPECT_EQ(lines.pasture.unit, "capete");
  EXPECT_EQ(lines.pasture.quantity.toString(), "12.0000");
  // Each kind of animal has its own rate, and the single row adds them up: 2 x 12.5 + 10 x 3 = 55,
  // for 12 head.
  EXPECT_EQ(lines.pasture.amount.toString(), "55.0000");
  QStringList names;
  for (const Line& l : lines.localTaxes) names << l.group;
  EXPECT_EQ(names,
            QStringList({"Concesionari", "Iluminat", "Apa potabila", "PSI", "Paza", "Vehicule lente"}));
  EXPECT_EQ(lines.localTaxes[0].amount.toString(), "60.2500");  // 120.5 mp, not cut
  EXPECT_EQ(lines.localTaxes[0].reduction, Fixed());
}

TEST_F(TransportTest, NegativeCountsAndCapacitiesCountAsNothing) {
  // The rows under test need a rate other than zero, otherwise their amount would be zero whatever
  // the count.
  for (const char* rate : {"AUTO1", "AUTO11", "AUTO12", "AUTO13", "G1A", "APA10"}) rates.setText(rate, "10");
  // Tractors and buses multiply capacity by count. Both start out positive, so a zero result comes
  // from the one column made negative below.
  vehicles.set("TRAC1", 650);
  vehicles.set("TBUC1", 2);
  vehicles.set("ATB1", 650);
  vehicles.set("ATBNR1", 2);
  const std::pair<const char*, const char*> cases[] = {{"AUTO1", "Autoturisme cap.cil. 1201 - 1400 cmc"},
                                                       {"ALTE", "Alte autovehicule"},
                                                       {"TBUC1", "Tractoare inmatriculate 1"},
                                                       {"ATBNR1", "Autobuze,autocare,microbuze 1"},
                                                       {"ATB1", "Autobuze,autocare,microbuze 1"},
                                                       {"G1A", "Vehicule 2 axe,12-13t,susp.pneum."},
                                                       {"APA10", "Vapoare"}};
  for (auto [column, row] : cases) {
    // A fresh copy for each case, so that one negative column does not carry over into the next.
    PageValues page = vehicles;
    page.set(QLatin1String(column), -1601);
    Line l = line(transport(page, {}, Rates(rates)), row);
    EXPECT_EQ(l.quantity, Fixed()) << column;
    EXPECT_EQ(l.amount, Fixed()) << column;
    EXPECT_EQ(l.reduction, Fixed()) << column;
  }
  SettingValues local;
  local.setText("PAS1", "10");
  local.setText("Alte2", "10");
  PageValues negative;
  negative.set("LIN1", -3);
  negative.set("LIN2", QVariant::fromValue(*Fixed::parse("-2.5")));
  // One page serves for both arguments: the pasture row reads -3 from LIN1 and the second local
  // tax -2.5 from LIN2. Multiplied as they stand, they would give -30 and -25.
  PastureAndLocalTaxes lines = pastureAndLocalTaxes(negative, negative, Rates(local));
  for (const Line& l : {lines.pasture, lines.localTaxes[1]}) {
    EXPECT_EQ(l.quantity, Fixed()) << l.name.toStdString();
    EXPECT_EQ(l.amount, Fixed()) << l.name.toStdString();
  }
}

TEST(AbsurdRates, StopTheComputationNamingTheRow) {
  struct Case {
    const char* rate;
    const char* column;
    const char* message;
  };
  // The rate alone is accepted; it is the product that cannot be held. A transport message names
  // group and row, while pasture and local taxes give one name, since nothing more is needed to
  // find the row.
  const Case cases[] = {
      {"AUTO1", "AUTO1",
       "Impozit pe mijloace de transport - Autoturisme cap.cil. 1201 - 1400 cmc: Rezultatul calculului "
       "99999999999999 x 99999 este prea mare."},
      {"AUTO13", "TBUC1",
       "Impozit pe mijloace de transport - Tractoare inmatriculate 1: Rezultatul calculului 99999999999999 x "
       "99999 este prea mare."},
      {"PAS1", "LIN1", "Taxa pe pasune: Rezultatul calculului 99999999999999 x 99999 este prea mare."},
      {"Alte2", "LIN2", "Iluminat: Rezultatul calculului 99999999999999 x 99999 este prea mare."},
  };
  for (const Case& c : cases) {
    SettingValues rates;
    rates.setText(QLatin1String(c.rate), "99999999999999");
    PageValues page;
    page.set(QLatin1String(c.column), 99999);
    // 200 cmc is exactly one unit, so the tractor row multiplies the plain rate by the count and
    // the message shows 99999999999999, not a multiple of it.
    page.set("TRAC1", 200);
    try {
      // In the PAS1 and Alte2 cases transport has to finish without an error, so that the one
      // caught comes from the second call.
      transport(page, {}, Rates(rates));
      pastureAndLocalTaxes(page, page, Rates(rates));
      ADD_FAILURE() << c.rate;
    } catch (const Error& e) {
      EXPECT_EQ(e.message(), c.message);
    }
  }
}

}  // namespace
}  // namespace ardeva::assessment
