#pragma once

#include "core/ui/report_preview.h"

namespace ardeva {
class FileChooser;
class Messages;
class SettingValues;
namespace store {
class Database;
}
}  // namespace ardeva

namespace ardeva::collection {

// Prints the stored receipt IDCHIT: in the preview when the settings ask for it (PREVIEWL), else
// straight on the printer, offering the preview when the printer fails. It only reads: whatever goes wrong is
// told through `messages`, and the receipt stays stored, to be printed again from the receipt history. The
// preview saves PDFs through `files` (the system's dialog when null); `printer` gives the printer to print
// on.
void printReceipt(store::Database& db, const SettingValues& settings, Messages& messages, qint64 idchit,
                  QWidget* parent = nullptr, FileChooser* files = nullptr,
                  const ReportPreview::PrinterSource& printer = defaultPrinter);

}  // namespace ardeva::collection
