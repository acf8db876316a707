// The Registrul Matricol, its four sheets read back.

#include "registers/matriculation.h"

#include "registers/register_rows.h"
#include "registers/sheet_cells.h"
#include "sheets/sheet_writer.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "support/sheet_folder.h"

#include <gtest/gtest.h>

namespace ardeva::registers {
namespace {

using test::_;

// The helpers write land, buildings and vehicles as separate rows, and the taxes on them as
// balances. Each of the four sheets joins assets and taxes again for a taxpayer, so most tests
// fill the same commune and differ in the sheet asked for and in whether taxpayers without assets
// are wanted.
class MatriculationTest : public ::testing::Test, protected test::RegisterRows {
 protected:
  // Records the area alone. The tax on it comes from a balance of the same group, so a test may
  // give land without tax, as for household 4, or a tax on land of no area, as for household 2.
  void land(qint64 household, const QString& group, const QString& name, double quantity) {
    obligation(household, {.group = group, .name = name, .quantity = quantity, .unit = "ha"});
  }
  // Works on a copy, to which the owner is added. A household for which this is not called has no
  // page of buildings, which differs from a page with a surface of 0.
  void dwellings(qint64 household, const NamedValues& values) {
    NamedValues row = values;
    row.push_back({"IDGOS", household});
    insertRow(db, "Pag2", row);
  }
  // Rolls 1, 2 and 3 of Deleni, and one of Zorile.
  void commune() {
    const QString inside = "Impozit pe teren intravilan", outside = "Impozit pe teren extravilan";
    household(1, "Deleni", "1");
    // Expected as 500 in a column headed in square metres, while the other land columns are in
    // hectares.
    land(1, inside, "Curti-constructii", 500);
    land(1, inside, "Teren arabil", 0.5);
    land(1, inside, "Teren arabil", 0.25);  // in another zone
    // Pasture and hayfield share a column: 0.5 + 0.3 = 0.8.
    land(1, inside, "Pasune", 0.5);
    land(1, inside, "Faneata", 0.3);
    land(1, outside, "Vie pe rod", 0.2);
    // Its 3 hectares show in no column and add to none, but the tax of 15 on the group is still
    // written whole.
    land(1, outside, "Alt teren", 3);  // no column of its own
    balance(1, inside, 40, 40);
    balance(1, outside, 15, 15);
    // The first two dwellings have code 0 and share the first material's columns: 60 + 40 = 100,
    // with 1985 as the later year. Code 1 puts the third under the second material, 30 of 1950.
    // The annex has code 2 and is also expected under the second material, 20 of 1990.
    dwellings(1, {{"C1S", 60},
                  {"C1A", 1970},
                  {"C1C", 0},
                  {"C2S", 40},
                  {"C2A", 1985},
                  {"C2C", 0},
                  {"C3S", 30},
                  {"C3A", 1950},
                  {"C3C", 1},
                  {"CAS", 20},
                  {"CAA", 1990},
                  {"CAC", 2}});
    balance(1, "Impozit pe cladiri", 120, 120);
    obligation(1, {.group = "Impozit pe mijloace de transport", .name = "Autoturism", .quantity = 2});
    obligation(1, {.group = "Impozit pe mijloace de transport", .name = "Remorca", .quantity = 1});
    // A second Autoturism row, with a document and no quantity. It must neither change the count
    // of 2 nor add a name to the vehicles listed.
    obligation(1, {.group = "Impozit pe mijloace de transport", .name = "Autoturism", .document = "BD 3"});
    balance(1, "Impozit pe mijloace de transport", 300, 300);

    household(2, "Deleni", "2");  // land of no area, no page of buildings
    land(2, inside, "Teren arabil", 0);
    balance(2, inside, 10, 10);  // the one land tax: it is told by its name, not by its place

    household(3, "Deleni", "3");
    // The page exists but holds no surface, so the taxpayer counts as one without a dwelling.
    dwellings(3, {{"C1S", 0}});
    // Listed among the vehicles although its group is another one; the 50 beside it comes from the
    // balance below.
    obligation(3, {.group = "Taxa auto", .name = "Alte autovehicule", .quantity = 1});
    balance(3, "Impozit pe mijloace de transport", 50, 50);

    // Shares roll 1 with Pop 1, which shows that a roll is unique just within its locality. No
    // balance is given, so the land has a tax of 0.
    household(4, "Zorile", "1");
    land(4, outside, "Teren arabil", 1.5);
  }
  // The last argument is the answer expected from the writer. When it is false the function
  // returns before saving and gives back no cells, so such a call leaves nothing to read.
  QJsonObject written(Matriculation which, const Selection& selection, bool expectWritten = true) {
    const QString path = folder.path("matricol.xlsx");
    sheets::SheetWriter sheet(path);
    EXPECT_EQ(writeMatriculation(db, values, selection, which, sheet, progress), expectWritten);
    if (!expectWritten) return {};
    sheet.save();
    return test::readSheet(path)["cells"].toObject();
  }

