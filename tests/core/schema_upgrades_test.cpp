// Data directories of earlier versions brought to the current layouts, row by row.

#include "core/schema_upgrades.h"
#include "core/clock.h"
#include "core/database_setup.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "store/database.h"
#include "store/dbf_file.h"
#include "store/journal.h"
#include "support/fixed_clock.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ardeva {
namespace {

using store::Column;

// Six digits and no decimals: 999999 fits, while 999999 + 1 does not, which the tests of increases
// rely on.
Column lei(const char* name) {
  return Column::decimal(QLatin1String(name), 6);
}

// A column of a table's current layout.
Column current(const QString& table, const QString& name) {
  // An unknown name throws, so a misspelt column stops the test instead of building a wrong old
  // table.
  for (const Column& c : schema::table(table).columns)
    if (c.name == name) return c;
  throw std::logic_error("no such column");
}

// Each column becomes its name and SQL type, and the list is sorted, so two layouts are equal
// whatever the order of their columns.
QStringList layoutOf(const std::vector<store::Field>& fields) {
  QStringList names;
  for (const store::Field& f : fields) names << f.name + u' ' + f.sqlType();
  names.sort();
  return names;
}

// The columns are turned into fields first, so that both sides of a comparison get their type text
// from the same sqlType().
QStringList layoutOf(const std::vector<Column>& columns) {
  std::vector<store::Field> fields;
  for (const Column& c : columns) fields.push_back(store::Field::fromColumn(c));
  return layoutOf(fields);
}

// Where the balances' file is kept as it was when some of their increases cannot be summed.
QString increasesCopy(store::Database& db) {
  // The date comes from the program's clock, so this names the copy that an upgrade running on the
  // same day would write.
  return db.tablePath("SoldCalc") + "." + clock::today().toString("yyyyMMdd") + ".deteriorat";
}

// Builds old tables in a temporary directory, upgrades them and looks at the result. upgrade()
// calls the schema functions directly on the fixture's database, while other tests go through
// runStartup(), which opens the directory itself and reports through the messages it is given. The
// fixture's database is closed before such a start.
class SchemaUpgradesTest : public ::testing::Test {
 protected:
  // With no name this is the Data directory itself. runStartup() is given its parent, dir.path().
  QString data(const QString& file = {}) const { return QDir(dir.path()).filePath("Data/" + file); }
  store::Database& db() {
    // Opened at first use and again after each close(), so a test may close, change the files and
    // go on. A reference from before a close() must not be kept.
    if (!db_) {
      QDir().mkpath(data());
      db_ = std::make_unique<store::Database>(data());
    }
    return *db_;
  }
  void close() { db_.reset(); }

