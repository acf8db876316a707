// The repairs of obligations and balances: the raw rows by exact roll number, a value changed and a
// row deleted with their record, refusals that leave the row as it was, and the duplicate lists.

#include "admin/verification.h"

#include "admin/backup.h"
#include "admin/repair_fixture.h"
#include "core/clock.h"
#include "core/database_setup.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "store/dbf_file.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <functional>

namespace ardeva::admin {

// What a test compares: the repair as one line of text.
void PrintTo(const Repair& r, std::ostream* os) {
  *os << QStringList{r.day.toString(Qt::ISODate),
                     r.time,
                     r.user,
                     r.table,
                     r.id,
                     r.operation,
                     r.column,
                     r.before,
                     r.after}
             .join(u'|')
             .toStdString();
}
// Compares the nine fields, so a wrong time or user fails a test as surely as a wrong value. It
// stands outside the unnamed namespace, beside the type, so that the comparison of two
// std::vector<Repair> finds it through argument-dependent lookup.
bool operator==(const Repair& a, const Repair& b) {
  return a.day == b.day && a.time == b.time && a.user == b.user && a.table == b.table && a.id == b.id &&
         a.operation == b.operation && a.column == b.column && a.before == b.before && a.after == b.after;
}
bool operator==(const Duplicate& a, const Duplicate& b) {
  return a.roll == b.roll && a.count == b.count;
}
// GoogleTest finds this by the type's namespace and uses it when a comparison fails, so a
// duplicate reads as "7,3" instead of raw bytes.
void PrintTo(const Duplicate& d, std::ostream* os) {
  *os << d.roll.toStdString() << ',' << d.count;
}

namespace {

// The moment the clock is fixed at; repairs are expected to carry its day and the text "10:15:30".
const QDateTime kWhen(QDate(2027, 3, 10), QTime(10, 15, 30));

class VerificationTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    clock::setFixed(kWhen);
    test::addRepairFixture(db);
  }
  // The fixed time is state shared by the whole process, so it is reset with an empty QDateTime;
  // otherwise kWhen would stay in force for the tests that run afterwards.
  void TearDown() override { clock::setFixed({}); }

  // Lists the first value of the rows found, which is the identifier in both tables: IDDAT for
  // obligations, IDRES for balances. No match gives an empty list.
  QStringList ids(RepairedTable table, const QString& roll) {
    QStringList found;
    for (const RawRow& r : rawRows(db, table, roll).rows) found << r.values.at(0);
    return found;
  }
  // The statement must name its result V, as the column is read by that name.
  QString value(const char* sql) { return db.query(sql).text("V"); }
};

TEST_F(VerificationTest, TheRollFilterIsExact) {
  EXPECT_EQ(ids(RepairedTable::Obligations, "12"), QStringList({"1", "2"}));  // not 120
  EXPECT_EQ(ids(RepairedTable::Obligations, "120"), QStringList({"3", "7", "8"}));
  // "1" begins both 12 and 120 and still finds nothing, so the filter compares whole roll numbers
  // and not prefixes.
  EXPECT_EQ(ids(RepairedTable::Obligations, "1"), QStringList());
  // An empty roll number means no filter, not rows whose roll is blank.
  EXPECT_EQ(ids(RepairedTable::Obligations, ""), QStringList({"1", "2", "3", "4", "5", "6", "7", "8"}));
  EXPECT_EQ(ids(RepairedTable::Balances, "12"), QStringList({"11", "12"}));

  RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  ASSERT_EQ(rows.columns, QStringList({"IDDAT", "IDGOS", "DINDATA", "SATUL", "ROL", "GRUPA", "DENUM",
                                       "DOCJUS", "NR", "SUMA", "REST", "REDUC", "UM", "CANT", "REDUCP",
                                       "SCUTIT", "TIP", "SUMA2", "RESTINI"}));
  // The record number is separate from the index in rows: this row has index 0 and record 1. The
  // functions that change or delete take the index.
  EXPECT_EQ(rows.rows[0].record, 1);
  // A date is given as yyyy-MM-dd, whatever form it was typed in.
  EXPECT_EQ(rows.rows[0].values.mid(0, 5), QStringList({"1", "101", "2027-01-01", "Deleni", "12"}));
  // A number left blank reads as empty text and not as "0", so the two can be told apart.
  EXPECT_EQ(rows.rows[0].values.at(13), "");  // CANT left blank
}