  test::SheetFolder folder;
  test::RecordedProgress progress;
};

// Runs the same selection twice, without and with taxpayers who have no land. Taxpayer 2 tells the
// two apart: his area is 0 but he owes 10.
TEST_F(MatriculationTest, LandAloneHasARowPerTaxpayerWithLandAndItsTwoTaxes) {
  commune();
  struct Case {
    bool withoutAssets;
    std::vector<test::SheetRow> rows;
  } cases[] = {
      {false,
       {{1, {"Localitatea", _, "Deleni"}},
        {3, {_, _, _, _, _, "REGISTRUL MATRICOL"}},
        {5, {_, _, _, _, _, _, "TEREN INTRAVILAN", _, _, _, _, _, _, "TEREN EXTRAVILAN"}},
        {6,
         {"ROL", "Numele si Prenumele", _, _, "Curti-c.", "Arabil", "Vii", "Livezi", "Padure", "Pasune",
          "TOTAL", "Arabil", "Vii", "Livezi", "Padure", "Pasune", "TOTAL", "TOTAL"}},
        {7,
         {_, _, _, _, "(mp)", "(ha)", "(ha)", "(ha)", "(ha)", "(ha)", "impozit", "(ha)", "(ha)", "(ha)",
          "(ha)", "(ha)", "impozit", "general"}},
        // One category's areas of two zones together; the hayfield with the pasture.
        {8, {"1", "Pop 1", _, _, 500, 0.75, _, _, _, 0.8, 40, _, 0.2, _, _, _, 15, 55}},
        // Land of no area leaves its taxpayer out.
        {9, {}}}},
      {true,
       {{8, {"1", "Pop 1", _, _, 500, 0.75, _, _, _, 0.8, 40, _, 0.2, _, _, _, 15, 55}},
        {9, {"2", "Pop 2", _, _, _, _, _, _, _, _, 10, _, _, _, _, _, 0, 10}},
        {10, {}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.withoutAssets);
    // The flag changes who is listed and not the amounts: row 8 is the same in both cases, with 40
    // + 15 = 55 as its general total. With the flag set, taxpayer 2 gets his 10 under the land
    // inside the locality and 0 under the other.
    const QJsonObject cells = written(Matriculation::Land, {"Deleni", 0, 0, c.withoutAssets});
    for (const test::SheetRow& r : c.rows) test::expectRows(cells, {r}, 18);
  }
}

TEST_F(MatriculationTest, DwellingsBySurfaceAndLatestYearOfEachMaterial) {
  commune();
  // Rows follow the locality first and then the roll, so Pop 4 of Zorile comes after roll 3 of
  // Deleni although his roll is 1.
  const std::vector<test::SheetRow> ticked = {
      {1, {"Localitatea", _, "Comuna Deleni"}},  // every locality: the commune
      {3, {_, _, _, "REGISTRUL MATRICOL"}},
      {5, {_, _, _, _, "LOCUINTE", _, _, _, "CLADIRI ANEXE"}},
      {6,
       {"ROL", "Numele si Prenumele", _, "Beton,caramida", "anul", "Lemn,chirpici", "anul", "Beton,caramida",
        "anul", "Lemn,chirpici", "anul", "TOTAL"}},
      {7, {_, _, _, "(mp)", _, "(mp)", _, "(mp)", _, "(mp)", _, "impozit"}},
      {8, {"1", "Pop 1", _, 100, 1985, 30, 1950, _, _, 20, 1990, 120}},
      // Without a page of buildings, or without a dwelling, still listed with its tax.
      {9, {"2", "Pop 2", _, _, _, _, _, _, _, _, _, 0}},
      {10, {"3", "Pop 3", _, _, _, _, _, _, _, _, _, 0}},
      {11, {"1", "Pop 4", _, _, _, _, _, _, _, _, _, 0}},
      {12, {}},
  };
  test::expectRows(written(Matriculation::Dwellings, {kAllLocalities, 0, 0, true}),
                   {ticked[0], ticked[1], ticked[2], ticked[3], ticked[4], ticked[5], ticked[6], ticked[7],
                    ticked[8], ticked[9]},
                   12);
  // Unticked: only the taxpayers with a dwelling.
  test::expectRows(written(Matriculation::Dwellings, {"Deleni", 0, 0, false}),
                   {{8, {"1", "Pop 1", _, 100, 1985, 30, 1950, _, _, 20, 1990, 120}}, {9, {}}}, 12);
}

// Household 1 owes 80 with no page and household 2 owes 30 with one. The pair shows that the page
// decides whether the tax is taken up, not the balance.
TEST_F(MatriculationTest, ABuildingTaxWithoutAPageOfBuildingsCountsAsNone) {
  household(1, "Deleni", "1");
  balance(1, "Impozit pe cladiri", 80, 80);  // no page of buildings to stand on
  household(2, "Deleni", "2");
  dwellings(2, {{"C1S", 50}, {"C1A", 1980}, {"C1C", 0}});
  balance(2, "Impozit pe cladiri", 30, 30);
  test::expectRows(written(Matriculation::Dwellings, {"Deleni", 0, 0, true}),
                   {{8, {"1", "Pop 1", _, _, _, _, _, _, _, _, _, 0}},
                    {9, {"2", "Pop 2", _, 50, 1980, _, _, _, _, _, _, 30}}},
                   12);
  // Nor does it count in the general total of the cumulated register.
  const QJsonObject cumulated = written(Matriculation::Cumulated, {"Deleni", 0, 0, false});
  test::expectRows(cumulated, {{8, {"1", "Pop 1", _, _, _, _, _, _, _, _, _, 0}}}, 12);
  // AA is column 27, the general total. It is checked apart because the comparison above stops at
  // column 12.
  EXPECT_EQ(cumulated["AA8"].toObject()["value"], 0);
}

// Taxpayer 2 has no vehicle and is left out, so roll 3 follows roll 1 directly. Each name is
// followed by its count and a semicolon with a space, the last one too. This sheet has one heading
// row, so its rows start at 6 and not at 8.
TEST_F(MatriculationTest, VehiclesAloneListTheirNamesAndCounts) {
  commune();
  test::expectRows(written(Matriculation::Vehicles, {"Deleni", 0, 0, false}),
                   {
                       {3, {_, _, _, _, "REGISTRUL MATRICOL"}},
                       {5, {"ROL", "Numele si Prenumele", _, "Mijloace de transport", _, "Impozit"}},
                       {6, {"1", "Pop 1", _, "Autoturism 2 buc; Remorca 1 buc; ", _, 300}},
                       {7, {"3", "Pop 3", _, "Alte autovehicule 1 buc; ", _, 50}},
                       {8, {}},
                   },
                   6);
}

// The general total adds the building tax, the two land taxes and the vehicle tax: 120 + 40 + 15 +
// 300 = 475 for the first taxpayer. Blank and 0 are told apart: the third, who has no land row,
// has blank land taxes, while his building tax is a written 0.
TEST_F(MatriculationTest, TheCumulatedRegisterKeepsEachTaxpayerOnOneRowWithHisGeneralTotal) {
  commune();
  // The flag is not set, yet taxpayers 2 and 3 are listed, each of whom lacks some of the assets.
  const QJsonObject cells = written(Matriculation::Cumulated, {"Deleni", 0, 0, false});
  test::expectRows(
      cells,
      {
          {5,
           {_, _, _, _, "LOCUINTE",         _, _, _, "CLADIRI ANEXE", _, _, _, _, _, "TEREN INTRAVILAN", _, _,
            _, _, _, _, "TEREN EXTRAVILAN", _, _, _, "Mij.transport"}},
          {6, {"ROL",      "Numele si Prenumele",
               _,          "Beton,caramida",
               "anul",     "Lemn,chirpici",
               "anul",     "Beton,caramida",
               "anul",     "Lemn,chirpici",
               "anul",     "TOTAL",
               "Curti-c.", "Arabil",
               "Vii",      "Livezi",
               "Padure",   "Pasune",
               "TOTAL",    "Arabil",
               "Vii",      "Livezi",
               "Padure",   "Pasune",
               "TOTAL",    "TOTAL",
               "TOTAL"}},
          {8, {"1", "Pop 1", _, 100, 1985, 30, 1950, _, _, 20, 1990, 120, 500, 0.75,
               _,   _,       _, 0.8, 40,   _,  0.2,  _, _, _,  15,   300, 475}},
          // Land of no area counts here; a taxpayer without vehicles has no vehicle tax written.
          {9, {"2", "Pop 2", _, _, _, _, _, _, _, _, _, 0, _, _, _, _, _, _, 10, _, _, _, _, _, 0, _, 10}},
          {10, {"3", "Pop 3", _, _, _, _, _, _, _, _, _, 0, _, _, _, _, _, _, _, _, _, _, _, _, _, 50, 50}},
          {11, {}},
      },
      27);
  // The general total of the first taxpayer, in the last of the 27 columns.
  EXPECT_EQ(cells["AA8"].toObject()["font"].toString(), "Arial|9.0|True|False||False");

  // Without a vehicle line the sheet still holds the other two sections and their totals.
  test::expectRows(
      written(Matriculation::Cumulated, {"Zorile", 0, 0, false}),
      {{8, {"1", "Pop 4", _, _, _, _, _, _, _, _, _, 0, _, _, _, _, _, _, 0, 1.5, _, _, _, _, 0, _, 0}}}, 27);
}

TEST_F(MatriculationTest, AnEmptySelectionIsToldUnderEachSectionsTitle) {
  commune();
  // The bounds 50 to 60 match no roll. The flag for taxpayers without assets is set, to show that
  // it does not bring back those whom the bounds leave out.
  const Selection nobody{"Deleni", 50, 60, true};
  for (Matriculation which :
       {Matriculation::Land, Matriculation::Dwellings, Matriculation::Vehicles, Matriculation::Cumulated}) {
    // Checks the writer by itself first: it must answer false. The delivery below must then turn
    // the same answer into a message.
    written(which, nobody, false);
    // Made anew for each sheet, so that exactly one message can be asked of each delivery.
    test::ScriptedMessages messages;
    deliverMatriculation(db, values, nobody, which, messages, progress);
    ASSERT_EQ(messages.shown.size(), 1u);
    // The two titles differ in their last letter alone, and the one for land stands apart from the
    // other three.
    EXPECT_EQ(messages.shown[0].title,
              which == Matriculation::Land ? "Listare Matricola" : "Listare Matricole");
    EXPECT_EQ(messages.shown[0].text, kNoRoll);
  }
  // Checked after the loop, so it holds for all four deliveries together.
  EXPECT_TRUE(folder.opened.isEmpty());
}

// Looks at the first row alone, since the contents are covered above; what is tested is that each
// kind name leads to its sheet and that the options are accepted.
TEST_F(MatriculationTest, TheCompanionWritesEachSheet) {
  commune();
  for (const char* kind : {"teren", "cladiri", "transport", "cumulat"}) {
    // Each kind has its own file, so a sheet left by the kind before cannot be read in place of
    // one that was not written.
    const QString out = folder.path(QStringLiteral("m-%1.xlsx").arg(kind));
    const test::ProcessResult r =
        test::run(ARDEVA_CLI, {"report", dir.path(), "--kind", QStringLiteral("matricol-") + kind,
                               "--locality", "Deleni", "--with-empty", "--out", out});
    ASSERT_EQ(r.exitCode, 0) << kind << r.err.toStdString();
    const QJsonObject cells = test::readSheet(out)["cells"].toObject();
    // The row where taxpayers start: 6 for the vehicles, 8 for the other three sheets.
    const int first = QLatin1String(kind) == u"transport" ? 6 : 8;
    EXPECT_EQ(test::rowOf(cells, first, 2), test::rowOf({"1", "Pop 1"}, 2)) << kind;
  }
}

}  // namespace
}  // namespace ardeva::registers
