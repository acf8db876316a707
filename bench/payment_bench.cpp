// payment_bench: a cashier's payment of one household, whole, on one receipt (its working set
// built, the document drafted and stored with the new balances and the undo copies), in a generated
// commune of 3,000 households ready for the cash desk, on the dBase store and on native SQLite
// tables of the same layout and rows in rollback-journal mode with synchronous=FULL: both sides
// put every commit on the disk before it returns. The sides take turns; the time per payment and
// `ratio pay VALUE` are printed.

#include "admin/administrator_settings.h"
#include "collection/document.h"
#include "collection/payment.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "core/working_year.h"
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
constexpr int kPaymentsPerRun = 50;
constexpr int kRuns = 5;
const QDate kPaymentDate(2009, 3, 20);

struct Side {
  std::unique_ptr<store::Database> db;
  std::unique_ptr<SettingsFile> settings;
  std::vector<households::Household> households;
  int paid = 0;  // the households paid so far, in the list's order
};

void payWhole(Side& side, const households::Household& h, bool reductionUnder50) {
  const collection::Terms terms = collection::Terms::of(h.type, h.noIncreases, kPaymentDate, reductionUnder50,
                                                        WorkingYear::of(*side.settings));
  collection::Payment payment(*side.db);
  payment.build(h.id, terms);
  for (collection::Grid grid :
       {collection::Grid::YearlyTaxes, collection::Grid::Claims, collection::Grid::Debits})
    for (int row = 0; row < payment.rowCount(grid); ++row)
      if (payment.takesPayment(grid, row)) payment.toggle(grid, row);
  const collection::Cashier cashier{QStringLiteral("CASIER1"), QStringLiteral("CI EX 123456")};
  QString refusal;
  std::optional<collection::Draft> draft =
      collection::draft(*side.db, *side.settings, cashier, h, terms, payment.set(), &refusal);
  if (!draft) return;  // nothing owed
  draft->payer = h.name;
  collection::store(*side.db, *side.settings, cashier, *draft);
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;

  QTemporaryDir dbfDirectory, nativeDirectory;
  sample_commune::generate(dbfDirectory.path(), kHouseholds);
  bench::QuietMessages messages;
  sample_commune::prepareCashDesk(dbfDirectory.path(), messages);
  for (const QString& file : {SettingsFile::kFileName, user_file::kFileName})
    QFile::copy(QDir(dbfDirectory.path()).filePath(file), QDir(nativeDirectory.path()).filePath(file));
  Side sides[2];
  sides[0].db = std::make_unique<store::Database>(dbfDirectory.path());
  sides[1].db = bench::openNative(*sides[0].db, nativeDirectory.path(), bench::schemaTables(),
                                  {"IDGOS", "IDDAT", "IDRES", "IDDEB", "IDCHIT"});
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

  std::vector<bench::Step> steps = {
      {"pay",
       "50 households paid whole, a receipt each",
       kRuns,
       [&](int side) {
         Side& s = sides[side];
         for (int i = 0; i < kPaymentsPerRun; ++i)
           payWhole(s, s.households.at(size_t(s.paid++)), rates.reductionUnder50);
       },
       {}},
  };
  bench::InstructionCounter counter;
  bench::registerSteps(steps, counter);
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();

  qint64 receipts = sides[0].db->query("SELECT COUNT(DISTINCT IDCHIT) AS N FROM Chitante").integer("N");
  std::printf("\n%d households, %lld receipts stored\n", kHouseholds, receipts);
  bench::printSummary(steps, counter, [&](const bench::Step& step) {
    char text[120];
    std::snprintf(text, sizeof text, "per payment (median): store %.2f ms, native %.2f ms",
                  bench::medianMs(step, 0) / kPaymentsPerRun, bench::medianMs(step, 1) / kPaymentsPerRun);
    return std::string(text);
  });
  return 0;
}
