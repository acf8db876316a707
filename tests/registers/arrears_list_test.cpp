// The arrears list: what every taxpayer owes at a date, read back from its spreadsheet.

#include "registers/arrears_list.h"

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

// Lies 89 days after 1 January and 30 after the purchase of 1 March. The increases expected on 100
// fit a tenth of a percent a day: 8.9, written 9, and 3. Another date here changes the totals of
// the first test.
const QDate kEndOfMarch(2009, 3, 31);

// The helpers of RegisterRows fill a database, the list is built from it and written to a
// workbook, and the expectations are checked on the cells read back from disk. Two tests go
// through the command line program instead, which works on the same data directory.
class ArrearsListTest : public ::testing::Test, protected test::RegisterRows {
 protected:
  // Rolls 2, 5, 7, 9, 10 of Deleni, and one of Zorile.
  void commune() {
    household(1, "Deleni", "2");
    balance(1, "Impozit pe cladiri", 100, 100, 100);  // 89 days of increases on the arrears: 9
    balance(1, "Impozit pe teren intravilan", 30, 30);
    // A balance of nothing still claims its two columns: they stay blank in the taxpayer's row and
    // show 0 in the total row.
    balance(1, "Impozit pe teren extravilan", 0, 0);
    balance(1, "Impozit pe mijloace de transport", 60, 60);
    obligation(1, {.group = "AMENZI", .name = "Amenda", .document = "PV 3", .current = 50});
    household(3, "Deleni", "5");
    balance(3, "Impozit pe cladiri", 100, 0, 0, 40);  // a credit of 40
    household(4, "Deleni", "7");                      // owes nothing
    household(5, "Deleni", "9");
    obligation(5, {.group = "Iluminat", .name = "Iluminat", .current = 25});
    // Household 2 has roll 10, so an order by id, or by roll as text, would put it before roll 5
    // and fail the test.
    household(2, "Deleni", "10", "DA");  // without increases, but not on a purchase
    balance(2, "Impozit pe cladiri", 100, 100, 100);
    debit(2, "Paza", "Cumparare", 4, QDate(2009, 3, 1), 100, 100);  // 30 days: 3
    // Present to be left out when Deleni is selected: with it the Iluminat total would be 32, not
    // 25.
    household(6, "Zorile", "1");
    obligation(6, {.group = "Iluminat", .name = "Iluminat", .current = 7});
  }
  // The sheet must be saved before it is read, because the cells come from the file and not from
  // the writer. The result is keyed by cell name, such as O7.
  QJsonObject written(const Selection& selection) {
    const ArrearsList list = arrearsList(db, values, year, selection, progress);
    const QString path = folder.path("ramas.xlsx");
    sheets::SheetWriter sheet(path);
    writeArrearsList(sheet, list, values, year, selection);
    sheet.save();
    return test::readSheet(path)["cells"].toObject();
  }

  const WorkingYear year{2009};
  test::SheetFolder folder;
  test::RecordedProgress progress;
};

TEST_F(ArrearsListTest, ARowPerTaxpayerAColumnPerGroupAndTheirTotals) {
  commune();
  // The two zeros set no bounds on the rolls. The unticked flag does not drop roll 7, which owes
  // nothing and is listed with a total of 0.
  const QJsonObject cells = written({"Deleni", 0, 0, false, kEndOfMarch});
  test::expectRows(
      cells,
      {
          {1, {"Primaria Deleni"}},
          {2, {"Localitatea Deleni"}},
          {4, {_, _, "LISTA RAMASITE 2009"}},
          {5, {_, _, "la data de 31.03.2009"}},
          // The yearly taxes of the first taxpayer take two columns each, then each group one, in
          // the order they were met.
          {7,
           {"ROL", "TITULAR", "CNP", "Impozit pe cladiri", _, "Impozit pe teren intravilan", _,
            "Impozit pe teren extravilan", _, "Impozit pe mijloace de transport", _, "AMENZI", "Iluminat",
            "Paza", "TOTAL"}},
          {8,
           {_, _, _, "Sold", "Majorare", "Sold", "Majorare", "Sold", "Majorare", "Sold", "Majorare", "Sold",
            "Sold", "Sold"}},
          {9, {"2", "Pop 1", "1700101000001", 200, 9, 30, _, _, _, 60, _, 50, _, _, 349}},
          {10, {"5", "Pop 3", "1700101000003", -40, _, _, _, _, _, _, _, _, _, _, -40}},
          {11, {"7", "Pop 4", "1700101000004", _, _, _, _, _, _, _, _, _, _, _, 0}},
          {12, {"9", "Pop 5", "1700101000005", _, _, _, _, _, _, _, _, _, 25, _, 25}},
          // The purchase's increases count in the total; a group past the fourth shows no increases.
          {13, {"10", "Pop 2", "1700101000002", 200, _, _, _, _, _, _, _, _, _, 100, 303}},
          {14, {_, "TOTAL", _, 360, 9, 30, 0, 0, 0, 60, 0, 50, 25, 100, 637}},
          {15, {}},
      },
      16);
  // O7 is the heading of the total, the fifteenth column; D8 is the first Sold under a group's
  // name.
  EXPECT_EQ(cells["O7"].toObject()["font"].toString(), "Arial|9.0|True|False||False");
  EXPECT_EQ(cells["D8"].toObject()["sides"].toString(), "BLR");
}

