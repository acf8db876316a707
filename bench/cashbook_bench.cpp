// cashbook_bench: the cash register book of a commune with a year of receipts (3,000 households,
// 20,000 documents of one to four lines, two cashiers, the manual operations of a year), on the
// dBase store and on native SQLite tables of the same layout and rows, in one run. Each round opens
// the book (its working table made and filled) and then moves through every day of the year as a
// clerk turning the pages, on each side in turn; the minimum and the median of each side are
// printed, then `ratio cash_book VALUE` (the median of the rounds' ratios of open + the year's pages),
// and what a clerk waits for before the window shows: the cashier list, the book built, the first page.

#include "cashbook/cash_book.h"
#include "core/messages.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "measure.h"
#include "native_side.h"
#include "sample_documents.h"
#include "store/database.h"

#include <QCoreApplication>
#include <QTemporaryDir>
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <random>
#include <stdexcept>

using namespace ardeva;

namespace {

constexpr int kRounds = 5;
using bench::kFirstDay;
using bench::kLastDay;

class Silent : public Messages {
 public:
  int show(const QString&, const QString& text, MessageKind, int) override {
    throw std::runtime_error(text.toStdString());
  }
};

// The book built on native SQLite: a TEMP table of SQLite's own, filled as the store's is.
void openNativeBook(store::Database& db) {
  bench::execNative(
      db, QStringLiteral("DROP TABLE IF EXISTS temp.%1; CREATE TEMP TABLE %1 (%2)")
              .arg(cashbook::CashBook::kTable,
                   bench::declaredColumns(schema::workingTable(cashbook::CashBook::kTable).columns)));
  const QString columns = QStringLiteral("IDRC, DATAI, DOCJUS, PLATIT, INCASAT, INCANUME");
  db.exec(QStringLiteral("INSERT INTO %1 (%2) SELECT -1, DATAI, ?, 0, COALESCE(SUM(TOTAL), 0), INCANUME "
                         "FROM Chitante WHERE TIP IN ('C', 'O') GROUP BY DATAI, INCANUME")
              .arg(cashbook::CashBook::kTable, columns),
          {cashbook::kCentralizerDocument});
  db.exec(QStringLiteral("UPDATE %1 SET PLATIT = -INCASAT, INCASAT = 0 WHERE INCASAT < 0")
              .arg(cashbook::CashBook::kTable));
  db.exec(
      QStringLiteral("INSERT INTO %1 (%2) SELECT %2 FROM RegCasa").arg(cashbook::CashBook::kTable, columns));
}

double msSince(std::chrono::steady_clock::time_point start) {
  return std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

}  // namespace

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  QTemporaryDir dbfDirectory, nativeDirectory;
  store::Database storeSide(dbfDirectory.path());
  const int rows = bench::fillDocuments(storeSide);
  const std::unique_ptr<store::Database> nativeSide =
      bench::openNative(storeSide, nativeDirectory.path(), bench::kDocumentTables, {});
  SettingsFile settings(dbfDirectory.path());
  cashbook::CashBook books[] = {{storeSide, settings}, {*nativeSide, settings}};
  Silent messages;
  SilentProgress progress;

  std::vector<double> opening[2], paging[2], ratios, window;
  qint64 check[2] = {};
  const int days = int(kFirstDay.daysTo(kLastDay)) + 1;
  for (int round = 0; round < kRounds; ++round) {
    for (int side = 0; side < 2; ++side) {
      auto start = std::chrono::steady_clock::now();
      if (side == 0)
        books[0].open(messages, progress);
      else
        openNativeBook(*nativeSide);
      opening[side].push_back(msSince(start));
      start = std::chrono::steady_clock::now();
      check[side] = 0;
      for (QDate d = kFirstDay; d <= kLastDay; d = d.addDays(1)) {
        cashbook::Page page = books[side].page({d, cashbook::kAnyCashier});
        check[side] += page.broughtForward + page.toCarry() + qint64(page.lines.size());
      }
      paging[side].push_back(msSince(start));
    }
    ratios.push_back((opening[0].back() + paging[0].back()) / (opening[1].back() + paging[1].back()));
    // What the window does before it shows.
    auto start = std::chrono::steady_clock::now();
    QStringList cashiers = cashbook::cashierChoices(storeSide);
    books[0].open(messages, progress);
    books[0].page({kLastDay, cashiers.front()});
    window.push_back(msSince(start));
  }
  if (check[0] != check[1]) throw std::runtime_error("the two sides keep different books");

  auto minimum = [](const std::vector<double>& v) { return *std::min_element(v.begin(), v.end()); };
  std::printf("%d households, %d documents, %d receipt rows; %d rounds, %d days paged each\n",
              bench::kDocumentHouseholds, bench::kDocuments, rows, kRounds, days);
  std::printf("%-36s %10s %10s\n", "ms", "minimum", "median");
  const char* sideNames[] = {"store", "native"};
  for (int side = 0; side < 2; ++side) {
    std::printf("%-36s %10.2f %10.2f\n", (std::string("opening the book, ") + sideNames[side]).c_str(),
                minimum(opening[side]), bench::median(opening[side]));
    std::printf("%-36s %10.3f %10.3f\n", (std::string("one day's page, ") + sideNames[side]).c_str(),
                minimum(paging[side]) / days, bench::median(paging[side]) / days);
  }
  std::printf("%-36s %10.2f %10.2f\n", "the window's wait before it shows", minimum(window),
              bench::median(window));
  std::printf("\nratio cash_book %.2f\n", bench::median(ratios));
  return 0;
}
