// The centralizers of a period's documents, read back from their spreadsheets.

#include "sheets/centralizers.h"

#include "admin/administrator_settings.h"
#include "core/login.h"
#include "core/setting_values.h"
#include "sheets/sheet_writer.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "support/sheet_folder.h"
#include "support/sheet_reader.h"

#include <gtest/gtest.h>

namespace ardeva::sheets {
namespace {

// Both ends belong to the period: further down, a period from 20 March to 20 March still finds
// that day's document.
const Period kMarch{QDate(2009, 3, 1), QDate(2009, 3, 31)};

// Each test starts from the documents stored by the constructor, may add its own with receipt(),
// then writes one kind of centralizer to a real file and compares the cells read back. The
// expected sums below follow from these rows, so a changed amount here must be carried into nearly
// every table.
class CentralizerTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  CentralizerTest() {
    values.setText("PrimariaLab", "Ardeva");
    values.setText("ContabilLab", "Pop Maria");
    // Two cashiers; a receipt with a yearly tax and a fine, a legal person's receipt, a payment
    // order, a transfer, an accounting note, and a receipt of another month.
    receipt(1, "C", "AB", 7, QDate(2009, 3, 2), "ANA", "Impozit pe cladiri", "07.02.01.01", "F",
            {100, 0, 10, 50, 3, 2, 145});
    // It shares id, series and number with the row before, so the two are one document with two
    // taxes. The sheets by document show it on one line: 145 for the tax and 30 + 20 = 50 for the
    // fine, 195 together.
    receipt(1, "C", "AB", 7, QDate(2009, 3, 2), "ANA", "Amenda", "35.02.50", "F", {30, 0, 0, 20, 0, 0, 50});
    // The tax name differs from receipt 1's only in case and the person is J, which tests both the
    // grouping by name and the order of natural and legal persons.
    receipt(2, "C", "AB", 8, QDate(2009, 3, 3), "ION", "IMPOZIT PE CLADIRI", "07.02.01.02", "J",
            {200, 0, 0, 0, 0, 0, 200});
    // The total is the current 30 and the deposit 10. The code totals show 40 as current for this
    // code, so the deposit is counted there.
    receipt(3, "O", " - ", 3, QDate(2009, 3, 4), "ANA", "Taxa pe pasune", "36.02.50", "F",
            {30, 10, 0, 0, 0, 0, 40});
    // No expected total has room for 999, so a transfer counted by mistake shows at once.
    receipt(4, "V", " - ", 4, QDate(2009, 3, 4), "ANA", "Impozit pe cladiri", "07.02.01.01", "F",
            {999, 0, 0, 0, 0, 0, 999});
    // Only the compensations sheet may show this one; the other kinds must pass it over.
    receipt(5, "N", " - ", 5, QDate(2009, 3, 5), "ANA", "Impozit pe teren intravilan", "04.02.01", "F",
            {60, 0, 0, 0, 0, 0, 60});
    // One day past the end of March, to test the upper bound of the period.
    receipt(6, "C", "AB", 9, QDate(2009, 4, 1), "ANA", "Amenda", "35.02.50", "F", {70, 0, 0, 0, 0, 0, 70});
  }

  // The total is stored as given, not worked out, so each caller must keep it consistent: current
  // + deposit - reduction + arrears + lateArrears + late. For receipt 1 that is 100 + 0 - 10 + 50
  // + 3 + 2 = 145.
  struct Amounts {
    qint64 current, deposit, reduction, arrears, lateArrears, late, total;
  };
  void receipt(qint64 id, const QString& kind, const QString& series, qint64 number, QDate date,
               const QString& cashier, const QString& tax, const QString& code, const QString& person,
               const Amounts& a) {
    // One call adds one row, that is one tax of a document; calls with the same id add further
    // taxes to it. The roll and the holder are made from the id, so document 3 reads R3 and
    // Titular 3. The kind goes last, to match TIP in the column list.
    db.exec(
        "INSERT INTO Chitante (IDCHIT, IDGOS, SERIA, NR, DATAI, ROL, NUMEP, GRUPA, CODCLAS, TIPF, INCANUME, "
        "CURENT, DEPOZIT, REDUCERE, RESTANTA, MAJOREST, MAJOR, TOTAL, TIP) "
        "VALUES (?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?)",
        {id, id, series, number, date, QString("R%1").arg(id), QString("Titular %1").arg(id), tax, code,
         person, cashier, a.current, a.deposit, a.reduction, a.arrears, a.lateArrears, a.late, a.total,
         kind});
  }

