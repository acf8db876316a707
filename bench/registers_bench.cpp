// registers_bench: the roll register and the arrears list of a generated commune of 3,000 households
// assessed for the cash desk, each written as its spreadsheet, on the dBase store and on native
// SQLite tables of the same layout and rows, with the same code and writer, in one run. The sides
// take turns; the minimum and the median of each are printed, and `ratio roll_register VALUE` and
// `ratio arrears_list VALUE`.

#include "admin/administrator_settings.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "core/working_year.h"
#include "register/households.h"
#include "registers/arrears_list.h"
#include "registers/roll_page.h"
#include "sample/sample_commune.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include "measure.h"
#include "native_side.h"

#include <benchmark/benchmark.h>
#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <cstdio>

using namespace ardeva;

namespace {

constexpr int kHouseholds = 3000;
constexpr int kRuns = 3;

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory, sheets;
  sample_commune::generate(dbfDirectory.path(), kHouseholds);
  bench::QuietMessages messages;
  sample_commune::prepareCashDesk(dbfDirectory.path(), messages);
  for (const QString& file : {SettingsFile::kFileName, user_file::kFileName})
    QFile::copy(QDir(dbfDirectory.path()).filePath(file), QDir(nativeDirectory.path()).filePath(file));
  store::Database storeSide(dbfDirectory.path());
  const std::unique_ptr<store::Database> nativeSide =
      bench::openNative(storeSide, nativeDirectory.path(), bench::schemaTables(),
                        {"IDGOS", "IDDAT", "IDRES", "IDDEB", "IDCHIT"});
  store::Database* sides[] = {&storeSide, nativeSide.get()};

  SettingsFile settings(dbfDirectory.path());
  admin::AdministratorSettings values;
  values.load(storeSide, settings);
  const WorkingYear year = WorkingYear::of(settings);
  const registers::Selection everyone{registers::kAllLocalities, 0, 0, false, year.lastDay()};
  SilentProgress progress;
  auto sheetOf = [&](const char* name, int side) {
    return QDir(sheets.path()).filePath(QStringLiteral("%1%2").arg(QLatin1String(name)).arg(side));
  };

  std::vector<bench::Step> steps = {
      {"roll_register", "the roll register of every household as its sheet", kRuns,
       [&](int side) {
         store::Database& db = *sides[side];
         sheets::SheetWriter sheet(sheetOf("ROL", side));
         registers::writeRollRegister(
             sheet, registers::rollPages(db, year, registers::rollHouseholds(db, everyone), progress));
         sheet.save();
       }},
      {"arrears_list", "the arrears list of every household at 31 December as its sheet", kRuns,
       [&](int side) {
         sheets::SheetWriter sheet(sheetOf("Ramas", side));
         registers::writeArrearsList(sheet,
                                     registers::arrearsList(*sides[side], values, year, everyone, progress),
                                     values, year, everyone);
         sheet.save();
       }},
  };
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  std::printf("\n%d households\n", kHouseholds);
  bench::printSummary(steps, counter);
  return 0;
}
