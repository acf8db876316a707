// centralizer_bench: each of the six centralizers of a year of receipts (3,000 households, 20,000
// documents) written as a spreadsheet, on the dBase store and on native SQLite tables of the same
// layout and rows, with the same writer, in one run. The sides take turns; the minimum and the
// median of each are printed, one `ratio NAME VALUE` per centralizer, and `ratio centralizer VALUE`,
// that of the slowest of the six on the store.

#include "core/database_setup.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/settings_file.h"
#include "measure.h"
#include "native_side.h"
#include "sample_documents.h"
#include "sheets/centralizers.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QDir>
#include <QTemporaryDir>
#include <algorithm>
#include <cstdio>

using namespace ardeva;

namespace {

constexpr int kRuns = 3;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory, sheets;
  store::Database storeSide(dbfDirectory.path());
  {
    SettingsFile settings(dbfDirectory.path());
    createMissingTables(storeSide, settings);
  }
  const int rows = bench::fillDocuments(storeSide);
  const std::unique_ptr<store::Database> nativeSide =
      bench::openNative(storeSide, nativeDirectory.path(),
                        bench::kDocumentTables + QStringList{"ChitAnul", "CODCL"}, {"IDCHIT"});
  store::Database* sides[] = {&storeSide, nativeSide.get()};
  const SettingValues values;
  SilentProgress progress;
  const sheets::Period year{bench::kFirstDay, bench::kLastDay};

  std::vector<bench::Step> steps;
  for (sheets::Centralizer which : {sheets::Centralizer::ByTaxName, sheets::Centralizer::ByCode,
                                    sheets::Centralizer::Receipts, sheets::Centralizer::CashiersTotal,
                                    sheets::Centralizer::CodeTotals, sheets::Centralizer::Compensations}) {
    const sheets::CentralizerKind& kind = sheets::kindOf(which);
    steps.push_back(
        {kind.name.toStdString(), kind.caption.toStdString(), kRuns, [&, which](int side) {
           sheets::SheetWriter sheet(QDir(sheets.path()).filePath(QStringLiteral("c%1").arg(side)));
           sheets::writeCentralizer(*sides[side], values, which, year, QString(), sheet, progress);
           sheet.save();
         }});
  }
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d households, %d documents, %d receipt rows\n", bench::kDocumentHouseholds,
              bench::kDocuments, rows);
  bench::printSummary(steps, counter);
  // The slowest of the six on the store, and its ratio.
  const bench::Step* slowest = &steps.front();
  for (const bench::Step& step : steps)
    if (bench::medianMs(step, 0) > bench::medianMs(*slowest, 0)) slowest = &step;
  std::printf("slowest: %s, store %.0f ms\n", slowest->name.c_str(), bench::medianMs(*slowest, 0));
  std::printf("ratio centralizer %.2f\n", bench::medianMs(*slowest, 0) / bench::medianMs(*slowest, 1));
  return 0;
}
