// ardeva-cli sql: one statement on a data directory, SELECT results as CSV.

#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Runs the command line program as a separate process and checks its exit status, standard output
// and standard error. Each call of the helper is a process of its own, so one statement sees the
// work of an earlier one only through the files of the data directory. The assessment tests first
// make their data with the demo command, then read the resulting rows back with SQL. Status 0
// means success, 1 a command that failed, and 2 a command line that is incomplete or names no
// known command.
test::ProcessResult sql(const QString& dir, const QString& statement) {
  return test::run(ARDEVA_CLI, {"sql", dir, statement});
}

TEST(CliSql, CreatesTablesAndPrintsSelectsAsCsv) {
  QTemporaryDir dir;
  EXPECT_EQ(sql(dir.path(),
                "CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), NUMEP CHAR(40), ROL CHAR(9), "
                "DINDATA DATE, CANT DECIMAL(8,4))")
                .exitCode,
            0);
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("Gospodar.dbf")));
  // The two rows together cover a comma and quotes inside a text, a letter outside ASCII, a date,
  // a number with decimals, and NULL in columns of three types.
  EXPECT_EQ(sql(dir.path(), QString::fromUtf8("INSERT INTO Gospodar VALUES (1, 'Pop, Ion \"Nea\"', NULL, "
                                              "'2009-03-31', 12.5), (2, 'Ștefan', '7', NULL, NULL)"))
                .exitCode,
            0);
  test::ProcessResult r = sql(dir.path(), "SELECT * FROM Gospodar ORDER BY IDGOS");
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  // A text with a comma or quotes is quoted and its inner quotes doubled. NULL becomes an empty
  // field, and 12.5 prints as 12.5000 because CANT is declared with four decimals.
  EXPECT_EQ(QString::fromUtf8(r.out), QString::fromUtf8("IDGOS,NUMEP,ROL,DINDATA,CANT\r\n"
                                                        "1,\"Pop, Ion \"\"Nea\"\"\",,2009-03-31,12.5000\r\n"
                                                        "2,Ștefan,7,,\r\n"));
}

TEST(CliSql, ReportsErrorsOnStandardErrorWithAFailingStatus) {
  QTemporaryDir dir;
  // The table must exist, so that the first case fails on its value: 1000000 has seven digits and
  // DECIMAL(6,0) holds six.
  sql(dir.path(), "CREATE TABLE Datorii (SUMA DECIMAL(6,0))");
  struct Case {
    QStringList arguments;
    int exitCode;
    const char* message;
  };
  const Case cases[] = {
      {{"sql", dir.path(), "INSERT INTO Datorii VALUES (1000000)"}, 1, "nu incape in coloana SUMA"},
      {{"sql", dir.path(), "SELECT * FROM Lipsa"}, 1, "no such table: Lipsa"},
      {{"sql", dir.path(), ""}, 1, "Comanda SQL este goala."},
      {{"sql", dir.path(), " "}, 1, "Comanda SQL este goala."},
      {{"sql", dir.path(), ";"}, 1, "Comanda SQL este goala."},
      {{"sql", dir.path(), "-- x"}, 1, "Comanda SQL este goala."},
      {{"sql", dir.path() + "/nu-exista", "SELECT 1"}, 1, "nu exista"},
      {{"sql", dir.path()}, 2, "Usage: ardeva-cli sql DATA_DIR"},
      {{"altceva"}, 2, "Unknown command"},
  };
  for (const Case& c : cases) {
    test::ProcessResult r = test::run(ARDEVA_CLI, c.arguments);
    EXPECT_EQ(r.exitCode, c.exitCode) << c.message;
    EXPECT_TRUE(r.err.contains(c.message)) << r.err.toStdString();
    // Messages stay out of standard output, so a reader of the CSV never takes one for data.
    EXPECT_TRUE(r.out.isEmpty());
  }
  EXPECT_EQ(test::run(ARDEVA_CLI, {"--help"}).exitCode, 0);
}

// The statement works on the tables of the data directory: it attaches no other database, writes
// no file of its own and takes no other folder's table in.
TEST(CliSql, ReachesNoOtherDatabaseNorFile) {
  QTemporaryDir dir, elsewhere;
  sql(dir.path(), "CREATE TABLE Datorii (SUMA DECIMAL(6,0))");
  const QString foreign = QDir(elsewhere.path()).filePath("Straina.dbf");
  // A real table is copied, so the refusal below cannot come from a missing or unreadable file.
  ASSERT_TRUE(QFile::copy(QDir(dir.path()).filePath("Datorii.dbf"), foreign));
  // ATTACH is tried both outside and inside the data directory: being inside it earns no
  // exception.
  const QString statements[] = {
      QStringLiteral("ATTACH DATABASE '%1' AS e").arg(QDir(elsewhere.path()).filePath("elsewhere.db")),
      QStringLiteral("ATTACH DATABASE '%1' AS e").arg(QDir(dir.path()).filePath("elsewhere.db")),
      QStringLiteral("VACUUM INTO '%1'").arg(QDir(elsewhere.path()).filePath("copie.db")),
      QStringLiteral("CREATE VIRTUAL TABLE Straina USING dbf('%1')").arg(foreign),
  };
  for (const QString& statement : statements) {
    test::ProcessResult r = sql(dir.path(), statement);
    EXPECT_EQ(r.exitCode, 1) << statement.toStdString();
    EXPECT_TRUE(r.err.contains("comanda nu este permisa")) << r.err.toStdString();
  }
  // The copied table is still alone in its folder, so no refused statement created a file before
  // failing.
  EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files), QStringList{"Straina.dbf"});
  EXPECT_EQ(QDir(dir.path()).entryList({"*.db"}, QDir::Files), QStringList());
  // Ordinary statements on the directory's own table must still work after the refusals.
  EXPECT_EQ(sql(dir.path(), "INSERT INTO Datorii VALUES (5)").exitCode, 0);
  EXPECT_EQ(sql(dir.path(), "SELECT SUMA FROM Datorii").out, "SUMA\r\n5\r\n");
}

