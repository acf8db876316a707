// The start-up sequence on real program directories.

#include "core/startup.h"
#include "base/error.h"
#include "core/edition.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "platform/file.h"
#include "platform/registry.h"
#include "store/database.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDate>
#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QSettings>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Runs the whole start-up sequence on a temporary program directory and checks what it leaves
// behind: the session, the tables and village file under Data, the counters, the registry values
// and the messages shown. Several tests start once to get a full set of tables, open those tables
// directly in an inner block to plant rows, and then judge a second start. The inner block
// matters, because it closes the planting connection before the next start opens the same files.
// Messages and observer belong to the fixture and outlive each start, so what an earlier start
// left in them is still there unless a test clears it.
class StartupTest : public ::testing::Test {
 protected:
  std::unique_ptr<Session> start() { return runStartup(dir.path(), messages, observer); }
  // Without an argument the path ends in a slash, "<dir>/Data/", so tests that compare it with the
  // session's directory pass it through cleanPath first.
  QString data(const QString& file = {}) const { return QDir(dir.path()).filePath("Data/" + file); }
  platform::Registry registry{edition::kRegistryKey};

  test::RegistrySandbox sandbox;
  QTemporaryDir dir;
  test::ScriptedMessages messages;
  test::RecordingObserver observer;
};

// The expected layout is taken from schema::tables() itself, so this loop proves that the files
// follow the schema, while the literals after it pin parts of the schema.
TEST_F(StartupTest, AnEmptyProgramDirectoryGetsEveryTableWithItsLayout) {
  auto session = start();
  ASSERT_TRUE(session);
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(session->directories.connected());
  EXPECT_EQ(session->directories.data, QDir::cleanPath(data()));
  EXPECT_TRUE(session->databaseEmpty);

  for (const schema::TableLayout& table : schema::tables()) {
    SCOPED_TRACE(table.name.toStdString());
    EXPECT_TRUE(QFile::exists(data(table.fileName())));  // spelled as always: DefZone.DBF, CODCL.dbf
    std::vector<store::Field> fields = session->db->fields(table.name);
    // Must be an ASSERT: the loop below indexes both lists with the same i and would run past the
    // shorter one.
    ASSERT_EQ(fields.size(), table.columns.size());
    for (size_t i = 0; i < fields.size(); ++i) {
      // The schema column is converted to a stored field first, so that name, type, width and
      // decimals are compared in the same form on both sides.
      store::Field expected = store::Field::fromColumn(table.columns[i]);
      EXPECT_EQ(fields[i].name, expected.name);
      EXPECT_EQ(fields[i].type, expected.type);
      EXPECT_EQ(fields[i].width, expected.width) << fields[i].name.toStdString();
      EXPECT_EQ(fields[i].decimals, expected.decimals);
    }
  }
  // Positions count from zero, so [44] is the 45th field. A column added to or dropped from the
  // schema would pass the loop above, as both sides would change together, but it would shift
  // these names.
  EXPECT_EQ(session->db->fields("Pag1")[44].name, "L11D");
  EXPECT_EQ(session->db->fields("Pag4")[45].name, "AL8E");
  EXPECT_EQ(session->db->fields("Pag2")[10].name, "C2S");
  EXPECT_EQ(session->db->fields("Pag5").back().name, "APA13");

  // ORDER BY makes the first and last rows predictable: the result stands on the first row after
  // the query, and last() moves it to code 12.
  store::ResultSet codes = session->db->query("SELECT IDCOD, GRUPA, TIP, CODCLF FROM CodCL ORDER BY IDCOD");
  ASSERT_EQ(codes.recordCount(), 12);
  EXPECT_EQ(codes.text("GRUPA"), "Impozit pe cladiri");
  codes.last();
  EXPECT_EQ(codes.integer("IDCOD"), 12);
  EXPECT_EQ(codes.text("GRUPA"), "Vehicule lente");
  EXPECT_EQ(codes.text("TIP"), "T");
  // isNull is asked instead of comparing text, since an empty string would not show that the
  // column holds no value.
  EXPECT_TRUE(codes.isNull("CODCLF"));
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 0);

  EXPECT_EQ(registry.read("VER"), edition::kVersionText);
  EXPECT_EQ(registry.read("CALE"), QDir::cleanPath(dir.path()));
  EXPECT_EQ(observer.statuses, QStringList{"Incarcare ..."});
  // Later tests use this same figure as the sign that the tables were packed, and 0 as the sign
  // that the start never got there.
  EXPECT_EQ(observer.progress, 65);
}

