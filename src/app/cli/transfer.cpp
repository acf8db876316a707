// The companion's data transfer: the agricultural register's backups taken over into the register.

#include "admin/administrator_settings.h"
#include "app/cli/command.h"
#include "app/cli/console.h"
#include "app/cli/csv.h"
#include "base/error.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "transfer/ra_import.h"

#include <QTextStream>

namespace ardeva::cli {

namespace {

// Messages on standard error; the import's question is answered by --yes, or else by the user on
// standard input (DA, in any letter case; anything else, or nothing, is NU).
class ImportMessages : public LineMessages {
 public:
  explicit ImportMessages(bool yes) : yes_(yes) {}
  // Only a confirmation is answered here; other kinds go on to LineMessages with its own answer.
  // With --yes the question is not even printed. Otherwise LineMessages prints it, its return
  // value is dropped, and the typed line decides.
  int show(const QString& title, const QString& text, MessageKind kind, int buttons) override {
    if (kind != MessageKind::Confirmation) return LineMessages::show(title, text, kind, buttons);
    if (yes_) return answer::Da;
    LineMessages::show(title, text, kind, buttons);
    write(stderr, QStringLiteral("DA / NU? "));
    // The prompt has no line break at its end, so it is flushed to be visible before the program
    // waits for input.
    std::fflush(stderr);
    QTextStream in(stdin);
    // Blanks around the answer are dropped, so " da " is a yes. At the end of the input readLine()
    // gives an empty text, which is a no, so an unattended run without --yes does not hang on a
    // closed input.
    return in.readLine().trimmed().compare(QStringLiteral("DA"), Qt::CaseInsensitive) == 0 ? answer::Da
                                                                                           : answer::Nu;
  }

 private:
  bool yes_;
};

// Takes --yes out of the arguments, sets up what the import needs and turns its counts into CSV.
// The refusals go to standard error one a line, which leaves exactly three CSV lines on standard
// output.
int runImportRa(const QStringList& args) {
  QStringList rest = args;
  const bool yes = rest.removeAll(QStringLiteral("--yes")) > 0;
  if (rest.size() != 2) throw Error(QStringLiteral("Argumentele sunt DATA_DIR FILE.ra [--yes]."));
  store::Database db(rest.at(0));
  SettingsFile settings(rest.at(0));
  admin::AdministratorSettings administrator;
  administrator.load(db, settings);
  ImportMessages messages(yes);
  LineProgress progress;
  ra_import::Context context{db, settings, administrator, messages, progress};
  const std::optional<ra_import::Counts> counts = ra_import::importFile(context, rest.at(1));
  // Without counts there is nothing to print: the status 1 alone tells a script that the import
  // did not take place.
  if (!counts) return 1;
  for (const QString& refusal : counts->refused) write(stderr, refusal + u'\n');
  writeCsvLine({QStringLiteral("imported"), QString::number(counts->imported)});
  writeCsvLine({QStringLiteral("updated"), QString::number(counts->updated)});
  writeCsvLine({QStringLiteral("refused"), QString::number(counts->refused.size())});
  // Refused households make the status 1 even when others were imported or updated.
  return counts->refused.isEmpty() ? 0 : 1;
}

}  // namespace

// The two paths are required; the third argument can only be --yes.
const Command kImportRa{
    "import-ra",
    "import-ra DATA_DIR FILE.ra [--yes]",
    "takes the households and asset pages of an agricultural register backup (.ra) into the register, "
    "matched by locality and roll; asks first, unless --yes; prints the households imported, updated "
    "and refused as CSV",
    2,
    3,
    runImportRa};

}  // namespace ardeva::cli