  // The cells of the centralizer written, by their names ("A1").
  QJsonObject write(Centralizer which, const Period& period, const QString& cashier = {}) {
    // The same name is used at each call, so a second write in a test replaces the first file.
    const QString path = folder.path("centralizer.xlsx");
    SheetWriter sheet(path);
    writeCentralizer(db, values, which, period, cashier, sheet, progress);
    sheet.save();
    // The whole sheet is kept beside the returned cells, so that a test can also look at the
    // column widths of the latest write.
    sheet_ = test::readSheet(path);
    return sheet_["cells"].toObject();
  }
  // Every cell of a row from column A to the last one given, null where nothing is written.
  static std::string row(const QJsonObject& cells, int row, char last) {
    // The column is a single letter, so this reaches no further than Z. The test with forty taxes
    // reads its cells by name for that reason.
    QJsonArray values;
    for (char c = 'A'; c <= last; ++c) values << cells[QString("%1%2").arg(c).arg(row)].toObject()["value"];
    return json(values);
  }
  // As compact JSON, so that a failure shows the values.
  static std::string json(const QJsonArray& values) {
    return QJsonDocument(values).toJson(QJsonDocument::Compact).toStdString();
  }

  test::SheetFolder folder;
  SettingValues values;
  test::RecordedProgress progress;
  QJsonObject sheet_;
};

// A short name for an empty cell, which keeps the expected rows below in the shape of the sheet.
const QJsonValue _ = QJsonValue::Null;

TEST_F(CentralizerTest, ByTaxNameOneRowPerDocumentUnderItsTaxGroups) {
  const QJsonObject cells = write(Centralizer::ByTaxName, kMarch);
  struct Case {
    int row;
    QJsonArray values;  // from column A to P
  };
  const Case cases[] = {
      {1, {"PRIMARIA Ardeva"}},
      {2, {"Casier"}},  // of every cashier
      {3, {"Perioada", "01.03.2009 - 31.03.2009"}},
      {5, {_, _, "CENTRALIZATOR DE INCASARI SI PLATI"}},
      // The yearly tax of natural persons before that of legal persons (told without regard to
      // case), then the other taxes by name, then the general total.
      {7,
       {"ROL", "Titular", "Nr.chit.", "Impozit pe cladiri", _, _, _, _, "IMPOZIT PE CLADIRI", _, _, _, _,
        "Amenda", "Taxa pe pasune", "TOTAL"}},
      {8,
       {_, _, "Borderou", "persoane fizice", _, _, _, _, "persoane juridice", _, _, _, _, _, _, "general"}},
      {9, {_, _, "O.P.", "07.02.01.01", _, _, _, _, "07.02.01.02", _, _, _, _, "35.02.50", "36.02.50", _}},
      {10,
       {_, _, _, "Curent", "Bonif.", "Ram.", "Major.", "Total", "Curent", "Bonif.", "Ram.", "Major.", "Total",
        "F.Debit", "F.Debit", _}},
      // The payment order, series " - ", sorts first and is marked; neither the transfer, nor the
      // note, nor April's receipt is counted.
      {11, {"R3", "Titular 3", "O.P. - 3 /04.03.2009", _, _, _, _, _, _, _, _, _, _, _, 40, 40}},
      // The tax in its five columns, the fine's arrears and current in its one, the sum of both.
      {12, {"R1", "Titular 1", "AB 7 /02.03.2009", 100, 10, 50, 5, 145, _, _, _, _, _, 50, _, 195}},
      {13, {"R2", "Titular 2", "AB 8 /03.03.2009", _, _, _, _, _, 200, 0, 0, 0, 200, _, _, 200}},
      {14, {_, _, "Totaluri :", 100, 10, 50, 5, 145, 200, 0, 0, 0, 200, 50, 40, 435}},
      {15, {}},
  };
  // Each row is filled up with nulls to 16 values, A to P, so cells left out of the table are
  // checked to be empty. The empty row 15 thus proves that nothing follows the totals.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QJsonArray expected = c.values;
    while (expected.size() < 16) expected << _;
    EXPECT_EQ(row(cells, c.row, 'P'), json(expected));
  }
  const QJsonObject widths = sheet_["widths"].toObject();
  // The file holds slightly more than the width asked for, so the fraction is cut off before
  // comparing.
  for (auto [column, width] :
       {std::pair{"A", 8}, {"B", 20}, {"C", 28}, {"D", 6}, {"M", 6}, {"N", 8}, {"P", 8}})
    EXPECT_EQ(int(widths[column].toDouble()), width) << column;
  EXPECT_EQ(cells["D12"].toObject()["sides"].toString(), "TBLR");
  EXPECT_EQ(cells["D11"].toObject()["sides"].toString(), "TBLR");  // a blank cell keeps its box
}