TEST_F(StartupTest, ExistingTablesAreNeverRecreatedAndTheVersionIsWrittenOnlyWhenItChanged) {
  {
    QDir().mkpath(data());
    store::Database db(data());
    db.exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), SATUL CHAR(32), ROL CHAR(9))");
    db.exec("INSERT INTO Gospodar VALUES (1, 'Deleni', '1')");
  }
  registry.write("VER", "Ardeva 2009 ver.1.89");
  auto session = start();
  ASSERT_TRUE(session);
  EXPECT_FALSE(session->databaseEmpty);
  // Not made anew: its row stays, in its own layout that the upgrades complete.
  EXPECT_EQ(test::rows(*session->db, "SELECT IDGOS, SATUL, ROL, NOTAX FROM Gospodar"),
            QStringList{"1|Deleni|1|NU"});
  EXPECT_EQ(session->db->fields("Gospodar").size(), 4u);
  EXPECT_TRUE(session->db->hasTable("Pag8"));
  EXPECT_EQ(registry.read("VER"), edition::kVersionText);

  registry.write("CALE", "elsewhere");
  session.reset();
  ASSERT_TRUE(start());
  EXPECT_EQ(registry.read("CALE"), "elsewhere");
}

// The working year belongs to the data directory: a new one works in the year of its first start, one
// kept before the year was a setting keeps the meaning of its data, and a year once set stays.
TEST_F(StartupTest, TheFirstStartSettlesTheWorkingYearAndLaterStartsKeepIt) {
  struct Case {
    const char* directory;
    bool tables;         // a table there before the first start
    const char* stored;  // ANLUCRU before it
    int year;
  };
  const int thisYear = QDate::currentDate().year();
  const Case cases[] = {
      {"new", false, nullptr, thisYear},
      {"kept without the setting", true, nullptr, WorkingYear::kWithoutSetting},
      {"kept with a year", true, "2015", 2015},
      {"new with a year", false, "2015", 2015},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.directory);
    QTemporaryDir program;
    QString data = QDir(program.path()).filePath("Data");
    QDir().mkpath(data);
    SettingsFile settings(data);
    if (c.stored) settings.write("VARIABILE", "ANLUCRU", c.stored);
    if (c.tables) store::Database(data).exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), SATUL CHAR(32))");
    for (int start = 1; start <= 2; ++start) {
      SCOPED_TRACE(start);
      auto session = runStartup(program.path(), messages, observer);
      ASSERT_TRUE(session);
      EXPECT_EQ(session->year, WorkingYear(c.year));
      EXPECT_EQ(settings.read("VARIABILE", "ANLUCRU"), QString::number(c.year));
    }
  }
}

TEST_F(StartupTest, AnIncompleteServerIsRefusedAndTheLocalDataServe) {
  QTemporaryDir server;
  // Creates every required name except SoldCalc.dbf, in capitals and without content, so the
  // server directory is one file short.
  for (const QString& file : requiredServerFiles())
    if (file != u"SoldCalc.dbf") test::writeFile(QDir(server.path()).filePath(file.toUpper()), {});
  registry.write("SERVER", server.path());
  auto session = start();
  ASSERT_TRUE(session);
  // A refused server does not stop the start: the session exists but works on the local directory,
  // and the user gets a single error naming the server path.
  EXPECT_FALSE(session->directories.connected());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Conectare server");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[0].buttons, button::Ok);
  EXPECT_EQ(messages.shown[0].text, "Baza de date " + server.path() +
                                        "\r\nNU este accesibila sau este incompleta!\r\n"
                                        "Verificati conexiunea si baza si reporniti programul!");
}

