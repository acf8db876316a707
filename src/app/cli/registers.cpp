// The companion's registers and lists, written by the same code as the menus' entries, so that a
// town hall can produce them unattended.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "core/report/output.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "register/households.h"
#include "registers/arrears_list.h"
#include "registers/borderou.h"
#include "registers/matriculation.h"
#include "registers/roll_page.h"
#include "registers/roll_pages.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

namespace ardeva::cli {

namespace {

// One text for every wrong command line: Options throws it for an unknown option, runReport() for
// a missing kind or output, and borderouCentralizer() for a missing period.
const QString kRefusal = QStringLiteral(
    "Optiunile cerute sunt --kind rol|rol-pdf|matricol-teren|matricol-cladiri|matricol-transport|"
    "matricol-cumulat|ramasite|borderou|centralizator-borderouri [--locality NUME] [--rol-from A] "
    "[--rol-to B] [--date yyyy-MM-dd] [--from yyyy-MM-dd --to yyyy-MM-dd] "
    "[--borderou BD|BS:NR:yyyy-MM-dd] [--with-empty] --out FISIER.");

// What every report reads: the data directory, its settings and the selection of the options.
struct Request {
  // Members are initialised in the order they are declared, not in the order of this list. The
  // year is read from the settings, so settings must stay declared before year, and db and
  // settings before the body that loads townHall from them.
  explicit Request(const Options& o)
      : options(o),
        db(o.directory()),
        settings(o.directory()),
        year(WorkingYear::of(settings)),
        out(o.text("out")) {
    townHall.load(db, settings);
    selection.locality = o.text("locality", registers::kAllLocalities);
    selection.rollFrom = bound(o, "rol-from");
    selection.rollTo = bound(o, "rol-to");
    selection.withoutAssets = o.has("with-empty");
    // The fallback covers only a missing --date. A malformed one makes date() throw, so it is
    // never replaced by the last day of the working year.
    selection.date = o.has("date") ? o.date("date") : year.lastDay();
    // Asked once the selection is complete, so that bounds that do not fit are refused before a
    // report starts to read.
    if (const auto refusal = registers::boundsRefusal(selection)) throw Error(refusal.text);
  }
  // A missing bound becomes 0, the same as a typed 0. Anything else must be a whole number from 0
  // to 999999, so "12a" and "-1" are refused with the option's name.
  static qint64 bound(const Options& o, const QString& name) {
    if (!o.has(name)) return 0;
    std::optional<qint64> n = o.number(name);
    if (!n || *n < 0 || *n > 999999)
      throw Error(QStringLiteral("--%1 este un numar de ROL, nu \"%2\".").arg(name, o.text(name)));
    return *n;
  }