TEST(CliAssess, ASampleCommuneIsMadeAndAssessed) {
  QTemporaryDir dir;
  QString data = QDir(dir.path()).filePath("Data");
  test::ProcessResult demo = test::run(ARDEVA_CLI, {"demo", data, "--households", "12"});
  ASSERT_EQ(demo.exitCode, 0) << demo.err.toStdString();
  EXPECT_EQ(test::run(ARDEVA_CLI, {"demo", data, "--households", "12"}).exitCode,
            1);  // not over an existing one
  test::ProcessResult assess = test::run(ARDEVA_CLI, {"assess", data});
  EXPECT_EQ(assess.exitCode, 0) << assess.err.toStdString();
  EXPECT_EQ(assess.out, "Au fost adaugate la plata 12 ROL-uri si respinse 0 ROL-uri.\n");
  EXPECT_TRUE(assess.err.contains("Adaugare la plata 12/12"));
  // Deleni holds 2 of the 12 households, and only those are assessed again.
  test::ProcessResult one = test::run(ARDEVA_CLI, {"assess", data, "--locality", "Deleni"});
  EXPECT_EQ(one.out, "Au fost adaugate la plata 2 ROL-uri si respinse 0 ROL-uri.\n");
  // Deleni's households have been assessed again by now, yet the count is still 12 x 147 = 1764. A
  // new assessment replaces a household's rows; adding them would give at least 2 x 147 = 294
  // more.
  test::ProcessResult rows = sql(data, "SELECT COUNT(*) AS N FROM Datorii");
  EXPECT_EQ(rows.out, "N\r\n1764\r\n");  // 147 rows for each of the 12 households
  // An option the command does not know stops it with status 1 rather than being ignored.
  EXPECT_EQ(test::run(ARDEVA_CLI, {"assess", data, "--localitate"}).exitCode, 1);
}

TEST(CliAssess, AHouseholdThatCannotBeAssessedIsNamedTheOthersAreAssessedAndTheStatusFails) {
  QTemporaryDir dir;
  QString data = QDir(dir.path()).filePath("Data");
  ASSERT_EQ(test::run(ARDEVA_CLI, {"demo", data, "--households", "12"}).exitCode, 0);  // assessed once
  // The fixed order lets the CSV of two moments be compared byte for byte.
  auto rowsOf = [&](int household) {
    return sql(data, QStringLiteral("SELECT * FROM Datorii WHERE IDGOS = %1 ORDER BY IDDAT").arg(household))
        .out;
  };
  // Both are read before the updates below, as the state to compare with after the second
  // assessment.
  const QByteArray failing = rowsOf(10), other = rowsOf(1);
  sql(data, "UPDATE Ini SET VALOARE = '99999999999999' WHERE NUME = 'EC1ZA'");
  // Only household 10 gets a product too large to compute, 9999 times the huge value set above;
  // for the others 0 times that value is 0.
  sql(data, "UPDATE Pag1 SET L1A = CASE IDGOS WHEN 10 THEN 9999 ELSE 0 END");
  test::ProcessResult assess = test::run(ARDEVA_CLI, {"assess", data});
  EXPECT_EQ(assess.exitCode, 1);
  // The household that failed is counted apart from the rejected ones: 11 + 0 + 1 = 12.
  EXPECT_EQ(assess.out,
            "Au fost adaugate la plata 11 ROL-uri si respinse 0 ROL-uri. Nu au putut fi adaugate 1 "
            "ROL-uri din cauza erorilor.\n");
  EXPECT_TRUE(assess.err.contains(", rol 10, ")) << assess.err.toStdString();
  EXPECT_TRUE(
      assess.err.contains("Teren arabil: Rezultatul calculului 9999 x 99999999999999 este prea mare."));
  // Progress reaches the last household, so the run went on past the error.
  EXPECT_TRUE(assess.err.contains("Adaugare la plata 12/12"));
  EXPECT_EQ(rowsOf(10), failing);  // as the first assessment left it
  EXPECT_NE(rowsOf(1), other);     // assessed anew, without its arable land
}

}  // namespace
}  // namespace ardeva