TEST_F(StartupTest, ACompleteServerBecomesTheDataDirectoryAndIsNeitherChangedNorPacked) {
  QTemporaryDir server;
  {
    QTemporaryDir other;
    auto local = runStartup(server.path(), messages, observer);  // a complete database, in server/Data
  }
  QString shared = QDir(server.path()).filePath("Data");
  QFile::remove(QDir(shared).filePath("RegCasa.dbf"));  // not among the tables checked
  registry.write("SERVER", shared);
  observer = {};
  SettingsFile(shared).write("VARIABILE", "ANLUCRU", "2015");
  auto session = start();
  ASSERT_TRUE(session);
  EXPECT_TRUE(session->directories.connected());
  EXPECT_EQ(session->directories.data, QDir::cleanPath(shared));
  EXPECT_EQ(session->year, WorkingYear(2015));  // the server's
  EXPECT_FALSE(QFile::exists(QDir(shared).filePath("RegCasa.dbf")));
  EXPECT_FALSE(QFile::exists(data("Gospodar.dbf")));
  EXPECT_EQ(observer.progress, 0);
}

TEST_F(StartupTest, TheVillageListPutsHouseholdVillagesFirstAndCleansOrphans) {
  ASSERT_TRUE(start());
  {
    store::Database db(data());
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Valea', '1'), (2, 'Deleni', '2'), (3, NULL, "
        "'3')");
    db.exec("INSERT INTO DefZone (ID, LOCALIT) VALUES (1, 'Adancata'), (2, 'DELENI'), (3, 'Zorile')");
    const char* rows = "(1, 'Deleni', '2'), (2, 'Disparut', '9'), (3, 'Disparut', NULL), (4, NULL, '4')";
    db.exec(QStringLiteral("INSERT INTO Datorii (IDDAT, SATUL, ROL) VALUES %1").arg(rows));
    db.exec(QStringLiteral("INSERT INTO SoldCalc (IDRES, SATUL, ROL) VALUES %1").arg(rows));
    db.exec(QStringLiteral("INSERT INTO Chitante (IDCHIT, SATUL, ROL) VALUES %1").arg(rows));
  }
  auto session = start();
  ASSERT_TRUE(session);
  QStringList expected = {"Deleni", "Valea", "Adancata", "Zorile"};
  EXPECT_EQ(session->villages, expected);
  EXPECT_EQ(test::readFile(data("Sate.lst")), "Deleni\r\nValea\r\nAdancata\r\nZorile\r\n");
  // The rows of a vanished village with a roll number are taken out, kept whole and named.
  const QString today = QDate::currentDate().toString(Qt::ISODate);
  const struct {
    const char *table, *id, *keptIn;
  } tables[] = {{"Datorii", "IDDAT", "DatOrfane"}, {"SoldCalc", "IDRES", "SoldOrfane"}};
  for (const auto& t : tables) {
    SCOPED_TRACE(t.table);
    EXPECT_EQ(test::rows(*session->db, QStringLiteral("SELECT %1 FROM %2 ORDER BY %1").arg(t.id, t.table)),
              QStringList({"1", "3", "4"}));
    EXPECT_EQ(test::rows(*session->db,
                         QStringLiteral("SELECT %1, SATUL, ROL, STERSLA FROM %2").arg(t.id, t.keptIn)),
              QStringList{"2|Disparut|9|" + today});
  }
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM Chitante").integer("N"), 4);  // receipts stay
  ASSERT_EQ(messages.shown.size(), 2u);  // after the counters raised past the rows added
  EXPECT_EQ(messages.shown[1].kind, MessageKind::Warning);
  EXPECT_EQ(messages.shown[1].text,
            "Au fost scoase 2 randuri ale unor sate care nu sunt in lista satelor:\r\n"
            "Datorii, IDDAT 2: satul \"Disparut\" nu este in lista (pastrat in tabela DatOrfane)\r\n"
            "SoldCalc, IDRES 2: satul \"Disparut\" nu este in lista (pastrat in tabela SoldOrfane)");

  // A later start adds what it takes out to what is kept.
  session.reset();
  messages.shown.clear();
  store::Database(data()).exec("INSERT INTO Datorii (IDDAT, SATUL, ROL) VALUES (5, 'Plecat', '1')");
  session = start();
  ASSERT_TRUE(session);
  EXPECT_EQ(test::rows(*session->db, "SELECT IDDAT FROM DatOrfane ORDER BY IDDAT"), QStringList({"2", "5"}));
  ASSERT_FALSE(messages.shown.empty());
  EXPECT_TRUE(messages.shown.back().text.startsWith("Au fost scoase 1 randuri"))
      << messages.shown.back().text.toStdString();
}

