#include "collection/ui/band_header.h"

#include <QPainter>
#include <QStyleOptionHeader>

namespace ardeva {

BandHeader::BandHeader(int first, int last, const QString& caption, QWidget* parent)
    : QHeaderView(Qt::Horizontal, parent), first_(first), last_(last), caption_(caption) {
  setDefaultAlignment(Qt::AlignCenter);
}

QSize BandHeader::sizeHint() const {
  QSize size = QHeaderView::sizeHint();
  size.setHeight(2 * fontMetrics().height() + 12);
  return size;
}

void BandHeader::paintSection(QPainter* painter, const QRect& rect, int logicalIndex) const {
  QRect below = inBand(logicalIndex) ? rect.adjusted(0, bandHeight(), 0, 0) : rect;
  QHeaderView::paintSection(painter, below, logicalIndex);
}

void BandHeader::paintEvent(QPaintEvent* event) {
  QHeaderView::paintEvent(event);
  if (count() <= last_ || isSectionHidden(first_)) return;
  int left = sectionViewportPosition(first_);
  int right = sectionViewportPosition(last_) + sectionSize(last_);
  QPainter painter(viewport());
  QStyleOptionHeader band;
  initStyleOption(&band);
  band.rect = QRect(left, 0, right - left, bandHeight());
  band.text = caption_;
  band.textAlignment = Qt::AlignCenter;
  band.position = QStyleOptionHeader::Middle;
  band.section = first_;
  style()->drawControl(QStyle::CE_Header, &band, &painter, this);
}

}  // namespace ardeva
