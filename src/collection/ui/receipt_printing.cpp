/*
 * Reads a stored receipt, turns it into a document and sends it to the printer or the preview, as
 * the settings choose. The read runs inside showingErrors(), so a failure ends the job there.
 */
#include "collection/ui/receipt_printing.h"

#include "collection/receipt.h"
#include "collection/receipt_page.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/ui/file_chooser.h"
#include "core/ui/show_errors.h"

namespace ardeva::collection {

void printReceipt(store::Database& db, const SettingValues& settings, Messages& messages, qint64 idchit,
                  QWidget* parent, FileChooser* files, const ReportPreview::PrinterSource& printer) {
  // Still empty after a read that succeeded but found no receipt, which gets its own message
  // below.
  std::optional<Receipt> receipt;
  if (!showingErrors(messages, [&] { receipt = readReceipt(db, settings, idchit); })) return;
  if (!receipt) {
    messages.show(kReceiptPrintTitle, kEmptyReceipt, MessageKind::Error, button::Ok);
    return;
  }
  FileChooser systemDialogs;
  printOrPreview(receiptDocument(*receipt), settings.previewReceipt, messages, files ? *files : systemDialogs,
                 {kReceiptPrintTitle, kPrinterNotReady}, parent, printer);
}

}  // namespace ardeva::collection
