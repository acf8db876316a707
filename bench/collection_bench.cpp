// collection_bench: the cash desk's working set of one taxpayer in a generated commune of 3,000
// households (about 450,000 obligation rows), on the dBase store and on native SQLite tables of the
// same layout and rows, in one run, household after household as a cashier picks them. The two
// sides take turns, several rounds; the minimum and the median of each are printed, then
// `ratio working_set VALUE` (the median of the rounds' ratios), and the time a cashier waits for the
// whole working set, its working tables written.

#include "collection/working_set.h"
#include "core/schema.h"
#include "measure.h"
#include "native_side.h"
#include "sample_debts.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>
#include <vector>

using namespace ardeva;

namespace {

constexpr int kRows = 450'000;
constexpr int kHouseholdsPicked = 200;
constexpr int kRounds = 5;
constexpr unsigned kSeed = 2009;

const QStringList kTables = {"Datorii", "SoldCalc", "Debit"};

// The store's tables: the generated obligation rows, four balance rows and now and then a debit per
// household.
int fillStore(store::Database& db) {
  for (const QString& table : kTables) {
    const schema::TableLayout& t = schema::table(table);
    db.createTable(t.name, t.columns);
  }
  bench::Assessment a = bench::assessment(kRows, kSeed);
  store::Transaction t(db);
  QStringList marks;
  for (size_t i = 0; i < bench::datoriiColumns().size(); ++i) marks << QStringLiteral("?");
  QString insert = QStringLiteral("INSERT INTO Datorii VALUES (%1)").arg(marks.join(u','));
  for (const QVariantList& row : a.rows) db.exec(insert, row);
  const char* const taxes[] = {"Impozit pe cladiri", "Impozit pe teren intravilan",
                               "Impozit pe teren extravilan", "Impozit pe mijloace de transport"};
  std::mt19937 rng(kSeed);
  qint64 id = 0;
  for (int h = 1; h <= a.households; ++h) {
    for (const char* tax : taxes) {
      qint64 yearly = rng() % 900;
      db.exec(
          "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR) "
          "VALUES (?, ?, ?, ?, ?, ?, 0, ?, ?, ?)",
          {++id, h, tax, yearly, yearly, yearly / 10, qint64(rng() % 300), qint64(rng() % 50),
           qint64(rng() % 30)});
    }
    if (h % 10 == 0)
      db.exec(
          "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC) VALUES (?, ?, ?, ?, ?, ?, "
          "?)",
          {h, h, taxes[0], "Cumparare", QDate(2009, 5, 15), 120, 120});
  }
  t.commit();
  return a.households;
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dbfDirectory, nativeDirectory;
  store::Database storeSide(dbfDirectory.path());
  int households = fillStore(storeSide);
  // The native side: no .dbf in its directory, so every table name is the attached file's.
  const std::unique_ptr<store::Database> nativeSide =
      bench::openNative(storeSide, nativeDirectory.path(), kTables, {"IDGOS"});
  store::Database* sides[] = {&storeSide, nativeSide.get()};

  std::mt19937 rng(kSeed);
  std::vector<qint64> picked;
  for (int i = 0; i < kHouseholdsPicked; ++i) picked.push_back(qint64(rng() % households) + 1);
  const collection::Terms terms{QDate(2009, 11, 30)};

  using Clock = std::chrono::steady_clock;
  auto perHousehold = [&](auto work) {
    auto start = Clock::now();
    for (qint64 h : picked) work(h);
    return std::chrono::duration<double, std::milli>(Clock::now() - start).count() / kHouseholdsPicked;
  };
  std::vector<double> ms[2], ratios, whole;
  qint64 check[2] = {};
  for (int round = 0; round < kRounds; ++round) {
    for (int side = 0; side < 2; ++side) {
      check[side] = 0;
      ms[side].push_back(perHousehold(
          [&](qint64 h) { check[side] += collection::workingSet(*sides[side], h, terms).totalDue(); }));
    }
    ratios.push_back(ms[0].back() / ms[1].back());
    whole.push_back(perHousehold([&](qint64 h) {
      collection::writeWorkingTables(storeSide, collection::workingSet(storeSide, h, terms));
    }));
  }
  if (check[0] != check[1]) throw std::runtime_error("the two sides owe different amounts");

  std::printf("%d households, %d obligation rows; %d households picked, %d rounds\n", households, kRows,
              kHouseholdsPicked, kRounds);
  std::printf("%-32s %10s %10s\n", "ms per household", "minimum", "median");
  std::printf("%-32s %10.2f %10.2f\n", "working set, store", *std::min_element(ms[0].begin(), ms[0].end()),
              bench::median(ms[0]));
  std::printf("%-32s %10.2f %10.2f\n", "working set, native", *std::min_element(ms[1].begin(), ms[1].end()),
              bench::median(ms[1]));
  std::printf("%-32s %10.2f %10.2f\n", "with its working tables, store",
              *std::min_element(whole.begin(), whole.end()), bench::median(whole));
  std::printf("\nratio working_set %.2f\n", bench::median(ratios));
  return 0;
}