  // A table as an earlier version made it: today's columns without those added since, narrower
  // where the layout has grown, and with the columns dropped since.
  void createOld(const QString& table, const QStringList& addedSince,
                 const std::vector<Column>& changedSince) {
    std::vector<Column> columns;
    for (const Column& c : schema::table(table).columns)
      if (!addedSince.contains(c.name)) columns.push_back(c);
    for (const Column& old : changedSince) {
      // A column that today's layout also has takes its old type in its present place. One that it
      // lacks goes to the end. For Datorii, CANT becomes DECIMAL(9,4) where it stands and DELA is
      // appended.
      auto same =
          std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == old.name; });
      if (same != columns.end())
        *same = old;
      else
        columns.push_back(old);
    }
    db().createTableFile(schema::table(table).fileName(), columns);
  }

  // The tables of version 1.38, every one of them.
  void createVersion138() {
    QStringList inv = {"INV1", "INV2", "INV3", "INV4", "INVA1", "INVA2"};
    createOld("Gospodar", {"NOTAX"}, {lei("VOLUM")});
    // The INV and NR columns are both missing here, but they are added at different points of the
    // upgrade. A Pag2 with INV1 and without NR1 therefore shows an upgrade stopped midway.
    createOld("Pag2", inv + QStringList{"CAS2", "CAA2", "CAC2", "CAZ2", "CAR2", "NR1", "NR2", "NR3", "NR4"},
              {});
    QStringList zoneE = {"CCE"};
    std::vector<Column> narrowYards;
    // With CCE this makes nine columns, AL1E to AL8E being the others.
    for (int k = 1; k <= 8; ++k) zoneE << QStringLiteral("AL%1E").arg(k);
    // Four whole digits and four decimals, so at most 9999.9999.
    for (const char* c : {"CCA", "CCB", "CCC", "CCD"}) narrowYards.push_back(Column::decimal(c, 8, 4));
    createOld("Pag4", zoneE, narrowYards);
    createOld("Datorii", {"IDGOS", "NR", "RESTINI"},
              {Column::decimal("CANT", 9, 4), Column::text("DELA", 10)});
    // The upgrade adds these in pairs: PENAL + DOBANDA becomes MAJOR, and PENALI + DOBANDAI
    // becomes MAJORI.
    std::vector<Column> penalties = {lei("PENAL"), lei("DOBANDA"), lei("PENALI"), lei("DOBANDAI")};
    createOld("SoldCalc", {"IDGOS", "MAJOR", "MAJORI"}, penalties);
    createOld("Debit", {"NR"}, {});
    // In the receipts PENREST + DOBREST becomes MAJOREST, and PENAL + DOBANDA becomes MAJOR.
    std::vector<Column> paid = {lei("PENREST"), lei("DOBREST"), lei("PENAL"), lei("DOBANDA")};
    createOld("Chitante", {"IDGOS", "MAJOREST", "MAJOR"}, paid);
    createOld("ChitAnul", {"IDGOS", "MAJOREST", "MAJOR"}, paid);
    std::vector<Column> wholeRow = {Column::text("DELA", 10)};
    // The old undo copies repeated columns of the row they came from. Their types are taken from
    // that table's layout of today.
    for (const char* c :
         {"DINDATA", "SATUL", "ROL", "GRUPA", "DENUM", "DOCJUS", "UM", "CANT", "REDUCP", "SCUTIT", "TIP"})
      wholeRow.push_back(current("Datorii", c));
    createOld("UndelDat", {"RESTINI"}, wholeRow);
    std::vector<Column> wholeBalance = penalties;
    for (const char* c : {"SATUL", "ROL", "GRUPA", "TIP"}) wholeBalance.push_back(current("SoldCalc", c));
    createOld("UndelSold", {"MAJOR", "MAJORI"}, wholeBalance);
    std::vector<Column> wholeDebit;
    for (const char* c : {"IDGOS", "GRUPA", "DOCJUS", "CATEG", "DENUM", "DINDATA", "PENDATA", "FISIER"})
      wholeDebit.push_back(current("Debit", c));
    // The comma makes both calls the body of the loop, so the columns come in the order CAMP1,
    // VAL1, CAMP2, VAL2 and so on.
    for (int i = 1; i <= 8; ++i)
      wholeDebit.push_back(current("Debit", QStringLiteral("CAMP%1").arg(i))),
          wholeDebit.push_back(current("Debit", QStringLiteral("VAL%1").arg(i)));
    createOld("UndelDebit", {}, wholeDebit);

    // Two households with roll 12, in two villages.
    db().exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, VOLUM) VALUES (1, 'Deleni', '12', 'Pop Ion', 3)");
    // The roll alone cannot tell this household from the first, so rows get the right IDGOS only
    // if the village is compared as well.
    db().exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, VOLUM) VALUES (2, 'Valea', '12', 'Rus Ana', 0)");
    db().exec("INSERT INTO Pag2 (IDGOS, C1S, C1Z, V1) VALUES (1, 85.5, 'B', 0)");
    // 9999.5 uses all four whole digits of the narrow yards column.
    db().exec("INSERT INTO Pag4 (IDGOS, CCA, CCD, AL1A) VALUES (1, 9999.5, 120, 1.25)");
  }

  // Writes a row in the old layout, which has no IDGOS, NR or RESTINI. The amount is a QVariant so
  // that it can be null, the identifier may repeat one already used, and DELA is filled so that
  // the dropped column holds something.
  void addObligation(int id, const char* village, const char* roll, const char* name, const QVariant& amount,
                     int arrears, const char* quantity) {
    db().exec(
        "INSERT INTO Datorii (IDDAT, SATUL, ROL, GRUPA, DENUM, SUMA, REST, CANT, DELA) "
        "VALUES (?, ?, ?, 'Impozit pe mijloace de transport', ?, ?, ?, ?, 'x')",
        {id, village, roll, name, amount, arrears, QVariant::fromValue(*Fixed::parse(quantity))});
  }

  // Every file of the data directory, by name.
  // The data files; the store's journal keeps what the last commit left in it, and is not data.
  QHash<QString, QByteArray> files() const {
    // Whole contents are kept, so comparing two snapshots shows a changed byte as well as a file
    // added or lost.
    QHash<QString, QByteArray> all;
    for (const QString& f : QDir(data()).entryList(QDir::Files))
      if (f != store::Journal::kFileName) all.insert(f, test::readFile(data(f)));
    return all;
  }

  void upgrade() {
    SettingsFile settings(data());
    // Tables the test did not create are made first, in today's layout, so the upgrade finds all
    // of them present.
    createMissingTables(db(), settings);
    upgradeSchema(db(), observer, warnings);
  }

  test::RegistrySandbox sandbox;
  QTemporaryDir dir;
  test::RecordingObserver observer;
  test::ScriptedMessages warnings;  // what the upgrades tell the user
  std::unique_ptr<store::Database> db_;
};

