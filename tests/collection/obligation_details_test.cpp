// The list of what a taxpayer was charged this year, behind "Detalii debite".

#include "collection/obligation_details.h"

#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::collection {
namespace {

// Fills Datorii, Debit and SoldCalc for taxpayer 7 and checks the list that writeDetails makes of
// them, both as the lines returned and as the Detalii table left behind. Charges and debits keep
// their own dates, while arrears from SoldCalc are dated 1 January of the working year passed in.
// dropDetails removes the table, and the test calls it before each new list.
TEST(ObligationDetails, ListChargesDebitsAndArrearsOrderedByGroupNameAndDate) {
  QTemporaryDir dir;
  store::Database db(dir.path());
  SettingsFile settings(dir.path());
  // The directory starts empty, so the tables have to exist before the inserts below.
  createMissingTables(db, settings);
  // SUMA2 becomes the current amount and RESTINI the arrears, with NULL as 0; a debit lists its
  // SUMAINI, -300, though its SUMAC is 0. Arrears from SoldCalc are DATORI - DEPOZI - SCUTIRE: 100
  // - 20 - 0 = 80, 30 - 0 - 30 = 0, and a deposit of 15 alone gives -15.
  const char* rows[] = {
      "INSERT INTO Datorii (IDGOS, DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA2, RESTINI, CANT, UM) "
      "VALUES (7, '2009-02-01', 'Impozit pe cladiri', 'Cladiri', '', 0, 90, 0, 12345678.5, 'mp')",
      "INSERT INTO Datorii (IDGOS, DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA2, RESTINI, CANT, UM) "
      "VALUES (7, '2009-05-01', 'Amenda', 'Amenda', 'PV 3', 3, 0, 50, 0, 'buc')",  // a quantity of 0 is one
      "INSERT INTO Datorii (IDGOS, DINDATA, GRUPA, DENUM, SUMA2, RESTINI) "
      "VALUES (7, '2009-03-01', 'Amenda', 'Amenda', 100, NULL)",
      "INSERT INTO Datorii (IDGOS, GRUPA, DENUM, SUMA2, RESTINI) VALUES (7, 'Paza', 'Paza', 0, 0)",  // nothing
                                                                                                     // charged
      "INSERT INTO Datorii (IDGOS, GRUPA, DENUM, SUMA2) VALUES (8, 'Paza', 'Paza', 10)",  // another's
      "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, SUMAINI, SUMAC) "
      "VALUES (21, 7, 'Impozit pe cladiri', 'BD 4', 4, 'Vanzare', 'Cladiri', '2009-06-15', -300, 0)",
      "INSERT INTO SoldCalc (IDGOS, GRUPA, DATORI, DEPOZI, SCUTIRE) VALUES (7, 'Impozit pe cladiri', 100, "
      "20, 0)",
      "INSERT INTO SoldCalc (IDGOS, GRUPA, DATORI, DEPOZI, SCUTIRE) VALUES (7, 'Impozit pe teren "
      "extravilan', 30, 0, 30)",
      "INSERT INTO SoldCalc (IDGOS, GRUPA, DEPOZI) VALUES (7, 'Impozit pe teren intravilan', 15)",  // a
                                                                                                    // credit
  };
  for (const char* sql : rows) db.exec(sql);

  std::vector<DetailLine> lines = writeDetails(db, 7, WorkingYear::of(settings));

  struct Expected {
    QDate since;
    const char* group;
    QString name;
    qint64 current, arrears;
    const char* quantity;
    const char* unit;
  };
  // Nine rows give six lines: the Paza charge of 0, the row of taxpayer 8 and the claim whose
  // arrears come to 0 are left out. A quantity that is 0 or not given shows as 1.
  const Expected expected[] = {
      {{2009, 3, 1}, "Amenda", "Amenda", 100, 0, "1", ""},
      {{2009, 5, 1}, "Amenda", "Amenda", 0, 50, "1", "buc"},
      {{2009, 1, 1}, "Impozit pe cladiri", kArrearsLine, 0, 80, "1", "-"},
      {{2009, 2, 1}, "Impozit pe cladiri", "Cladiri", 90, 0, "12345678.5", "mp"},
      {{2009, 6, 15}, "Impozit pe cladiri", "Cladiri", -300, 0, "1", "-"},
      {{2009, 1, 1}, "Impozit pe teren intravilan", kArrearsLine, 0, -15, "1", "-"},
  };
  // An ASSERT, since the loop uses one index for both lists.
  ASSERT_EQ(lines.size(), std::size(expected));
  for (size_t i = 0; i < lines.size(); ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(lines[i].since, expected[i].since);
    EXPECT_EQ(lines[i].group, expected[i].group);
    EXPECT_EQ(lines[i].name, expected[i].name);
    EXPECT_EQ(lines[i].current, expected[i].current);
    EXPECT_EQ(lines[i].arrears, expected[i].arrears);
    EXPECT_EQ(lines[i].quantity.toShortString(), expected[i].quantity);
    EXPECT_EQ(lines[i].unit, expected[i].unit);
  }
  EXPECT_EQ(lines[1].document, "PV 3");
  EXPECT_EQ(lines[1].number, 3);
  EXPECT_EQ(lines[4].document, "BD 4");

  // The table holds the same six lines and stays until it is dropped.
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Detalii").integer("N"), 6);
  dropDetails(db);
  EXPECT_TRUE(db.tablePath("Detalii").isEmpty());
  // No row names taxpayer 99, so the list is empty.
  EXPECT_TRUE(writeDetails(db, 99, WorkingYear::of(settings)).empty());

  // In another working year the arrears are of its 1 January; the rows keep their own dates.
  dropDetails(db);
  lines = writeDetails(db, 7, WorkingYear(2027));
  ASSERT_EQ(lines.size(), std::size(expected));
  EXPECT_EQ(lines[2].since, QDate(2027, 1, 1));
  EXPECT_EQ(lines[5].since, QDate(2027, 1, 1));
  EXPECT_EQ(lines[3].since, QDate(2009, 2, 1));
}

}  // namespace
}  // namespace ardeva::collection
