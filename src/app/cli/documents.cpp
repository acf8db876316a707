// The companion's documents, as the menus make them: for a locality the notices, summons and
// enforcement titles; for one household the fiscal certificate, the garnishment address and its
// annex.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/csv.h"
#include "app/cli/options.h"
#include "base/error.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "documents/bulk_documents.h"
#include "documents/models.h"
#include "documents/single_documents.h"
#include "register/households.h"
#include "store/database.h"

#include <algorithm>

namespace ardeva::cli {

namespace {

using documents::Model;

// The name must match exactly, in small letters. An unknown or missing kind throws, so the callers
// always have a model to go on with.
Model modelOf(const QString& kind) {
  static const std::pair<const char*, Model> kKinds[] = {
      {"instiintare", Model::Notice},          {"somatie", Model::Summons},
      {"executoriu", Model::EnforcementTitle}, {"certificat", Model::Certificate},
      {"poprire", Model::Garnishment},         {"aferent", Model::GarnishmentAnnex}};
  for (const auto& [name, model] : kKinds)
    if (kind == QLatin1String(name)) return model;
  throw Error(QStringLiteral("Felul documentului este instiintare, somatie, executoriu, certificat, poprire "
                             "sau aferent, nu \"%1\".")
                  .arg(kind));
}

// An option left out gives 0, while one that is given but is negative or no number is refused and
// not taken as left out. With --rol-from 5 alone the bounds are 5 and 0, and it is
// rollBoundsRefusal that judges the pair.
qint64 boundOf(const Options& o, const QString& name) {
  if (!o.has(name)) return 0;
  std::optional<qint64> n = o.number(name);
  if (!n || *n < 0)
    throw Error(QStringLiteral("--%1 este un numar de ROL, nu \"%2\".").arg(name, o.text(name)));
  return *n;
}

// A document of one household, from the data directory's template.
int runSingle(const Options& o, Model model) {
  const std::optional<qint64> id = o.number("idgos");
  const QString out = o.text("out");
  // Options that belong to the locality documents are refused here, not ignored, so that nobody
  // takes a certificate to be dated or numbered by them.
  const bool bulkOption =
      std::ranges::any_of(QStringList{"locality", "rol-from", "rol-to", "date", "number", "reg-date"},
                          [&](const QString& name) { return o.has(name); });
  if (!id || out.isEmpty() || bulkOption || !o.rest().isEmpty())
    throw Error(
        QStringLiteral("Optiunile cerute sunt --kind %1 --idgos N --out FILE.rtf.").arg(o.text("kind")));
  store::Database db(o.directory());
  const std::optional<households::Household> household = households::find(db, *id);
  if (!household) throw Error(QStringLiteral("Nu exista gospodaria cu IDGOS %1.").arg(*id));
  SettingsFile settings(o.directory());
  admin::AdministratorSettings townHall;
  townHall.load(db, settings);
  documents::writeSingle(townHall, *household, documents::templateIn(o.directory(), model), out);
  return 0;
}

// Makes the documents of a locality in three steps: choose the households, write a page for those
// that owe, list the pages. The single kinds leave early for runSingle.
int runDocument(const QStringList& args) {
  Options o(args, {"kind", "locality", "rol-from", "rol-to", "date", "number", "reg-date", "out", "idgos"});
  const Model model = modelOf(o.text("kind"));
  // Must come before the checks below, which ask for a locality and a date and refuse --idgos, the
  // very option that the single kinds need.
  if (!documents::factsOf(model).forLocality) return runSingle(o, model);
  documents::BulkRequest request{o.text("locality"), boundOf(o, "rol-from"), boundOf(o, "rol-to"),
                                 o.date("date")};
  const QString out = o.text("out");
  if (request.locality.isEmpty() || !request.date.isValid() || out.isEmpty() || o.has("idgos") ||
      !o.rest().isEmpty())
    throw Error(QStringLiteral("Optiunile cerute sunt --kind --locality --date yyyy-MM-dd --out FILE.rtf."));
  // Bounds given are checked as the dialog checks them; none given takes the whole locality.
  if (o.has("rol-from") || o.has("rol-to"))
    if (QString refusal = documents::rollBoundsRefusal(request.rollFrom, request.rollTo); !refusal.isEmpty())
      throw Error(refusal);
  // A number that cannot be read is refused here; without this test value_or below would quietly
  // number the pages from 1.
  if (o.has("number") && !o.number("number"))
    throw Error(QStringLiteral("--number este un numar de inregistrare, nu \"%1\".").arg(o.text("number")));
  request.firstNumber = o.number("number").value_or(1);
  request.registrationDate = o.has("reg-date") ? o.date("reg-date") : request.date;

  store::Database db(o.directory());
  SettingsFile settings(o.directory());
  admin::AdministratorSettings townHall;
  townHall.load(db, settings);
  const QString templatePath = documents::templateIn(o.directory(), model);
  const std::vector<households::Household> chosen = documents::selectHouseholds(db, request);
  // Two different refusals: here no household of the locality lies within the bounds; after
  // writeBulk, households were found but none of them got a page.
  if (chosen.empty()) throw Error(documents::kNoRoll);
  SilentProgress progress;
  const std::vector<documents::Page> pages = documents::writeBulk(
      db, townHall, WorkingYear::of(settings), request, chosen, templatePath, out, progress);
  if (pages.empty()) throw Error(documents::kNobodyOwes);
  // Printed only after writeBulk has returned with pages, so the list tells of pages that were
  // made, with the number each one bears.
  writeCsvLine({"IDGOS", "ROL", "NR", "TOTAL"});
  for (const documents::Page& p : pages)
    writeCsvLine({QString::number(p.household), p.roll, QString::number(p.number), QString::number(p.total)});
  return 0;
}

}  // namespace

// Seven arguments are DATA_DIR with --kind, --idgos and --out, the shortest form of a single
// document. Seventeen are DATA_DIR with all eight options of a locality. The counts do not tell
// the two forms apart; runDocument and runSingle check the options of each.
const Command kDocument{
    "document",
    "document DATA_DIR --kind instiintare|somatie|executoriu --locality NAME [--rol-from A] [--rol-to B] "
    "--date yyyy-MM-dd [--number N] [--reg-date yyyy-MM-dd] --out FILE.rtf | "
    "document DATA_DIR --kind certificat|poprire|aferent --idgos N --out FILE.rtf",
    "fills the data directory's template of the kind with a page for each household of the locality, "
    "within the roll bounds, that owes something at the date, numbered from N (1 unless given) and "
    "dated the registration date (the date unless given), into FILE; prints IDGOS,ROL,NR,TOTAL, a "
    "line a page in page order; no household to print is told on standard error and the status is 1; "
    "the single kinds fill their template once with the town hall and household N; a template the "
    "data directory lacks is first copied there from the program's own",
    7,
    17,
    runDocument};

}  // namespace ardeva::cli
