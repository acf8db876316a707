#pragma once

#include "collection/document_history.h"
#include "collection/ui/band_header.h"

#include <QStringList>
#include <vector>

class QTableWidget;
class QWidget;

namespace ardeva {

// The lines of a document, as the history and the cancelled documents show them: the claim, then
// its amounts at the right, some of them under bands.
QTableWidget* documentLinesGrid(QWidget* parent, const QStringList& titles,
                                std::vector<BandHeader::Band> bands = {});
void fillDocumentLines(QTableWidget* grid, const std::vector<collection::StoredLine>& lines);

}  // namespace ardeva
