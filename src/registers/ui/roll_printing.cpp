/*
 * Builds the roll pages of one or many households into a document and passes it to the printer or
 * the preview. The register reads its households first, asks for confirmation with their count,
 * and only then builds the pages. A single household skips those steps and goes straight to the
 * preview.
 */
#include "registers/ui/roll_printing.h"

#include "core/messages.h"
#include "register/households.h"
#include "registers/roll_page.h"
#include "registers/roll_pages.h"

namespace ardeva::registers {

namespace {

const QString kPrintTitle = QStringLiteral("Listare ROL-uri");

}  // namespace

void printRollRegister(store::Database& db, const WorkingYear& year, const Selection& selection,
                       Messages& messages, Progress& progress, FileChooser& files, QWidget* parent,
                       const ReportPreview::PrinterSource& printer) {
  const std::vector<households::Household> chosen = rollHouseholds(db, selection);
  // Checked before the question, so the user isn't asked to print 0 rolls.
  if (chosen.empty()) return messages.inform(kSelectRollsTitle, kNoRoll, MessageKind::Error);
  if (!messages.confirm(kPrintTitle, QStringLiteral("Am pregatit pentru listare %1 ROL-uri.\r\n"
                                                    "Doriti sa le trimit la imprimanta ?")
                                         .arg(chosen.size())))
    return;
  std::vector<RollPage> pages;
  {
    // The inner block ends the life of this object once the pages are built, before printing
    // starts.
    ShownProgress shown(progress);
    pages = rollPages(db, year, chosen, progress);
  }
  printOrPreview(rollDocument(pages), false, messages, files, {kPrintTitle, kNoPrinter}, parent, printer);
}

void showRollPage(store::Database& db, const WorkingYear& year, const households::Household& household,
                  Messages& messages, FileChooser& files, QWidget* parent) {
  ReportPreview preview(rollDocument({rollPage(db, year, household)}), messages, files,
                        {QStringLiteral("Pagina de ROL"), kNoPrinter}, parent);
  // Runs until the preview is closed, so the local object outlives its use.
  preview.exec();
}

}  // namespace ardeva::registers
