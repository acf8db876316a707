// The companion's register: the assessment, and a sample commune to try the program on.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "core/clock.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "register/assessment_run.h"
#include "sample/sample_commune.h"
#include "store/database.h"

#include <QDate>
#include <QDir>
#include <limits>

namespace ardeva::cli {

namespace {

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
  std::vector<households::Household> all = households::list(db, o.text("locality"));
  LineMessages messages;
  LineProgress progress;  // one line a household, not a line a step
  SilentProgress steps;
  assessment::Context context{db, settings, rates, messages, steps};
  progress.setDescription(QStringLiteral("Adaugare la plata"));
  progress.setMaximum(int(all.size()));
  assessment::LocalityResult result =
      assessment::assessHouseholds(context, all, [&](int done) { progress.setPosition(done); });
  write(stdout, assessment::summary(result) + u'\n');
  return result.failed > 0 ? 1 : 0;
}

int runDemo(const QStringList& args) {
  Options o(args, {"households", "year"}, QStringLiteral("Optiunile sunt --households N [--year AN]."));
  std::optional<qint64> households = o.number("households");
  if (!households || *households < 0 || *households > std::numeric_limits<int>::max() || !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunea este --households N."));
  std::optional<qint64> year = o.text("year").isEmpty() ? clock::today().year() : o.number("year");
  if (!year || !WorkingYear::isYear(*year))
    throw Error(QStringLiteral("Optiunea --year cere un an intre 1900 si 9999."));
  if (!QDir(o.directory()).isEmpty())
    throw Error(QStringLiteral("Directorul %1 nu este gol: comuna de exemplu se face intr-un director nou.")
                    .arg(o.directory()));
  sample_commune::generate(o.directory(), int(*households), WorkingYear(int(*year)));
  LineMessages messages;
  const std::vector<sample_commune::User> users = sample_commune::prepareCashDesk(o.directory(), messages);
  write(
      stdout,
      QStringLiteral("Comuna de exemplu cu %1 gospodarii este in %2.\n").arg(*households).arg(o.directory()));
  writeCsvLine({QStringLiteral("NUME"), QStringLiteral("PAROLA")});
  for (const sample_commune::User& u : users) writeCsvLine({u.name, u.password});
  return 0;
}

}  // namespace

const Command kAssess{
    "assess",
    "assess DATA_DIR [--locality NAME]",
    "assesses every household (of one locality): obligation rows and balances, as \"Adaugare la "
    "plata\"; a household that cannot be assessed is named on standard error, left as it was, and "
    "the status is 1",
    1,
    3,
    runAssess};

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
