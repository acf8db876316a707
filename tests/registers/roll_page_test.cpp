// The roll page of a taxpayer and the roll register, read back from their lines and spreadsheet.

#include "registers/roll_page.h"

#include "register/households.h"
#include "registers/register_rows.h"
#include "registers/roll_pages.h"
#include "registers/sheet_cells.h"
#include "sheets/sheet_writer.h"
#include "support/helpers.h"
#include "support/pdf.h"
#include "support/scripted.h"
#include "support/sheet_folder.h"

#include <gtest/gtest.h>

namespace ardeva::registers {
namespace {

using test::_;

// Checks how a taxpayer's roll page follows from the stored rows, and how it comes out as lines,
// spreadsheet cells, a drawn document and a PDF. Rows go in first through the inherited helpers;
// pageOf then looks the household up and builds its page, so a row added later is not on it. The
// page is compared as flat strings from linesOf or passed to a writer and read back, while the
// companion test runs the command line program on the same data directory. Googletest builds a new
// fixture for each test, so ids such as 1 can be used again.
class RollPageTest : public ::testing::Test, protected test::RegisterRows {
 protected:
  // A yearly tax with its opening balance, year's debit and a payment; a fee with arrears, two
  // reductions and a payment; a fee paid by transfer without anything debited.
  void taxpayer() {
    household(1, "Deleni", "3");
    // The 120 of arrears becomes the opening line. The 300 here agrees with the current amount of
    // the obligation below, and the page shows it once, as the debit of 2009.
    balance(1, "Impozit pe cladiri", 300, 100, 120);
    obligation(
        1, {.group = "Impozit pe cladiri", .name = "Cladiri", .quantity = 100, .unit = "mp", .current = 300});
    // Quantity 0 keeps this one out of the assets text, which is expected to name Cladiri alone.
    obligation(1, {.group = "Impozit pe cladiri", .name = "Anexa", .quantity = 0, .unit = "mp"});
    // Only arrears are given, so the current amount stays 0 and the group opens at 50 with nothing
    // debited for the year.
    obligation(1, {.group = "Paza",
                   .name = "Paza",
                   .document = "Borderou",
                   .arrears = 50,
                   .since = QDate(2009, 2, 1),
                   .number = 2,
                   .kind = "M"});
    // Reductions are stored as negative debits, so adding them to the balance lowers it: 50 - 40 =
    // 10. The second one, of 0, leaves the 10 as it is but still takes a line.
    debit(1, "Paza", "Reducere", 3, QDate(2009, 4, 1), -40, 0);
    debit(1, "Paza", "Reducere", 4, QDate(2009, 5, 1), 0, 0);
    receipt(1, 1, "Impozit pe cladiri", "C", 5, QDate(2009, 3, 10), 200, 20);
    // Pays more than is left: 10 - 20 = -10. The balance goes below zero rather than stopping at
    // 0.
    receipt(2, 1, "Paza", "C", 6, QDate(2009, 3, 11), 20);
    // Nothing else is stored for Iluminat, so the receipt alone has to bring the group onto the
    // page.
    receipt(3, 1, "Iluminat", "V", 7, QDate(2009, 3, 12), 30);
    receipt(4, 1, "Iluminat", "C", 8, QDate(2009, 3, 13), 0);  // no amount: not on the page
  }
  // The result of the lookup is dereferenced unchecked, so the household must have been inserted
  // before this is called.
  RollPage pageOf(qint64 id) { return rollPage(db, year, *households::find(db, id)); }
  // Flattens a line to "order group|position|text|debit|credit|balance|increases", so that one
  // vector comparison covers the fields, the order of groups and the numbering in them. The
  // chained arg calls scan text already put in, so a group or text holding a marker such as %5
  // would garble the string; the rows used here have none.
  static std::vector<std::string> linesOf(const RollPage& page) {
    std::vector<std::string> lines;
    for (const RollLine& l : page.lines)
      lines.push_back(QStringLiteral("%1 %2|%3|%4|%5|%6|%7|%8")
                          .arg(l.order)
                          .arg(l.group)
                          .arg(l.position)
                          .arg(l.text)
                          .arg(l.debit)
                          .arg(l.credit)
                          .arg(l.balance)
                          .arg(l.increases)
                          .toStdString());
    return lines;
  }

