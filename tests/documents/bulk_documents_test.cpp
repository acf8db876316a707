// The notices for a locality: which households, in which order, with which numbers and amounts.

#include "documents/bulk_documents.h"

#include "admin/administrator_settings.h"
#include "core/messages.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>

namespace ardeva::documents {
namespace {

class BulkDocumentsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    townHall.setText(QStringLiteral("JudetulLab"), QStringLiteral("Salaj"));
    townHall.save(db, settings);
  }
  void household(qint64 id, const char* village, const char* roll, const char* noIncreases = "NU") {
    db.exec(QStringLiteral("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX) VALUES "
                           "(%1, '%2', '%3', 'Pop %1', '1700101', 'FIZICA', '%4')")
                .arg(id)
                .arg(QLatin1String(village), QLatin1String(roll), QLatin1String(noIncreases)));
  }
  // A yearly tax of 100 lei unpaid, with these arrears and deposit.
  void yearlyTax(qint64 household, qint64 arrears = 0, qint64 deposit = 0) {
    db.exec(
        QStringLiteral("INSERT INTO SoldCalc (IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR) "
                       "VALUES (%1, 'Impozit pe cladiri', 100, 100, 0, 0, %2, %3, 0)")
            .arg(household)
            .arg(arrears)
            .arg(deposit));
  }
  std::vector<QString> rolls(const BulkRequest& r) {
    std::vector<QString> out;
    for (const households::Household& h : selectHouseholds(db, r)) out.push_back(h.roll);
    return out;
  }
  QString templatePath(const QByteArray& body) {
    const QString path = QDir(dir.path()).filePath(QStringLiteral("Instiintare.rtf"));
    test::writeFile(path, "{\\rtf1\\ansi\\ansicpg1250\r\n" + body + "}\r\n");
    return path;
  }

  admin::AdministratorSettings townHall;
  const WorkingYear year{2024};
  SilentProgress silent;
};

TEST_F(BulkDocumentsTest, TakesTheRollsWithinTheBoundsOrderedAsTextThenAsNumber) {
  const char* rollsOfDeleni[] = {"2", "10", "9", "23", "A7", "", "101", "4"};
  for (qint64 i = 0; i < qint64(std::size(rollsOfDeleni)); ++i) household(i + 1, "Deleni", rollsOfDeleni[i]);
  household(20, "Zorile", "3");
  struct Case {
    qint64 from, to;
    std::vector<QString> rolls;
  } cases[] = {
      // No bound when they add up to no more than 1: the whole locality.
      {0, 1, {"", "10", "101", "2", "23", "4", "9", "A7"}},
      {5, 100, {"10", "23", "9", "A7"}},  // "A7" is no number and not below "5" as a text
      {2, 10, {"10", "2", "4", "9", "A7"}},
  };
  for (const Case& c : cases)
    EXPECT_EQ(rolls({QStringLiteral("Deleni"), c.from, c.to}), c.rolls) << c.from << "-" << c.to;
}

