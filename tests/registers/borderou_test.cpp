// The borderouri: their list, one detailed, and the centralizer of a period, read back.

#include "registers/borderou.h"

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

// Number 10 with this date is shared by a debit borderou, a reduction by hand and an assessed tax,
// so the tests show that number and date alone do not identify a borderou: its kind is needed too.
const QDate kSecondOfMarch(2009, 3, 2);

// The constructor lays down one set of obligations and debits for all the tests, and each test
// reads it through another view: the list, one borderou in detail, the centralizer or the command
// line. A changed amount in the constructor therefore moves expected sums in several of them.
class BorderouTest : public ::testing::Test, protected test::RegisterRows {
 protected:
  // Only households 1 to 4 are inserted. The obligation given to household 5 has no taxpayer
  // behind it, which is how a deleted one is played.
  BorderouTest() {
    for (qint64 id = 1; id <= 4; ++id) household(id, "Deleni", QString::number(id));
    db.exec("UPDATE Gospodar SET NUMEP = 'Ana' WHERE IDGOS = 3");
    db.exec("UPDATE Gospodar SET NUMEP = 'Pop 2' WHERE IDGOS = 4");  // two taxpayers of one name
    // The debit borderou 10 of 2 March: by hand and from the debits, of a taxpayer since deleted too.
    byHand(1, "Paza", 10, kSecondOfMarch, 100);
    // Current and arrears count together: 30 + 20 makes the 50 under Iluminat.
    byHand(1, "Iluminat", 10, kSecondOfMarch, 30, 20);
    byHand(2, "Paza", 10, kSecondOfMarch, 40);
    byHand(4, "Paza", 10, kSecondOfMarch, 60);
    byHand(5, "Paza", 10, kSecondOfMarch, 70);
    // A debit with the number and date of the rows by hand joins their borderou: Paza of household
    // 1 becomes 100 + 25 = 125.
    debit(1, "Paza", "Cumparare", 10, kSecondOfMarch, 25, 25);
    // A reduction by hand under the same number and date, a borderou without a number.
    obligation(3, {.group = "Paza", .reduction = 15, .since = kSecondOfMarch, .number = 10, .kind = "M"});
    // Inserted directly, with no number column given, so that the number stays blank in the
    // database.
    insertRow(
        db, "Datorii",
        {{"IDGOS", 3}, {"GRUPA", "Amenda"}, {"SUMA2", 200}, {"DINDATA", QDate(2009, 3, 5)}, {"TIP", "M"}});
    // It carries number 10 and the same date but not the kind M, and its 500 must appear in none
    // of the expected values.
    obligation(
        1,
        {.group = "Impozit pe cladiri", .current = 500, .since = kSecondOfMarch, .number = 10});  // assessed
    // Stored with a minus. The list and the detailed sheet show it as 50 under BS, while the
    // centralizer keeps it at -50.
    debit(2, "Iluminat", "Reducere", 11, QDate(2009, 4, 1), -50, 0);
    // Falls after the end of April, so the list has it and the centralizer's period does not.
    debit(3, "Paza", "Cumparare", 12, QDate(2009, 5, 10), 80, 80);
  }
  // Kind M is what makes an obligation count as entered by hand in these tests; the other
  // arguments decide which borderou it joins.
  void byHand(qint64 household, const QString& group, qint64 number, QDate date, qint64 current,
              qint64 arrears = 0) {
    obligation(household, {.group = group,
                           .current = current,
                           .arrears = arrears,
                           .since = date,
                           .number = number,
                           .kind = "M"});
  }
  // The flag is the answer expected from writeBorderou. Even when nobody is listed the sheet is
  // saved and read, since its headings and zero total are checked.
  QJsonObject detailed(const Borderou& b, bool listsSomebody = true) {
    const QString path = folder.path("borderou.xlsx");
    sheets::SheetWriter sheet(path);
    EXPECT_EQ(writeBorderou(db, values, b, sheet, progress), listsSomebody);
    sheet.save();
    return test::readSheet(path)["cells"].toObject();
  }
  // An incorrect period throws inside the writer call, before anything is saved or read.
  QJsonObject centralizer(const sheets::Period& period) {
    const QString path = folder.path("centralizator.xlsx");
    sheets::SheetWriter sheet(path);
    writeBorderouCentralizer(db, values, period, sheet, progress);
    sheet.save();
    return test::readSheet(path)["cells"].toObject();
  }

  test::SheetFolder folder;
  test::RecordedProgress progress;
};

TEST_F(BorderouTest, TheListHasEveryBorderouWithItsValue) {
  // The order is part of the check: debits before reductions, and by date within each kind. The
  // first value is 345 and includes the 70 of the deleted taxpayer.
  const std::vector<Borderou> expected = {
      {"BD", 10, kSecondOfMarch, 100 + 50 + 40 + 60 + 70 + 25},
      {"BD", std::nullopt, QDate(2009, 3, 5), 200},
      {"BD", 12, QDate(2009, 5, 10), 80},
      {"BS", 10, kSecondOfMarch, 15},
      {"BS", 11, QDate(2009, 4, 1), 50},  // a reduction of 50 is worth 50
  };
  EXPECT_EQ(borderouList(db), expected);
}