  const WorkingYear year{2009};
  test::SheetFolder folder;
};

TEST_F(RollPageTest, EachGroupRunsItsBalanceFromTheOpeningAndTheYearsDebit) {
  taxpayer();
  const RollPage page = pageOf(1);
  EXPECT_EQ(page.locality, "Deleni");
  EXPECT_EQ(page.roll, "3");
  EXPECT_EQ(page.name, "Pop 1");
  EXPECT_EQ(page.address, "Str. Mare 1");
  EXPECT_EQ(page.assets, "Cladiri = 100 mp; ");
  // Groups come by their order number and then by name: 1 for the buildings tax, then AMENZI,
  // ILUMINAT and PAZA, which share 5. Short groups are filled with blank lines, the tax to six and
  // the fees to four; PAZA already has five and gets none. Positions start again at 1 in each
  // group.
  const std::vector<std::string> expected = {
      // 120 carried, 300 debited: 420; a payment of 200 with 20 of increases settles 180.
      "1 IMPOZIT PE CLADIRI|1|L.R. / L.P.|120|0|120|0",
      "1 IMPOZIT PE CLADIRI|2|Debit 2009|300|0|420|0",
      "1 IMPOZIT PE CLADIRI|3|Chit.5/10.03.2009|0|180|240|20",
      "1 IMPOZIT PE CLADIRI|4||0|0|0|0",
      "1 IMPOZIT PE CLADIRI|5||0|0|0|0",
      "1 IMPOZIT PE CLADIRI|6||0|0|0|0",
      // Every page has its fines, without a year's debit.
      "5 AMENZI|1|L.R./L.P.|0|0|0|0",
      "5 AMENZI|2||0|0|0|0",
      "5 AMENZI|3||0|0|0|0",
      "5 AMENZI|4||0|0|0|0",
      // Only a payment: the opening and the year's debit filled in with zeros, then a credit.
      "5 ILUMINAT|1|L.R./L.P.|0|0|0|0",
      "5 ILUMINAT|2|Debit 2009|0|0|0|0",
      "5 ILUMINAT|3|Viram.7/12.03.2009|0|30|-30|0",
      "5 ILUMINAT|4||0|0|0|0",
      // Arrears without a year's debit: the filler repeats the opening; reductions, even of 0, are BS.
      "5 PAZA|1|L.R./L.P.|50|0|50|0",
      "5 PAZA|2|Debit 2009|50|0|50|0",
      "5 PAZA|3|BS 3/01.04.2009|-40|0|10|0",
      "5 PAZA|4|BS 4/01.05.2009|0|0|10|0",
      "5 PAZA|5|Chit.6/11.03.2009|0|20|-10|0",
  };
  EXPECT_EQ(linesOf(page), expected);
}

TEST_F(RollPageTest, BorderouriOfAFeeAndATaxpayerWithoutIncreases) {
  // "DA" lands in NOTAX and marks the household as one without increases; the helper's default is
  // "NU".
  household(2, "Deleni", "4", "DA");
  // The yearly 40 stands in the balance row only, with no obligation for this tax, and the
  // expected debit of 2009 is 0. The last argument, 7, is the recorded increases.
  balance(2, "Impozit pe teren intravilan", 40, 40, 0, 0, 7);
  // One obligation row yields two lines, a BD for the current 100 and a BS for the reduction of
  // 30, both numbered and dated from this row. The document text "PV 9" does not appear in them.
  obligation(2, {.group = "AMENZI",
                 .name = "Amenda",
                 .document = "PV 9",
                 .current = 100,
                 .reduction = 30,
                 .since = QDate(2009, 6, 2),
                 .number = 9,
                 .kind = "M"});
  receipt(5, 2, "Impozit pe teren intravilan", "N", 11, QDate(2009, 7, 1), 45, 5);
  // The receipt's own reduction works on the debit side while its total is the credit: 70 - 30 -
  // 70 = -30, shown on a single line.
  receipt(6, 2, "AMENZI", "O", 12, QDate(2009, 7, 2), 70, 0, 30);
  const std::vector<std::string> expected = {
      // Without increases the recorded 7 and the 5 paid are not shown; the whole payment settles.
      "2 IMPOZIT PE TEREN INTRAVILAN|1|L.R. / L.P.|0|0|0|0",
      "2 IMPOZIT PE TEREN INTRAVILAN|2|Debit 2009|0|0|0|0",
      "2 IMPOZIT PE TEREN INTRAVILAN|3|N.C.11/01.07.2009|0|45|-45|0",
      "2 IMPOZIT PE TEREN INTRAVILAN|4||0|0|0|0",
      "2 IMPOZIT PE TEREN INTRAVILAN|5||0|0|0|0",
      "2 IMPOZIT PE TEREN INTRAVILAN|6||0|0|0|0",
      // A fine's debit and reduction borderouri; the payment's reduction is a negative debit.
      "5 AMENZI|1|L.R./L.P.|0|0|0|0",
      "5 AMENZI|2|BD 9/02.06.2009|100|0|100|0",
      "5 AMENZI|3|BS 9/02.06.2009|-30|0|70|0",
      "5 AMENZI|4|O.P.12/02.07.2009|-30|70|-30|0",
  };
  EXPECT_EQ(linesOf(pageOf(2)), expected);
}

TEST_F(RollPageTest, TheRegisterTakesTheRollsWithinTheBounds) {
  const char* rolls[] = {"2", "10", "A7", "", "5"};
  for (qint64 i = 0; i < qint64(std::size(rolls)); ++i) household(i + 1, "Deleni", rolls[i]);
  // Roll 3 would fit the bounds 3-0 and 2-5 asked for Deleni, so its absence there shows the
  // filter by locality; only the case for all localities finds it.
  household(9, "Zorile", "3");
  struct Case {
    QString locality;
    qint64 from, to;
    std::vector<QString> rolls;
  } cases[] = {
      // No upper bound: every roll not below the lower one as a text ("" is below "0"); a roll that
      // is no number has no number to order by and comes first.
      {"Deleni", 0, 0, {"A7", "2", "5", "10"}},
      {"Deleni", 3, 0, {"A7", "5"}},
      // A roll that is no number is kept when it is not below the lower bound as a text.
      {"Deleni", 2, 5, {"A7", "2", "5"}},
      {"Deleni", 6, 10, {"A7", "10"}},
      {kAllLocalities, 3, 3, {"A7", "3"}},
  };
  for (const Case& c : cases) {
    std::vector<QString> found;
    for (const households::Household& h : rollHouseholds(db, {c.locality, c.from, c.to}))
      found.push_back(h.roll);
    EXPECT_EQ(found, c.rolls) << c.locality.toStdString() << " " << c.from << "-" << c.to;
  }
}

TEST_F(RollPageTest, TheSheetHasABlockPerTaxpayerWithoutTheBlankLines) {
  taxpayer();
  household(2, "Deleni", "4");
  const QString path = folder.path("rol.xlsx");
  sheets::SheetWriter sheet(path);
  // Blocks follow the order of the vector. The second taxpayer has no rows besides the household,
  // which leaves the fines as its only group.
  writeRollRegister(sheet, {pageOf(1), pageOf(2)});
  sheet.save();
  const QJsonObject read = test::readSheet(path);
  const QJsonObject cells = read["cells"].toObject();
  // Ten columns, A to J, are compared, and cells not listed must be empty. Amounts of 0 are
  // therefore expected as empty cells, not as zeros: the opening of AMENZI in row 12 has its text
  // and nothing after it. The filler lines take no row, so AMENZI comes right after the receipt in
  // row 11.
  test::expectRows(
      cells,
      {
          {1, {"Localitatea :Deleni", _, _, _, _, _, _, _, _, "Nr.ROL"}},
          {2, {_, _, _, _, _, _, _, _, _, "3"}},
          {3, {_, "Contribuabil:", _, "Pop 1"}},
          {4, {_, "Adresa:", _, "Str. Mare 1"}},
          {5, {}},
          {6, {"Cladiri = 100 mp;"}},
          {7, {"TIP", _, _, "Documentul pe baza caruia"}},
          {8, {"IMPOZIT", _, _, "se face debitarea sau incasarea", _, _, "DEBIT", "CREDIT", "SOLD", "MAJ."}},
          {9, {"IMPOZIT PE CLADIRI", _, _, "L.R. / L.P.", _, _, 120, _, 120}},
          {10, {_, _, _, "Debit 2009", _, _, 300, _, 420}},
          {11, {_, _, _, "Chit.5/10.03.2009", _, _, _, 180, 240, 20}},
          {12, {"AMENZI", _, _, "L.R./L.P."}},
          {13, {"ILUMINAT", _, _, "L.R./L.P."}},
          {14, {_, _, _, "Debit 2009"}},
          {15, {_, _, _, "Viram.7/12.03.2009", _, _, _, 30, -30}},
          {16, {"PAZA", _, _, "L.R./L.P.", _, _, 50, _, 50}},
          {17, {_, _, _, "Debit 2009", _, _, 50, _, 50}},
          {18, {_, _, _, "BS 3/01.04.2009", _, _, -40, _, 10}},
          {19, {_, _, _, "BS 4/01.05.2009", _, _, _, _, 10}},
          {20, {_, _, _, "Chit.6/11.03.2009", _, _, _, 20, -10}},
          {21, {}},
          // The next block two rows below; a taxpayer without assets has no assets line.
          {22, {"Localitatea :Deleni", _, _, _, _, _, _, _, _, "Nr.ROL"}},
          {27, {"TIP", _, _, "Documentul pe baza caruia"}},
          {29, {"AMENZI", _, _, "L.R./L.P."}},
      },
      10);
  EXPECT_EQ(cells["J2"].toObject()["font"].toString(), "Arial|10.0|True|False||False");
  // The column heading is two rows high: the upper cell has just the top border and the lower one
  // just the bottom, so no line runs between them.
  EXPECT_EQ(cells["E7"].toObject()["sides"].toString(), "T");
  EXPECT_EQ(cells["E8"].toObject()["sides"].toString(), "B");
  const QJsonObject widths = read["widths"].toObject();
  // The cast drops the fraction, so any width from 13 up to but not including 14 passes.
  EXPECT_EQ(int(widths["C"].toDouble()), 13);
}

TEST_F(RollPageTest, ALongAssetsTextTakesARowForEachLineBetweenWords) {
  household(1, "Deleni", "3");
  // Eight parcels of about twenty characters each give some 160 characters, too many for one row
  // of 120 and few enough for two.
  for (int n = 1; n <= 8; ++n)
    obligation(1, {.group = "Impozit pe teren extravilan",
                   .name = QStringLiteral("Parcela %1").arg(n),
                   .quantity = 0.05 * n,
                   .unit = "ha"});
  const QString path = folder.path("rol.xlsx");
  sheets::SheetWriter sheet(path);
  writeRollRegister(sheet, {pageOf(1)});
  sheet.save();
  const QJsonObject cells = test::readSheet(path)["cells"].toObject();
  const QString first = cells["A6"].toObject()["value"].toString(),
                second = cells["A7"].toObject()["value"].toString();
  EXPECT_TRUE(first.startsWith("Parcela 1 = 0.05 ha; ")) << first.toStdString();
  EXPECT_LE(first.size(), 120);
  // The break takes the place of one space, so joining the two rows with a space must give the
  // whole text back, with no word lost or cut.
  EXPECT_EQ(first + u' ' + second, pageOf(1).assets.trimmed());
  // The heading stands in row 7 when the assets fit in one row; the second row of text pushes it
  // to 8.
  EXPECT_EQ(cells["A8"].toObject()["value"], "TIP");
}

TEST_F(RollPageTest, TheExportTellsAnEmptySelection) {
  test::ScriptedMessages messages;
  test::RecordedProgress progress;
  deliverRollRegister(db, year, {"Deleni", 0, 0}, messages, progress);
  // The assertion stops the test here if no message came, before shown[0] is read.
  ASSERT_EQ(messages.titles(), QStringList{"Selectare ROL-uri"});
  EXPECT_EQ(messages.shown[0].text, kNoRoll);
  household(1, "Deleni", "3");
  deliverRollRegister(db, year, {"Deleni", 0, 0}, messages, progress);
  // One opened file after two calls means that the empty selection opened none.
  EXPECT_EQ(folder.opened, QStringList{folder.path("ROL0.xlsx")});
  EXPECT_EQ(progress.description, "Listare ROL-uri...");
}

TEST_F(RollPageTest, APageTooLongForASheetGoesOnUnderTheSameHeading) {
  household(1, "Deleni", "3");
  // Seventy receipts make the group longer than one sheet. Each is dated n days after 1 March, so
  // the last falls on 10 May, the date looked for below.
  for (int n = 1; n <= 70; ++n) receipt(n, 1, "Iluminat", "C", n, QDate(2009, 3, 1).addDays(n), 1);
  const report::Document document = rollDocument({pageOf(1)});
  ASSERT_EQ(document.pages.size(), 2u);
  auto texts = [](const report::Page& page) {
    QStringList all;
    for (const report::Text& t : page.texts()) all << t.text;
    return all;
  };
  const QStringList second = texts(document.pages[1]);
  EXPECT_TRUE(second.contains("Pop 1"));
  EXPECT_TRUE(second.contains("Pagina 2"));
  EXPECT_TRUE(second.contains("Chit.70/10.05.2009"));
  EXPECT_FALSE(texts(document.pages[0]).contains("Chit.70/10.05.2009"));
  // Every line of the page is drawn, on one sheet or the other.
  EXPECT_EQ(texts(document.pages[0]).filter("Chit.").size() + second.filter("Chit.").size(), 70);
}

TEST_F(RollPageTest, TheCompanionPrintsAPagePerTaxpayerWithItsGroupsAndLines) {
  taxpayer();
  household(2, "Deleni", "4");
  household(3, "Zorile", "4");
  const QString out = folder.path("rol.pdf");
  // The program is a separate process and sees only what is stored in the data directory, not the
  // fixture's objects.
  const test::ProcessResult r = test::run(
      ARDEVA_CLI, {"report", dir.path(), "--kind", "rol-pdf", "--locality", "Deleni", "--out", out});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  test::pdfPictures(out, QStringLiteral(SHEETS_LOOKED_AT), "roll_register");
  // Runs of white space become one space, so phrases can be matched across cells and lines. Unlike
  // the spreadsheet, the PDF prints zero amounts, as in "120 0 120 0".
  const QString first = test::pdfText(out, 1).simplified();
  for (const char* expected :
       {"Localitatea : Deleni", "Nr.ROL 3", "Contribuabil : Pop 1", "Adresa Str. Mare 1", "Cladiri = 100 mp;",
        "TIP Documentul pe baza caruia DEBIT CREDIT SOLD MAJORARI IMPOZIT se face debitarea sau incasarea",
        "IMPOZIT PE CLADIRI L.R. / L.P. 120 0 120 0 Debit 2009 300 0 420 0 Chit.5/10.03.2009 0 180 240 20 "
        "AMENZI L.R./L.P. 0 0 0 0 ILUMINAT",
        "PAZA L.R./L.P. 50 0 50 0 Debit 2009 50 0 50 0 BS 3/01.04.2009 -40 0 10 0"})
    EXPECT_TRUE(first.contains(QLatin1String(expected))) << expected << "\n" << first.toStdString();
  EXPECT_TRUE(test::pdfText(out, 2).simplified().contains("Contribuabil : Pop 2 Adresa Str. Mare 2"));
  EXPECT_EQ(test::pdfText(out).count(u'\f'), 2);  // two sheets: Zorile's roll 4 is left out

  // No household lives in this locality, so the command must fail with exit code 1 and end its
  // error output with the message.
  const test::ProcessResult none = test::run(ARDEVA_CLI, {"report", dir.path(), "--kind", "rol", "--locality",
                                                          "Nicaieri", "--out", folder.path("r.xlsx")});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_TRUE(none.err.endsWith("Nu exista nici un ROL in intervalul specificat!\n"))
      << none.err.toStdString();
}

}  // namespace
}  // namespace ardeva::registers
