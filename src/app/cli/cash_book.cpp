// The companion's cash register book: a day's page, as the book's window shows it.

#include "cashbook/cash_book.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "core/settings_file.h"
#include "store/database.h"

namespace ardeva::cli {

namespace {

int runCashBook(const QStringList& args) {
  Options o(args, {"date", "user"});
  const QDate day = o.date("date");
  if (!day.isValid() || !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunile cerute sunt --date yyyy-MM-dd [--user NUME]."));
  // Every user sees the same book, of every cashier at first; his rank decides only whether he
  // may change its lines, which the companion does not.
  if (!o.text("user").isEmpty()) o.user();
  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  cashbook::CashBook book(db, settings);
  LineMessages messages;
  SilentProgress progress;
  if (!book.open(messages, progress)) return 1;
  const cashbook::Page page = book.page({day, cashbook::kAnyCashier});
  writeCsvLine(cashbook::kLineColumns);
  for (const cashbook::Line& line : page.lines) writeCsvLine(cashbook::lineTexts(line));
  const std::pair<const char*, qint64> totals[] = {{"BROUGHT_FORWARD", page.broughtForward},
                                                   {"PAID", page.totalPaid},
                                                   {"COLLECTED", page.totalReceived},
                                                   {"CARRIED_FORWARD", page.toCarry()}};
  for (auto [name, amount] : totals) writeCsvLine({QLatin1String(name), QString::number(amount)});
  return 0;
}

}  // namespace

const Command kCashBook{
    "cash-book",
    "cash-book DATA_DIR --date yyyy-MM-dd [--user NAME]",
    "prints the cash register book of the day as its window shows it to the user NAME of the user "
    "file (to an administrator without one): the lines of every cashier as CSV, then "
    "BROUGHT_FORWARD,N, PAID,N, COLLECTED,N and CARRIED_FORWARD,N",
    3,
    5,
    runCashBook};

}  // namespace ardeva::cli