TEST_F(SchemaUpgradesTest, AVersion138DatabaseGetsEveryLayoutAndKeepsEveryValue) {
  createVersion138();
  // With an amount of 0 or null, the arrears also become RESTINI: 40 here and 5 for row 12. Row 11
  // has an amount of 15, so its arrears of 7 are not carried over and RESTINI is 0.
  addObligation(10, "Deleni", "12", "Apa potabila", 0, 40, "2");
  // 12345.5 needs all five whole digits of the old DECIMAL(9,4).
  addObligation(11, "Valea", "12", "Paza", 15, 7, "12345.5");
  addObligation(12, "Deleni", "99", "Iluminat", QVariant(), 5, "1");  // a roll no household has
  // Without the "0cmc" line of 1.39 the vehicle lines stay as they are.
  addObligation(13, "Deleni", "12", "Tractoare inmatr.cap.cil.1500cmc", 0, 0, "2");
  db().exec(
      "INSERT INTO SoldCalc (IDRES, SATUL, ROL, GRUPA, SUMA, PENAL, DOBANDA, PENALI) "
      "VALUES (1, 'Valea', '12', 'Impozit pe cladiri', 100, 3, 4, 5)");
  db().exec(
      "INSERT INTO Chitante (IDCHIT, IDANUL, SATUL, ROL, PENREST, DOBREST, PENAL, DOBANDA, TOTAL) "
      "VALUES (1, 1, 'Deleni', '12', 1, 2, 3, 4, 10)");
  db().exec(
      "INSERT INTO UndelDat (IDANUL, IDDAT, SATUL, ROL, SUMA, REST, DELA) VALUES (1, 10, 'Deleni', '12', 0, "
      "40, 'x')");
  db().exec(
      "INSERT INTO UndelSold (IDANUL, IDRES, SATUL, ROL, PENAL, DOBANDA) VALUES (1, 1, 'Valea', '12', 3, 4)");
  db().exec("INSERT INTO UndelDebit (IDANUL, IDDEB, SUMAINI, FISIER) VALUES (1, 1, 50, 'Pag5')");
  db().exec("INSERT INTO Debit (IDDEB, IDGOS, SUMAINI) VALUES (1, 1, 50)");

  upgrade();

  // Covers the tables that were upgraded and those made new, and proves that the dropped columns
  // are gone as well as that the added ones are there.
  for (const schema::TableLayout& t : schema::tables())
    EXPECT_EQ(layoutOf(db().fields(t.name)), layoutOf(t.columns)) << t.name.toStdString();
  store::ResultSet g = db().query("SELECT * FROM Gospodar ORDER BY IDGOS");
  EXPECT_EQ(g.text("NOTAX"), "NU");
  EXPECT_EQ(g.text("NUMEP"), "Pop Ion");
  store::ResultSet buildings = db().query("SELECT * FROM Pag2");
  for (const char* c : {"INV1", "INV4", "INVA2"}) EXPECT_EQ(buildings.text(c), "NU") << c;
  EXPECT_EQ(buildings.fixed("C1S").toShortString(), "85.5");
  EXPECT_EQ(buildings.text("C1Z"), "B");
  // The new columns get starting values, not blanks: 1, A and IV here, and each NR column its own
  // number.
  EXPECT_EQ(buildings.integer("CAC2"), 1);
  EXPECT_EQ(buildings.text("CAZ2"), "A");
  EXPECT_EQ(buildings.text("CAR2"), "IV");
  for (int k = 1; k <= 4; ++k) EXPECT_EQ(buildings.integer(QStringLiteral("NR%1").arg(k)), k);
  store::ResultSet land = db().query("SELECT * FROM Pag4");
  EXPECT_EQ(land.fixed("CCA").toShortString(), "9999.5");
  EXPECT_EQ(land.fixed("AL1A").toShortString(), "1.25");
  // integer() gives 0 for a blank column too, so this accepts either.
  EXPECT_EQ(land.integer("CCE"), 0);
  EXPECT_EQ(land.integer("AL8E"), 0);

  struct Row {
    qint64 household, declaredArrears;
    const char* quantity;
  };
  // In the order of IDDAT, 10 to 13. A household of -1 marks the roll that no household has; such
  // a row is kept, not dropped.
  const Row rows[] = {{1, 40, "2"}, {2, 0, "12345.5"}, {-1, 5, "1"}, {1, 0, "2"}};
  store::ResultSet d = db().query("SELECT * FROM Datorii ORDER BY IDDAT");
  ASSERT_EQ(d.recordCount(), 4);
  for (const Row& r : rows) {
    SCOPED_TRACE(d.integer("IDDAT"));
    EXPECT_EQ(d.integer("IDGOS"), r.household);
    EXPECT_EQ(d.integer("RESTINI"), r.declaredArrears);
    EXPECT_EQ(d.fixed("CANT").toShortString(), r.quantity);
    EXPECT_EQ(d.integer("NR"), 0);
    d.next();
  }
  EXPECT_EQ(db().query("SELECT DENUM FROM Datorii WHERE IDDAT = 13").text("DENUM"),
            "Tractoare inmatr.cap.cil.1500cmc");
  store::ResultSet balance = db().query("SELECT * FROM SoldCalc");
  // Village Valea with roll 12 is household 2.
  EXPECT_EQ(balance.integer("IDGOS"), 2);
  // 3 + 4. A blank part counts as nothing, as the next check shows.
  EXPECT_EQ(balance.integer("MAJOR"), 7);
  EXPECT_EQ(balance.integer("MAJORI"), 5);  // the interest was blank
  EXPECT_EQ(balance.integer("SUMA"), 100);
  store::ResultSet receipt = db().query("SELECT * FROM Chitante");
  EXPECT_EQ(receipt.integer("IDGOS"), 1);
  // 1 + 2, and below it 3 + 4. The total of the receipt is not computed again.
  EXPECT_EQ(receipt.integer("MAJOREST"), 3);
  EXPECT_EQ(receipt.integer("MAJOR"), 7);
  EXPECT_EQ(receipt.integer("TOTAL"), 10);
  // The undo copy follows the rule of the obligations: its amount is 0, so its arrears of 40
  // become RESTINI.
  EXPECT_EQ(db().query("SELECT RESTINI FROM UndelDat").integer("RESTINI"), 40);
  EXPECT_EQ(db().query("SELECT MAJOR FROM UndelSold").integer("MAJOR"), 7);
  EXPECT_EQ(db().query("SELECT SUMAINI FROM UndelDebit").integer("SUMAINI"), 50);
  EXPECT_EQ(db().query("SELECT NR FROM Debit").integer("NR"), 0);
  // Taking two entries from the first message on checks that the second follows it directly.
  EXPECT_EQ(observer.statuses.mid(observer.statuses.indexOf("Schimbare format baza de date..."), 2),
            QStringList({"Schimbare format baza de date...", "Asteptati cateva minute..."}));
  // dbfread is a separate reader of DBF files, so this checks the file on disk and not only what
  // the store reads back from it.
  EXPECT_EQ(test::runDbfread(
                "import sys, dbfread\n"
                "for r in dbfread.DBF(sys.argv[1]): print(r['IDDAT'], r['IDGOS'], r['CANT'], r['RESTINI'])",
                data("Datorii.dbf")),
            QByteArray("10 1 2.0 40\n11 2 12345.5 0\n12 -1 1.0 5\n13 1 2.0 0\n"));

  // It ran once: the next start changes nothing.
  QHash<QString, QByteArray> upgraded = files();
  upgrade();
  close();
  EXPECT_EQ(files(), upgraded);
}

