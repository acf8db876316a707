#include "core/ui/report_preview.h"

#include "core/messages.h"
#include "core/report/output.h"
#include "core/ui/file_chooser.h"
#include "core/ui/show_errors.h"

#include <QHBoxLayout>
#include <QPainter>
#include <QPrintPreviewWidget>
#include <QPrinter>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {

QPushButton* namedButton(QWidget* parent, const char* name, const QString& caption) {
  auto* b = new QPushButton(caption, parent);
  b->setObjectName(QLatin1String(name));
  b->setAutoDefault(false);
  return b;
}

}  // namespace

std::unique_ptr<QPrinter> defaultPrinter() { return std::make_unique<QPrinter>(QPrinter::HighResolution); }

ReportPreview::ReportPreview(report::Document document, Messages& messages, FileChooser& files, PrintFailure failure,
                             QWidget* parent)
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
  connect(preview_, &QPrintPreviewWidget::paintRequested, this, [this](QPrinter* printer) {
    QPainter painter(printer);
    report::drawPages(document_, *printer, painter);
  });

  QPushButton* print = namedButton(this, "PrintButton", QStringLiteral("&Tipareste"));
  QPushButton* pdf = namedButton(this, "PdfButton", QStringLiteral("Salveaza PDF"));
  QPushButton* zoomIn = namedButton(this, "ZoomInButton", QStringLiteral("Mareste"));
  QPushButton* zoomOut = namedButton(this, "ZoomOutButton", QStringLiteral("Micsoreaza"));
  QPushButton* close = namedButton(this, "CloseButton", QStringLiteral("&Inchide"));
  connect(print, &QPushButton::clicked, this, &ReportPreview::printPages);
  connect(pdf, &QPushButton::clicked, this, &ReportPreview::savePdf);
  connect(zoomIn, &QPushButton::clicked, preview_, [this] { preview_->zoomIn(); });
  connect(zoomOut, &QPushButton::clicked, preview_, [this] { preview_->zoomOut(); });
  connect(close, &QPushButton::clicked, this, &QDialog::reject);

  auto* buttons = new QHBoxLayout;
  buttons->addWidget(print);
  buttons->addWidget(pdf);
  buttons->addStretch();
  buttons->addWidget(zoomOut);
  buttons->addWidget(zoomIn);
  buttons->addStretch();
  buttons->addWidget(close);
  auto* layout = new QVBoxLayout(this);
  layout->addLayout(buttons);
  layout->addWidget(preview_, 1);
  resize(900, 1000);
  preview_->fitToWidth();
}

ReportPreview::~ReportPreview() = default;

void ReportPreview::printPages() {
  std::unique_ptr<QPrinter> printer = printerSource_();
  if (!report::print(document_, *printer)) {
    messages_.show(failure_.title, failure_.text, MessageKind::Error, button::Ok);
    return;
  }
  accept();
}

void ReportPreview::savePdf() {
  QString path = files_.saveFile(this, QStringLiteral("Salveaza PDF"), QString(), QStringLiteral("Document PDF (*.pdf)"));
  if (path.isEmpty()) return;
  if (!path.endsWith(QStringLiteral(".pdf"), Qt::CaseInsensitive)) path += QStringLiteral(".pdf");
  showingErrors(messages_, [&] { report::writePdf(document_, path); });
}

}  // namespace ardeva
