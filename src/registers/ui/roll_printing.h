#pragma once

#include "core/ui/report_preview.h"
#include "core/working_year.h"
#include "registers/selection.h"

namespace ardeva {
class Progress;
namespace households {
struct Household;
}
namespace store {
class Database;
}
}  // namespace ardeva

// The roll pages on paper: the register of a selection printed straight, and one taxpayer's page
// shown in the preview.
namespace ardeva::registers {

// "Listare directa": once the user confirms the count, every page of the selection goes to the
// printer (the system's unless another is given); an empty selection is told instead.
void printRollRegister(store::Database& db, const WorkingYear& year, const Selection& selection,
                       Messages& messages, Progress& progress, FileChooser& files, QWidget* parent,
                       const ReportPreview::PrinterSource& printer = defaultPrinter);

// The household's roll page in the preview, from where it is printed or saved.
void showRollPage(store::Database& db, const WorkingYear& year, const households::Household& household,
                  Messages& messages, FileChooser& files, QWidget* parent);

}  // namespace ardeva::registers