TEST_F(CentralizerTest, ACashierGetsOnlyHisDocumentsAndTheirGroups) {
  const QJsonObject cells = write(Centralizer::ByTaxName, kMarch, "ANA");
  EXPECT_EQ(row(cells, 2, 'B'), json({"Casier", "ANA"}));
  // The legal persons' group came only from ION's receipt, so its five columns are gone and the
  // fine moves from column N to I.
  EXPECT_EQ(row(cells, 7, 'J'), json({"ROL", "Titular", "Nr.chit.", "Impozit pe cladiri", _, _, _, _,
                                      "Amenda", "Taxa pe pasune"}));
  // ANA has two documents, in rows 11 and 12, so the totals move up to row 13. The general total
  // is 145 + 50 + 40 = 235.
  EXPECT_EQ(row(cells, 13, 'K'), json({_, _, "Totaluri :", 100, 10, 50, 5, 145, 50, 40, 235}));
}

TEST_F(CentralizerTest, CompensationsCountOnlyTheNotesAndHaveNoGeneralTotal) {
  const QJsonObject cells = write(Centralizer::Compensations, kMarch);
  EXPECT_EQ(row(cells, 5, 'C'), json({_, _, "CENTRALIZATOR COMPENSARI"}));
  // Column I, where the general total would follow the five columns of the only tax, must stay
  // empty.
  EXPECT_EQ(row(cells, 7, 'I'),
            json({"ROL", "Titular", "Nr.O.P.", "Impozit pe teren intravilan", _, _, _, _, _}));
  EXPECT_EQ(row(cells, 8, 'D'), json({_, _, "Borderou", "persoane fizice"}));
  EXPECT_EQ(row(cells, 9, 'D'), json({_, _, _, "04.02.01"}));
  // Inside a group the document belongs to, a zero is written as 0. Cells of groups it has no part
  // in stay blank, as the sheet by tax name shows.
  EXPECT_EQ(row(cells, 11, 'I'), json({"R5", "Titular 5", "O.P. - 5 /05.03.2009", 60, 0, 0, 0, 60, _}));
  EXPECT_EQ(row(cells, 12, 'I'), json({_, _, "Totaluri :", 60, 0, 0, 0, 60, _}));
}

TEST_F(CentralizerTest, APeriodWithoutDocumentsKeepsItsHeaderAndZeroTotals) {
  const QJsonObject cells = write(Centralizer::ByTaxName, {QDate(2009, 5, 1), QDate(2009, 5, 31)});
  EXPECT_EQ(row(cells, 3, 'B'), json({"Perioada", "01.05.2009 - 31.05.2009"}));
  // With no tax there is no group, so the general total comes right after the three fixed columns,
  // in D.
  EXPECT_EQ(row(cells, 7, 'E'), json({"ROL", "Titular", "Nr.chit.", "TOTAL", _}));
  // The header ends at row 10 and the totals follow at once. The sum is a written 0, not a blank.
  EXPECT_EQ(row(cells, 11, 'E'), json({_, _, "Totaluri :", 0, _}));
}

