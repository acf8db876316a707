/*
 * Draws a two-level table header on top of what QHeaderView paints. The base class paints the
 * sections through paintSection, which pushes the titles of banded columns into the lower half;
 * paintEvent then fills the upper half with the captions.
 */
#include "collection/ui/band_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace ardeva {

BandHeader::BandHeader(std::vector<Band> bands, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), bands_(std::move(bands)) {
  setDefaultAlignment(Qt::AlignCenter);
}

bool BandHeader::inBand(int logicalIndex) const {
  for (const Band& b : bands_)
    if (logicalIndex >= b.first && logicalIndex <= b.last) return true;
  return false;
}

QSize BandHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  // Room for two lines of text: a font height of 16 asks for 44 pixels, of which a band takes 22.
  size.setHeight(2 * fontMetrics().height() + 12);
  return size;
}

void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QRect below = inBand(logicalIndex) ? rect.adjusted(0, bandHeight(), 0, 0) : rect;
  QHeaderView::paintSection(painter, below, logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  QPainter painter(viewport());
  for (const Band& b : bands_) {
    // A band is left out while the model has too few columns for it, or when its first column is
    // hidden.
    if (count() <= b.last || isSectionHidden(b.first)) continue;
    int left = sectionViewportPosition(b.first);
    // The band runs to the right edge of its last column, so its columns must stay side by side:
    // with the first at 100 and the last at 180, 60 wide, it spans 100 to 240.
    int right = sectionViewportPosition(b.last) + sectionSize(b.last);
    QStyleOptionHeader band;
    initStyleOption(&band);
    band.rect = QRect(left, 0, right - left, bandHeight());
    band.text = b.caption;
    band.textAlignment = Qt::AlignCenter;
    band.position = QStyleOptionHeader::Middle;
    band.section = b.first;
    style()->drawControl(QStyle::CE_Header, &band, &painter, this);
  }
}

}  // namespace ardeva
