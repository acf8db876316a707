// The agricultural register import on the sample register of tests/transfer/ra_fixture.cpp: the
// households and pages it gives, its refusals, and the import killed or run twice at once.

#include "transfer/ra_import.h"

#include "admin/administrator_settings.h"
#include "admin/archive.h"
#include "admin/localities.h"
#include "core/ansi_text.h"
#include "core/row_insert.h"
#include "core/schema.h"
#include "core/setting_values.h"
#include "core/startup.h"
#include "core/working_year.h"
#include "register/asset_pages.h"
#include "register/households.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "transfer/ra_fixture.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>

namespace ardeva::ra_import {
namespace {

// A field of a household's row, by its locality and roll: a number in its shortest form, a text as
// it is, "<N rows>" when the household has not exactly one row there.
struct Expected {
  // Bound to G.SATUL in valueOf, so the spelling and the case must be those the import stores.
  const char* locality;
  // Roll numbers repeat between localities (Deleni 1 and Valea Mare 1), so a household is found
  // only by locality and roll together.
  const char* roll;
  const char* table;
  // Pasted into the SQL text together with the table, since names of tables and columns cannot be
  // bound as parameters.
  const char* column;
  // Compared as text, so a number must be written without trailing zeros: 0.50 is expected as
  // "0.5". "<0 rows>" states that the household must have no row in that table.
  const char* value;
  // Printed when the check fails and used for nothing else; it may be empty.
  const char* shows;
};

// What the sample register gives, household by household (see the fixture for the rows).
const Expected kPages[] = {
    {"Deleni", "1", "Gospodar", "NUMEP", "POPESCU ION", "the head's name"},
    {"Deleni", "1", "Gospodar", "CNP", "1800101123456", "the head's code"},
    {"Deleni", "1", "Gospodar", "TIP", "JURIDICA", "kind 3: a legal person"},
    {"Deleni", "2", "Gospodar", "TIP", "FIZICA", "kind 2: a natural person"},
    {"Valea Mare", "1", "Gospodar", "TIP", "FIZICA", "kind 1: a natural person"},
    {"Deleni", "1", "Gospodar", "ADRESA", "str. Mare nr.12", "street and number"},
    {"Deleni", "2", "Gospodar", "ADRESA", "nr.5", "a number without a street"},
    {"Valea Mare", "1", "Gospodar", "ADRESA", "", "neither"},
    {"Deleni", "1", "Gospodar", "NOTAX", "NU", "increases apply"},
    {"Deleni", "1", "Pag1", "L1A", "1.3", "arable land outside, last year's row left out"},
    {"Deleni", "1", "Pag1", "L3A", "0.3", "vines in production"},
    {"Deleni", "1", "Pag1", "L4A", "0.2", "the rest of the vines"},
    {"Deleni", "1", "Pag1", "L8A", "0", "the yard is built-up land"},
    {"Deleni", "1", "Pag1", "L10A", "0", "line 10 is always 0"},
    {"Deleni", "2", "Pag1", "L2A", "0.65", "pastures and hayfields summed"},
    {"Deleni", "2", "Pag1", "L5A", "0.4", "orchards in production"},
    {"Deleni", "2", "Pag1", "L6A", "0.6", "the rest of the orchards"},
    {"Deleni", "2", "Pag1", "L7A", "2", "forest"},
    {"Deleni", "2", "Pag1", "L9A", "0.05", "unproductive land"},
    {"Lunca", "3", "Pag1", "L1C", "0.5", "a locality DefZone lacks: the default zone"},
    {"Lunca", "3", "Pag1", "L1A", "0", "nothing in another zone"},
    {"Valea Mare", "1", "Pag1", "L8B", "0", "a page of the yard alone"},
    {"Deleni", "1", "Pag4", "CCA", "400", "the whole 0.05 ha yard, 500 m², less 80 + 20 m² built"},
    {"Deleni", "1", "Pag4", "AL1A", "0.2", "arable land inside"},
    {"Deleni", "1", "Pag4", "AL4A", "0", "no vines inside"},
    {"Deleni", "2", "Pag4", "CCA", "280", "a yard inside larger than the whole: 300 m² less 20 m²"},
    {"Deleni", "2", "Pag4", "AL2A", "0.1", "pasture inside"},
    {"Deleni", "2", "Pag4", "AL6A", "0.05", "unproductive land inside"},
    {"Deleni", "2", "Pag4", "CCE", "0", "zone E stays 0"},
    {"Valea Mare", "1", "Pag4", "CCB", "0", "buildings larger than the yard: 0, not below"},
    {"Deleni", "1", "Pag2", "C1S", "80", "the first dwelling's surface"},
    {"Deleni", "1", "Pag2", "C1C", "1", "walls of material 4"},
    {"Deleni", "1", "Pag2", "C1A", "1975", "the year's whole part"},
    {"Deleni", "1", "Pag2", "C1Z", "A", "the locality's zone"},
    {"Deleni", "1", "Pag2", "C1R", "IV", "the locality's rank"},
    {"Deleni", "1", "Pag2", "CAS", "20", "the annex"},
    {"Deleni", "1", "Pag2", "CAZ", "A", "the annex's zone"},
    {"Deleni", "1", "Pag2", "NR2", "2", "the dwellings numbered"},
    {"Deleni", "1", "Pag2", "AM1", "NU", ""},
    {"Deleni", "1", "Pag2", "CAZ2", "", "the second annex has no zone"},
    {"Deleni", "2", "Pag2", "C1S", "0", "annexes only: no dwelling"},
    {"Deleni", "2", "Pag2", "C4S", "0", "annexes only: no dwelling"},
    {"Deleni", "2", "Pag2", "CAS", "20", "rows 13, 14, 15, 17, 18 summed; 16 and 19 are none"},
    {"Valea Mare", "1", "Pag2", "C2S", "60", "the second dwelling"},
    {"Valea Mare", "1", "Pag2", "C2C", "0", "walls of material 2.99"},
    {"Valea Mare", "1", "Pag2", "C2A", "2001", ""},
    {"Valea Mare", "1", "Pag2", "C2Z", "B", ""},
    {"Valea Mare", "1", "Pag2", "C2R", "V", ""},
    {"Valea Mare", "1", "Pag2", "C4S", "45", "the fourth dwelling"},
    {"Valea Mare", "1", "Pag2", "C4C", "1", "walls of material 3"},
    {"Valea Mare", "1", "Pag2", "C4A", "1990", ""},
    {"Lunca", "3", "Pag2", "C1Z", "C", "the default zone"},
    {"Lunca", "3", "Pag2", "C1R", "III", "the default rank"},
    {"Deleni", "1", "Pag6", "LIN1", "5", "R1 (1 and 1.1) - R6 - R8 + R22"},
    {"Deleni", "1", "Pag6", "LIN2", "6", "R6 + R8 + R21 - R22"},
    {"Deleni", "1", "Pag6", "LIN3", "7", "R11 + R16 - R14"},
    {"Deleni", "1", "Pag6", "LIN4", "8", "R14 + R15 - R16"},
    {"Deleni", "1", "Pag7", "LIN6", "2", "slow vehicles of row 36"},
    {"Deleni", "1", "Pag7", "LIN1", "0", ""},
    {"Deleni", "2", "Pag7", "LIN6", "0", "no slow vehicles"},
    {"Deleni", "2", "Pag5", "AUTO1", "0", "page 5 made sure"},
    {"Deleni", "2", "Pag8", "LIN1", "0", "page 8 made sure"},
    {"Deleni", "2", "Pag6", "LIN1", "<0 rows>", "no animals: no page 6"},
    {"Valea Mare", "1", "Pag6", "LIN1", "<0 rows>", "no animals: no page 6"},
};

// The households the sample register refuses, and why.
const char* const kRefused[] = {
    "Gospodaria RADU ANA, rol 7, Poiana: localitatea Poiana are zona \"E\"",
    "Gospodaria , rol 9, Deleni: Registrul Agricol nu are capul gospodariei",
    "Gospodaria NUME FOARTE LUNG DE GOSPODAR CARE NU INCAPE, rol 10, Deleni:",
};

// Each test starts with its own data directory and a freshly packed sample register. The base
// class and the members below are built before the constructor's body runs, so the body can
// already use db, settings and files. Tests then call runImport and look at the database through
// expectPages, everything or count.
class RaImportTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  // The old value is taken in the initializer list, before the body replaces TMPDIR; the
  // destructor puts it back.
  RaImportTest() : oldTemp(qgetenv("TMPDIR")) {
    // The import's working folders land here, where the tests see what is left.
    QDir().mkpath(temp());
    // On Unix, QTemporaryDir takes its place from TMPDIR, and processes started later inherit it.
    // The folder of files exists by now, so it still lies in the old place and not inside itself.
    qputenv("TMPDIR", temp().toLocal8Bit());
    // Lunca is missing from this list, so its household has to fall back on the defaults set next.
    for (const test::ra::Locality& l : test::ra::kLocalities)
      admin::addLocality(db, settings, {0, l.name, l.zone, l.rank});
    // The default zone, then the default rank, for a locality that DefZone lacks. The pages
    // expected for Lunca rest on them: its arable land is in column L1C, and its dwelling has C1Z
    // "C" and C1R "III".
    administrator.setText("ComboBox2", "C");
    administrator.setText("ComboBox3", "III");
    administrator.save(db, settings);  // where the companion and the other processes read them
    // The year must be known before the sample is built, because its rows carry year and year - 1.
    // Taking it from the settings makes the sample's current rows those of the working year.
    year = WorkingYear::of(settings).number();
    test::ra::pack(test::ra::sample(year), raFile());
  }
  // Runs before files is destroyed, so TMPDIR stops pointing into that folder before the folder
  // goes.
  ~RaImportTest() override { qputenv("TMPDIR", oldTemp); }

