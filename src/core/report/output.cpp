/*
 * Sends the pages of a document to a printer or a PDF file, both through drawPages. The paper is
 * set before the painter begins, so that the first page already has it.
 */
#include "core/report/output.h"

#include "base/error.h"

#include <QPainter>
#include <QPdfWriter>
#include <QPrinter>
#include <QSaveFile>

namespace ardeva::report {

void setUp(QPrinter& printer, const Document& document) {
  printer.setFullPage(true);  // the pages measure from the corner of the paper
  printer.setPageLayout(pageLayout(document));
  printer.setDocName(document.title);
}

void drawPages(const Document& document, QPagedPaintDevice& device, QPainter& painter) {
  for (size_t i = 0; i < document.pages.size(); ++i) {
    // The device starts with a page open, so three pages need only two calls.
    if (i > 0) device.newPage();
    draw(document.pages[i], painter);
  }
}

bool print(const Document& document, QPrinter& printer) {
  // A printer that writes a file with no name set goes nowhere: there is no printer installed.
  if (!printer.isValid() || (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()))
    return false;
  setUp(printer, document);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  drawPages(document, printer, painter);
  // The painter has to end first: that closes the job, and a failure there counts too.
  return painter.end() && printer.printerState() != QPrinter::Error;
}

void writePdf(const Document& document, const QString& path) {
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, file.errorString()));
  {
    // The writer and painter live in this inner block so that they are finished with the file
    // before it is committed.
    QPdfWriter writer(&file);
    writer.setPageLayout(pageLayout(document));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Ardeva 2009"));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("Fisierul %1 nu poate fi scris.").arg(path));
    drawPages(document, writer, painter);
    painter.end();
  }
  // QSaveFile replaces the old file only here; an exception thrown earlier leaves that one as it
  // was.
  if (!file.commit()) throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, file.errorString()));
}

}  // namespace ardeva::report
