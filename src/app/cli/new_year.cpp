// The companion's new year: last year's data taken over into an empty data directory, as the
// program offers it at the first login.

#include "newyear/new_year.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "base/error.h"

namespace ardeva::cli {

namespace {

// The options are taken out of the list wherever they stand, and what is left must be the two
// directories. prepare() then works out a plan, its totals are printed and saved, and initialize()
// runs only when the totals agree and this is no dry run.
int runNewYear(const QStringList& args) {
  QStringList paths = args;
  const bool dryRun = paths.removeAll(QStringLiteral("--dry-run")) > 0;
  newyear::Choices choices;
  // removeAll() returns how many entries it took out, so a repeated option does no harm. The three
  // choices are on by default: a count of 0 leaves them true.
  choices.salesAndPurchases = paths.removeAll(QStringLiteral("--no-matricola")) == 0;
  choices.yearlyArrears = paths.removeAll(QStringLiteral("--no-ramasite")) == 0;
  choices.fees = paths.removeAll(QStringLiteral("--no-taxe")) == 0;
  // A mistyped option is still in the list here. Beside two directories it makes three entries; in
  // place of one of them it is caught by its leading dashes.
  if (paths.size() != 2 || paths.first().startsWith(QStringLiteral("--")) ||
      paths.last().startsWith(QStringLiteral("--")))
    throw Error(QStringLiteral("Optiunile sunt --dry-run, --no-matricola, --no-ramasite si --no-taxe."));
  LineProgress progress;
  const newyear::Plan plan = newyear::prepare(paths.at(0), paths.at(1), choices, progress);
  writeCsvLine({QStringLiteral("GRUPA"), QStringLiteral("CLOSING"), QStringLiteral("OPENING")});
  for (const newyear::TaxTotal& t : plan.totals)
    writeCsvLine({t.group, QString::number(t.closing), QString::number(t.opening)});
  for (const QString& line : plan.summary) write(stderr, line + u'\n');
  // Saved before the totals are judged, so the spreadsheet is there to look into after a
  // disagreement and after a dry run as well.
  write(stderr,
        QStringLiteral("Totalurile pe impozite sunt in %1.\n").arg(newyear::saveTotals(plan, paths.at(1))));
  // Tested before the dry run returns, so that --dry-run also ends with status 1 when closing and
  // opening differ.
  if (!plan.agrees()) {
    write(stderr,
          QStringLiteral(
              "Ramasitele anului nou nu sunt situatia de la 31 decembrie. Initializarea nu se face.\n"));
    return 1;
  }
  if (dryRun) return 0;
  // The name is empty when there is no backup to tell of.
  const QString backup = newyear::initialize(plan, paths.at(1), progress);
  if (!backup.isEmpty())
    write(stderr, QStringLiteral("Datele de dinainte sunt salvate in %1.\n").arg(backup));
  write(stderr,
        QStringLiteral("Initializarea anului %1 s-a incheiat cu succes!\n").arg(plan.newYear().number()));
  return 0;
}

}  // namespace

// Two arguments are the directories alone, six are the directories with all four options.
const Command kNewYear{
    "new-year",
    "new-year LAST_DATA_DIR DATA_DIR [--dry-run] [--no-matricola] [--no-ramasite] [--no-taxe]",
    "starts DATA_DIR's new year from last year's LAST_DATA_DIR (only read): settings, users, households and "
    "pages, last year's sales and purchases (not with --no-matricola), and what each household owed on 31 "
    "December as its opening arrears (the fees not with --no-taxe; nothing owed with both --no-ramasite and "
    "--no-taxe); prints GRUPA,CLOSING,OPENING per tax and exits 1 when they disagree or DATA_DIR holds "
    "households; --dry-run writes nothing but the totals' spreadsheet beside DATA_DIR",
    2,
    6,
    runNewYear};

}  // namespace ardeva::cli