TEST_F(VerificationTest, BothKindsOfDuplicatesAreListedInTheOrderOfTheRollNumbers) {
  // Roll 7 before 12, as numbers; the boats of another kind and the land taxes are no duplicates.
  EXPECT_EQ(duplicates(db, RepairedTable::Obligations), (std::vector<Duplicate>{{"7", 3}, {"12", 2}}));
  // Roll 9 comes before 12, where a comparison as text would put 12 first.
  EXPECT_EQ(duplicates(db, RepairedTable::Balances), (std::vector<Duplicate>{{"9", 2}, {"12", 2}}));
  // Takes one row from each pair. A roll number left with a single row is no longer listed.
  db.exec("DELETE FROM SoldCalc WHERE IDRES IN (12, 17)");
  EXPECT_TRUE(duplicates(db, RepairedTable::Balances).empty());
}

TEST_F(VerificationTest, AChangedValueIsRecordedWithWhoWhenAndBothValues) {
  RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  // Columns are looked up by name, so the test does not depend on their order in the table.
  const int suma = int(rows.columns.indexOf("SUMA")), date = int(rows.columns.indexOf("DINDATA"));
  // The 1 is an index in rows, which leads to the row with IDDAT 2. The row comes back as the
  // table now holds it.
  RawRow now = changeValue(db, rows, 1, suma, "450", "ADMIN");
  EXPECT_EQ(now.values.at(suma), "450");
  EXPECT_EQ(value("SELECT SUMA AS V FROM Datorii WHERE IDDAT = 2"), "450");
  EXPECT_EQ(value("SELECT SUMA AS V FROM Datorii WHERE IDDAT = 1"), "500");  // its twin stays
  // A date as the clerks write it is recorded as the table holds it.
  rows.rows[1] = now;
  // The copy in rows had to be renewed first: a change is refused when the stored row differs from
  // the one read, and the old SUMA of 500 would make this call throw RowChanged.
  changeValue(db, rows, 1, date, "15.02.2027", "ADMIN");
  // The same value again is no repair.
  EXPECT_EQ(changeValue(db, rows, 0, suma, "500", "ADMIN").values, rows.rows[0].values);

  // Two records for three calls, in the order they were made: writing 500 over 500 leaves no
  // trace. The date typed as 15.02.2027 is recorded as 2027-02-15.
  EXPECT_EQ(repairs(db), (std::vector<Repair>{{kWhen.date(), "10:15:30", "ADMIN", "Datorii", "2",
                                               "MODIFICARE", "SUMA", "500", "450"},
                                              {kWhen.date(), "10:15:30", "ADMIN", "Datorii", "2",
                                               "MODIFICARE", "DINDATA", "2027-01-01", "2027-02-15"}}));
}