// Version 1.39 kept one line per tractor or bus capacity; they become the numbered lines of each
// household, in the order of their identifiers, with the capacity times the count.
TEST_F(SchemaUpgradesTest, TheVehicleLinesOf139AreNumberedPerHousehold) {
  createVersion138();
  // The two lines of 0cmc are what marks the data as version 1.39. They are not vehicles, and they
  // are gone after the upgrade.
  addObligation(1, "Deleni", "12", "Tractoare inmatr.cap.cil.0cmc", 0, 0, "0");
  addObligation(2, "Deleni", "12", "Autobuze,autocare,microbuze,cap.cil.0cmc", 0, 0, "0");
  addObligation(7, "Deleni", "12", "Tractoare inmatr.cap.cil.2400cmc", 30, 0, "1");
  // The count loses its fraction before the product: 2 x 1500 = 3000, not 3750.
  addObligation(5, "Deleni", "12", "Tractoare inmatr.cap.cil.1500cmc", 20, 0, "2.5");
  addObligation(6, "Valea", "12", "Tractoare inmatr.cap.cil.3000cmc", 20, 0, "40");  // another household
  addObligation(8, "Valea", "12", "Autobuze,autocare,microbuze,cap.cil.9000cmc", 90, 0, "3");
  addObligation(9, "Deleni", "12", "Tractoare inmatr.cap.cil.65000cmc", 10, 0, "3");
  // Of two rows with the same identifier the first stays, so 65000 x 3 = 195000 remains and this
  // one disappears.
  addObligation(9, "Deleni", "12", "Tractoare inmatr.cap.cil.1000cmc", 10, 0, "1");  // its identifier again

  upgrade();

  struct Line {
    int id;
    const char* village;
    const char* name;
    const char* quantity;
  };
  // The numbering starts again at 1 for each household and for each kind of vehicle. The
  // quantities are capacity times count, for example 3000 x 40 = 120000 and 9000 x 3 = 27000.
  const Line expected[] = {{5, "Deleni", "Tractoare inmatriculate 1", "3000"},
                           {6, "Valea", "Tractoare inmatriculate 1", "120000"},
                           {7, "Deleni", "Tractoare inmatriculate 2", "2400"},
                           {8, "Valea", "Autobuze,autocare,microbuze 1", "27000"},
                           {9, "Deleni", "Tractoare inmatriculate 3", "195000"}};
  store::ResultSet d = db().query("SELECT * FROM Datorii ORDER BY IDDAT");
  // Eight rows went in; the two 0cmc lines and the repeated identifier 9 are gone.
  ASSERT_EQ(d.recordCount(), int(std::size(expected)));
  for (const Line& l : expected) {
    SCOPED_TRACE(l.id);
    EXPECT_EQ(d.integer("IDDAT"), l.id);
    EXPECT_EQ(d.text("SATUL"), l.village);
    EXPECT_EQ(d.text("DENUM"), l.name);
    EXPECT_EQ(d.text("UM"), "cmc");
    EXPECT_EQ(d.fixed("CANT").toShortString(), l.quantity);
    d.next();
  }
  EXPECT_TRUE(observer.statuses.contains("UpGrade 1.39 Tractoare..."));
  EXPECT_TRUE(observer.statuses.contains("UpGrade 1.39 Autobuze..."));
  // A step for each of the five tractor lines, then for the bus line.
  std::vector<std::pair<qint64, qint64>> vehicleSteps(observer.rowSteps.begin(),
                                                      observer.rowSteps.begin() + 6);
  // The row with the repeated identifier still counts as a step, which makes five for tractors,
  // while the 0cmc lines do not count.
  EXPECT_EQ(vehicleSteps,
            (std::vector<std::pair<qint64, qint64>>{{1, 5}, {2, 5}, {3, 5}, {4, 5}, {5, 5}, {1, 1}}));
}