// Without a household the village list tells no vanished village: nothing is cleaned against it.
TEST_F(StartupTest, AnEmptyVillageListDeletesTheVillageFileButNoObligation) {
  ASSERT_TRUE(start());
  // A list left from earlier, so that its absence after the start proves a deletion and not merely
  // that no file was written.
  test::writeFile(data("Sate.lst"), "Vechi\r\n");
  {
    store::Database db(data());
    // Row 1 has both a village and a roll number, so comparing it with an empty list would delete
    // it as an orphan. Both rows must survive.
    db.exec("INSERT INTO Datorii (IDDAT, SATUL, ROL) VALUES (1, 'Deleni', '2'), (2, NULL, '3')");
    db.exec("INSERT INTO SoldCalc (IDRES, SATUL, ROL) VALUES (1, 'Deleni', '2')");
  }
  auto session = start();
  ASSERT_TRUE(session);
  EXPECT_TRUE(session->villages.isEmpty());
  EXPECT_FALSE(QFile::exists(data("Sate.lst")));
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 2);
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM SoldCalc").integer("N"), 1);
}

// Writes that replace a file leave their temporary file behind when their process is killed.
TEST_F(StartupTest, TheStartRemovesTheTemporaryFilesOfKilledWritesOnly) {
  ASSERT_TRUE(start());
  const QDateTime twoHoursAgo = QDateTime::currentDateTime().addSecs(-7200);
  auto leave = [&](const QString& name, bool old) {
    test::writeFile(data(name), "pe jumatate");
    QFile f(data(name));
    ASSERT_TRUE(f.open(QIODevice::ReadWrite));
    if (old) {
      ASSERT_TRUE(f.setFileTime(twoHoursAgo, QFileDevice::FileModificationTime));
    }
  };
  const struct {
    const char* name;
    bool old, removed;
  } files[] = {
      {"Ardeva.ini.tmp0a1b2c3d", false, true},  // the settings' writes hold a lock: none is under way
      {"Ardeva.ini.tmp0a1b2c3e", true, true},
      {"Gospodar.DBF.tmp00000001", true, true},
      {"s.mpg.tmpffffffff", true, true},
      {"Sate.lst.tmp12345678", true, true},
      {"copie.a09.tmp9abcdef0", true, true},
      {"Pag1.dbf.tmp00000002", false, false},  // written a moment ago: perhaps still being written
      {"s.mpg.tmpfffffffe", false, false},
      {"nota.txt.tmp12345678", true, false},  // not the program's
      {"Pag1.dbf.tmp0000000g", true, false},
      {"Pag1.dbf.tmp", true, false},
  };
  for (const auto& f : files) leave(f.name, f.old);
  ASSERT_TRUE(start());
  for (const auto& f : files) EXPECT_EQ(QFile::exists(data(f.name)), !f.removed) << f.name;
}

TEST_F(StartupTest, TablesLostAndMadeAnewAreNamedAndCleanNothing) {
  ASSERT_TRUE(start());
  {
    store::Database db(data());
    db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '2')");
    db.exec("INSERT INTO Datorii (IDDAT, IDGOS, SATUL, ROL) VALUES (1, 1, 'Deleni', '2')");
    db.exec("INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL) VALUES (1, 1, 'Deleni', '2')");
  }
  // With both tables gone and made again empty, no village is known any more, and the obligations
  // of 'Deleni' would look orphaned although their household was merely lost.
  ASSERT_TRUE(QFile::remove(data("Gospodar.dbf")));
  ASSERT_TRUE(QFile::remove(data("DefZone.DBF")));
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_FALSE(messages.shown.empty());  // then the counters raised behind their tables
  EXPECT_EQ(messages.shown[0].title, "Pornire program");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages.shown[0].text,
            "Lipseau din directorul de date si au fost create goale tabelele: DefZone, Gospodar.");
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 1);
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM SoldCalc").integer("N"), 1);
}

