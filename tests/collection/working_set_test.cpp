// The working set of one taxpayer read from the tables, with rows as other programs leave them,
// its working tables, and the companion's `dues`.

#include "collection/working_set.h"

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ardeva::collection {
namespace {

// `db`, `settings` and `dir` come from DataDirectory; SetUp fills the tables before each test, so
// a test may add rows or drop working tables without preparing the next one.
class WorkingSetTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    admin::AdministratorSettings().save(db, settings);  // the rates, as the first start stores them
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (7, 'Deleni', '12', 'Pop Ion', "
        "'FIZICA', 'NU')");
    // The inserts leave columns out so that NULLs reach the reading code. The id ranges keep the
    // sources apart: 1 to 5 are claims, 11 to 13 balances, 21 to 23 debits. IDGOS 8 has a claim
    // but no Gospodar row, and the companion test relies on that.
    const char* rows[] = {
        // A yearly tax's detail row: the balance sums it.
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (1, 7, 'Impozit pe "
        "cladiri', 90, 0, 0)",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DOCJUS, SUMA, REST, REDUC, DINDATA) "
        "VALUES (2, 7, 'Amenda', 'PV 12', 100, 20, 10, '2009-02-01')",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (3, 7, 'Paza', 10, "
        "0, 10)",  // nothing left
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (4, 7, 'Iluminat', "
        "NULL, 5, NULL)",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (5, 8, 'Paza', 10, "
        "0, 0)",  // another's
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, "
        "MAJOR) "
        "VALUES (11, 7, 'Impozit pe cladiri', 101, 101, 0, 0, 0, 0, 0)",
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA) VALUES (12, 7, 'Impozit pe teren "
        "intravilan')",  // all NULL
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DEPOZ) VALUES (13, 7, 'Impozit pe teren "
        "extravilan', -30)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC) "
        "VALUES (21, 7, 'Impozit pe cladiri', 'Cumparare', '2009-03-01', 1000, 1000)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) VALUES (22, 7, 'Paza', "
        "'Cumparare', 50, 50)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) VALUES (23, 7, 'Paza', "
        "'Vanzare', 50, 0)",
    };
    for (const char* sql : rows) db.exec(sql);
  }

  // Increases are reckoned up to this day. The companion test passes the same day as text, so the
  // two must change together.
  const Terms onFifteenApril{QDate(2009, 4, 15)};
};

TEST_F(WorkingSetTest, GathersWhatTheTaxpayerOwesOnEveryLine) {
  WorkingSet set = workingSet(db, 7, onFifteenApril);

  ASSERT_EQ(set.yearlyTaxes.size(), 3u);  // every balance row, even one of nothing
  EXPECT_EQ(set.yearlyTaxes[0].id, 11);
  // The 101 left unpaid plus 1 of increases; the companion shows the same split as CUR1 101,
  // MAJOR1 1 and DEPLATA 102.
  EXPECT_EQ(set.yearlyTaxes[0].due, 102);
  EXPECT_EQ(set.yearlyTaxes[1].due, 0);
  EXPECT_EQ(set.yearlyTaxes[2].netArrears, 0);  // a negative deposit is no credit
  EXPECT_EQ(set.yearlyTaxes[2].due, 0);

  // Two of the four Datorii rows of taxpayer 7 remain. Row 1 belongs to a yearly tax, whose
  // balance already holds it, and row 3 comes to 10 + 0 - 10 = 0. Unlike a balance row, a claim of
  // nothing gives no line.
  ASSERT_EQ(set.claims.size(), 2u);
  EXPECT_EQ(set.claims[0].id, 2);
  EXPECT_EQ(set.claims[0].document, "PV 12");
  EXPECT_EQ(set.claims[0].since, QDate(2009, 2, 1));
  // SUMA 100 + REST 20 - REDUC 10.
  EXPECT_EQ(set.claims[0].due, 110);
  EXPECT_EQ(set.claims[1].id, 4);  // NULL amounts count as 0
  EXPECT_EQ(set.claims[1].due, 5);

  // Row 23, whose SUMAC is 0, gives no line.
  ASSERT_EQ(set.debits.size(), 2u);
  // 1 March to 15 April is 45 days when the first day is not counted. An increase of 45 on 1000 is
  // one per thousand a day, and the line's due becomes 1045.
  EXPECT_EQ(set.debits[0].increasesDue, 45);  // 45 days of a purchase
  EXPECT_EQ(set.debits[1].increasesDue, 0);   // no date from which increases run
  EXPECT_EQ(set.debits[1].due, 50);

  // The sum is 1312, the figure the companion prints after TOTAL.
  EXPECT_EQ(set.totalDue(), 102 + 110 + 5 + 1045 + 50);
  EXPECT_EQ(set.totalPaid(), 0);
  // Reading an unknown taxpayer gives an empty set and no error; the companion is the one that
  // refuses an IDGOS without a household.
  EXPECT_TRUE(workingSet(db, 99, onFifteenApril).isEmpty());
}

TEST_F(WorkingSetTest, TheWorkingTablesHoldTheLinesAndAreMadeAgainEachTime) {
  WorkingSet set = workingSet(db, 7, onFifteenApril);
  // Nothing read from the tables counts as paid, so a value set here shows that ACHITAT is copied
  // from the set handed over.
  set.claims[0].paid = 110;
  writeWorkingTables(db, set);
  // The second call must replace the tables: appending would leave 6 taxes and 4 claims.
  writeWorkingTables(db, set);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Impozite").integer("N"), 3);
  store::ResultSet claims = db.query("SELECT * FROM Taxe");
  EXPECT_EQ(claims.recordCount(), 2);
  // A fresh result set stands on its first record, here claim 2.
  EXPECT_EQ(claims.integer("DEPLATA"), 110);
  EXPECT_EQ(claims.integer("ACHITAT"), 110);
  EXPECT_EQ(claims.date("DINDATA"), QDate(2009, 2, 1));
  store::ResultSet debits = db.query("SELECT * FROM Debite WHERE IDDEB = 22");
  EXPECT_TRUE(debits.isNull("PENDATA"));
  // Another workstation's working tables are its own; none is a file of the data directory.
  EXPECT_FALSE(QFileInfo::exists(QDir(dir.path()).filePath("Impozite.dbf")));
  dropWorkingTables(db);
  // An empty path means that the database no longer knows the table.
  EXPECT_TRUE(db.tablePath("Impozite").isEmpty());
}

TEST_F(WorkingSetTest, TheCompanionPrintsTheWorkingTablesAndTheTotal) {
  // The companion is a process of its own that opens the directory while the fixture still holds
  // `db`, so it sees what the fixture has already written.
  test::ProcessResult r = test::run(ARDEVA_CLI, {"dues", dir.path(), "--idgos", "7", "--date", "2009-04-15"});
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList lines = QString::fromUtf8(r.out).remove(u'\r').split(u'\n');
  // Two heading lines for each table plus 3, 2 and 2 rows make 13; the TOTAL line and the empty
  // piece after the last line end make 15.
  ASSERT_EQ(lines.size(), 15) << r.out.toStdString();
  EXPECT_EQ(lines.mid(0, 3),
            QStringList({"Impozite",
                         "IDRES,GRUPA,SUMA,REST,REDUC,SCUTIRE,DATOR,DEPOZ,MAJOR,TIP,CUR1,RAM1,MAJOR1,"
                         "RED1,SCUT1,DEPLATA,ACHITAT",
                         "11,Impozit pe cladiri,101,101,0,0,0,0,0,,101,0,1,0,0,102,0"}));
  EXPECT_EQ(lines.mid(5, 4),
            QStringList({"Taxe",
                         "IDDAT,GRUPA,DENUM,DOCJUS,NR,TIP,SUMA,DINDATA,SUMA2,RESTINI,REST,REDUC,CUR1,"
                         "REST1,DEPLATA,ACHITAT",
                         "2,Amenda,,PV 12,0,,100,2009-02-01,0,0,20,10,100,20,110,0",
                         "4,Iluminat,,,0,,0,,0,0,5,0,0,5,5,0"}));
  EXPECT_EQ(lines.mid(9),
            QStringList({"Debite",
                         "IDDEB,GRUPA,DOCJUS,NR,CATEG,DENUM,DINDATA,PENDATA,SUMAINI,SUMAC,MAJOR,DEPLATA,"
                         "ACHITAT",
                         "21,Impozit pe cladiri,,0,Cumparare,,,2009-03-01,1000,1000,45,1045,0",
                         "22,Paza,,0,Cumparare,,,,50,50,0,50,0", "TOTAL,1312", ""}));

  // Taxpayer 8 has a claim in Datorii, yet the household itself must exist in Gospodar.
  r = test::run(ARDEVA_CLI, {"dues", dir.path(), "--idgos", "8", "--date", "2009-04-15"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.trimmed(), "Gospodaria cu IDGOS 8 nu exista.");
  db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP) VALUES (9, 'Deleni', '13', 'Fara Datorii')");
  r = test::run(ARDEVA_CLI, {"dues", dir.path(), "--idgos", "9", "--date", "2009-04-15"});
  // A household that owes nothing is no error: each table still prints its name and column line,
  // and the total is 0.
  EXPECT_EQ(QString::fromUtf8(r.out).remove(u'\r'),
            "Impozite\nIDRES,GRUPA,SUMA,REST,REDUC,SCUTIRE,DATOR,DEPOZ,MAJOR,TIP,CUR1,RAM1,MAJOR1,"
            "RED1,SCUT1,DEPLATA,ACHITAT\nTaxe\nIDDAT,GRUPA,DENUM,DOCJUS,NR,TIP,SUMA,DINDATA,"
            "SUMA2,RESTINI,REST,REDUC,CUR1,REST1,DEPLATA,ACHITAT\nDebite\nIDDEB,GRUPA,DOCJUS,"
            "NR,CATEG,DENUM,DINDATA,PENDATA,SUMAINI,SUMAC,MAJOR,DEPLATA,ACHITAT\nTOTAL,0\n");
}

}  // namespace
}  // namespace ardeva::collection
