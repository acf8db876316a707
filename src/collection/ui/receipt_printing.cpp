#include "collection/ui/receipt_printing.h"

#include "collection/receipt.h"
#include "collection/receipt_page.h"
#include "core/messages.h"
#include "core/report/output.h"
#include "core/setting_values.h"
#include "core/ui/file_chooser.h"
#include "core/ui/show_errors.h"

#include <QPrinter>

namespace ardeva::collection {

void printReceipt(store::Database& db, const SettingValues& settings, Messages& messages, qint64 idchit,
                  QWidget* parent, FileChooser* files, const ReportPreview::PrinterSource& printer) {
  auto notReady = [&] { messages.show(kReceiptPrintTitle, kPrinterNotReady, MessageKind::Error, button::Ok); };
  std::optional<Receipt> receipt;
  if (!showingErrors(messages, [&] { receipt = readReceipt(db, settings, idchit); })) return;
  if (!receipt) {
    messages.show(kReceiptPrintTitle, kEmptyReceipt, MessageKind::Error, button::Ok);
    return;
  }
  report::Document document = receiptDocument(*receipt);
  if (!settings.previewReceipt) {
    std::unique_ptr<QPrinter> device = printer();
    if (!report::print(document, *device)) notReady();
    return;
  }
  FileChooser systemDialogs;
  ReportPreview preview(std::move(document), messages, files ? *files : systemDialogs,
                        {kReceiptPrintTitle, kPrinterNotReady}, parent);
  preview.setPrinterSource(printer);
  preview.exec();
}

}  // namespace ardeva::collection
