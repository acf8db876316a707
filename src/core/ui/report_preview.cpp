/*
 * Shows a report's pages on screen and sends the same document to the printer or to a PDF file.
 * The preview, the print and the PDF all start from the one stored document. Each failure leads to
 * the next way out: printOrPreview() offers the preview when a straight print fails, and the
 * preview offers the PDF when its own print fails.
 */
#include "core/ui/report_preview.h"

#include "core/messages.h"
#include "core/report/output.h"
#include "core/ui/dialog_parts.h"
#include "core/ui/file_chooser.h"
#include "core/ui/show_errors.h"

#include <QDir>
#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QStandardPaths>
#include <QVBoxLayout>

namespace ardeva {

std::unique_ptr<QPrinter> defaultPrinter() {
  return std::make_unique<QPrinter>(QPrinter::HighResolution);
}

ReportPreview::ReportPreview(report::Document document, Messages& messages, FileChooser& files,
                             PrintFailure failure, QWidget* parent)
    : QDialog(parent),
      document_(std::move(document)),
      messages_(messages),
      files_(files),
      failure_(std::move(failure)),
      printerSource_(defaultPrinter),
      // The preview draws on a printer of its own that writes nowhere, so that it needs none installed.
      screen_(std::make_unique<QPrinter>(QPrinter::HighResolution)) {
  setObjectName(QStringLiteral("ReportPreview"));
  setWindowTitle(document_.title);
  screen_->setOutputFormat(QPrinter::PdfFormat);
  report::setUp(*screen_, document_);

  preview_ = new QPrintPreviewWidget(screen_.get(), this);
  preview_->setObjectName(QStringLiteral("Preview"));
  // The widget asks for the pages through this signal whenever it builds its preview. The painter
  // ends with the lambda, before the widget takes over the finished pages.
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    QPainter painter(printer);
    report::drawPages(document_, *printer, painter);
  });

  auto* buttons = new QHBoxLayout;
  addButton(buttons, this, QStringLiteral("&Tipareste"), "PrintButton", [this] { printPages(); });
  addButton(buttons, this, QStringLiteral("Salveaza PDF"), "PdfButton", [this] { savePdf(); });
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("Micsoreaza"), "ZoomOutButton", [this] { preview_->zoomOut(); });
  addButton(buttons, this, QStringLiteral("Mareste"), "ZoomInButton", [this] { preview_->zoomIn(); });
  buttons->addStretch();
  addButton(buttons, this, QStringLiteral("&Inchide"), "CloseButton", [this] { reject(); });
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(preview_, 1);
  sizeWithinScreen(this, {900, 1000});
  preview_->fitToWidth();
}

ReportPreview::~ReportPreview() = default;

// Asks the source for a new printer at each press, so a second try does not reuse the one that
// failed. Success closes the preview; after a failure it stays open, whatever the user answers.
void ReportPreview::printPages() {
  std::unique_ptr<QPrinter> printer = printerSource_();
  if (!report::print(document_, *printer)) {
    if (messages_.confirm(failure_.title, failure_.text + QStringLiteral("\r\n") + kOfferPdf,
                          MessageKind::Error))
      savePdf();
    return;
  }
  accept();
}

namespace {

// The file a document is offered to be saved in: named for it, in the user's documents.
QString suggestedPdf(const QString& title) {
  // Characters that could break a file name or act as a path separator become underscores:
  // "Balanta 01/2024" is offered as "Balanta 01_2024.pdf".
  QString name = title;
  for (QChar& c : name)
    if (!c.isLetterOrNumber() && c != u' ' && c != u'.' && c != u'-') c = u'_';
  return QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
      .filePath(name + QStringLiteral(".pdf"));
}

}  // namespace

void ReportPreview::savePdf() {
  QString path = files_.saveFile(this, QStringLiteral("Salveaza PDF"), suggestedPdf(document_.title),
                                 QStringLiteral("Document PDF (*.pdf)"));
  if (path.isEmpty()) return;
  // "raport" becomes "raport.pdf" and "raport.PDF" stays as it is, while "raport.txt" becomes
  // "raport.txt.pdf".
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  showingErrors(messages_, [&] { report::writePdf(document_, path); });
}

void printOrPreview(report::Document document, bool preview, Messages& messages, FileChooser& files,
                    const ReportPreview::PrintFailure& failure, QWidget* parent,
                    const ReportPreview::PrinterSource& printer) {
  if (!preview) {
    // The document is passed on without being moved, because the preview below still needs it
    // whole if the print fails.
    if (report::print(document, *printer())) return;
    if (!messages.confirm(failure.title, failure.text + QStringLiteral("\r\n") + kOfferPreview,
                          MessageKind::Error))
      return;
  }
  ReportPreview window(std::move(document), messages, files, failure, parent);
  // Has to come before exec(): the constructor sets the default printer, and the preview's print
  // button would otherwise ignore the caller's choice.
  window.setPrinterSource(printer);
  // Returns only when the preview is closed, so the references to messages and files need to last
  // no longer than this call.
  window.exec();
}

}  // namespace ardeva