// A step that fails stops the start with a message naming the table, which stays as it was; the
// tables done before stay done, and the next start goes on from there.
TEST_F(SchemaUpgradesTest, AFailedStepStopsTheStartAndTheNextStartGoesOn) {
  struct Case {
    const char* name;
    // spoil plants the obstacle before the first start, and mend removes it before the second.
    std::function<void(store::Database&)> spoil, mend;
    const char* table;
    // A piece of the message that gives the cause, looked for after the name of the table.
    const char* why;
    const char* untouched;  // on the failed table: 1 while it is as it was
    const char* done;       // 1 once the upgrade is through
  };
  const Case cases[] = {
      {"capacity",
       [](store::Database& db) {
         // "15x0" cannot be read as a capacity. The 0cmc line must survive the failure, since
         // without it the next start would not take the vehicle lines for those of 1.39.
         db.exec("UPDATE Datorii SET DENUM = 'Tractoare inmatr.cap.cil.15x0cmc' WHERE IDDAT = 2");
       },
       [](store::Database& db) {
         db.exec("UPDATE Datorii SET DENUM = 'Tractoare inmatr.cap.cil.1500cmc' WHERE IDDAT = 2");
       },
       "Datorii", "Capacitatea \"15x0\"",
       "SELECT COUNT(*) AS N FROM Datorii WHERE DENUM = 'Tractoare inmatr.cap.cil.0cmc'",
       "SELECT COUNT(*) AS N FROM Datorii WHERE DENUM = 'Tractoare inmatriculate 1' AND CANT = 3000"},
      // Increases that cannot be summed are left blank only once the table's file is kept as it was.
      {"increases",
       [](store::Database& db) {
         // 999999 + 1 is 1000000, one digit too many, so the upgrade has to copy the file before
         // it leaves the increase blank.
         db.exec("UPDATE SoldCalc SET PENAL = 999999, DOBANDA = 1");
         // A directory standing at the path of the copy keeps the file from being written there.
         // The check that follows also asks for IDGOS = 1, because the household was filled in by
         // an earlier step, which stays done.
         QDir().mkpath(increasesCopy(db));
       },
       [](store::Database& db) { QDir().rmdir(increasesCopy(db)); }, "SoldCalc", "copia ei",
       "SELECT COUNT(*) AS N FROM SoldCalc WHERE PENAL = 999999 AND DOBANDA = 1 AND IDGOS = 1",
       "SELECT COUNT(*) AS N FROM SoldCalc WHERE MAJOR IS NULL AND IDRES = 1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    // Each case starts from an empty directory. The close() at the end of the loop has released
    // the files of the case before.
    QDir(data()).removeRecursively();
    createVersion138();
    addObligation(1, "Deleni", "12", "Tractoare inmatr.cap.cil.0cmc", 0, 0, "0");
    addObligation(2, "Deleni", "12", "Tractoare inmatr.cap.cil.1500cmc", 0, 0, "2");
    db().exec(
        "INSERT INTO SoldCalc (IDRES, SATUL, ROL, GRUPA) VALUES (1, 'Deleni', '12', 'Impozit pe cladiri')");
    c.spoil(db());
    // The start opens the tables itself, so the fixture lets go of them first.
    close();

    test::ScriptedMessages messages;
    EXPECT_FALSE(runStartup(dir.path(), messages, observer));
    // Exactly one message: nothing after the failed step runs and reports on its own.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Pornire program");
    QString text = messages.shown[0].text;
    EXPECT_TRUE(text.startsWith(QStringLiteral("Tabela %1 nu a putut fi adusa").arg(QLatin1String(c.table))))
        << text.toStdString();
    EXPECT_TRUE(text.contains(QLatin1String(c.why))) << text.toStdString();
    EXPECT_EQ(db().query(QLatin1String(c.untouched)).integer("N"), 1);
    EXPECT_TRUE(db().query("SELECT * FROM Pag2").findField("INV1"));  // done before
    // The dwelling numbers come after the failing step, so they must still be missing even though
    // the INV columns are there.
    EXPECT_FALSE(db().query("SELECT * FROM Pag2").findField("NR1"));

    c.mend(db());
    close();
    // Clears the error of the first start, so that the loop below judges the second one alone.
    messages.shown.clear();
    EXPECT_TRUE(runStartup(dir.path(), messages, observer));
    // Other kinds are allowed: in the case of the increases the upgrade succeeds, yet still warns
    // about the blank.
    for (const auto& shown : messages.shown)
      EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    // For the capacity this asks for 2 x 1500 = 3000, and for the increases for a blank MAJOR.
    EXPECT_EQ(db().query(QLatin1String(c.done)).integer("N"), 1);
    EXPECT_TRUE(db().query("SELECT * FROM Pag2").findField("NR1"));
    close();
  }
}

// Penalties and interest whose sum does not fit a lei column, or one of which is text that is no
// number, leave that increase blank: one warning names the rows and the copy of the file that keeps
// the amounts, the start goes on, and the next one finds nothing more to do.
TEST_F(SchemaUpgradesTest, IncreasesThatCannotBeSummedAreLeftBlankAndNamed) {
  // The names of the copies contain the date, so the day must be known to the test.
  clock::setFixed(QDateTime(test::kToday, QTime(8, 0)));
  struct SystemClock {
    // A destructor puts the clock back even when an ASSERT leaves the test early; otherwise later
    // tests would run on the fixed day.
    ~SystemClock() { clock::setFixed({}); }
  } systemClock;
  createVersion138();
  // std::nullopt stands for an increase left blank. Row 2 is over the limit by one, 1000000. Row 4
  // is the sound one: 3 + 4 = 7, and 999999 with a blank part is the largest increase that fits.
  const struct {
    int id;
    QVariant penalty, interest, penaltyI;
    std::optional<qint64> increase, increaseI;
  } balances[] = {
      {1, 999999, 999999, 5, std::nullopt, 5},
      {2, 999999, 1, QVariant(), std::nullopt, 0},
      {3, 2, QVariant(), 1, std::nullopt, 1},  // its interest becomes "1 2" below
      {4, 3, 4, 999999, 7, 999999},
  };
  for (const auto& b : balances)
    db().exec(
        "INSERT INTO SoldCalc (IDRES, SATUL, ROL, PENAL, DOBANDA, PENALI) VALUES (?, 'Valea', '12', ?, ?, ?)",
        {b.id, b.penalty, b.interest, b.penaltyI});
  // Each increase is judged by itself: MAJOREST does not fit, while MAJOR of the same receipt
  // becomes 3 + 4 = 7.
  db().exec(
      "INSERT INTO Chitante (IDCHIT, SATUL, ROL, PENREST, DOBREST, PENAL, DOBANDA) "
      "VALUES (7, 'Deleni', '12', 999999, 1, 3, 4)");
  close();
  {
    // The text is written into the raw record, below the level of SQL. The block closes the file
    // before the start opens it.
    store::DbfFile file(data("SoldCalc.dbf"), "SoldCalc");
    const store::Field& interest = file.fields()[size_t(file.fieldIndex(u"DOBANDA"))];
    std::string record(size_t(file.recordLength()), ' ');
    // Records count from 0, so 2 is the row with IDRES 3.
    file.readRecords(2, 1, record.data());
    // The blanks fill the field up to its width; a replacement of another length would shift the
    // columns after it.
    record.replace(size_t(interest.offset), size_t(interest.width),
                   std::string(size_t(interest.width) - 3, ' ') + "1 2");
    file.writeRecords(2, record.data(), 1);
  }

  test::ScriptedMessages messages;
  auto session = runStartup(dir.path(), messages, observer);
  ASSERT_TRUE(session);
  const QString day = test::kToday.toString("yyyyMMdd");
  const QString balancesCopy = data("SoldCalc.dbf." + day + ".deteriorat");
  const QString receiptsCopy = data("Chitante.dbf." + day + ".deteriorat");
  // The tables made anew and the counters raised have their own messages, after it.
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages.shown[0].title, "Pornire program");
  // The rows come grouped by table, each group followed by the path of that table's copy. Row 4 is
  // not listed, as both its increases fit.
  EXPECT_EQ(
      messages.shown[0].text.split("\r\n"),
      QStringList(
          {"Penalitatile si dobanzile unor randuri nu au putut fi adunate in majorari, care au "
           "ramas necompletate:",
           "SoldCalc, IDRES 1: MAJOR = PENAL 999999 + DOBANDA 999999: suma nu incape",
           "SoldCalc, IDRES 2: MAJOR = PENAL 999999 + DOBANDA 1: suma nu incape",
           "SoldCalc, IDRES 3: MAJOR = PENAL 2 + DOBANDA \"1 2\": DOBANDA nu este un numar",
           "Fisierul tabelei SoldCalc, asa cum era, cu aceste valori, este pastrat in " + balancesCopy + ".",
           "Chitante, IDCHIT 7: MAJOREST = PENREST 999999 + DOBREST 1: suma nu incape",
           "Fisierul tabelei Chitante, asa cum era, cu aceste valori, este pastrat in " + receiptsCopy + ".",
           "Administratorul hotaraste ce se trece in ele."}));
  // The later messages must not bring up the increases again.
  for (size_t i = 1; i < messages.shown.size(); ++i)
    EXPECT_FALSE(messages.shown[i].text.contains("majorari")) << messages.shown[i].text.toStdString();

  store::ResultSet rows = session->db->query("SELECT IDRES, MAJOR, MAJORI FROM SoldCalc ORDER BY IDRES");
  ASSERT_EQ(rows.recordCount(), int(std::size(balances)));
  for (const auto& b : balances) {
    SCOPED_TRACE(b.id);
    EXPECT_EQ(rows.integer("IDRES"), b.id);
    // Blank and 0 are told apart here, because the integer() check after it reads 0 in both cases.
    EXPECT_EQ(rows.isNull("MAJOR"), !b.increase);
    EXPECT_EQ(rows.integer("MAJOR"), b.increase.value_or(0));
    EXPECT_EQ(rows.integer("MAJORI"), b.increaseI);
    rows.next();
  }
  store::ResultSet receipt = session->db->query("SELECT MAJOREST, MAJOR FROM Chitante");
  EXPECT_TRUE(receipt.isNull("MAJOREST"));
  EXPECT_EQ(receipt.integer("MAJOR"), 7);
  // Ends the session, and with it its hold on the tables, before the files are read from outside
  // and started again.
  session.reset();
  // The raw mode gives the bytes of the fields, so "1 2" can be compared although it is no number.
  // The copy must still have PENAL and DOBANDA, which the upgraded table has lost.
  EXPECT_EQ(
      test::runDbfread("import sys, dbfread\n"
                       "for r in dbfread.DBF(sys.argv[1], raw=True):\n"
                       "  print(*(r[c].decode().strip() for c in ('IDRES', 'PENAL', 'DOBANDA')), sep='|')",
                       balancesCopy),
      QByteArray("1|999999|999999\n2|999999|1\n3|2|1 2\n4|3|4\n"));

  // The copies lie in the same directory, so this also shows that the second start neither
  // rewrites them nor adds others.
  QHash<QString, QByteArray> started = files();
  messages.shown.clear();
  ASSERT_TRUE(runStartup(dir.path(), messages, observer));
  EXPECT_TRUE(messages.shown.empty());
  close();
  EXPECT_EQ(files(), started);
}