  // A subfolder of its own, so that the registers the tests write beside it do not disturb the
  // checks that it is empty.
  QString temp() const { return QDir(files.path()).filePath("tmp"); }
  QString raFile() const { return QDir(files.path()).filePath("registru.ra"); }
  QString file(const QString& name) const { return QDir(files.path()).filePath(name); }

  // Returns an empty optional when the import was refused or declined. The default argument still
  // finds the namespace although the parameter has the same name, because a name before :: is
  // looked up among namespaces and types, not variables.
  std::optional<Counts> runImport(const QString& path, int answer = answer::Da) {
    messages.answer(answer);
    // The context refers to the fixture's own messages and progress, which is how a test can
    // inspect them after the call. Messages are not cleared here; a test that runs several imports
    // clears them itself.
    Context context{db, settings, administrator, messages, progress};
    return importFile(context, path);
  }

  // Joins the page to its household by IDGOS. For the table Gospodar this joins the household to
  // itself, so its own columns are read in the same way.
  QString valueOf(const QString& locality, const QString& roll, const QString& table, const QString& column) {
    store::ResultSet r =
        db.query(QStringLiteral(
                     "SELECT P.%1 AS V FROM %2 P JOIN Gospodar G ON G.IDGOS = P.IDGOS WHERE G.SATUL = ? AND "
                     "G.ROL = ?")
                     .arg(column, table),
                 {locality, roll});
    // Covers both a missing page and a doubled one: no row gives "<0 rows>", two rows give "<2
    // rows>", and neither equals a real value.
    if (r.recordCount() != 1) return QStringLiteral("<%1 rows>").arg(r.recordCount());
    const QVariant v = r.value("V");
    // A text made of digits can also be read as a number, so the type decides. The personal code
    // 1800101123456 is returned as the text it is, while a numeric 0.50 becomes "0.5".
    std::optional<Fixed> n = Fixed::fromVariant(v);
    return n && v.typeId() != QMetaType::QString ? n->toShortString() : r.text("V");
  }
  // The pages of every household present hold what the sample gives.
  void expectPages(bool allThere = true) {
    for (const Expected& e : kPages) {
      // After a killed import some households may be absent, and "<0 rows>" for IDGOS skips them.
      // Two households under one roll would be skipped as well; expectWholeHouseholds is the check
      // that finds those.
      if (!allThere && valueOf(e.locality, e.roll, "Gospodar", "IDGOS").startsWith(u'<')) continue;
      EXPECT_EQ(valueOf(e.locality, e.roll, e.table, e.column), QString::fromUtf8(e.value))
          << e.locality << " " << e.roll << " " << e.table << "." << e.column << ": " << e.shows;
    }
  }
  // Every row of every table, to see that nothing changed.
  QMap<QString, QStringList> everything() {
    // Tables that do not exist get no key, so a table that appears or vanishes between two calls
    // also makes the maps differ. The rows are read without an ORDER BY, so their order counts in
    // the comparison too.
    QMap<QString, QStringList> all;
    for (const schema::TableLayout& t : schema::tables())
      if (db.hasTable(t.name))
        all.insert(t.name, test::rows(db, QStringLiteral("SELECT * FROM %1").arg(t.name)));
    return all;
  }
  // The query must name its result N.
  qint64 count(const QString& sql) { return db.query(sql).integer("N"); }
  // A register cut off halfway, one without a household of the year with a roll number, and one
  // with two households under one roll number of a locality, twice.
  QString truncatedRegister() {
    // Works on a copy with the last 100 bytes cut off, so the whole register stays usable in the
    // same test.
    test::writeFile(file("taiata.ra"), test::readFile(raFile()).chopped(100));
    return file("taiata.ra");
  }
  QString emptyRegister() {
    // Both households fall out for different reasons: the first belongs to last year, the second
    // has roll number 0. The tables are all present, so the refusal comes from their content.
    test::ra::Tables lastYear;
    lastYear.household(1, year - 1, "Deleni", 1, "POPESCU ION");
    lastYear.household(2, year, "Deleni", 0, "FARA ROL");
    test::ra::pack(lastYear, file("goala.ra"));
    return file("goala.ra");
  }
  QString registerWithDuplicateRolls() {
    // The sample already holds Valea Mare roll 1 and Deleni roll 2, so the two additions make two
    // doubled rolls. Valea Mare roll 1 and Deleni roll 1 do not count as doubles, as the
    // localities differ.
    test::ra::Tables twice = test::ra::sample(year);
    twice.household(20, year, "Valea Mare", 1, "ALT STAN");
    twice.household(21, year, "Deleni", 2, "ALTA IONESCU");
    test::ra::pack(twice, file("dublate.ra"));
    return file("dublate.ra");
  }
  static inline const QString kEmpty =
      QStringLiteral("Baza de date specificata este goala\r\nsau nu are trecut numarul unic de ROL!");
  // The 2 counts doubled roll numbers, not households, of which there are four. The example named
  // is Deleni's, although the Valea Mare pair was added first.
  static inline const QString kDuplicates = QStringLiteral(
      "Exista in baza RA 2 de ROL-uri dublate!!\r\nDe exemplu, localitatea Deleni ROL 2!\r\nCorectati in RA "
      "si mai "
      "reveniti!");

