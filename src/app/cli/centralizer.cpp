// The companion's centralizers: the spreadsheet of a period's documents for the accountant.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "core/settings_file.h"
#include "sheets/centralizers.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

namespace ardeva::cli {

namespace {

// One text for two uses: Options is given it, and runCentralizer throws it when a value is missing
// or not valid.
const QString kRefusal = QStringLiteral(
    "Optiunile cerute sunt --kind denumire|cont|chitante|incasatori|totaluri|compensari --from yyyy-MM-dd "
    "--to yyyy-MM-dd [--cashier NUME] --out FISIER.xlsx.");

int runCentralizer(const QStringList& args) {
  Options o(args, {"kind", "from", "to", "cashier", "out"}, kRefusal);
  const sheets::CentralizerKind* kind = sheets::kindNamed(o.text("kind"));
  const sheets::Period period{o.date("from"), o.date("to")};
  const QString out = o.text("out");
  // An unknown kind is a null pointer, so this test must come before kind->which is read. It also
  // comes before the database is opened, so bad options are refused without touching the data.
  if (!kind || !period.from.isValid() || !period.to.isValid() || out.isEmpty() || !o.rest().isEmpty())
    throw Error(kRefusal);
  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  admin::AdministratorSettings townHall;
  townHall.load(db, settings);
  sheets::SheetWriter sheet(out);
  SilentProgress progress;
  sheets::writeCentralizer(db, townHall, kind->which, period, o.text("cashier"), sheet, progress);
  sheet.save();
  // The name is asked of the sheet and not taken from out, as ".xlsx" may have been added to it.
  write(stdout, sheet.path() + u'\n');
  return 0;
}

}  // namespace

// Nine arguments are DATA_DIR and four options with their values; --cashier and its name make
// eleven.
const Command kCentralizer{
    "centralizer",
    "centralizer DATA_DIR --kind denumire|cont|chitante|incasatori|totaluri|compensari --from yyyy-MM-dd "
    "--to yyyy-MM-dd [--cashier NAME] --out FILE.xlsx",
    "writes the centralizer of the documents of the period, both days included, as the cash book's "
    "buttons do, into FILE.xlsx (\".xlsx\" added when missing) and prints its name; with --cashier, of "
    "his documents alone (the kinds of every cashier ignore it)",
    9,
    11,
    runCentralizer};

}  // namespace ardeva::cli
