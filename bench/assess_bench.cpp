// assess_bench: the assessment of a generated commune (3,000 households, or --households=N) on the
// dBase store and on native SQLite tables of the same layout and rows: the first run (which creates
// the rows), runs that change nothing (assess_second) and runs after a change of the land rates
// (assess_changed, which rewrites rows). The sides take turns; the minimum and the median of each
// are printed with the time per household, then one line `ratio NAME VALUE` per step.

#include "admin/administrator_settings.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "register/assessment_run.h"
#include "sample/sample_commune.h"
#include "store/database.h"

#include "measure.h"
#include "native_side.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>
#include <stdexcept>

using namespace ardeva;

namespace {

constexpr int kHouseholds = 3000;
constexpr int kRepeatedRuns = 3;

struct Side {
  std::unique_ptr<store::Database> db;
  std::unique_ptr<SettingsFile> settings;
  std::vector<households::Household> households;
};

void assessAll(Side& side, const admin::AdministratorSettings& rates) {
  bench::QuietMessages messages;
  SilentProgress progress;
  assessment::Context context{*side.db, *side.settings, rates, messages, progress};
  assessment::LocalityResult result = assessment::assessHouseholds(context, side.households);
  if (result.failed > 0) throw std::runtime_error("households failed to be assessed");
}

// Moves the land rates (categories 1-10, zones A-D) by `delta` lei.
void moveLandRates(admin::AdministratorSettings& rates, int delta) {
  for (int category = 1; category <= 10; ++category)
    for (QChar zone : QStringLiteral("ABCD")) {
      QString name = QStringLiteral("EC%1Z%2").arg(category).arg(zone);
      rates.setText(name, QString::number(rates.number(name).wholeLei() + delta));
    }
}

// Takes --households=N out of the arguments.
int householdsArgument(int& argc, char** argv) {
  int households = kHouseholds;
  const std::string flag = "--households=";
  for (int i = 1; i < argc; ++i)
    if (std::string(argv[i]).starts_with(flag)) {
      households = std::stoi(std::string(argv[i]).substr(flag.size()));
      for (int j = i; j + 1 < argc; ++j) argv[j] = argv[j + 1];
      --argc;
      break;
    }
  return households;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  const int count = householdsArgument(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory;
  sample_commune::generate(dbfDirectory.path(), count);
  QFile::copy(QDir(dbfDirectory.path()).filePath(SettingsFile::kFileName),
              QDir(nativeDirectory.path()).filePath(SettingsFile::kFileName));
  Side sides[2];
  sides[0].db = std::make_unique<store::Database>(dbfDirectory.path());
  sides[1].db = bench::openNative(*sides[0].db, nativeDirectory.path(), bench::schemaTables(),
                                  {"IDGOS", "IDDAT", "IDRES"});
  // The promise of the store: a rollback journal, every commit on the disk before it returns.
  sides[1].db->exec("PRAGMA native.journal_mode=PERSIST");
  sides[1].db->exec("PRAGMA native.synchronous=FULL");
  admin::AdministratorSettings rates;
  {
    SettingsFile settings(dbfDirectory.path());
    rates.load(*sides[0].db, settings);
  }
  sides[0].settings = std::make_unique<SettingsFile>(dbfDirectory.path());
  sides[1].settings = std::make_unique<SettingsFile>(nativeDirectory.path());
  for (Side& s : sides) s.households = households::list(*s.db);

  auto assess = [&](int side) { assessAll(sides[side], rates); };
  std::vector<bench::Step> steps = {
      {"assess_first", "first run (creates the rows)", 1, assess, {}},
      {"assess_second", "run again, nothing changes", kRepeatedRuns, assess, {}},
      // The rates go up and down in turn, so that every run rewrites rows.
      {"assess_changed", "run after a change of the land rates", kRepeatedRuns, assess,
       [&](int round) { moveLandRates(rates, round % 2 == 0 ? 1 : -1); }},
  };
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  qint64 rows = sides[0].db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N");
  std::printf("\n%d households, %lld obligation rows\n", count, rows);
  bench::printSummary(steps, counter, [&](const bench::Step& step) {
    char text[120];
    std::snprintf(text, sizeof text, "per household (median): store %.3f ms, native %.3f ms",
                  bench::medianMs(step, 0) / count, bench::medianMs(step, 1) / count);
    return std::string(text);
  });
  return 0;
}