  // Declared before files, and both are initialized before the constructor's body changes TMPDIR.
  QByteArray oldTemp;
  QTemporaryDir files;
  admin::AdministratorSettings administrator;
  test::ScriptedMessages messages;
  // Records whether the progress display is still shown; after an import, finished or refused, it
  // must not be.
  test::RecordedProgress progress;
  int year = 0;
};

TEST_F(RaImportTest, AnEmptyCommuneGetsTheHouseholdsAndTheirPages) {
  std::optional<Counts> counts = runImport(raFile());
  ASSERT_TRUE(counts);
  // Of the ten households in the sample, 6 and 7 have no usable roll number and 8 is last year's,
  // which leaves seven. Three of these are refused (4, 9 and 10), so 1, 2, 3 and 5 are stored.
  EXPECT_EQ(counts->imported, 4);
  EXPECT_EQ(counts->updated, 0);
  ASSERT_EQ(counts->refused.size(), 3) << counts->refused.join(u'\n').toStdString();
  // Compared by their beginnings, because the reason given for the name that is too long is not
  // spelled out in kRefused.
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(counts->refused[i].startsWith(QString::fromUtf8(kRefused[i]))) << i;
  expectPages();
  // New households: numbered in the order of their codes, not exempt, with the RA's remarks.
  EXPECT_EQ(test::rows(db, "SELECT IDGOS, SATUL, ROL, SCUTIT, OBS FROM Gospodar ORDER BY IDGOS"),
            QStringList({"1|Deleni|1|NU|VETERAN", "2|Deleni|2|NU|", "3|Valea Mare|1|NU|", "4|Lunca|3|NU|"}));
  // The roll numbers 0 and none, last year's household, and the members who are no heads are left out.
  ASSERT_EQ(messages.shown.size(), 1u) << messages.shown.back().text.toStdString();
  // The question counts the seven candidates, including the three that are refused later, since it
  // is asked before they are stored.
  EXPECT_EQ(messages.shown[0].text,
            "7 gospodarii asteapta sa fie preluate.\r\nPreluam datele din Registrul Agricol?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  // Poiana is a known locality but is not in the list, as its one household was refused. The names
  // come sorted, not in the order of import.
  EXPECT_EQ(readAnsiLines(QDir(dir.path()).filePath(kVillageListFile)),
            QStringList({"Deleni", "Lunca", "Valea Mare"}));
  EXPECT_FALSE(progress.shown);
  EXPECT_TRUE(QDir(temp()).isEmpty());
  EXPECT_TRUE(
      endMessage(*counts).startsWith("Preluarea s-a incheiat, dar unele gospodarii nu au fost "
                                     "preluate.\r\nGospodarii noi: 4, actualizate: 0, "
                                     "nepreluate: 3.\r\nGospodaria RADU ANA"));
  EXPECT_EQ(endMessage({4, 1, {}}),
            "Preluarea s-a incheiat cu succes !\r\nGospodarii noi: 4, actualizate: 1, "
            "nepreluate: 0.");
  // A long list names the first twenty and counts the rest.
  const QStringList many = endMessage({0, 0, QStringList(22, QStringLiteral("Gospodaria X"))}).split("\r\n");
  // A line for the outcome, a line with the counts, twenty names and the closing line: 1 + 1 + 20
  // + 1 = 23.
  EXPECT_EQ(many.size(), 23);
  EXPECT_EQ(many.back(), "... si inca 2 gospodarii.");
}

TEST_F(RaImportTest, TheRegistersHouseholdsAreUpdatedAndKeepTheirNumberExemptionAndRemarks) {
  // Has the locality and roll of the sample's first household, but another name, address and kind.
  // Those must be replaced, while the exemption and the remarks must survive.
  households::Household old{0,    "Deleni",       "1", "NUME VECHI", "", "ADRESA VECHE", "FIZICA",
                            "DA", "DIN REGISTRU", "DA"};
  const qint64 id = households::add(db, settings, old, "A", "IV");
  // Values unlike the expected 5 and 6, so that expectPages fails if the import leaves the old
  // animals in place.
  db.exec("UPDATE Pag6 SET LIN1 = 99, LIN2 = 99 WHERE IDGOS = ?", {id});
  // A household the RA does not know, stored without its pages.
  insertRow(db, "Gospodar",
            {{"IDGOS", 50}, {"SATUL", QStringLiteral("Deleni")}, {"ROL", QStringLiteral("50")}});
  std::optional<Counts> counts = runImport(raFile());
  ASSERT_TRUE(counts);
  // The same four households as in an empty commune, one of them now counted as updated.
  EXPECT_EQ(counts->imported, 3);
  EXPECT_EQ(counts->updated, 1);
  expectPages();
  // The remarks stay "DIN REGISTRU" although the RA has "VETERAN" for this household; its remarks
  // are used for new households.
  EXPECT_EQ(test::rows(db, "SELECT IDGOS, SCUTIT, OBS FROM Gospodar WHERE SATUL = 'Deleni' AND ROL = '1'"),
            QStringList({QStringLiteral("%1|DA|DIN REGISTRU").arg(id)}));
  // The import also adds missing pages 5, 7 and 8 to a household that is not in the RA, filled
  // with zeros.
  for (const char* table : {"Pag5", "Pag7", "Pag8"})
    EXPECT_EQ(test::rows(db, QStringLiteral("SELECT IDGOS FROM %1 WHERE IDGOS = 50").arg(table)).size(), 1)
        << table;
  EXPECT_EQ(test::rows(db, "SELECT LIN1, LIN3, LIN5 FROM Pag7 WHERE IDGOS = 50"), QStringList({"0|0|0"}));
  // Page 1 is not among the pages made sure for it.
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Pag1 WHERE IDGOS = 50"), 0);
}

TEST_F(RaImportTest, ASecondImportChangesNothingMore) {
  ASSERT_TRUE(runImport(raFile()));
  const QMap<QString, QStringList> once = everything();
  // The counter is kept in the settings and not in a table, so everything() would not show numbers
  // drawn and then left unused.
  const QString counter = settings.currentNumber(SettingsFile::kCounters, "IDGOS");
  std::optional<Counts> again = runImport(raFile());
  ASSERT_TRUE(again);
  EXPECT_EQ(again->imported, 0);
  // Households are recognized by locality and roll, so the four stored by the first run are found
  // again. The three refusals repeat.
  EXPECT_EQ(again->updated, 4);
  EXPECT_EQ(everything(), once);
  EXPECT_EQ(settings.currentNumber(SettingsFile::kCounters, "IDGOS"), counter);
}

// An archive of the sample register's tables (or of other files, by their paths) under the names given.
void packAs(const QString& raFile, int year, const std::vector<std::pair<QString, QString>>& entries) {
  // Created under the fixture's temp() and removed on return, so it does not upset the later
  // checks that the folder is empty.
  QTemporaryDir tables;
  test::ra::writeTables(tables.path(), test::ra::sample(year));
  std::vector<archive::Source> sources;
  // QDir::filePath returns an absolute path unchanged. A plain name therefore means a table just
  // written, and a full path a file the test prepared elsewhere.
  for (const auto& [name, file] : entries) sources.push_back({name, QDir(tables.path()).filePath(file)});
  archive::write(raFile, sources);
}

TEST_F(RaImportTest, AWrongDamagedHostileEmptyOrDoubtfulRegisterChangesNothing) {
  const QMap<QString, QStringList> before = everything();
  // A sound register under a wrong name, so the name alone is the reason for the refusal.
  QFile::copy(raFile(), file("mare.RA"));
  // The tables used as the sound base of the archives below. Their order matters: the cases pick
  // entries by position.
  const std::vector<std::pair<QString, QString>> tables = {{"Data\\Identificare.dbf", "Identificare.dbf"},
                                                           {"Data\\CAP1.dbf", "CAP1.dbf"},
                                                           {"Data\\Cap2.dbf", "Cap2.dbf"},
                                                           {"Data\\CAP10.dbf", "CAP10.dbf"},
                                                           {"Data\\Cap7.dbf", "Cap7.dbf"},
                                                           {"Data\\Cap9.dbf", "Cap9.dbf"}};
  // Puts the sound tables before the extra entries, so that the extra entry is the one thing wrong
  // with the archive.
  auto with = [&](std::vector<std::pair<QString, QString>> more) {
    more.insert(more.begin(), tables.begin(), tables.end());
    return more;
  };
  packAs(file("iese.ra"), year, with({{"Data\\..\\Gospodar.dbf", "Cap9.dbf"}}));
  packAs(file("alt_dosar.ra"), year, with({{"Poze\\Gospodar.dbf", "Cap9.dbf"}}));
  // Differs from Data\Cap9.dbf in letter case alone, so the two names would be one file on
  // Windows.
  packAs(file("dublura.ra"), year, with({{"Data\\cap9.DBF", "Cap9.dbf"}}));
  // Takes the first four tables, which leaves out both Cap7 and Cap9; the message names Cap7.
  packAs(file("fara_cap7.ra"), year, {tables.begin(), tables.begin() + 4});
  test::writeFile(file("stricat.dbf"), QByteArray("nu este o tabela"));
  std::vector<std::pair<QString, QString>> damaged = tables;
  // Entry 0 is Identificare. Its name in the archive stays right and only the content is replaced.
  damaged[0].second = file("stricat.dbf");
  packAs(file("stricata.ra"), year, damaged);
  // A table cut inside its last record: its header counts a row the file no longer holds whole.
  QDir().mkpath(file("tabele"));
  test::ra::writeTables(file("tabele"), test::ra::sample(year));
  test::writeFile(file("cap2_taiat.dbf"),
                  test::readFile(QDir(file("tabele")).filePath("Cap2.dbf")).chopped(10));
  std::vector<std::pair<QString, QString>> cut = tables;
  // Entry 2 is Cap2, the table the expected message names.
  cut[2].second = file("cap2_taiat.dbf");
  packAs(file("cap2_taiat.ra"), year, cut);
  // Two households with a blank locality and roll 4 make one doubled roll number. The blank name
  // leaves two spaces before ROL in the expected message.
  test::ra::Tables blank = test::ra::sample(year);
  blank.household(22, year, "", 4, "FARA LOCALITATE");
  blank.household(23, year, "", 4, "TOT FARA LOCALITATE");
  test::ra::pack(blank, file("dublate_fara_localitate.ra"));

  const QString failed = QStringLiteral("Preluare esuata !\r\n");
  // The title must match exactly, but the text is compared by its beginning, so a case may stop
  // where the rest depends on the error's details.
  const struct {
    QString path;
    int answer;
    QString title, text;
    const char* shows;
  } cases[] = {
      {file("mare.RA"), answer::Da, kTitle,
       QStringLiteral("Fisierul %1 nu este salvare a Registrului Agricol!").arg(file("mare.RA")),
       "the name must end in .ra, in small letters"},
      {file("lipsa.ra"), answer::Da, kTitle,
       QStringLiteral("Fisierul %1 nu este salvare a Registrului Agricol!").arg(file("lipsa.ra")),
       "no such file"},
      {truncatedRegister(), answer::Da, "Preluare date RA", failed + "Arhiva", "a truncated archive"},
      {file("iese.ra"), answer::Da, "Preluare date RA",
       failed + "Arhiva contine intrarea \"Data\\..\\Gospodar.dbf\"",
       "an entry that leads out of its folder"},
      {file("alt_dosar.ra"), answer::Da, "Preluare date RA",
       failed + "Arhiva contine intrarea \"Poze\\Gospodar.dbf\"", "an entry of another folder"},
      {file("dublura.ra"), answer::Da, "Preluare date RA",
       failed + "Arhiva contine intrarile \"Data\\Cap9.dbf\" si \"Data\\cap9.DBF\"",
       "one file twice on Windows"},
      {file("fara_cap7.ra"), answer::Da, "Preluare date RA", failed + "Salvarea nu contine tabela Cap7.",
       "a table missing"},
      {file("stricata.ra"), answer::Da, "Preluare date RA", failed + "Fisierul", "a damaged table"},
      {file("cap2_taiat.ra"), answer::Da, "Preluare date RA",
       failed + "Tabela Cap2 din salvare este deteriorata", "a table cut short"},
      {emptyRegister(), answer::Da, kTitle, kEmpty, "no household of the year with a roll number"},
      {raFile(), answer::Nu, kTitle,
       "7 gospodarii asteapta sa fie preluate.\r\nPreluam datele din Registrul Agricol?",
       "the question declined"},
      {registerWithDuplicateRolls(), answer::Da, "Problema in baza RA", kDuplicates,
       "two households under one roll number"},
      {file("dublate_fara_localitate.ra"), answer::Da, "Problema in baza RA",
       "Exista in baza RA 1 de ROL-uri dublate!!\r\nDe exemplu, localitatea  ROL 4!\r\nCorectati in RA si "
       "mai "
       "reveniti!",
       "a blank locality does not hide them"},
  };
  // The cases share one database and are compared with the same state, so a case that changed
  // something would make the following ones fail too.
  for (const auto& c : cases) {
    // Without this, back() could return the message of the previous case and hide that this one
    // showed none.
    messages.shown.clear();
    EXPECT_FALSE(runImport(c.path, c.answer)) << c.shows;
    ASSERT_FALSE(messages.shown.empty()) << c.shows;
    EXPECT_EQ(messages.shown.back().title, c.title) << c.shows;
    EXPECT_TRUE(messages.shown.back().text.startsWith(c.text))
        << c.shows << ": " << messages.shown.back().text.toStdString();
    EXPECT_EQ(everything(), before) << c.shows;
    EXPECT_FALSE(progress.shown) << c.shows;
    EXPECT_TRUE(QDir(temp()).isEmpty()) << c.shows;
    EXPECT_FALSE(QFile::exists(QDir(files.path()).filePath("Gospodar.dbf"))) << c.shows;
  }
}

// The households present hold their pages whole, each once.
void expectWholeHouseholds(store::Database& db) {
  // Looks for doubled households by locality and roll, not by IDGOS, because two imports of one
  // household would give it two different numbers.
  EXPECT_TRUE(
      test::rows(db, "SELECT SATUL, ROL FROM Gospodar GROUP BY SATUL, ROL HAVING COUNT(*) > 1").isEmpty());
  for (const char* table : {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8"})
    EXPECT_TRUE(
        test::rows(db, QStringLiteral("SELECT IDGOS FROM %1 GROUP BY IDGOS HAVING COUNT(*) > 1").arg(table))
            .isEmpty())
        << table;
  // Pages 5, 7 and 8 must exist for each household. The others may rightly be absent: a household
  // without animals has no page 6.
  for (const char* table : {"Pag5", "Pag7", "Pag8"})
    EXPECT_TRUE(
        test::rows(
            db,
            QStringLiteral("SELECT IDGOS FROM Gospodar WHERE IDGOS NOT IN (SELECT IDGOS FROM %1)").arg(table))
            .isEmpty())
        << table;
}

TEST_F(RaImportTest, AKilledImportLeavesWholeHouseholdsAndTheNextOneCompletesIt) {
  const QMap<QString, QStringList> empty = everything();
  int killed = 0;
  // The worker dies at its k-th write, so growing values stop the import at later and later
  // points, from its first write on.
  for (int k : {1, 4, 9, 16, 30, 50, 80, 120}) {
    test::ProcessResult r = test::run(WORKER, {"import-ra", dir.path(), raFile(), QString::number(k)});
    if (r.exitCode == 0) break;  // it ended before its k-th write
    // Exit code 9 is that of a worker killed as intended; another code is a failure of its own and
    // ends the test.
    ASSERT_EQ(r.exitCode, 9) << r.err.toStdString();
    ++killed;
    // Opened before anything is read, so the checks see the state after the rollback.
    store::Database after(dir.path());  // rolls back what the killed process left half done
    expectWholeHouseholds(after);
    // Households not reached yet are skipped, but those present must already hold their full
    // values.
    expectPages(false);
    // Runs over the remains of the killed import: households already stored are updated and the
    // missing ones added, up to four in total.
    ASSERT_TRUE(runImport(raFile())) << k;
    expectPages();
    expectWholeHouseholds(db);
    EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Gospodar"), 4);
    // Back to the empty commune for the next process to die in.
    db.exec("DELETE FROM Gospodar");
    // The pages are separate tables, so deleting the households does not suffice; the comparison
    // after the loop would find pages left behind.
    for (const QString& table : asset_pages::tables()) db.exec(QStringLiteral("DELETE FROM %1").arg(table));
    ASSERT_EQ(everything(), empty);
  }
  // If the worker finished early the loop would end at once and prove nothing, so at least three
  // runs must really have been cut short.
  EXPECT_GE(killed, 3);
}

TEST_F(RaImportTest, TheCompanionImportsAndTwoAtOnceGiveEachHouseholdOnce) {
  auto first = test::start(ARDEVA_CLI, {"import-ra", dir.path(), raFile(), "--yes"});
  // Started before the first is waited for, so that both work on the same data directory at the
  // same time.
  auto second = test::start(ARDEVA_CLI, {"import-ra", dir.path(), raFile(), "--yes"});
  test::ProcessResult r[2];
  int n = 0;
  for (QProcess* p : {first.get(), second.get()}) {
    p->waitForFinished(120000);
    r[n++] = {p->exitCode(), p->readAllStandardOutput(), p->readAllStandardError()};
  }
  int imported = 0;
  for (const test::ProcessResult& one : r) {
    // The exit code is 1 although households were stored, because some were refused.
    EXPECT_EQ(one.exitCode, 1) << "the sample refuses three households";
    // The output is one "name,number" pair a line, and the carriage returns are removed so that it
    // splits alike on each platform.
    const QStringList lines = QString::fromUtf8(one.out).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
    ASSERT_EQ(lines.size(), 3) << one.out.toStdString() << one.err.toStdString();
    imported += lines[0].section(u',', 1).toInt();
    // Whichever process stores a household first counts it as new and the other as updated, so the
    // two numbers of one process add up to 4.
    EXPECT_EQ(lines[0].section(u',', 1).toInt() + lines[1].section(u',', 1).toInt(), 4);
    EXPECT_EQ(lines[2], "refused,3");
    EXPECT_TRUE(one.err.contains("Gospodaria RADU ANA, rol 7, Poiana: localitatea Poiana are zona \"E\""));
  }
  // Over both processes just four are new: 4 and 0, or 3 and 1, for instance. A larger sum would
  // mean that a household was created twice.
  EXPECT_EQ(imported, 4);
  expectPages();
  expectWholeHouseholds(db);
}

TEST_F(RaImportTest, TheCompanionAsksUnlessToldYesAndTellsRefusalsOnStandardError) {
  const QMap<QString, QStringList> before = everything();
  QProcess asked;
  // Started without --yes, so the companion reads the answer from its standard input.
  asked.start(ARDEVA_CLI, {"import-ra", dir.path(), raFile()});
  ASSERT_TRUE(asked.waitForStarted());
  asked.write("nu\n");
  // Ends the input after the one answer, so a further read meets the end of the input instead of
  // waiting.
  asked.closeWriteChannel();
  ASSERT_TRUE(asked.waitForFinished(60000));
  EXPECT_EQ(asked.exitCode(), 1);
  // The question goes to standard error, apart from the counts on standard output.
  EXPECT_TRUE(asked.readAllStandardError().contains("7 gospodarii asteapta sa fie preluate."));
  EXPECT_EQ(everything(), before);
  QFile::copy(raFile(), file("mare.RA"));
  // The companion writes the title, a colon and the text, with line breaks turned into spaces:
  // "Preluare esuata !\r\nArhiva" becomes "Preluare esuata ! Arhiva".
  const struct {
    QString path, told;
  } refusals[] = {
      {file("mare.RA"),
       "Preluare date: Fisierul " + file("mare.RA") + " nu este salvare a Registrului Agricol!"},
      {file("lipsa.ra"),
       "Preluare date: Fisierul " + file("lipsa.ra") + " nu este salvare a Registrului Agricol!"},
      {truncatedRegister(), "Preluare date RA: Preluare esuata ! Arhiva"},
      {emptyRegister(), "Preluare date: " + QString(kEmpty).replace("\r\n", " ")},
      {registerWithDuplicateRolls(), "Problema in baza RA: " + QString(kDuplicates).replace("\r\n", " ")},
  };
  for (const auto& refusal : refusals) {
    // --yes answers the question but does not override a refusal.
    test::ProcessResult r = test::run(ARDEVA_CLI, {"import-ra", dir.path(), refusal.path, "--yes"});
    EXPECT_EQ(r.exitCode, 1) << refusal.path.toStdString();
    // A refused register gives no counts at all, unlike an import that refuses single households
    // and still prints its three lines.
    EXPECT_TRUE(r.out.isEmpty()) << refusal.path.toStdString();
    EXPECT_TRUE(QString::fromUtf8(r.err).contains(refusal.told)) << r.err.toStdString();
    EXPECT_EQ(everything(), before) << refusal.path.toStdString();
  }
}

}  // namespace
}  // namespace ardeva::ra_import
