// store_bench: the table store (.dbf files) against native SQLite tables holding the same rows.
//
// Each step runs on the .dbf table Datorii and on a table of the same name and columns in an SQLite
// database file, several times with the sides in turn; then the minimum and median of both and
// one line `ratio NAME VALUE` per step (the median of the store/native ratios) are printed. Both tables are
// reached through one Database: the SQLite file is attached as schema `native`, so binding the parameters and
// turning the rows into QVariants cost the same on both sides and the difference is the storage alone.

#include "measure.h"
#include "native_side.h"
#include "sample_debts.h"
#include "store/database.h"

#include <benchmark/benchmark.h>
#include <QDate>
#include <QTemporaryDir>
#include <QVariantHash>
#include <cstdio>
#include <random>
#include <stdexcept>

using ardeva::Fixed;
using ardeva::store::Column;
using ardeva::store::Database;
using ardeva::store::Transaction;

namespace {

const std::vector<Column>& columns() {
  return bench::datoriiColumns();
}

constexpr int kRows = 500'000;
constexpr int kFetches = 1'000;
constexpr int kUpdates = 10'000;
constexpr int kRuns = 5;           // of every step but the append, which makes the rows the others use
constexpr int kCommits = 200;      // each waits for the disk several times
constexpr int kPaidRows = 10'000;  // the obligation rows a payment picks from
constexpr unsigned kSeed = 2009;

// The native table and its indexes go to SQLite directly: the facade carries out CREATE TABLE and
// CREATE INDEX itself, on .dbf files.
void createNativeTable(Database& db) {
  QString sql = QStringLiteral(
                    "CREATE TABLE native.Datorii (%1);"
                    "CREATE INDEX native.Datorii_IDGOS ON Datorii (IDGOS);"
                    "CREATE INDEX native.Datorii_IDDAT ON Datorii (IDDAT);")
                    .arg(bench::declaredColumns(columns()));
  bench::execNative(db, sql);
}

// The tables of a payment besides Datorii: a balance row changed and a document row added.
void createPaymentTables(Database& db) {
  db.exec("CREATE TABLE SoldCalc (IDRES DECIMAL(10,0), SUMA DECIMAL(6,0))");
  db.exec("CREATE TABLE Chitante (IDCHIT DECIMAL(10,0), IDRES DECIMAL(10,0), SUMA DECIMAL(6,0))");
  const char* native =
      "CREATE TABLE native.SoldCalc (IDRES DECIMAL(10,0), SUMA DECIMAL(6,0));"
      "CREATE INDEX native.SoldCalc_IDRES ON SoldCalc (IDRES);"
      "CREATE TABLE native.Chitante (IDCHIT DECIMAL(10,0), IDRES DECIMAL(10,0), SUMA DECIMAL(6,0));";
  bench::execNative(db, native);
  for (const char* schema : {"main", "native"}) {
    ardeva::store::Transaction t(db);
    for (int i = 1; i <= 1000; ++i)
      db.exec(QStringLiteral("INSERT INTO %1.SoldCalc (IDRES, SUMA) VALUES (?, 0)").arg(schema), {i});
    t.commit();
  }
}

// Both sides' tables in one Database: the store's in the directory, SQLite's in a file there, in
// the journal mode given and with every commit on the disk before it returns (synchronous=FULL).
void prepare(Database& db, const QTemporaryDir& directory, const char* journalMode) {
  db.createTable("Datorii", columns());
  db.exec("ATTACH DATABASE ? AS native", {directory.filePath("native.db")});
  db.exec(QStringLiteral("PRAGMA native.journal_mode=%1").arg(QLatin1String(journalMode)));
  db.exec("PRAGMA native.synchronous=FULL");
  createNativeTable(db);
  createPaymentTables(db);
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir directory;
  if (!directory.isValid()) throw std::runtime_error("no temporary directory");
  // The same promise and the same design on both sides: a rollback journal, every commit on the
  // disk before it returns. SQLite keeps its journal file between commits (PERSIST), as the store does.
  Database db(directory.path());
  prepare(db, directory, "PERSIST");
  // SQLite's write-ahead log, which waits for the disk once per commit: a figure to know.
  QTemporaryDir walDirectory;
  Database wal(walDirectory.path());
  prepare(wal, walDirectory, "WAL");

  const bench::Assessment data = bench::assessment(kRows, kSeed);
  QStringList names;
  for (const Column& c : columns()) names << c.name;
  const QString placeholders = QStringList(names.size(), "?").join(", ");
  for (const char* table : {"Datorii", "native.Datorii"}) {
    Transaction t(wal);
    QString sql =
        QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), placeholders);
    for (int i = 0; i < kPaidRows; ++i) wal.exec(sql, data.rows[size_t(i)]);
    t.commit();
  }

  // A payment: one transaction over three tables, committed `commits` times.
  auto payments = [&](Database& on, const QString& datorii, int commits) {
    QString schema = datorii.section(u'.', 0, -2);
    QString prefix = schema.isEmpty() ? QString() : schema + u'.';
    QString paid = QStringLiteral("UPDATE %1 SET SUMA = SUMA - 1 WHERE IDDAT = ?").arg(datorii);
    QString balance = QStringLiteral("UPDATE %1SoldCalc SET SUMA = SUMA + 1 WHERE IDRES = ?").arg(prefix);
    QString receipt =
        QStringLiteral("INSERT INTO %1Chitante (IDCHIT, IDRES, SUMA) VALUES (?, ?, 1)").arg(prefix);
    std::mt19937 rng(kSeed);
    std::uniform_int_distribution<int> row(1, kPaidRows);
    std::uniform_int_distribution<int> account(1, 1000);
    for (int i = 0; i < commits; ++i) {
      Transaction t(on);
      on.exec(paid, {row(rng)});
      int a = account(rng);
      on.exec(balance, {a});
      on.exec(receipt, {i, a});
      t.commit();
    }
  };

  const QString tables[] = {"Datorii", "native.Datorii"};
  std::vector<bench::Step> steps = {
      {"append", "append 500,000 rows, one transaction", 1,
       [&](int side) {
         QString sql = QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)")
                           .arg(tables[side], names.join(", "), placeholders);
         Transaction transaction(db);
         for (const QVariantList& row : data.rows) db.exec(sql, row);
         transaction.commit();
       }},
      {"fetch", "fetch one household, 1,000 times", kRuns,
       [&](int side) {
         QString sql = QStringLiteral("SELECT * FROM %1 WHERE IDGOS = ?").arg(tables[side]);
         std::mt19937 rng(kSeed);
         std::uniform_int_distribution<int> household(1, data.households);
         for (int i = 0; i < kFetches; ++i) db.query(sql, {household(rng)});
       }},
      {"update", "update one row by IDDAT, 10,000 times, one transaction", kRuns,
       [&](int side) {
         QString sql = QStringLiteral("UPDATE %1 SET SUMA = SUMA + 1 WHERE IDDAT = ?").arg(tables[side]);
         std::mt19937 rng(kSeed);
         std::uniform_int_distribution<int> row(1, kRows);
         Transaction transaction(db);
         for (int i = 0; i < kUpdates; ++i) db.exec(sql, {row(rng)});
         transaction.commit();
       }},
      {"commit_durable", "payment over 3 tables, 200 commits", kRuns,
       [&](int side) { payments(db, tables[side], kCommits); }},
      {"commit_flushed", "the same, native in WAL mode", kRuns,
       [&](int side) { payments(wal, tables[side], kCommits); }},
      {"scan", "sum by group over all rows", kRuns,
       [&](int side) {
         db.query(QStringLiteral("SELECT GRUPA, SUM(SUMA) FROM %1 GROUP BY GRUPA").arg(tables[side]));
       }},
  };
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  bench::printSummary(steps, counter);
  return 0;
}