TEST_F(VerificationTest, AValueTheColumnCannotHoldIsRefusedAndTheRowStaysAsItWas) {
  // Read once for the whole loop. This works because a refused change leaves the stored row equal
  // to this copy, so a later case is judged on its value and not turned away as RowChanged.
  const RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  // The limits are passed narrowly: seven digits for DECIMAL(6,0), ten characters for CHAR(9), a
  // day February lacks. With 500.4 the rounded amount equals the 500 already stored, and it must
  // still be refused instead of passing as an unchanged value.
  const struct {
    const char* column;
    QString text;
    QString message;
  } cases[] = {
      {"SUMA", "1000000", "Valoarea \"1000000\" nu incape in coloana SUMA (DECIMAL(6,0)) a tabelei Datorii."},
      {"SUMA", "12a",
       "Valoarea \"12a\" nu este un numar si nu poate fi scrisa in coloana SUMA (DECIMAL(6,0)) a "
       "tabelei Datorii."},
      {"DINDATA", "31.02.2027",
       "Valoarea \"31.02.2027\" nu este o data si nu poate fi scrisa in coloana DINDATA "
       "(DATE) a tabelei Datorii."},
      {"ROL", "1234567890", "Valoarea \"1234567890\" nu incape in coloana ROL (CHAR(9)) a tabelei Datorii."},
      // More decimals than the column keeps: not rounded into another amount.
      {"SUMA", "450.7",
       "Valoarea \"450.7\" are mai multe zecimale decat pastreaza coloana SUMA a tabelei Datorii (ar "
       "deveni 451)."},
      {"SUMA", "500.4",
       "Valoarea \"500.4\" are mai multe zecimale decat pastreaza coloana SUMA a tabelei Datorii (ar "
       "deveni 500)."},
      {"CANT", "1.23456",
       "Valoarea \"1.23456\" are mai multe zecimale decat pastreaza coloana CANT a tabelei Datorii (ar "
       "deveni 1.2346)."},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.column);
    try {
      changeValue(db, rows, 0, int(rows.columns.indexOf(c.column)), c.text, "ADMIN");
      // Reached when no exception came, which means the value was accepted.
      ADD_FAILURE() << "written";
    } catch (const Error& e) {
      // The store's message, then the statement it refused.
      EXPECT_EQ(e.message().section(u'\n', 0, 0).toStdString(), c.message.toStdString());
    }
    // Read again after each case, so a partial write is reported under the column that caused it.
    EXPECT_EQ(rawRows(db, RepairedTable::Obligations, "12").rows[0].values, rows.rows[0].values);
  }
  EXPECT_TRUE(repairs(db).empty());
}

TEST_F(VerificationTest, ADeletionRecordsEveryValueTheRowHeld) {
  const RawRows rows = rawRows(db, RepairedTable::Balances, "12");
  // Index 1 is the row with IDRES 12, the second of the two found for this roll.
  deleteRow(db, rows, 1, "ADMIN");
  EXPECT_EQ(ids(RepairedTable::Balances, "12"), QStringList({"11"}));
  // A deletion leaves the value after it empty; column and old value are what differ between the
  // records.
  auto gone = [](const char* column, const char* before) {
    return Repair{kWhen.date(), "10:15:30", "ADMIN", "SoldCalc", "12", "STERGERE", column, before, ""};
  };
  // One record for each value, in the order of the table's columns, with the same time and
  // identifier, so the deleted row could be put together again from them.
  EXPECT_EQ(repairs(db), (std::vector<Repair>{gone("IDRES", "12"), gone("IDGOS", "5"),
                                              gone("SATUL", "Deleni"), gone("ROL", "12"),
                                              gone("GRUPA", "Impozit pe cladiri"), gone("SUMA", "200")}));
}

TEST_F(VerificationTest, ADeletedRowThatHeldNothingIsStillRecorded) {
  // A blank row, as a workstation that stopped while adding one leaves it.
  db.exec("INSERT INTO Datorii (IDDAT) VALUES (NULL)");
  // Without a roll number the whole table is read. The blank row has no roll to find it by.
  const RawRows rows = rawRows(db, RepairedTable::Obligations);
  // Eight rows from the fixture and the blank one, which comes last at index 8. Both checks stop
  // the test, because the deletion below depends on that index.
  ASSERT_EQ(rows.rows.size(), 9u);
  ASSERT_TRUE(rows.rows[8].values.join(QString()).isEmpty());
  deleteRow(db, rows, 8, "ADMIN");
  EXPECT_EQ(rawRows(db, RepairedTable::Obligations).rows.size(), 8u);
  // Empty values normally leave no record, so a blank row would vanish unseen. A single record for
  // the first column, with nothing in it, marks the deletion.
  EXPECT_EQ(
      repairs(db),
      (std::vector<Repair>{{kWhen.date(), "10:15:30", "ADMIN", "Datorii", "", "STERGERE", "IDDAT", "", ""}}));
}

