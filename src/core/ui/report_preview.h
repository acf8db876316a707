#pragma once

#include "core/report/page.h"

#include <QDialog>
#include <QPrinter>
#include <functional>
#include <memory>

class QPrintPreviewWidget;

namespace ardeva {

class FileChooser;
class Messages;

// The preview of a report: its pages as they will print, printed from here on the printer, or
// saved as a PDF ("Salveaza PDF") where no printer is at hand.
class ReportPreview : public QDialog {
  Q_OBJECT
 public:
  // What the user is told when the printer fails.
  struct PrintFailure {
    QString title;
    QString text;
  };
  // The printer "Tipareste" prints on; the system's default printer unless a caller chooses.
  using PrinterSource = std::function<std::unique_ptr<QPrinter>()>;

  ReportPreview(report::Document document, Messages& messages, FileChooser& files, PrintFailure failure,
                QWidget* parent = nullptr);
  ~ReportPreview() override;
  void setPrinterSource(PrinterSource source) { printerSource_ = std::move(source); }

 private:
  void printPages();
  void savePdf();

  report::Document document_;
  Messages& messages_;
  FileChooser& files_;
  PrintFailure failure_;
  PrinterSource printerSource_;
  std::unique_ptr<QPrinter> screen_;  // the paper the preview shows
  QPrintPreviewWidget* preview_;
};

// The system's default printer, at its best resolution.
std::unique_ptr<QPrinter> defaultPrinter();

// What a failed print offers: in the preview, to save the document as a PDF; printed straight, the
// preview, which saves it or prints it once the printer is ready.
inline const QString kOfferPdf = QStringLiteral("Doriti sa salvati documentul ca PDF?");
inline const QString kOfferPreview =
    QStringLiteral("Doriti sa vedeti documentul pe ecran, de unde il puteti salva ca PDF?");

// Shows the document in the preview, or when `preview` is false prints it straight on the printer
// and offers the preview if that fails.
void printOrPreview(report::Document document, bool preview, Messages& messages, FileChooser& files,
                    const ReportPreview::PrintFailure& failure, QWidget* parent,
                    const ReportPreview::PrinterSource& printer = defaultPrinter);

}  // namespace ardeva