TEST_F(CentralizerTest, AsManyColumnGroupsAsTaxNames) {
  // All forty rows share id 10 and so make one document. The number is padded to two digits
  // because the names are sorted as text, where "Taxa 10" would otherwise come before "Taxa 2".
  for (int i = 0; i < 40; ++i)
    receipt(10, "C", "ZZ", 1, QDate(2009, 3, 20), "ION", QString("Taxa %1").arg(i, 2, 10, QChar('0')), "x",
            "F", {i, 0, 0, 0, 0, 0, i});
  const QString path = folder.path("many.xlsx");
  SheetWriter sheet(path);
  // The period is the single day of this document, which keeps the constructor's documents and
  // their taxes out of the columns.
  writeCentralizer(db, values, Centralizer::ByTaxName, {QDate(2009, 3, 20), QDate(2009, 3, 20)}, {}, sheet,
                   progress);
  sheet.save();
  const QJsonObject cells = test::readSheet(path)["cells"].toObject();
  // Columns D to AQ hold the 40 taxes in order, AR the general total.
  EXPECT_EQ(cells["D7"].toObject()["value"], "Taxa 00");
  EXPECT_EQ(cells["AQ7"].toObject()["value"], "Taxa 39");
  // The last tax was given its own index, 39, as its amount.
  EXPECT_EQ(cells["AQ11"].toObject()["value"], 39);
  EXPECT_EQ(cells["AR7"].toObject()["value"], "TOTAL");
  // The amounts run from 0 to 39 and sum to 39 * 40 / 2 = 780. With one document, the totals row
  // below repeats the same figure.
  EXPECT_EQ(cells["AR11"].toObject()["value"], 780);
  EXPECT_EQ(cells["AR12"].toObject()["value"], 780);
}

TEST_F(CentralizerTest, AnInvertedPeriodIsRefused) {
  SheetWriter sheet(folder.path("refused.xlsx"));
  // The error must come from the writing itself, so a caller that skips periodProblem is still
  // stopped.
  EXPECT_EQ(test::errorOf([&] {
              writeCentralizer(db, values, Centralizer::ByTaxName, {QDate(2009, 3, 2), QDate(2009, 3, 1)}, {},
                               sheet, progress);
            }),
            "Perioada incorecta!");
  // Equal ends make a valid period of one day, and an empty text means there is no problem.
  EXPECT_EQ(periodProblem({QDate(2009, 3, 1), QDate(2009, 3, 1)}), "");
}

TEST_F(CentralizerTest, ByCodeOneRowPerDocumentUnderItsCodes) {
  db.exec(
      "UPDATE CODCL SET CODCLF = '07.02.01.01', CODCLJ = '07.02.01.02' WHERE GRUPA = 'Impozit pe cladiri'");
  // This sheet orders its columns through CODCL, so the claims need their codes there first. The
  // tax gets one code for each kind of person, and the fine is added as a claim of type T, which
  // puts 35.02.50 after the tax codes.
  db.exec("INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (99, 'Amenda', '35.02.50', '', 'T')");
  // The header here is one row shorter than by tax name, so the documents begin at row 9 and the
  // totals stand in row 12.
  const QJsonObject cells = write(Centralizer::ByCode, kMarch);
  struct Case {
    int row;
    QJsonArray values;  // from column A to P
  };
  // A code no claim has comes first, then the tax codes, then the local fees' codes.
  const Case cases[] = {
      {5, {_, _, "CENTRALIZATOR DE INCASARI SI PLATI PE NUMAR DE CONT"}},
      {7,
       {"R.O.L.", "Titular", "Nr.chit.", "36.02.50", "07.02.01.01", _, _, _, _, "07.02.01.02", _, _, _, _,
        "35.02.50", "TOTAL"}},
      {8,
       {_, _, "Borderou, O.P", "F.Debit", "Curent", "Bonif.", "Ram.", "Major.", "Total.", "Curent", "Bonif.",
        "Ram.", "Major.", "Total.", "F.Debit", "general"}},
      {9, {"R3", "Titular 3", "O.P. - 3 /04.03.2009", 40, _, _, _, _, _, _, _, _, _, _, _, 40}},
      {10, {"R1", "Titular 1", "AB 7 /02.03.2009", _, 100, 10, 50, 5, 145, _, _, _, _, _, 50, 195}},
      {11, {"R2", "Titular 2", "AB 8 /03.03.2009", _, _, _, _, _, _, 200, 0, 0, 0, 200, _, 200}},
      {12, {_, _, "Totaluri :", 40, 100, 10, 50, 5, 145, 200, 0, 0, 0, 200, 50, 435}},
      {13, {}},
  };
  // As before, the filling up to column P checks the blanks too, and row 13 that the sheet ends
  // after its totals.
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QJsonArray expected = c.values;
    while (expected.size() < 16) expected << _;
    EXPECT_EQ(row(cells, c.row, 'P'), json(expected));
  }
  EXPECT_EQ(int(sheet_["widths"].toObject()["E"].toDouble()), 6);
}