TEST_F(VerificationTest, ARowAnotherWorkstationChangedMeanwhileIsNeitherChangedNorDeleted) {
  const RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  // A second connection to the same directory plays the other workstation. Its update comes after
  // rows was read, so the copy still says 500 while the table says 480.
  store::Database other(dir.path());
  other.exec("UPDATE Datorii SET SUMA = 480 WHERE IDDAT = 1");
  const int suma = int(rows.columns.indexOf("SUMA"));
  EXPECT_THROW(changeValue(db, rows, 0, suma, "450", "ADMIN"), RowChanged);
  EXPECT_THROW(deleteRow(db, rows, 0, "ADMIN"), RowChanged);
  // The other workstation's amount stays, neither overwritten with 450 nor deleted with its row.
  EXPECT_EQ(value("SELECT SUMA AS V FROM Datorii WHERE IDDAT = 1"), "480");
  // One deleted there: its place in the file holds no row.
  other.exec("DELETE FROM Datorii WHERE IDDAT = 2");
  EXPECT_THROW(changeValue(db, rows, 1, suma, "450", "ADMIN"), RowChanged);
  // A refused repair leaves no record either, so the list does not report changes that did not
  // happen.
  EXPECT_TRUE(repairs(db).empty());
}

TEST_F(VerificationTest, ARepairThatCannotBeRecordedIsNotMade) {
  // A user name longer than the record holds: the change and its record go together or not at all.
  const RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  // The values themselves are valid, so the name of 33 letters is the sole reason for the refusal.
  const QString name(33, u'A');
  EXPECT_THROW(changeValue(db, rows, 0, int(rows.columns.indexOf("SUMA")), "450", name), Error);
  EXPECT_THROW(deleteRow(db, rows, 0, name), Error);
  // The amount must still be the old one although 450 fits its column: when the record fails, the
  // change goes too.
  EXPECT_EQ(rawRows(db, RepairedTable::Obligations, "12").rows[0].values, rows.rows[0].values);
  EXPECT_TRUE(repairs(db).empty());
}

TEST(VerificationRecord, WithoutItNoRepairIsMade) {
  // A server's data directory that no start of this version has brought to the current tables.
  QTemporaryDir dir;
  {
    // The block closes this database before its Reparatii file is removed; the next one opens a
    // directory that already lacks it.
    store::Database made(dir.path());
    SettingsFile settings(dir.path());
    createMissingTables(made, settings);
    test::addRepairFixture(made);
  }
  ASSERT_TRUE(QFile::remove(QDir(dir.path()).filePath("Reparatii.dbf")));
  store::Database db(dir.path());
  // Reading the rows does not need the table of repairs; changing and deleting do.
  const RawRows rows = rawRows(db, RepairedTable::Obligations, "12");
  const QString missing =
      QStringLiteral(
          "Tabela Reparatii, in care se inregistreaza reparatiile, lipseste din %1. Porniti "
          "intai programul pe calculatorul care tine datele, ca sa o creeze.")
          .arg(dir.path());
  // The two lambdas have different types, so they are wrapped in std::function to go through the
  // same loop. Both repairs must stop with the same message, which names the data directory.
  for (const std::function<void()>& repair :
       {std::function<void()>(
            [&] { changeValue(db, rows, 0, int(rows.columns.indexOf("SUMA")), "450", "ADMIN"); }),
        std::function<void()>([&] { deleteRow(db, rows, 0, "ADMIN"); })}) {
    try {
      repair();
      ADD_FAILURE() << "repaired";
    } catch (const Error& e) {
      EXPECT_EQ(e.message().toStdString(), missing.toStdString());
    }
  }
  // Checked after both attempts: the row is neither changed nor gone.
  EXPECT_EQ(rawRows(db, RepairedTable::Obligations, "12").rows[0].values, rows.rows[0].values);
}