// Each table is upgraded by its own layout: one lost and made anew in today's layout (here the
// buildings, whose dwelling numbers were the last step) hides none of the others.
TEST_F(SchemaUpgradesTest, AnOldTableIsUpgradedWhateverTheLayoutOfTheOthers) {
  createVersion138();
  db().exec("INSERT INTO SoldCalc (IDRES, SATUL, ROL, PENAL, DOBANDA) VALUES (1, 'Valea', '12', 3, 4)");
  close();
  // The start makes this table anew with NR1 already in it, while the remaining tables still have
  // their old layouts.
  ASSERT_TRUE(QFile::remove(data("Pag2.dbf")));
  test::ScriptedMessages messages;
  auto session = runStartup(dir.path(), messages, observer);
  ASSERT_TRUE(session);
  for (const schema::TableLayout& t : schema::tables())
    EXPECT_EQ(layoutOf(session->db->fields(t.name)), layoutOf(t.columns)) << t.name.toStdString();
  EXPECT_EQ(session->db->query("SELECT NOTAX FROM Gospodar WHERE IDGOS = 1").text("NOTAX"), "NU");
  store::ResultSet balance = session->db->query("SELECT IDGOS, MAJOR FROM SoldCalc");
  // Both steps for the balances must have run: the household found by village and roll, then 3 + 4
  // = 7.
  EXPECT_EQ(balance.integer("IDGOS"), 2);
  EXPECT_EQ(balance.integer("MAJOR"), 7);
}

