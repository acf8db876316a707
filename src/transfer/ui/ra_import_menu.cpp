/*
 * Runs the import from the file choice to the closing message; the import and the reading of the
 * villages share one error guard, while the window and the message wait until it has ended.
 */
#include "transfer/ui/ra_import_menu.h"

#include "core/ui/file_chooser.h"
#include "core/ui/show_errors.h"
#include "register/households.h"
#include "register/ui/household_window.h"
#include "store/database.h"

namespace ardeva {

std::optional<QStringList> RaImportMenu::run(QWidget* parent, const QString& directory) {
  const QString file =
      chooser_.openFile(parent, ra_import::kChooserTitle, directory, ra_import::kChooserFilter);
  if (file.isEmpty()) return std::nullopt;
  // Kept outside the guarded block: if reading the villages fails after the import, its counts are
  // still there to be told.
  std::optional<ra_import::Counts> counts;
  std::optional<QStringList> villages;
  showingErrors(context_.messages, [&] {
    counts = ra_import::importFile(context_, file);
    if (counts) villages = households::villages(context_.db.directory());
  });
  if (villages) households_.setVillages(*villages);
  if (counts) ra_import::tellEnd(context_.messages, *counts);
  return villages;
}

}  // namespace ardeva