// A settings file lost or restored from an old copy would hand out identifiers already used.
TEST_F(StartupTest, ACounterBehindItsTableIsRaisedAndTheUserToldOneAheadIsLeftAlone) {
  ASSERT_TRUE(start());
  {
    store::Database db(data());
    db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (40, 'Deleni', '1'), (7, 'Deleni', '2')");
    db.exec("INSERT INTO DefZone (ID, LOCALIT) VALUES (1, 'Deleni'), (3, 'Valea')");
    db.exec("INSERT INTO Datorii (IDDAT, SATUL, ROL) VALUES (5, 'Deleni', '1')");
  }
  SettingsFile settings(data());
  test::writeFile(settings.path(), "[SERVER]\r\nIDGOS=12\r\nDEFZONE=3\r\nIDDAT=100\r\nIDCOD=13\r\n");
  auto session = start();
  ASSERT_TRUE(session);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Pornire program");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
  EXPECT_EQ(messages.shown[0].text,
            "Contorul DEFZONE din Ardeva.ini era in urma tabelei DefZone si a fost ridicat la 4.\r\n"
            "Contorul IDGOS din Ardeva.ini era in urma tabelei Gospodar si a fost ridicat la 41.");
  EXPECT_EQ(settings.read("SERVER", "IDGOS"), "41");
  EXPECT_EQ(settings.read("SERVER", "DEFZONE"), "4");
  EXPECT_EQ(settings.read("SERVER", "IDDAT"), "100");
  EXPECT_EQ(settings.read("SERVER", "IDCOD"), "13");
  EXPECT_EQ(settings.read("SERVER", "IDRES"), "");  // its table is empty: nothing to be behind

  // A workstation connected to these tables checks them too: a table that is not there is skipped,
  // a counter that cannot be checked is reported, the others are still raised and the start goes on.
  session.reset();
  messages.shown.clear();
  QFile::remove(data("CODCL.dbf"));
  settings.write("SERVER", "IDCOD", "1");
  settings.write("SERVER", "IDGOS", "12a");
  settings.write("SERVER", "IDDAT", "2");
  registry.write("SERVER", data());
  QTemporaryDir workstation;
  session = runStartup(workstation.path(), messages, observer);
  ASSERT_TRUE(session);
  EXPECT_TRUE(session->directories.connected());
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(messages.shown[0].text.contains("IDGOS") && messages.shown[0].text.contains("12a"))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(messages.shown[1].text,
            "Contorul IDDAT din Ardeva.ini era in urma tabelei Datorii si a fost ridicat la 6.");
  EXPECT_EQ(settings.read("SERVER", "IDDAT"), "6");
  EXPECT_EQ(settings.read("SERVER", "IDGOS"), "12a");
  EXPECT_EQ(settings.read("SERVER", "IDCOD"), "1");
}

// A table whose header counts other records than its file holds is named with what does not agree,
// its file kept beside it as it was, and left unpacked: no record goes unseen.
TEST_F(StartupTest, ADamagedTableIsNamedKeptAsItWasAndNotPacked) {
  ASSERT_TRUE(start());
  {
    store::Database db(data());
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '1'), (2, 'Deleni', '2'), (3, "
        "'Deleni', '3')");
  }
  const qint64 headerLength = 32 + 32 * qint64(schema::table("Gospodar").columns.size()) + 1;
  const qint64 recordLength = quint8(test::readFile(data("Gospodar.dbf"))[10]) |
                              quint8(test::readFile(data("Gospodar.dbf"))[11]) << 8;
  const QByteArray sound = test::readFile(data("Gospodar.dbf"));
  const struct {
    const char* damage;
    std::function<QByteArray()> make;
    QString why;
  } cases[] = {
      {"counts 2 of 3",
       [&] {
         QByteArray b = sound;
         b[4] = 2;
         return b;
       },
       "antetul numara 2 inregistrari, iar fisierul are 3 inregistrari intregi"},
      {"cut at 1.5 of 3", [&] { return sound.left(headerLength + recordLength * 3 / 2); },
       QStringLiteral(
           "antetul numara 3 inregistrari, iar fisierul are 1 inregistrari intregi si %1 octeti dintr-una "
           "neterminata")
           .arg(recordLength * 3 / 2 - recordLength)},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.damage);
    for (const QString& f : QDir(data()).entryList({"*.deteriorat"})) QFile::remove(data(f));
    const QByteArray damaged = c.make();
    test::writeFile(data("Gospodar.dbf"), damaged);
    messages.shown.clear();
    ASSERT_TRUE(start());
    const QString copy = data("Gospodar.dbf." + QDate::currentDate().toString("yyyyMMdd") + ".deteriorat");
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    EXPECT_EQ(messages.shown[0].text, "Tabela Gospodar este deteriorata: " + c.why +
                                          ". Fisierul ei, asa cum era, este pastrat in " + copy +
                                          ".\r\nProgramul citeste doar inregistrarile intregi pe care le "
                                          "numara antetul si nu compacteaza aceste tabele: "
                                          "administratorul hotaraste ce se pastreaza.");
    EXPECT_EQ(test::readFile(copy), damaged);
    EXPECT_EQ(test::readFile(data("Gospodar.dbf")), damaged);  // not packed
  }
}

