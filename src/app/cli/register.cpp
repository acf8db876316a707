// The companion's register: the assessment, a tax or a quantity for a whole locality, and a sample
// commune to try the program on.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "base/fixed_point.h"
#include "core/clock.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "register/assessment_run.h"
#include "register/locality_obligations.h"
#include "sample/sample_commune.h"
#include "store/database.h"

#include <QDate>
#include <QDir>
#include <limits>

namespace ardeva::cli {

namespace {

// Assesses the chosen households one after another through assessHouseholds(). The summary goes to
// standard output, and a single failed household is enough to make the status 1.
int runAssess(const QStringList& args) {
  const QString refusal = QStringLiteral("Optiunea este --locality NUME.");
  Options o(args, {"locality"}, refusal);
  if (!o.rest().isEmpty()) throw Error(refusal);
  // An empty name would pick no locality, and so every household.
  if (o.has(QStringLiteral("locality")) && o.text(QStringLiteral("locality")).trimmed().isEmpty())
    throw Error(QStringLiteral("Optiunea --locality cere numele unei localitati."));
  removeLeftTemporaryFiles(o.directory());
  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  admin::AdministratorSettings rates;
  rates.load(db, settings);
  // Without --locality the name is empty and the list holds every household; an empty name that
  // was typed has been refused above.
  std::vector<households::Household> all = households::list(db, o.text("locality"));
  LineMessages messages;
  LineProgress progress;  // one line a household, not a line a step
  SilentProgress steps;
  assessment::Context context{db, settings, rates, messages, steps};
  progress.setDescription(QStringLiteral("Adaugare la plata"));
  progress.setMaximum(int(all.size()));
  // The callback receives the number of households done and moves the outer progress, whose
  // maximum is the size of the list. The steps inside one household go to the silent progress of
  // the context.
  assessment::LocalityResult result =
      assessment::assessHouseholds(context, all, [&](int done) { progress.setPosition(done); });
  write(stdout, assessment::summary(result) + u'\n');
  return result.failed > 0 ? 1 : 0;
}

// The options of a whole-locality job: the locality, the tax and its number, which must be one the
// dialog takes: at most six characters, not negative.
struct LocalityJob {
  // The number stays the text that was typed. localityJob() only proves that it parses; the
  // callers hand the text to wholePart().
  QString directory, village, tax, number;
};

// Shared by add-tax and set-quantity, which differ in the name of their number option: "value" or
// "quantity". The name serves as a known option and is put into both error texts.
LocalityJob localityJob(const QStringList& args, const char* numberOption) {
  const QString refusal =
      QStringLiteral("Optiunile sunt --locality NUME --tax NUME --%1 N.").arg(numberOption);
  Options o(args, {"locality", "tax", numberOption}, refusal);
  LocalityJob job{o.directory(), o.text("locality"), o.text("tax"), o.text(numberOption)};
  // All three options are required, and a loose argument is refused with the same text.
  if (!o.rest().isEmpty() || !o.has("locality") || !o.has("tax") || !o.has(numberOption))
    throw Error(refusal);
  std::optional<Fixed> number = Fixed::parse(job.number.toStdString());
  // The empty result is tested first, since the comparison after it dereferences the number. The
  // length is that of the typed text, so the decimal point and the decimals count against the
  // limit too.
  if (!number || *number < Fixed() || job.number.size() > locality_obligations::kNumberLength)
    throw Error(QStringLiteral("Optiunea --%1 cere un numar pozitiv de cel mult %2 caractere, nu \"%3\".")
                    .arg(numberOption)
                    .arg(locality_obligations::kNumberLength)
                    .arg(job.number));
  return job;
}

// The common end of both locality jobs: the count of changed households as one CSV line, and
// status 1 as soon as one failed, even when others were changed.
int reported(const locality_obligations::Result& result) {
  writeCsvLine({QStringLiteral("households"), QString::number(result.changed)});
  return result.failed > 0 ? 1 : 0;
}

// The options are checked before the database is opened, so a wrong command line ends without
// touching the data.
int runAddTax(const QStringList& args) {
  const LocalityJob job = localityJob(args, "value");
  store::Database db(job.directory);
  SettingsFile settings(job.directory);
  LineMessages messages;
  LineProgress progress;
  return reported(locality_obligations::addTax(db, settings, messages, progress, job.village, job.tax,
                                               locality_obligations::wholePart(job.number)));
}

// Works like runAddTax(), but setQuantity() needs neither the settings file nor a progress, so
// none is made here.
int runSetQuantity(const QStringList& args) {
  const LocalityJob job = localityJob(args, "quantity");
  store::Database db(job.directory);
  LineMessages messages;
  return reported(locality_obligations::setQuantity(db, messages, job.village, job.tax,
                                                    locality_obligations::wholePart(job.number)));
}

// Checks the count, the year and the directory before anything is generated. The commune is made
// first and its cash desk prepared afterwards in the same directory; the users that the second
// step returns are printed with their passwords.
int runDemo(const QStringList& args) {
  Options o(args, {"households", "year"}, QStringLiteral("Optiunile sunt --households N [--year AN]."));
  std::optional<qint64> households = o.number("households");
  // The upper bound is there because generate() takes an int: the count is read as 64 bits, and
  // the cast below would change a larger one. Zero households are accepted.
  if (!households || *households < 0 || *households > std::numeric_limits<int>::max() || !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunea este --households N."));
  // Only a missing or empty --year means the current year. A text that is no number gives nothing
  // here and is refused by the next test, not replaced by the current year.
  std::optional<qint64> year = o.text("year").isEmpty() ? clock::today().year() : o.number("year");
  if (!year || !WorkingYear::isYear(*year))
    throw Error(QStringLiteral("Optiunea --year cere un an intre 1900 si 9999."));
  // A directory that does not exist yet counts as empty for QDir, so both a new path and an
  // existing empty directory are taken.
  if (!QDir(o.directory()).isEmpty())
    throw Error(QStringLiteral("Directorul %1 nu este gol: comuna de exemplu se face intr-un director nou.")
                    .arg(o.directory()));
  sample_commune::generate(o.directory(), int(*households), WorkingYear(int(*year)));
  LineMessages messages;
  const std::vector<sample_commune::User> users = sample_commune::prepareCashDesk(o.directory(), messages);
  write(
      stdout,
      QStringLiteral("Comuna de exemplu cu %1 gospodarii este in %2.\n").arg(*households).arg(o.directory()));
  // The header and the user lines follow the sentence about the commune on the same standard
  // output, so a script that reads the CSV has to pass over the first line.
  writeCsvLine({QStringLiteral("NUME"), QStringLiteral("PAROLA")});
  for (const sample_commune::User& u : users) writeCsvLine({u.name, u.password});
  return 0;
}

}  // namespace

// One argument is the directory alone, three add --locality and its name. Two pass this check, but
// Options then refuses an option without its value.
const Command kAssess{
    "assess",
    "assess DATA_DIR [--locality NAME]",
    "assesses every household (of one locality): obligation rows and balances, as \"Adaugare la "
    "plata\"; a household that cannot be assessed is named on standard error, left as it was, and "
    "the status is 1",
    1,
    3,
    runAssess};

// Exactly seven: the directory and three pairs of option and value, all of them required.
const Command kAddTax{
    "add-tax",
    "add-tax DATA_DIR --locality NAME --tax GROUP --value LEI",
    "adds to every household of the locality a tax of LEI lei (its whole part) of the classification "
    "codes' local fees, dated the first day of the working year, as \"Adauga o taxa la toti\"; prints "
    "households,N; a household that fails is named on standard error, the others go on, and the "
    "status is 1",
    7,
    7,
    runAddTax};

// Seven for the same reason as add-tax: the directory and the pairs --locality, --tax and
// --quantity.
const Command kSetQuantity{
    "set-quantity",
    "set-quantity DATA_DIR --locality NAME --tax NAME --quantity Q",
    "sets the quantity Q (its whole part) of a tax of page 7 (Concesionari, Iluminat, Apa potabila, "
    "PSI, Paza, Vehicule lente) on every household of the locality that has the page, as \"Adauga la "
    "Alte taxe o cantitate fixa\"; prints households,N, the households changed; a household that "
    "fails is named on standard error, the others go on, and the status is 1",
    7,
    7,
    runSetQuantity};

// Three arguments are the directory and --households N; five add the pair --year Y.
const Command kDemo{
    "demo",
    "demo DATA_DIR --households N [--year Y]",
    "makes a sample commune of N households of the year Y (this year by default) in a new DATA_DIR, "
    "assessed, with classification codes and the users ADMIN and CASIER1, whose new passwords it "
    "prints as CSV; to try the program or time it",
    3,
    5,
    runDemo};

}  // namespace ardeva::cli