  // Only a reference: the Options must outlive the request. runReport() keeps both as locals and
  // declares the options first.
  const Options& options;
  store::Database db;
  SettingsFile settings;
  WorkingYear year;
  admin::AdministratorSettings townHall;
  registers::Selection selection;
  QString out;
  SilentProgress progress;
};

// The sheet put at the output, its name printed.
void saved(sheets::SheetWriter& sheet) {
  // The name is printed after save() has returned, so a save that throws leaves no file name on
  // standard output.
  sheet.save();
  write(stdout, sheet.path() + u'\n');
}

// The list is computed before the sheet is made, so a selection without rows ends in the error and
// no SheetWriter is created.
void arrearsList(Request& r) {
  const registers::ArrearsList list =
      registers::arrearsList(r.db, r.townHall, r.year, r.selection, r.progress);
  if (list.rows.empty()) throw Error(registers::kNoRoll);
  sheets::SheetWriter sheet(r.out);
  registers::writeArrearsList(sheet, list, r.townHall, r.year, r.selection);
  saved(sheet);
}

// The step common to the sheet and the PDF of the roll register. It throws when the selection
// holds no household, so neither caller has to handle an empty choice.
std::vector<registers::RollPage> rollPages(Request& r) {
  const std::vector<households::Household> chosen = registers::rollHouseholds(r.db, r.selection);
  if (chosen.empty()) throw Error(registers::kNoRoll);
  return registers::rollPages(r.db, r.year, chosen, r.progress);
}

void rollRegister(Request& r) {
  const std::vector<registers::RollPage> pages = rollPages(r);
  sheets::SheetWriter sheet(r.out);
  registers::writeRollRegister(sheet, pages);
  saved(sheet);
}

// The PDF is written straight to the output path, without a SheetWriter, so the name is printed
// here and not by saved().
void rollRegisterPdf(Request& r) {
  report::writePdf(registers::rollDocument(rollPages(r)), r.out);
  write(stdout, r.out + u'\n');
}

void matriculationRegister(Request& r, registers::Matriculation which) {
  sheets::SheetWriter sheet(r.out);
  // A false result means there was nobody to write. The error leaves before saved(), so the sheet
  // is not saved.
  if (!registers::writeMatriculation(r.db, r.townHall, r.selection, which, sheet, r.progress))
    throw Error(registers::kNoRoll);
  saved(sheet);
}

// "BD:12:2009-03-01", or "BS::2009-03-01" for one entered without a number.
registers::Borderou borderouOf(const QString& text) {
  const QStringList parts = text.split(u':');
  // Only a text of exactly three parts gets a date. Any other number of parts leaves it invalid,
  // and the test below refuses it.
  const QDate date = parts.size() == 3 ? QDate::fromString(parts[2], Qt::ISODate) : QDate();
  bool numbered = false;
  const qint64 number = parts.value(1).toLongLong(&numbered);
  // The order of the tests matters: a valid date proves that there are three parts, so parts[1]
  // may be read after it. An empty number is allowed and becomes nullopt, while "BD:x:2009-03-01"
  // is refused because x is neither empty nor a number.
  if (!date.isValid() ||
      (parts[0] != registers::kDebitBorderou && parts[0] != registers::kReductionBorderou) ||
      (!numbered && !parts[1].isEmpty()))
    throw Error(QStringLiteral("--borderou este de forma BD|BS:NR:yyyy-MM-dd, nu \"%1\".").arg(text));
  return {parts[0], numbered ? std::optional(number) : std::nullopt, date};
}

void borderou(Request& r) {
  sheets::SheetWriter sheet(r.out);
  // The text of --borderou is parsed while the arguments of this call are built, so a malformed
  // one throws before anything is written to the sheet.
  if (!registers::writeBorderou(r.db, r.townHall, borderouOf(r.options.text("borderou")), sheet, r.progress))
    throw Error(registers::kNoRoll);
  saved(sheet);
}

void borderouCentralizer(Request& r) {
  const sheets::Period period{r.options.date("from"), r.options.date("to")};
  // date() returns an invalid date for a missing option and throws for a malformed one. What is
  // caught here is therefore a period with one or both ends missing.
  if (!period.from.isValid() || !period.to.isValid()) throw Error(kRefusal);
  sheets::SheetWriter sheet(r.out);
  registers::writeBorderouCentralizer(r.db, r.townHall, period, sheet, r.progress);
  saved(sheet);
}

struct Kind {
  const char* name;
  void (*write)(Request&);
};
// The matricol kinds are not in this table because their function takes a second argument;
// runReport() finds them through matriculationNamed().
const Kind kKinds[] = {
    {"rol", rollRegister},
    {"rol-pdf", rollRegisterPdf},
    {"ramasite", arrearsList},
    {"borderou", borderou},
    {"centralizator-borderouri", borderouCentralizer},
};

// Resolves the kind in two ways, through the table or as a matriculation register, and refuses the
// command line before the request opens the database. After that test at least one of the two
// pointers is set.
int runReport(const QStringList& args) {
  Options o(args, {"kind", "locality", "rol-from", "rol-to", "date", "from", "to", "borderou", "out"},
            kRefusal, {"with-empty"});
  const QString name = o.text("kind");
  const Kind* kind = nullptr;
  for (const Kind& k : kKinds)
    if (name == QLatin1String(k.name)) kind = &k;
  // "matricol-" has nine characters, so "matricol-teren" is looked up as "teren".
  const registers::MatriculationKind* matriculation =
      name.startsWith(u"matricol-") ? registers::matriculationNamed(name.mid(9)) : nullptr;
  if ((!kind && !matriculation) || o.text("out").isEmpty() || !o.rest().isEmpty()) throw Error(kRefusal);
  Request request(o);
  if (matriculation)
    matriculationRegister(request, matriculation->which);
  else
    kind->write(request);
  return 0;
}

}  // namespace

// The closing true marks a command that draws pages, so it runs under a QGuiApplication. It holds
// for the whole command, also when the kind is a spreadsheet.
const Command kReport{
    "report",
    "report DATA_DIR --kind rol|rol-pdf|matricol-teren|matricol-cladiri|matricol-transport|matricol-cumulat|"
    "ramasite|borderou|centralizator-borderouri [--locality NAME] [--rol-from A] [--rol-to B] "
    "[--date yyyy-MM-dd] [--from yyyy-MM-dd --to yyyy-MM-dd] [--borderou BD|BS:NR:yyyy-MM-dd] "
    "[--with-empty] --out FILE",
    "writes a register or list as its menu entry does, into FILE (.xlsx, or .pdf for rol-pdf), and "
    "prints its name: the households of the locality (every one unless given) within the roll bounds; "
    "--with-empty also those without assets in the Registrul Matricol; ramasite at the date (31 December "
    "of the working year unless given); borderou the one given as kind, number (empty for none) and date; "
    "centralizator-borderouri the debit borderouri from --from to --to; a selection with no taxpayer is "
    "told on standard error and the status is 1",
    3,
    22,
    runReport,
    true};

}  // namespace ardeva::cli