// A table that holds the largest identifier leaves its counter nowhere to go: raised past it, the
// counter would be refused by every later start.
TEST_F(StartupTest, ACounterThatWouldLeaveItsRangeIsNamedAndEveryStartGoesOn) {
  ASSERT_TRUE(start());
  store::Database(data()).exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (9999999999, 'Deleni', '1')");
  SettingsFile settings(data());
  settings.write("SERVER", "IDGOS", "5");
  for (int again = 0; again < 2; ++again) {
    SCOPED_TRACE(again);
    messages.shown.clear();
    ASSERT_TRUE(start());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(
        messages.shown[0].text,
        "Tabela Gospodar are identificatorul IDGOS = 9999999999, cel mai mare posibil: contorul IDGOS din "
        "Ardeva.ini nu mai poate fi ridicat peste el.");
    EXPECT_EQ(settings.read("SERVER", "IDGOS"), "5");
  }
  EXPECT_TRUE(
      test::errorOf([&] { settings.raiseNumber("SERVER", "IDGOS", 10000000000); }).contains("9999999999"));
}

// Another workstation's start, as a process of its own: what it printed (see the worker).
QString startElsewhere(const QString& programDirectory, const QString& server = {}) {
  QTemporaryDir registry;
  QStringList arguments = {"startup", programDirectory, registry.path()};
  if (!server.isEmpty()) arguments << server;
  test::ProcessResult r = test::run(WORKER, arguments);
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  return QString::fromUtf8(r.out);
}

// Two starts at once on a new directory: the second waits for the first to make the tables, and
// neither takes the other's work for its own or for lost tables.
TEST_F(StartupTest, TwoStartsTogetherOnANewDirectoryMakeItOnce) {
  for (int round = 0; round < 3; ++round) {
    SCOPED_TRACE(round);
    QTemporaryDir program;
    test::ProcessResult outputs[2];
    {
      QTemporaryDir registries[2];
      std::unique_ptr<QProcess> starts[2];
      for (int i = 0; i < 2; ++i)
        starts[i] = test::start(WORKER, {"startup", program.path(), registries[i].path()});
      for (int i = 0; i < 2; ++i) {
        test::finish(*starts[i]);
        outputs[i].out = starts[i]->readAllStandardOutput();
      }
    }
    for (const test::ProcessResult& r : outputs) {
      QString out = QString::fromUtf8(r.out);
      EXPECT_TRUE(out.endsWith("started\n")) << out.toStdString();
      for (const char* wrong : {"exista deja", "Lipseau", "Tabela Ini"})
        EXPECT_FALSE(out.contains(wrong)) << out.toStdString();
    }
    store::Database db(QDir(program.path()).filePath("Data"));
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM CODCL").integer("N"), 12);
  }
}