// Compares the layouts instead of sample rows, so widening a column of either repaired table
// beyond what the record can hold fails here before a value is cut or refused.
TEST(VerificationRecord, HoldsEveryValueOfTheTablesRepairedWhole) {
  auto width = [](const schema::TableLayout& t, const char* column) {
    for (const store::Column& c : t.columns)
      if (c.name == QLatin1String(column)) return c.size;
    // An unknown column counts as width 0, so a renamed one fails the comparisons below instead of
    // passing unnoticed.
    return 0;
  };
  const schema::TableLayout& record = schema::table("Reparatii");
  for (RepairedTable table : {RepairedTable::Obligations, RepairedTable::Balances}) {
    const schema::TableLayout& repaired = schema::table(tableName(table));
    EXPECT_LE(repaired.name.size(), width(record, "TABELA"));
    for (const store::Column& c : repaired.columns) {
      SCOPED_TRACE(c.name.toStdString());
      // A date reads as yyyy-MM-dd; a number as many characters as its field in the file.
      const int longest = c.type == store::Column::Type::Date ? 10 : store::Field::fromColumn(c).width;
      // Both columns need the full width, since a changed value can be the old one in one repair
      // and the new one in another.
      EXPECT_LE(longest, width(record, "VECHI"));
      EXPECT_LE(longest, width(record, "NOU"));
      EXPECT_LE(c.name.size(), width(record, "COLOANA"));
    }
  }
}

TEST(VerificationRecord, AnOlderDataDirectoryGetsItAndTheBackupKeepsIt) {
  QTemporaryDir dir, restored;
  // A subfolder, so that the archive can be written beside the data directory and not into the
  // directory being saved.
  const QString data = QDir(dir.path()).filePath("Data");
  QDir().mkpath(data);
  {
    store::Database db(data);
    SettingsFile settings(data);
    createMissingTables(db, settings);
  }
  ASSERT_TRUE(QFile::remove(QDir(data).filePath("Reparatii.dbf")));  // as a version before it left it

  // These tests have no fixture to set the clock, so it is fixed here and reset once the deletion
  // is recorded, before the ASSERT lines that could leave the test early.
  clock::setFixed(kWhen);
  store::Database db(data);
  SettingsFile settings(data);
  // The result names the tables created by this call, so a single entry shows that the others were
  // found in place.
  EXPECT_EQ(createMissingTables(db, settings), QStringList({"Reparatii"}));
  test::addRepairFixture(db);
  deleteRow(db, rawRows(db, RepairedTable::Obligations, "7"), 0, "ADMIN");
  clock::setFixed({});

  SilentProgress progress;
  const QString archive = QDir(dir.path()).filePath("copie.a09");
  ASSERT_EQ(backUp(data, archive, progress).result, BackupResult::Saved);
  // The target folder does not exist yet; the restore has to make it.
  const QString elsewhere = QDir(restored.path()).filePath("Data");
  ASSERT_EQ(restore(archive, elsewhere, progress), RestoreResult::Restored);
  store::Database copy(elsewhere);
  // The records must come back unchanged, in the same order, as the field by field comparison of
  // the two lists demands.
  EXPECT_EQ(repairs(copy), repairs(db));
  // Nine records for a table of nineteen columns: the ones the row left blank are not recorded.
  // The count also keeps two empty lists from passing as equal.
  EXPECT_EQ(repairs(copy).size(), 9u);  // IDDAT 4's values
}

}  // namespace
}  // namespace ardeva::admin
