// assess_bench: the assessment of a generated commune of 3,000 households on the dBase store and on
// native SQLite tables of the same layout and rows, in one run: the first run (which creates the
// rows) and a second one (which updates them). Prints the times, rows per second, then one line
// `ratio NAME VALUE` per comparison (store time divided by native time).

#include "admin/administrator_settings.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "register/assessment_run.h"
#include "register/sample_commune.h"

#include <benchmark/benchmark.h>
#include <sqlite3.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <chrono>
#include <cstdio>
#include <stdexcept>

using namespace ardeva;

namespace {

constexpr int kHouseholds = 3000;

class Silent : public Messages {
 public:
  int show(const QString&, const QString&, MessageKind, int) override { return answer::Ok; }
};

// The same tables in an SQLite file attached as `native`, their rows copied, indexed on the
// identifiers as the store indexes them.
void copyToNative(store::Database& db, const QString& file) {
  db.exec("ATTACH DATABASE ? AS native", {file});
  // WAL with synchronous=NORMAL: a fast SQLite setting that waits for no fsync on commit, as the
  // dBase store does not.
  db.exec("PRAGMA native.journal_mode=WAL");
  db.exec("PRAGMA native.synchronous=NORMAL");
  QString sql;
  for (const schema::TableLayout& t : schema::tables()) {
    QStringList columns;
    for (const store::Column& c : t.columns) columns << c.name + u' ' + c.sqlType();
    sql += QStringLiteral("CREATE TABLE native.%1 (%2); INSERT INTO native.%1 SELECT * FROM main.%1;")
               .arg(t.name, columns.join(u','));
    for (const char* id : {"IDGOS", "IDDAT", "IDRES"})
      for (const store::Column& c : t.columns)
        if (c.name == QLatin1String(id))
          sql += QStringLiteral("CREATE INDEX native.%1_%2 ON %1 (%2);").arg(t.name, c.name);
  }
  if (sqlite3_exec(db.handle(), sql.toUtf8().constData(), nullptr, nullptr, nullptr) != SQLITE_OK)
    throw std::runtime_error(sqlite3_errmsg(db.handle()));
  db.exec("DETACH DATABASE native");
}

struct Side {
  std::unique_ptr<store::Database> db;
  std::unique_ptr<SettingsFile> settings;
  std::vector<households::Household> households;
};

double assessAll(Side& side, const admin::AdministratorSettings& rates) {
  Silent messages;
  SilentProgress progress;
  assessment::Context context{*side.db, *side.settings, rates, messages, progress};
  auto start = std::chrono::steady_clock::now();
  assessment::assessHouseholds(context, side.households);
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory;
  sample_commune::generate(dbfDirectory.path(), kHouseholds);
  QFile::copy(QDir(dbfDirectory.path()).filePath(SettingsFile::kFileName),
              QDir(nativeDirectory.path()).filePath(SettingsFile::kFileName));
  Side sides[2];
  sides[0].db = std::make_unique<store::Database>(dbfDirectory.path());
  copyToNative(*sides[0].db, QDir(nativeDirectory.path()).filePath("native.db"));
  // The native side: no .dbf in its directory, so every table name is the attached file's.
  sides[1].db = std::make_unique<store::Database>(nativeDirectory.path());
  sides[1].db->exec("ATTACH DATABASE ? AS native", {QDir(nativeDirectory.path()).filePath("native.db")});
  sides[1].db->exec("PRAGMA native.synchronous=NORMAL");
  admin::AdministratorSettings rates;
  {
    SettingsFile settings(dbfDirectory.path());
    rates.load(*sides[0].db, settings);
  }
  sides[0].settings = std::make_unique<SettingsFile>(dbfDirectory.path());
  sides[1].settings = std::make_unique<SettingsFile>(nativeDirectory.path());
  for (Side& s : sides) s.households = households::list(*s.db);

  const char* runs[] = {"assess_first", "assess_second"};
  double ms[2][2] = {};
  for (int run = 0; run < 2; ++run)
    for (int side = 0; side < 2; ++side) {
      std::string name = std::string(runs[run]) + (side == 0 ? "/store" : "/native");
      benchmark::RegisterBenchmark(name.c_str(), [&, run, side](benchmark::State& state) {
        for (auto _ : state) {
          ms[run][side] = assessAll(sides[side], rates);
          state.SetIterationTime(ms[run][side] / 1000);
        }
      })->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);
    }
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  qint64 rows = sides[0].db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N");
  std::printf("\n%d households, %lld obligation rows written by each run\n", kHouseholds, rows);
  std::printf("%-16s %12s %12s %14s %14s %8s\n", "run", "store ms", "native ms", "store rows/s", "native rows/s", "ratio");
  for (int run = 0; run < 2; ++run)
    std::printf("%-16s %12.0f %12.0f %14.0f %14.0f %8.2f\n", runs[run], ms[run][0], ms[run][1], rows / ms[run][0] * 1000,
                rows / ms[run][1] * 1000, ms[run][0] / ms[run][1]);
  std::printf("\n");
  for (int run = 0; run < 2; ++run) std::printf("ratio %s %.2f\n", runs[run], ms[run][0] / ms[run][1]);
  return 0;
}