TEST_F(CentralizerTest, TheReceiptListLeavesOutWhatSumsToZero) {
  // The two rows of document 7 cancel out, 30 - 30 = 0, so it must neither appear in the list nor
  // use up a running number.
  receipt(7, "C", "ab", 10, QDate(2009, 3, 10), "ION", "Amenda", "35.02.50", "F", {30, 0, 0, 0, 0, 0, 30});
  receipt(7, "C", "ab", 10, QDate(2009, 3, 10), "ION", "Amenda", "35.02.50", "F", {-30, 0, 0, 0, 0, 0, -30});
  // The series is stored in small letters and expected as CD in the list.
  receipt(8, "C", "cd", 1, QDate(2009, 3, 11), "ION", "Amenda", "35.02.50", "F", {15, 0, 0, 0, 0, 0, 15});
  // An empty series is listed as " - ", while the stored " - " of payment order 3 comes out as
  // "-". Both come before the lettered series.
  receipt(9, "C", "", 2, QDate(2009, 3, 12), "ANA", "Amenda", "35.02.50", "F", {5, 0, 0, 0, 0, 0, 5});
  const QJsonObject cells = write(Centralizer::Receipts, kMarch);
  struct Case {
    int row;
    QJsonArray values;  // from column A to F
  };
  // The order is by series and then number, not by date: the document of 12 March comes first. A
  // blank row parts the list from its total, 5 + 40 + 195 + 200 + 15 = 455.
  const Case cases[] = {
      {5, {_, _, "LISTA CHITANTELOR ELIBERATE"}},
      {7, {"Nr.Crt.", "Seria", "Numar", "Data", "Incasator", "Total"}},
      {8, {1, " - ", 2, "12.03.2009", "ANA", 5}},
      {9, {2, "-", 3, "04.03.2009", "ANA", 40}},
      {10, {3, "AB", 7, "02.03.2009", "ANA", 195}},
      {11, {4, "AB", 8, "03.03.2009", "ION", 200}},
      {12, {5, "CD", 1, "11.03.2009", "ION", 15}},
      {13, {}},
      {14, {_, _, _, _, "TOTAL", 455}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QJsonArray expected = c.values;
    while (expected.size() < 6) expected << _;
    EXPECT_EQ(row(cells, c.row, 'F'), json(expected));
  }
  // A cashier's list is his alone.
  const QJsonObject ion = write(Centralizer::Receipts, kMarch, "ION");
  // The running number starts again from 1 for the documents of this cashier.
  EXPECT_EQ(row(ion, 8, 'F'), json({1, "AB", 8, "03.03.2009", "ION", 200}));
  // Two documents fill rows 8 and 9 and row 10 is blank, so the total, 200 + 15 = 215, is in row
  // 11.
  EXPECT_EQ(row(ion, 11, 'F'), json({_, _, _, _, "TOTAL", 215}));
}

TEST_F(CentralizerTest, CashiersTotalSumsPerClaimAndCashier) {
  // A fine taken by ION beside ANA's gives one claim two cashiers, which is the case where a
  // second line appears under the same claim.
  receipt(8, "C", "cd", 1, QDate(2009, 3, 11), "ION", "Amenda", "35.02.50", "F", {15, 0, 0, 0, 0, 0, 15});
  // A cashier's choice does not narrow it.
  const QJsonObject cells = write(Centralizer::CashiersTotal, kMarch, "ANA");
  struct Case {
    int row;
    QJsonArray values;  // from column A to E
  };
  // The claim, code and person are written only on the first line of each group, so ION's line for
  // the fine starts with three blanks. Each group closes with its own total, 50 + 15 = 65 here,
  // and the group totals make up the general one: 65 + 145 + 200 + 40 = 450.
  const Case cases[] = {
      {1, {"PRIMARIA Ardeva"}},
      {3, {_, "BORDEROU CENTRALIZATOR"}},
      {4, {_, "perioada 01.03.2009 - 31.03.2009"}},
      {6, {"Denumire creanta", "Cod clasificare", "Tip persoana", "Incasator", "Suma"}},
      {7, {"Amenda", "35.02.50", "Fizica", "ANA", 50}},
      {8, {_, _, _, "ION", 15}},
      {9, {"TOTAL", _, _, _, 65}},
      // Names that differ only in case sort together, the natural persons first, but stay apart.
      {10, {"Impozit pe cladiri", "07.02.01.01", "Fizica", "ANA", 145}},
      {11, {"TOTAL", _, _, _, 145}},
      {12, {"IMPOZIT PE CLADIRI", "07.02.01.02", "Juridica", "ION", 200}},
      {13, {"TOTAL", _, _, _, 200}},
      {14, {"Taxa pe pasune", "36.02.50", "Fizica", "ANA", 40}},
      {15, {"TOTAL", _, _, _, 40}},
      {16, {"TOTAL GENERAL", _, _, _, 450}},
      {18, {_, _, _, "Contabil,"}},
      {19, {_, _, _, "Pop Maria"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QJsonArray expected = c.values;
    while (expected.size() < 5) expected << _;
    EXPECT_EQ(row(cells, c.row, 'E'), json(expected));
  }
  EXPECT_EQ(int(sheet_["widths"].toObject()["A"].toDouble()), 25);
}

TEST_F(CentralizerTest, CodeTotalsSumEachCodeAndLeaveZerosBlank) {
  const QJsonObject cells = write(Centralizer::CodeTotals, kMarch);
  struct Case {
    int row;
    QJsonArray values;  // from column A to G
  };
  // Each code has one line whatever its documents. Late charges of both sorts are added up, 3 + 2
  // = 5, and zeros stay blank, unlike in the sheets by document. The current column sums to 100 +
  // 200 + 30 + 40 = 370.
  const Case cases[] = {
      {3, {_, "CENTRALIZATOR TOTAL CONTURI"}},
      {4, {_, "perioada 01.03.2009 - 31.03.2009"}},
      {6, {_, "Cod clasificare", "Curent", "Bonificatie", "Restanta", "Majorari", "TOTAL"}},
      {7, {_, "07.02.01.01", 100, 10, 50, 5, 145}},
      {8, {_, "07.02.01.02", 200, _, _, _, 200}},
      {9, {_, "35.02.50", 30, _, 20, _, 50}},
      {10, {_, "36.02.50", 40, _, _, _, 40}},
      {11, {_, "TOTAL", 370, 10, 70, 5, 435}},
      {13, {_, "Contabil,"}},
      {14, {_, "Pop Maria"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.row);
    QJsonArray expected = c.values;
    while (expected.size() < 7) expected << _;
    EXPECT_EQ(row(cells, c.row, 'G'), json(expected));
  }
  // No document: the header, and a total row with nothing in it.
  const QJsonObject empty = write(Centralizer::CodeTotals, {QDate(2009, 5, 1), QDate(2009, 5, 1)});
  // The total takes the place of the first code, right under the header in row 6, and its zeros
  // are blank as well.
  EXPECT_EQ(row(empty, 7, 'G'), json({_, "TOTAL", _, _, _, _, _}));
}

// Each kind goes to its numbered file, is opened, and tells its progress; an error closes the
// progress and opens what a per-document sheet holds so far.
TEST_F(CentralizerTest, DeliveredUnderItsNameWithItsProgress) {
  struct Case {
    Centralizer which;
    const char* file;
    const char* description;
    std::vector<int> positions;
  };
  const Case cases[] = {
      {Centralizer::ByTaxName, "Bord0.xlsx", "Creez Centralizatorul...", {}},
      {Centralizer::ByCode, "CentrZ0.xlsx", "Creez Centralizatorul...", {}},
      {Centralizer::Receipts, "ListaC0.xlsx", "Generez lista...", {}},
      {Centralizer::CashiersTotal, "BordCen0.xlsx", "Pregatesc centralizatorul ...", {10, 100}},
      {Centralizer::CodeTotals, "Bord0.xlsx", "Pregatesc centralizatorul ...", {10, 100}},
      {Centralizer::Compensations, "Bord0.xlsx", "Creez Centralizatorul...", {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    // A new folder for each case keeps number 0 free. Several kinds share the name Bord, and each
    // must get its own Bord0.xlsx.
    test::SheetFolder delivered;
    test::RecordedProgress recorded;
    test::ScriptedMessages messages;
    deliverCentralizer(db, values, c.which, kMarch, {}, messages, recorded);
    EXPECT_EQ(delivered.opened, QStringList{delivered.path(c.file)});
    EXPECT_EQ(recorded.description, c.description);
    EXPECT_EQ(recorded.positions, c.positions);
    EXPECT_FALSE(recorded.shown);
  }
  // A working table left over makes the sheet stop: the progress closes, the sheet is opened.
  db.createTable("Centr", {store::Column::text("X", 1)}, true);
  // The new folder starts with an empty list of opened files, so the checks below see only the two
  // failing deliveries.
  test::SheetFolder delivered;
  test::ScriptedMessages messages;
  // errorOf gives the text of the error thrown, so a text that is not empty proves that the
  // delivery failed and passed the error on to its caller.
  EXPECT_FALSE(test::errorOf([&] {
                 deliverCentralizer(db, values, Centralizer::ByTaxName, kMarch, {}, messages, progress);
               }).isEmpty());
  EXPECT_FALSE(progress.shown);
  EXPECT_EQ(delivered.opened, QStringList{delivered.path("Bord0.xlsx")});
  // The account sheets are not opened after an error.
  db.createTable("CenTot", {store::Column::text("X", 1)}, true);
  EXPECT_FALSE(test::errorOf([&] {
                 deliverCentralizer(db, values, Centralizer::CodeTotals, kMarch, {}, messages, progress);
               }).isEmpty());
  // Still the one sheet opened by the failure before; the second failure added nothing.
  EXPECT_EQ(delivered.opened.size(), 1);
}

// The companion writes the same sheet; an unknown kind and an inverted period are refused.
TEST_F(CentralizerTest, TheCompanionWritesTheSameSheet) {
  // The companion is a process of its own and cannot see the values set in this test's memory. The
  // town hall's name must be saved to the data directory before it runs.
  admin::AdministratorSettings townHall;
  townHall.setText("PrimariaLab", "Ardeva");
  townHall.save(db, settings);
  // Given without its extension, so that the printed path also shows that .xlsx was added.
  const QString out = folder.path("cli");
  auto cli = [&](const QString& kind, const char* from, const char* to, const QStringList& more = {}) {
    return test::run(ARDEVA_CLI, QStringList{"centralizer", dir.path(), "--kind", kind, "--from", from,
                                             "--to", to, "--out", out} +
                                     more);
  };
  test::ProcessResult r = cli("denumire", "2009-03-01", "2009-03-31", {"--cashier", "ANA"});
  // The checks below need the file, so the test stops here on failure and shows what the companion
  // wrote to its error output.
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(QString::fromUtf8(r.out).trimmed(), out + ".xlsx");
  const QJsonObject cells = test::readSheet(out + ".xlsx")["cells"].toObject();
  EXPECT_EQ(row(cells, 1, 'A'), json({"PRIMARIA Ardeva"}));
  // The same row as in the test for a single cashier, so both ways of writing must agree on the
  // figures.
  EXPECT_EQ(row(cells, 13, 'K'), json({_, _, "Totaluri :", 100, 10, 50, 5, 145, 50, 40, 235}));

  const struct {
    QString kind;
    const char *from, *to;
    QString refusal;
  } refused[] = {
      {"denumire", "2009-03-02", "2009-03-01", "Perioada incorecta!"},
      {"toate", "2009-03-01", "2009-03-31",
       "Optiunile cerute sunt --kind denumire|cont|chitante|incasatori|totaluri|compensari --from yyyy-MM-dd "
       "--to yyyy-MM-dd [--cashier NUME] --out FISIER.xlsx."},
  };
  for (const auto& c : refused) {
    SCOPED_TRACE(c.kind.toStdString());
    test::ProcessResult no = cli(c.kind, c.from, c.to);
    EXPECT_EQ(no.exitCode, 1);
    // Only the last line is compared, so other lines before the refusal do not matter.
    EXPECT_EQ(QString::fromUtf8(no.err).trimmed().split(u'\n').last(), c.refusal);
  }
}

TEST(CentralizerCashier, TheChoiceIsTheAdministratorsAndTheRollClerksOnly) {
  struct Case {
    int rank;
    const char* chosen;
    const char* expected;
  };
  // A cashier gets his own name, ANA, whatever was chosen. The other two ranks keep their choice,
  // and an empty one stays empty, which the centralizers take as every cashier.
  const Case cases[] = {{rank::Administrator, "ION", "ION"},
                        {rank::RollClerk, "", ""},
                        {rank::Cashier, "ION", "ANA"},
                        {rank::Cashier, "", "ANA"}};
  for (const Case& c : cases) EXPECT_EQ(centralizerCashier(c.rank, c.chosen, "ANA"), c.expected) << c.rank;
}

}  // namespace
}  // namespace ardeva::sheets