// The borderouri here are given without a value, because the sheet works out its amounts from the
// rows. The deleted taxpayer's 70 is missing from it, so borderou 10 comes to 275 here against 345
// in the list.
TEST_F(BorderouTest, ADetailedBorderouHasARowPerTaxpayerAndAColumnPerGroup) {
  struct Case {
    Borderou borderou;
    std::vector<test::SheetRow> rows;
  } cases[] = {
      {{"BD", 10, kSecondOfMarch},
       {{1, {"Primaria Deleni"}},
        {3, {_, "BORDEROU DE DEBITE"}},
        {4, {_, "Nr.10 din 02.03.2009"}},
        {6, {"NR", _, _, "S U M A", "TOTAL"}},
        {7, {"ROL", "NUMELE SI PRENUMELE", "Iluminat", "Paza", _}},
        // By hand and from the debits in one cell; the deleted taxpayer left out; one name twice.
        {8, {"1", "Pop 1", 50, 125, 175}},
        {9, {"2", "Pop 2", _, 40, 40}},
        {10, {"4", "Pop 2", _, 60, 60}},
        {11, {_, "TOTAL", 50, 225, 275}},
        {12, {}}}},
      {{"BS", 11, QDate(2009, 4, 1)},
       {{3, {_, "BORDEROU DE SCADERI"}},
        {4, {_, "Nr.11 din 01.04.2009"}},
        {7, {"ROL", "NUMELE SI PRENUMELE", "Iluminat"}},
        {8, {"2", "Pop 2", 50, 50}},
        {9, {_, "TOTAL", 50, 50}}}},
      {{"BS", 10, kSecondOfMarch}, {{8, {"3", "Ana", 15, 15}}, {9, {_, "TOTAL", 15, 15}}}},
      // Without a number: the obligations whose number is blank.
      {{"BD", std::nullopt, QDate(2009, 3, 5)},
       {{4, {_, "Nr. din 05.03.2009"}}, {8, {"3", "Ana", 200, 200}}, {9, {_, "TOTAL", 200, 200}}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.borderou.kind.toStdString() + c.borderou.numberText().toStdString());
    const QJsonObject cells = detailed(c.borderou);
    // Rows are checked one at a time, so a case may name just those that matter to it.
    for (const test::SheetRow& r : c.rows) test::expectRows(cells, {r}, 5);
  }
  // Nobody left in the register: the headings and zero totals.
  db.exec("DELETE FROM Gospodar WHERE IDGOS = 2");
  test::expectRows(detailed({"BS", 11, QDate(2009, 4, 1)}, false),
                   {{7, {"ROL", "NUMELE SI PRENUMELE", _}}, {8, {_, "TOTAL", 0}}}, 4);
}

TEST_F(BorderouTest, TheCentralizerHasARowPerDebitBorderouOfThePeriod) {
  // Three borderouri fall in these two months. Iluminat comes to 50 - 50 = 0, and the whole to 345
  // + 200 - 50 = 495. The reduction of 15 by hand would make it 480 if it were counted.
  const QJsonObject cells = centralizer({QDate(2009, 3, 1), QDate(2009, 4, 30)});
  test::expectRows(cells,
                   {
                       {3, {_, "BORDEROU CENTRALIZATOR 01.03.2009 - 30.04.2009"}},
                       {6, {"Nr.", _, _, "S U M A", _, "TOTAL"}},
                       {7, {"crt.", "Borderou", "Amenda", "Iluminat", "Paza", _}},
                       // The deleted taxpayer's amount counts; the reductions by hand do not.
                       {8, {1, "10 / 02.03.2009", _, 50, 295, 345}},
                       {9, {2, " / 05.03.2009", 200, _, _, 200}},
                       // A debit borderou's reduction with its sign.
                       {10, {3, "11 / 01.04.2009", _, -50, _, -50}},
                       {11, {_, "TOTAL", 200, 0, 295, 495}},
                       {12, {}},
                   },
                   6);
  // A period without debits: the obligations by hand alone.
  test::expectRows(centralizer({QDate(2009, 3, 3), QDate(2009, 3, 31)}),
                   {{8, {1, " / 05.03.2009", 200, 200}}, {9, {_, "TOTAL", 200, 200}}}, 4);
  // The end lies before the start. The error's text is compared, since the same words reach the
  // user.
  EXPECT_EQ(test::errorOf([&] {
              centralizer({QDate(2009, 3, 3), QDate(2009, 3, 1)});
            }),
            "Perioada incorecta!");
}

// A borderou is named as kind, number and date with colons between; nothing between the two colons
// selects the one without a number.
TEST_F(BorderouTest, TheCompanionDetailsABorderouOrCentralizesAPeriod) {
  const QString out = folder.path("b.xlsx");
  struct Case {
    QStringList options;
    int row;
    QJsonArray values;
  } cases[] = {
      {{"--kind", "borderou", "--borderou", "BD:10:2009-03-02"}, 8, {"1", "Pop 1", 50, 125, 175}},
      {{"--kind", "borderou", "--borderou", "BD::2009-03-05"}, 8, {"3", "Ana", 200, 200}},
      {{"--kind", "centralizator-borderouri", "--from", "2009-03-01", "--to", "2009-04-30"},
       10,
       {3, "11 / 01.04.2009", _, -50, _, -50}},
  };
  for (const Case& c : cases) {
    const test::ProcessResult r =
        test::run(ARDEVA_CLI, QStringList{"report", dir.path()} + c.options + QStringList{"--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Both sides are brought to six cells, so a short expected row also requires the cells after
    // it to be blank.
    EXPECT_EQ(test::rowOf(test::readSheet(out)["cells"].toObject(), c.row, 6), test::rowOf(c.values, 6))
        << c.options.join(' ').toStdString();
  }
  // No borderou has number 99. The program then fails with the message used for an empty selection
  // of rolls, instead of reporting a finished sheet.
  const test::ProcessResult none = test::run(ARDEVA_CLI, {"report", dir.path(), "--kind", "borderou",
                                                          "--borderou", "BD:99:2009-03-02", "--out", out});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.err.endsWith("Nu exista nici un ROL in intervalul specificat!\n"))
      << none.err.toStdString();
}

}  // namespace
}  // namespace ardeva::registers
