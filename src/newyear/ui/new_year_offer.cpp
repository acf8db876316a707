/*
 * Leads the user from the offer to the finished initialization, one step at a time. Up to the dry
 * run's confirmation, a refusal or a reported error returns false and the login can go on. The
 * plan computed in the first run is the one shown and then handed to the initialization, so what
 * is confirmed is what is carried out.
 */
#include "newyear/ui/new_year_offer.h"

#include "core/messages.h"
#include "core/ui/show_errors.h"
#include "newyear/new_year.h"
#include "newyear/ui/dry_run_window.h"
#include "newyear/ui/import_select_dialog.h"
#include "newyear/ui/run_window.h"

namespace ardeva {

bool offerNewYear(Messages& messages, bool databaseEmpty, int rank, const QString& dataDirectory,
                  const std::function<void()>& letGo, QWidget* parent) {
  const QString lastYear = newyear::offeredAtLogin(databaseEmpty, rank);
  if (lastYear.isEmpty()) return false;
  const int year = newyear::yearOf(lastYear).number();
  if (!messages.confirm(QStringLiteral("Import date %1").arg(year),
                        QStringLiteral("Doriti importarea datelor din anul %1?").arg(year)))
    return false;
  TImportSelect select(parent);
  std::optional<newyear::Choices> choices = select.choose(year);
  if (!choices) return false;

  TImportRun run(parent);
  newyear::Plan plan;
  QString sheet;
  if (!showingErrors(messages, [&] {
        run.run([&](Progress& progress) {
          plan = newyear::prepare(lastYear, dataDirectory, *choices, progress);
        });
        // Runs after the progress window has closed, but still inside the error handling.
        sheet = newyear::saveTotals(plan, dataDirectory);
      }))
    return false;
  if (TFVerificareAnNou(plan, sheet, parent).exec() != QDialog::Accepted) return false;

  // Set before `letGo` is called, so a failure during or after the closing still returns true; one
  // before it returns false.
  bool tablesClosed = false;
  const bool done = showingErrors(messages, [&] {
    run.run([&](Progress& progress) {
      newyear::initialize(plan, dataDirectory, progress, [&] {
        tablesClosed = true;
        letGo();
      });
    });
  });
  if (done)
    messages.inform(QStringLiteral("Import date"),
                    QStringLiteral("Importul s-a incheiat cu succes!\r\nPorniti programul din nou!"));
  // Without its tables the program cannot go on.
  return done || tablesClosed;
}

}  // namespace ardeva