// Compares two separate routes to one sum: the list's total for a household and the last line of
// the dues command. The later date makes the increases run longer, so a difference in how days are
// counted would show there.
TEST_F(ArrearsListTest, EveryTaxpayersTotalIsWhatTheCashDeskAsksAtTheDate) {
  commune();
  for (const QDate& date : {kEndOfMarch, QDate(2009, 12, 31)}) {
    const ArrearsList list = arrearsList(db, values, year, {kAllLocalities, 0, 0, false, date}, progress);
    // Five taxpayers of Deleni and one of Zorile. It is an assertion so that an empty list cannot
    // pass by skipping the loop below.
    ASSERT_EQ(list.rows.size(), 6u);
    for (const ArrearsRow& row : list.rows) {
      const test::ProcessResult dues =
          test::run(ARDEVA_CLI, {"dues", dir.path(), "--idgos", QString::number(row.household), "--date",
                                 date.toString(Qt::ISODate)});
      ASSERT_EQ(dues.exitCode, 0) << dues.err.toStdString();
      // Trimming first removes the closing line break; otherwise the last section taken below
      // would be empty.
      const QString printed = QString::fromUtf8(dues.out).trimmed();
      EXPECT_EQ(printed.section(u'\n', -1).trimmed(), QStringLiteral("TOTAL,%1").arg(row.total))
          << row.household << " " << date.toString().toStdString();
    }
  }
}

TEST_F(ArrearsListTest, AnyNumberOfGroupsGetsItsColumnsAndTheTotalFollowsTheLast) {
  struct Case {
    int groups;
    // Three columns come before the groups, and the first four groups take two each. One group
    // fills 4 and 5, with the total in 6. With 70, the fifth group is in 12, the last in 12 + 65 =
    // 77 and the total in 78, well past the one-letter columns.
    int lastGroup, totalColumn;  // their columns
  } cases[] = {{1, 4, 6}, {70, 77, 78}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.groups);
    // Both cases insert household 1, so the rows of the case before must go, or its Taxa 01 would
    // be counted again.
    db.exec("DELETE FROM Datorii");
    db.exec("DELETE FROM Gospodar");
    household(1, "Deleni", "1");
    // The number is padded to two digits so that the names sort alike as text and as numbers. Each
    // group owes its own number, which makes a shifted column visible.
    for (int g = 1; g <= c.groups; ++g)
      obligation(1, {.group = QStringLiteral("Taxa %1").arg(g, 2, 10, QChar(u'0')), .current = g});
    const QJsonObject cells = written({"Deleni", 0, 0, false, kEndOfMarch});
    const int lastGroup = c.lastGroup;
    EXPECT_EQ(cells[test::cellName(7, lastGroup)].toObject()["value"],
              QStringLiteral("Taxa %1").arg(c.groups, 2, 10, QChar(u'0')));
    EXPECT_EQ(cells[test::cellName(9, lastGroup)].toObject()["value"], c.groups);
    EXPECT_EQ(cells[test::cellName(7, c.totalColumn)].toObject()["value"], "TOTAL");
    // The sum of 1 to n: 1 for one group, 2485 for 70.
    EXPECT_EQ(cells[test::cellName(9, c.totalColumn)].toObject()["value"], c.groups * (c.groups + 1) / 2);
  }
}

TEST_F(ArrearsListTest, TheCompanionWritesTheListOrTellsThatNoTaxpayerIsSelected) {
  commune();
  household(7, "Deleni", "A1");  // no number: within any bounds, and first
  const QString out = folder.path("lista.xlsx");
  // Bounds 5 to 9 leave out rolls 2 and 10. Rows 9 to 12 then hold A1, 5, 7 and 9, and the total
  // follows in row 13.
  test::ProcessResult r =
      test::run(ARDEVA_CLI, {"report", dir.path(), "--kind", "ramasite", "--locality", "Deleni", "--rol-from",
                             "5", "--rol-to", "9", "--date", "2009-03-31", "--out", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  const QJsonObject cells = test::readSheet(out)["cells"].toObject();
  EXPECT_EQ(test::rowOf(cells, 9, 2), test::rowOf({"A1", "Pop 7"}, 2));
  EXPECT_EQ(test::rowOf(cells, 10, 2), test::rowOf({"5", "Pop 3"}, 2));
  EXPECT_EQ(test::rowOf(cells, 12, 2), test::rowOf({"9", "Pop 5"}, 2));
  EXPECT_EQ(test::rowOf(cells, 13, 2), test::rowOf({_, "TOTAL"}, 2));

  r = test::run(ARDEVA_CLI,
                {"report", dir.path(), "--kind", "ramasite", "--locality", "Nicaieri", "--out", out});
  EXPECT_EQ(r.exitCode, 1);
  // Compares the end alone, so other text may come before the message on the error stream.
  EXPECT_TRUE(r.err.endsWith("Nu exista nici un ROL in intervalul specificat!\n")) << r.err.toStdString();
}

TEST_F(ArrearsListTest, AnEmptySelectionIsToldUnderTheListsTitleAndWritesNothing) {
  test::ScriptedMessages messages;
  // No household was inserted, so the selection finds nobody although its locality and bounds are
  // ordinary ones.
  deliverArrearsList(db, values, year, {"Deleni", 0, 0, false, kEndOfMarch}, messages, progress);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Lista cu ramasite");
  EXPECT_EQ(messages.shown[0].text, kNoRoll);
  EXPECT_TRUE(folder.opened.isEmpty());
}

}  // namespace
}  // namespace ardeva::registers
