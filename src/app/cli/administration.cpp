// The companion's administration: SQL on the tables, the duplicates check, backups and their restore.

#include "admin/backup.h"
#include "admin/verification.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "base/error.h"
#include "store/database.h"

namespace ardeva::cli {

namespace {

// args.at(0) and args.at(1) rely on kSql's count of exactly two arguments. The database is
// confined to its tables before the statement runs, so that call must stay ahead of query.
int runSql(const QStringList& args) {
  store::Database db(args.at(0));
  db.confineToTables();
  store::ResultSet rows = db.query(args.at(1));
  if (rows.columnCount() > 0) writeCsv(rows);
  return 0;
}

// Both tables are gone through even when the first already has duplicates, so the output has both
// blocks whatever the status. One duplicate in either table makes the status 1.
int runVerify(const QStringList& args) {
  store::Database db(args.at(0));
  bool found = false;
  for (admin::RepairedTable table : {admin::RepairedTable::Obligations, admin::RepairedTable::Balances}) {
    const std::vector<admin::Duplicate> duplicates = admin::duplicates(db, table);
    writeCsvLine({admin::tableName(table)});
    writeCsvLine({QStringLiteral("ROL"), QStringLiteral("NR")});
    for (const admin::Duplicate& d : duplicates) writeCsvLine({d.roll, QString::number(d.count)});
    found = found || !duplicates.empty();
  }
  return found ? 1 : 0;
}

int runBackup(const QStringList& args) {
  LineProgress progress;
  admin::BackupOutcome outcome = admin::backUp(args.at(0), args.at(1), progress);
  // Having nothing to save is told on standard error, but it is not a failure: the status stays 0.
  if (outcome.result == admin::BackupResult::NothingToSave)
    write(stderr, QStringLiteral("Nu exista date de salvat in %1.\n").arg(args.at(0)));
  else
    write(stdout, QStringLiteral("Salvare incheiata cu succes !\n"));
  if (!outcome.linksLeftOut.isEmpty())
    write(stderr, admin::linksLeftOutWarning(outcome.linksLeftOut) + u'\n');
  return 0;
}

int runRestore(const QStringList& args) {
  const QString replaceAll = QStringLiteral("--replace-all");
  QStringList paths = args;
  // The switch may stand anywhere among the arguments: removeAll takes it out, its count tells
  // whether it was there, and what is left are the archive and the directory.
  const bool mayRemoveTables = paths.removeAll(replaceAll) > 0;
  // Three arguments without the switch leave three paths, and a misspelt switch such as
  // "--replace" leaves a path that starts with dashes; both are refused before the restore begins.
  if (paths.size() != 2 || paths.first().startsWith(QStringLiteral("--")) ||
      paths.last().startsWith(QStringLiteral("--")))
    throw Error(QStringLiteral("Optiunea este --replace-all."));
  QString removed;
  // Keeps the warning in removed whatever the answer, so that the refusal and the note after a
  // success can both name the tables. It holds removed by reference, which must therefore outlive
  // the restore.
  auto mayRemove = [&](const QStringList& tables) {
    removed = admin::tablesRemovedWarning(tables);
    return mayRemoveTables;
  };
  LineProgress progress;
  if (admin::restore(paths.at(0), paths.at(1), progress, {}, mayRemove) == admin::RestoreResult::Declined)
    throw Error(removed +
                QStringLiteral(" Restaurarea nu a fost facuta; ca sa le stearga, dati --replace-all."));
  // Not empty here means that the question was asked and --replace-all answered yes.
  if (!removed.isEmpty()) write(stderr, removed + u'\n');
  write(stdout, QStringLiteral("Restaurare incheiata cu succes !\n"));
  return 0;
}

}  // namespace

const Command kSql{
    "sql",
    "sql DATA_DIR \"STATEMENT\"",
    "runs one SQL statement on the tables of DATA_DIR; a SELECT prints CSV (UTF-8, header line)",
    2,
    2,
    runSql};

const Command kVerify{
    "verify",
    "verify DATA_DIR",
    "prints the roll numbers with more than one row of vessels (\"Vapoare\") in Datorii and of the "
    "building tax in SoldCalc, as two CSV blocks ROL,NR, each after a line with its table's name; exit "
    "status 1 when there is any",
    1,
    1,
    runVerify};

const Command kBackup{
    "backup",
    "backup DATA_DIR ARCHIVE",
    "saves every non-empty file of DATA_DIR into ARCHIVE (.a09), then checks the copy against the "
    "files; links are not followed, but named",
    2,
    2,
    runBackup};

const Command kRestore{
    "restore",
    "restore ARCHIVE DATA_DIR [--replace-all]",
    "unpacks ARCHIVE beside DATA_DIR (made when it does not exist yet), checking all of it, then "
    "swaps its files in for those of DATA_DIR; an archive without a table is refused, and so is one "
    "that lacks tables DATA_DIR has (named), unless --replace-all lets the restore remove them",
    2,
    3,
    runRestore};

}  // namespace ardeva::cli
