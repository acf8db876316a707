// documents_bench: the notices of payment for a locality of 3,000 households (one RTF document of a
// page each) in a generated commune, on the dBase store and on native SQLite tables of the same
// layout and rows, in one run: the households chosen, each one's situation at the date computed
// as the cash desk computes it, and the same filler writing the document. The sides take turns;
// the minimum and the median of each are printed, then `ratio notices VALUE`.

#include "admin/administrator_settings.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "documents/bulk_documents.h"
#include "documents/models.h"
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
constexpr int kRuns = 3;
const QString kLocality = QStringLiteral("Valea Mare");

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory, outputs;
  const WorkingYear year(2009);
  sample_commune::generate(dbfDirectory.path(), kHouseholds, year);
  bench::QuietMessages messages;
  sample_commune::prepareCashDesk(dbfDirectory.path(), messages);
  store::Database storeSide(dbfDirectory.path());
  // Every household in one locality, so that one document holds them all.
  storeSide.exec("UPDATE Gospodar SET SATUL = ?", {kLocality});
  storeSide.exec("UPDATE Datorii SET SATUL = ?", {kLocality});
  const std::unique_ptr<store::Database> nativeSide = bench::openNative(
      storeSide, nativeDirectory.path(), bench::schemaTables(), {"IDGOS", "IDDAT", "IDRES", "IDDEB"});
  store::Database* sides[] = {&storeSide, nativeSide.get()};

  admin::AdministratorSettings townHall;
  {
    SettingsFile settings(dbfDirectory.path());
    townHall.load(storeSide, settings);
  }
  const QString templatePath = documents::templateIn(dbfDirectory.path(), documents::Model::Notice);
  const documents::BulkRequest request{kLocality, 0, 999'999, QDate(2009, 11, 30), 1, QDate(2009, 11, 30)};
  size_t pages[2] = {};
  qint64 asked[2] = {};

  std::vector<bench::Step> steps = {
      {"notices",
       "the notices of a locality of 3,000 households, one RTF document",
       kRuns,
       [&](int side) {
         store::Database& db = *sides[side];
         SilentProgress progress;
         const std::vector<documents::Page> written = documents::writeBulk(
             db, townHall, year, request, documents::selectHouseholds(db, request), templatePath,
             QDir(outputs.path()).filePath(QStringLiteral("Instiintare%1.rtf").arg(side)), progress);
         pages[side] = written.size();
         asked[side] = 0;
         for (const documents::Page& p : written) asked[side] += p.total;
       },
       {}},
  };
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  if (pages[0] != pages[1] || asked[0] != asked[1])
    throw std::runtime_error("the two sides wrote other notices");
  std::printf("\n%d households, %zu pages, %lld lei asked\n", kHouseholds, pages[0], asked[0]);
  bench::printSummary(steps, counter);
  return 0;
}
