// store_bench: the table store (.dbf files) against native SQLite tables holding the same rows.
//
// Each step runs on the .dbf table Datorii and on a table of the same name and columns in an SQLite
// database file, then a table of both timings and one line `ratio NAME VALUE` per step (store time
// divided by native time) are printed. Both tables are reached through one Database:
// the SQLite file is attached as schema `native`, so binding the parameters and turning the rows
// into QVariants cost the same on both sides and the difference is the storage alone.

#include "sample_debts.h"
#include "core/store/database.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QDate>
#include <QTemporaryDir>
#include <QVariantHash>
#include <chrono>
#include <cstdio>
#include <functional>
#include <random>
#include <stdexcept>

using ardeva::Fixed;
using ardeva::store::Column;
using ardeva::store::Database;
using ardeva::store::Transaction;

namespace {

const std::vector<Column>& columns() { return bench::datoriiColumns(); }

constexpr int kRows = 500'000;
constexpr int kFetches = 1'000;
constexpr int kUpdates = 10'000;
constexpr int kScans = 5;  // the scan changes nothing: the mean of several runs is reported
constexpr unsigned kSeed = 2009;

// The native table and its indexes go to SQLite directly: the facade carries out CREATE TABLE and
// CREATE INDEX itself, on .dbf files.
void createNativeTable(Database& db) {
  QStringList declared;
  for (const Column& c : columns()) declared << c.name + u' ' + c.sqlType();
  QString sql = QStringLiteral(
                    "CREATE TABLE native.Datorii (%1);"
                    "CREATE INDEX native.Datorii_IDGOS ON Datorii (IDGOS);"
                    "CREATE INDEX native.Datorii_IDDAT ON Datorii (IDDAT);")
                    .arg(declared.join(u", "));
  if (sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db.handle()));
}

struct Outcome {
  double ms = 0;
  qint64 rows = 0;  // rows the step wrote or read, the same on both sides
};

// One measured step, run on the store and on the native table (in that order in `ms`, the mean
// over `runs` runs).
struct Comparison {
  const char* name;
  const char* operation;
  int runs;
  std::function<Outcome(const QString& table)> run;
  double ms[2] = {};

  double ratio() const { return ms[0] / ms[1]; }
};

double millisecondsSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir directory;
  if (!directory.isValid()) throw std::runtime_error("no temporary directory");
  Database db(directory.path());
  db.createTable("Datorii", columns());
  db.exec("ATTACH DATABASE ? AS native", {directory.filePath("native.db")});
  // WAL with synchronous=NORMAL is a fast SQLite setting that stays consistent on a crash: a commit
  // waits for no fsync. The dBase store does not fsync either, so neither side waits for the disk.
  db.exec("PRAGMA native.journal_mode=WAL");
  db.exec("PRAGMA native.synchronous=NORMAL");
  createNativeTable(db);

  const bench::Assessment data = bench::assessment(kRows, kSeed);
  QStringList names;
  for (const Column& c : columns()) names << c.name;
  const QString placeholders = QStringList(names.size(), "?").join(", ");

  Comparison comparisons[] = {
      {"append", "append 500,000 rows, one transaction", 1,
       [&](const QString& table) {
         QString sql =
             QStringLiteral("INSERT INTO %1 (%2) VALUES (%3)").arg(table, names.join(", "), placeholders);
         auto start = std::chrono::steady_clock::now();
         Transaction transaction(db);
         for (const QVariantList& row : data.rows) db.exec(sql, row);
         transaction.commit();
         return Outcome{millisecondsSince(start), qint64(data.rows.size())};
       }},
      {"fetch", "fetch one household, 1,000 times", 1,
       [&](const QString& table) {
         QString sql = QStringLiteral("SELECT * FROM %1 WHERE IDGOS = ?").arg(table);
         std::mt19937 rng(kSeed);
         std::uniform_int_distribution<int> household(1, data.households);
         Outcome o;
         auto start = std::chrono::steady_clock::now();
         for (int i = 0; i < kFetches; ++i) o.rows += db.query(sql, {household(rng)}).recordCount();
         o.ms = millisecondsSince(start);
         return o;
       }},
      {"update", "update one row by IDDAT, 10,000 times", 1,
       [&](const QString& table) {
         QString sql = QStringLiteral("UPDATE %1 SET SUMA = SUMA + 1 WHERE IDDAT = ?").arg(table);
         std::mt19937 rng(kSeed);
         std::uniform_int_distribution<int> row(1, kRows);
         Outcome o;
         auto start = std::chrono::steady_clock::now();
         for (int i = 0; i < kUpdates; ++i) {
           db.exec(sql, {row(rng)});
           o.rows += db.changes();
         }
         o.ms = millisecondsSince(start);
         return o;
       }},
      {"scan", "sum by group over all rows, mean of 5", kScans,
       [&](const QString& table) {
         QString sql = QStringLiteral("SELECT GRUPA, SUM(SUMA) FROM %1 GROUP BY GRUPA").arg(table);
         auto start = std::chrono::steady_clock::now();
         qint64 groups = db.query(sql).recordCount();
         return Outcome{millisecondsSince(start), groups};
       }},
  };

  const QString tables[] = {"Datorii", "native.Datorii"};
  const char* sides[] = {"store", "native"};
  for (Comparison& c : comparisons) {
    for (int side = 0; side < 2; ++side) {
      std::string name = std::string(c.name) + '/' + sides[side];
      benchmark::RegisterBenchmark(name.c_str(),
                                   [&c, &tables, side](benchmark::State& state) {
                                     double total = 0;
                                     for (auto _ : state) {
                                       Outcome o = c.run(tables[side]);
                                       total += o.ms;
                                       state.SetIterationTime(o.ms / 1000);
                                       state.counters["rows"] = double(o.rows);
                                     }
                                     c.ms[side] = total / double(state.iterations());
                                   })
          ->Iterations(c.runs)
          ->UseManualTime()
          ->Unit(benchmark::kMillisecond);
    }
  }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%-40s %12s %12s %8s\n", "operation", "store ms", "native ms", "ratio");
  for (const Comparison& c : comparisons)
    std::printf("%-40s %12.1f %12.1f %8.2f\n", c.operation, c.ms[0], c.ms[1], c.ratio());
  std::printf("\n");
  for (const Comparison& c : comparisons) std::printf("ratio %s %.2f\n", c.name, c.ratio());
  return 0;
}
