/*
 * Draws a document's pages on a paged device, and writes them to a PDF through a temporary file
 * that replaces the target only on commit.
 */
#include "core/report/output.h"

#include "base/error.h"
#include "core/output_path.h"

#include <QPainter>
#include <QPdfWriter>
#include <QSaveFile>

namespace ardeva::report {

void drawPages(const Document& document, QPagedPaintDevice& device, QPainter& painter) {
  for (size_t i = 0; i < document.pages.size(); ++i) {
    // The painter has already opened the first sheet; a call for it too would leave a blank one in
    // front.
    if (i > 0) device.newPage();
    draw(document.pages[i], painter);
  }
}

void writePdf(const Document& document, const QString& path) {
  output_path::check(path);
  QSaveFile file(path);
  if (!file.open(QIODevice::WriteOnly))
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, file.errorString()));
  {
    // The block ends the writer and painter before the commit, so the PDF is complete by then. An
    // exception inside it skips the commit and leaves an older file as it was.
    QPdfWriter writer(&file);
    writer.setPageLayout(pageLayout(document));
    writer.setTitle(document.title);
    writer.setCreator(QStringLiteral("Ardeva 2009"));
    QPainter painter;
    if (!painter.begin(&writer)) throw Error(QStringLiteral("Fisierul %1 nu poate fi scris.").arg(path));
    drawPages(document, writer, painter);
    painter.end();
  }
  if (!file.commit())
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(path, file.errorString()));
}

}  // namespace ardeva::report
