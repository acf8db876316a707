#pragma once

#include "core/report/page.h"

class QPagedPaintDevice;
class QPainter;
class QPrinter;

// Where the pages of a report go: the printer, the preview (a printer too) or a PDF file. The
// printer's functions are in a library of their own (printer.cpp), over Qt's printing support.
namespace ardeva::report {

// Gives the printer the document's paper, without margins, and its name as the job's.
void setUp(QPrinter& printer, const Document& document);

// Draws every page on a device that the painter has begun, a new sheet for each after the first.
void drawPages(const Document& document, QPagedPaintDevice& device, QPainter& painter);

// Prints the document; false when the printer is missing, not ready or fails on the way.
bool print(const Document& document, QPrinter& printer);

// Writes the document as a PDF file, put in place of any older one only once whole; an Error names
// the file when it cannot be written or is no place for an output (output_path::fault).
void writePdf(const Document& document, const QString& path);

}  // namespace ardeva::report
