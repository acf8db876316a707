// The printer's part of the report output, apart from the PDF file's: Qt's printing support brings
// the widgets with it, which a program that only writes PDF files does without.

#include "core/report/output.h"

#include <QPainter>
#include <QPrinter>

namespace ardeva::report {

void setUp(QPrinter& printer, const Document& document) {
  printer.setFullPage(true);  // the pages measure from the corner of the paper
  printer.setPageLayout(pageLayout(document));
  printer.setDocName(document.title);
}

bool print(const Document& document, QPrinter& printer) {
  // A printer that writes a file with no name set goes nowhere: there is no printer installed.
  if (!printer.isValid() ||
      (printer.outputFormat() == QPrinter::PdfFormat && printer.outputFileName().isEmpty()))
    return false;
  setUp(printer, document);
  QPainter painter;
  if (!painter.begin(&printer)) return false;
  drawPages(document, printer, painter);
  return painter.end() && printer.printerState() != QPrinter::Error;
}

}  // namespace ardeva::report