TEST_F(BulkDocumentsTest, NumbersOnlyTheHouseholdsThatOweAndPrintsTheirAmounts) {
  household(1, "Deleni", "2");
  household(2, "Deleni", "10", "DA");
  household(3, "Deleni", "9");
  household(4, "Deleni", "5");
  yearlyTax(1, 0, 130);  // a credit of 30
  db.exec(
      "INSERT INTO Datorii (IDGOS, GRUPA, DENUM, DOCJUS, SUMA, REST, REDUC, DINDATA) VALUES "
      "(1, 'Amenda', 'Amenda {x}', 'PV 1', 50, 0, 0, '2024-02-01')");
  yearlyTax(2, 40);  // without increases
  db.exec(
      "INSERT INTO Debit (IDGOS, GRUPA, CATEG, DENUM, DOCJUS, DINDATA, PENDATA, SUMAINI, SUMAC) VALUES "
      "(2, 'Paza', 'Cumparare', 'Paza', 'D 3', '2024-05-01', '2024-05-01', 100, 100)");
  yearlyTax(3, 0, 100);  // paid in advance: owes nothing
  yearlyTax(4, 10);
  for (const char* asset : {"'Casa', 120.5, 'mp'", "'Anexa', 0, 'mp'", "'Magazie', 14, 'mp'"})
    db.exec(QStringLiteral(
                "INSERT INTO Datorii (IDGOS, GRUPA, DENUM, CANT, UM) VALUES (4, 'Impozit pe cladiri', %1)")
                .arg(QLatin1String(asset)));

  const QString path = templatePath(
      "\\pard [Nr] [Data] [Judet] [ROL] [Total]\\par\r\n"
      "\\pard [GRUPA1]|[SOLD1]|[REST1]|[CURENT1]|[PENAL1]|[TOTAL1]|[Detalii1]\\par\r\n"
      "\\pard [Taxe]\\par\r\n"
      "\\pard [DEBITE]\\par\r\n");
  BulkRequest request{QStringLiteral("Deleni"), 0, 0, QDate(2024, 6, 30), 41, QDate(2024, 7, 1)};
  const QString out = QDir(dir.path()).filePath(QStringLiteral("Instiintare0.rtf"));
  const std::vector<Page> pages =
      writeBulk(db, townHall, year, request, selectHouseholds(db, request), path, out, silent);

  // Rolls 10, 2, 5, 9 in that order; the roll 9 owes nothing and takes no number.
  ASSERT_EQ(pages.size(), 3u);
  const std::vector<std::pair<QString, qint64>> numbered = {
      {pages[0].roll, pages[0].number}, {pages[1].roll, pages[1].number}, {pages[2].roll, pages[2].number}};
  EXPECT_EQ(numbered, (std::vector<std::pair<QString, qint64>>{{"10", 41}, {"2", 42}, {"5", 43}}));

  const QString text = QString::fromLatin1(test::readFile(out));
  // Without increases: the tax's are 0, the purchase debit's still run (60 days of 0.1 % on 100).
  EXPECT_TRUE(text.contains(QStringLiteral("\\pard 41 01.07.2024 Salaj 10 %1\\par").arg(pages[0].total)));
  EXPECT_TRUE(text.contains("IMPOZIT PE CLADIRI|0|40|100|0|140|- - -")) << text.toStdString();
  // "[DEBITE]" written in capitals prints its values in capitals.
  EXPECT_TRUE(
      text.contains("\\pard  - \\par\r\n\\pard PAZA D 3 / 01.05.2024  : \\tab RESTANTA : 100\\tab "
                    "MAJORARI : 6\\tab TOTAL :106 LEI.\\par"))
      << text.toStdString();
  EXPECT_EQ(pages[0].total, 140 + 106);
  // A credit of 30 is printed apart, arrears and current as 0; the fine's braces stay text.
  EXPECT_TRUE(text.contains("IMPOZIT PE CLADIRI|30|0|0|0|-30|- - -")) << text.toStdString();
  EXPECT_TRUE(
      text.contains("\\pard Amenda \\{x\\} PV 1 din 01.02.2024  : \\tab 50 lei.\\par\r\n\\pard  - \\par"))
      << text.toStdString();
  EXPECT_EQ(pages[1].total, 20);
  // Increases on the arrears from 1 January (181 days of 0.1 % on 10) and on the first instalment
  // from 31 March (91 days on 50).
  // One line per asset with a quantity.
  EXPECT_TRUE(
      text.contains("IMPOZIT PE CLADIRI|0|10|100|7|117|Casa   : 120.5mp;\\par\r\n"
                    "\\pard IMPOZIT PE CLADIRI|0|10|100|7|117|Magazie   : 14mp;\\par\r\n\\pard  - "))
      << text.toStdString();
}

TEST_F(BulkDocumentsTest, WritesNothingWhenNobodyOwes) {
  household(1, "Deleni", "1");
  yearlyTax(1, 0, 100);
  const QString path = templatePath("\\pard [Total]\\par\r\n");
  BulkRequest request{QStringLiteral("Deleni"), 0, 0, QDate(2024, 6, 30)};
  const QString out = QDir(dir.path()).filePath(QStringLiteral("Instiintare0.rtf"));
  EXPECT_TRUE(
      writeBulk(db, townHall, year, request, selectHouseholds(db, request), path, out, silent).empty());
  EXPECT_FALSE(QFileInfo::exists(out));
}

}  // namespace
}  // namespace ardeva::documents