// The debits' undo copies are a table like the others: one that cannot be changed stops the start
// with its name, and the next start changes it.
TEST_F(SchemaUpgradesTest, UndoCopiesOfDebitsThatCannotBeChangedStopTheStartUntilTheyAre) {
  createVersion138();
  close();
  {
    // Another program has the table open, and only it.
    QTemporaryDir elsewhere;
    // The link leads the second database to the same file, while its directory has no other table
    // that it could hold open.
    ASSERT_TRUE(QFile::link(data("UndelDebit.dbf"), QDir(elsewhere.path()).filePath("UndelDebit.dbf")));
    store::Database other(elsewhere.path());
    // The query makes the other database open the table. It is released at the end of the block,
    // before the second start.
    other.query("SELECT COUNT(*) AS N FROM UndelDebit");
    test::ScriptedMessages messages;
    EXPECT_FALSE(runStartup(dir.path(), messages, observer));
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith("Tabela UndelDebit nu a putut fi adusa"))
        << messages.shown[0].text.toStdString();
  }
  // DINDATA is one of the dropped columns, so finding it shows that the table was not changed.
  EXPECT_TRUE(db().query("SELECT * FROM UndelDebit").findField("DINDATA"));
  close();
  test::ScriptedMessages messages;
  auto session = runStartup(dir.path(), messages, observer);
  ASSERT_TRUE(session);
  EXPECT_EQ(layoutOf(session->db->fields("UndelDebit")), layoutOf(schema::table("UndelDebit").columns));
  // The dwelling numbers are the last step, so this shows that the second start went through to
  // the end.
  EXPECT_TRUE(session->db->query("SELECT * FROM Pag2").findField("NR1"));
}

TEST_F(SchemaUpgradesTest, ADatabaseOfTheCurrentLayoutIsLeftAsItIs) {
  SettingsFile settings(data());
  createMissingTables(db(), settings);
  db().exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '12')");
  // This quantity, and the yards of 50000 below, would not fit the old widths, so the rows are
  // plainly in today's layout.
  db().exec("INSERT INTO Datorii (IDDAT, IDGOS, CANT, RESTINI) VALUES (1, 1, 123456789.5, 7)");
  db().exec("INSERT INTO Pag4 (IDGOS, CCA) VALUES (1, 50000)");
  // Closed before each snapshot, so that the files are compared as a closed database leaves them.
  close();
  QHash<QString, QByteArray> before = files();
  upgradeSchema(db(), observer, warnings);
  close();
  EXPECT_EQ(files(), before);
  // The upgrade announces a step only when there is something to change.
  EXPECT_TRUE(observer.statuses.isEmpty());
}