// A workstation does not work on a server directory that a start on its own machine has still to
// bring, or is bringing, to the current layouts: it says so, and works on its own data.
TEST_F(StartupTest, AServerDirectoryNotYetOfTheCurrentLayoutIsRefused) {
  QTemporaryDir server;
  ASSERT_TRUE(runStartup(server.path(), messages, observer));
  QString shared = QDir::cleanPath(QDir(server.path()).filePath("Data"));
  QTemporaryDir workstation;

  {
    // Its own machine is starting there.
    platform::File lock;
    ASSERT_TRUE(lock.open(QDir(shared).filePath(kStartLockFileName), platform::File::Mode::OwnExisting));
    ASSERT_TRUE(lock.tryLock(0, 1, platform::File::Lock::Exclusive));
    EXPECT_EQ(
        startElsewhere(workstation.path(), shared),
        "Conectare server|Baza de date " + shared +
            " / este adusa chiar acum la structura actuala de programul pornit pe calculatorul serverului. / "
            "Asteptati sa porneasca acolo, apoi reporniti programul!\nstarted\n");
  }
  EXPECT_TRUE(QFile::exists(QDir(workstation.path()).filePath("Data/Gospodar.dbf")));  // its own data

  // A start there stopped before the buildings' dwelling numbers; the obligations are of an older
  // version altogether.
  store::Database(shared).exec("ALTER TABLE Pag2 DROP NR1, DROP NR2, DROP NR3, DROP NR4");
  store::Database(shared).exec("ALTER TABLE Datorii DROP RESTINI");
  QMap<QString, QByteArray> before = test::tableFiles(shared);
  EXPECT_EQ(startElsewhere(workstation.path(), shared),
            "Conectare server|Baza de date " + shared +
                " / este a unei versiuni anterioare: tabelele Pag2, Datorii nu au structura actuala. / "
                "Porniti intai programul pe calculatorul serverului, apoi reporniti programul!\nstarted\n");
  EXPECT_EQ(test::tableFiles(shared), before);
}

// The observer of the program's windows, whose administrator settings load as the test says.
class LoadingObserver : public test::RecordingObserver {
 public:
  // Counts before it throws, so a failing load is counted as well.
  void loadAdministratorSettings(Session&) override {
    ++loads;
    if (failing) throw Error("Tabela Ini nu poate fi citita.");
  }
  bool failing = false;
  int loads = 0;
};

TEST_F(StartupTest, AVersionThatCannotBeWrittenInTheRegistrySkipsNoOtherStep) {
  ASSERT_TRUE(start());
  {
    store::Database db(data());
    db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '1')");
    db.exec("INSERT INTO Datorii (IDDAT, SATUL, ROL) VALUES (1, 'Disparut', '9')");
  }
  SettingsFile settings(data());
  for (const char* counter : {"IDGOS", "IDDAT"}) settings.write("SERVER", counter, "2");  // ahead of the rows
  registry.write("VER", "Ardeva 2009 ver.1.89");
  // The registry key's file becomes a folder: its values read empty and none can be written.
  QString key =
      QSettings(QSettings::NativeFormat, QSettings::UserScope, "Ardeva", edition::kRegistryKey).fileName();
  ASSERT_TRUE(QFile::remove(key));
  ASSERT_TRUE(QDir().mkdir(key));
  LoadingObserver loading;
  auto session = runStartup(dir.path(), messages, loading);
  ASSERT_TRUE(session);
  ASSERT_EQ(messages.shown.size(), 2u);  // then the row cleaned
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(messages.shown[0].text.contains("registrul programului"))
      << messages.shown[0].text.toStdString();
  EXPECT_EQ(loading.loads, 1);
  EXPECT_EQ(session->villages, QStringList{"Deleni"});
  EXPECT_EQ(test::readFile(data("Sate.lst")), "Deleni\r\n");
  EXPECT_EQ(session->db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 0);  // cleaned
  EXPECT_EQ(loading.progress, 65);                                                     // and packed
}

// A failing load ends the start with no session, unlike a registry failure, which is reported
// while the start goes on.
TEST_F(StartupTest, AdministratorSettingsThatCannotBeLoadedStopTheStart) {
  ASSERT_TRUE(start());
  messages.shown.clear();
  LoadingObserver loading;
  loading.failing = true;
  EXPECT_FALSE(runStartup(dir.path(), messages, loading));
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Pornire program");
  EXPECT_EQ(messages.shown[0].text, "Tabela Ini nu poate fi citita.");
  EXPECT_EQ(loading.progress, 0);  // nothing after it ran
}

TEST_F(StartupTest, ATableThatCannotBeCreatedStopsTheStartWithAMessage) {
  // The path exists before the first start, so creating the table fails there and the message has
  // to name that file.
  QDir().mkpath(data("Ini.dbf"));  // a folder where the settings table should be
  EXPECT_FALSE(start());
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Pornire program");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(messages.shown[0].text.contains("Ini.dbf")) << messages.shown[0].text.toStdString();
  EXPECT_TRUE(registry.read("VER").isEmpty());  // nothing after the failed step ran
}

}  // namespace
}  // namespace ardeva