// The layouts of the last version, with the quantity and the yards narrower: they are widened,
// every value and every other table kept.
TEST_F(SchemaUpgradesTest, NarrowerColumnsAreWidenedKeepingTheirValues) {
  std::vector<Column> narrowYards;
  for (const char* c : {"CCA", "CCB", "CCC", "CCD", "CCE"}) narrowYards.push_back(Column::decimal(c, 8, 4));
  createOld("Pag4", {}, narrowYards);
  createOld("Datorii", {}, {Column::decimal("CANT", 9, 4)});
  SettingsFile settings(data());
  createMissingTables(db(), settings);
  // 9999.9999 is the largest value of the narrow column, and -12.5 checks that the sign survives
  // the move to a wider field.
  db().exec("INSERT INTO Pag4 (IDGOS, CCA, CCE, AL3B) VALUES (1, 9999.9999, -12.5, 7)");
  db().exec("INSERT INTO Pag4 (IDGOS, CCA) VALUES (2, 1)");
  // Deleting a DBF row only marks it; the record stays in the file until the table is packed.
  db().exec("DELETE FROM Pag4 WHERE IDGOS = 2");
  // Rows 1 and 3 take the smallest step of DECIMAL(9,4), 0.0001, and row 2 its largest value,
  // 99999.9999.
  for (int i = 1; i <= 3; ++i)
    db().exec("INSERT INTO Datorii (IDDAT, IDGOS, DENUM, CANT) VALUES (?, 1, 'Vapoare', ?)",
              {i, QVariant::fromValue(*Fixed::parse(i == 2 ? "99999.9999" : "0.0001"))});
  close();
  QHash<QString, QByteArray> before = files();

  upgradeSchema(db(), observer, warnings);

  // One message for each widened table and no other, so no other step found work to do.
  EXPECT_EQ(observer.statuses,
            QStringList({"Largirea coloanelor tabelei Pag4...", "Largirea coloanelor tabelei Datorii..."}));
  for (const char* table : {"Pag4", "Datorii"})
    EXPECT_EQ(layoutOf(db().fields(table)), layoutOf(schema::table(table).columns)) << table;
  EXPECT_EQ(db().fields("Datorii").back().name, "RESTINI");  // the columns keep their places
  store::ResultSet yards = db().query("SELECT * FROM Pag4");
  EXPECT_EQ(yards.fixed("CCA").toShortString(), "9999.9999");
  EXPECT_EQ(yards.fixed("CCE").toShortString(), "-12.5");
  EXPECT_EQ(yards.integer("AL3B"), 7);
  // Byte 4 of a DBF header is the lowest byte of the record count, which includes rows marked as
  // deleted.
  EXPECT_EQ(quint8(test::readFile(data("Pag4.dbf"))[4]), 2);  // the deleted row is left to packing
  // These two values need the new widths: five whole digits in the yards, and twelve in the
  // quantity, 999999 x 999999.
  db().exec("UPDATE Pag4 SET CCA = 35000.5");
  db().exec("UPDATE Datorii SET CANT = 999998000001 WHERE IDDAT = 3");
  close();
  EXPECT_EQ(
      test::runDbfread("import sys, dbfread\nprint([float(r['CANT']) for r in dbfread.DBF(sys.argv[1])])",
                       data("Datorii.dbf")),
      QByteArray("[0.0001, 99999.9999, 999998000001.0]\n"));
  QHash<QString, QByteArray> after = files();
  // Widening two tables must leave the bytes of the other files alone.
  for (const QString& file : before.keys()) {
    if (file != u"Pag4.dbf" && file != u"Datorii.dbf") {
      EXPECT_EQ(after.value(file), before.value(file)) << file.toStdString();
    }
  }
}

// A quantity column of another width than the layout's DECIMAL(16,4): one with as many whole digits
// is left as it is, one with fewer gets them without losing a decimal.
TEST_F(SchemaUpgradesTest, AQuantityColumnIsWidenedOnlyWhenItHasFewerWholeDigits) {
  // The whole digits are the size less the scale, and twelve are needed. 18 - 2 = 16 and 13 - 1 =
  // 12 are enough, so those columns stay. 10 - 8 = 2 is too few and becomes 12 + 8 = 18 digits
  // with its 8 decimals kept; 9 - 4 = 5 becomes 12 + 4 = 16.
  const struct {
    Column old;
    const char* value;
    const char* after;
  } cases[] = {
      {Column::decimal("CANT", 18, 2), "9999999999999999.25", "DECIMAL(18,2)"},  // N(20,2)
      {Column::decimal("CANT", 13, 1), "123456789012.5", "DECIMAL(13,1)"},
      {Column::decimal("CANT", 10, 8), "12.34567891", "DECIMAL(18,8)"},
      {Column::decimal("CANT", 9, 4), "99999.9999", "DECIMAL(16,4)"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.after);
    QDir(data()).removeRecursively();
    createOld("Datorii", {}, {c.old});
    // Given as text, because 9999999999999999.25 has more digits than a double can hold.
    db().exec("INSERT INTO Datorii (IDDAT, CANT) VALUES (1, ?)", {QString(c.value)});
    close();
    test::ScriptedMessages messages;
    auto session = runStartup(dir.path(), messages, observer);
    ASSERT_TRUE(session);
    for (const auto& shown : messages.shown)
      EXPECT_NE(shown.kind, MessageKind::Error) << shown.text.toStdString();
    std::vector<store::Field> fields = session->db->fields("Datorii");
    auto quantity =
        std::find_if(fields.begin(), fields.end(), [](const store::Field& f) { return f.name == "CANT"; });
    // The column's own scale is kept, even where it differs from that of the layout.
    EXPECT_EQ(quantity->sqlType(), c.after);
    session.reset();
    // The stored characters are compared, not a parsed number, so a lost or rounded decimal would
    // show.
    EXPECT_EQ(
        test::runDbfread("import sys, dbfread\n"
                         "for r in dbfread.DBF(sys.argv[1], raw=True): print(r['CANT'].decode().strip())",
                         data("Datorii.dbf")),
        QByteArray(c.value) + '\n');
  }
}

}  // namespace
}  // namespace ardeva
