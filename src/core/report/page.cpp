/*
 * Collects the boxes, lines and texts of a page in millimetres and paints them later at the
 * resolution of the device. Page adds its origin to each item as it is stored; draw then hands the
 * items, kind by kind, to a Drawing, which converts them to dots and fits each text to its
 * rectangle.
 */
#include "core/report/page.h"

#include <QFontMetricsF>
#include <QPaintDevice>
#include <QPainter>

namespace ardeva::report {

namespace {

constexpr double kTextPaddingMm = 0.8;  // between a text and the lines of its box
constexpr double kSmallestPoints = 5;   // a text too wide is set no smaller than this
constexpr double kPointsStep = 0.25;

QFont qtFont(const Font& font, double points) {
  QFont f(kFontFamily);
  f.setPointSizeF(points);
  f.setBold(font.bold);
  f.setItalic(font.italic);
  // Unhinted outlines measure alike at every resolution, so preview, paper and PDF break alike.
  f.setHintingPreference(QFont::PreferNoHinting);
  return f;
}

// One overload for each kind of item. Millimetres become dots by the device's horizontal
// resolution, used for both axes: at 254 dpi, 10 dots to a millimetre.
class Drawing {
 public:
  explicit Drawing(QPainter& painter)
      : painter_(painter), dotsPerMm_(painter.device()->logicalDpiX() / 25.4) {}

  void operator()(const Text& t) {
    QRectF area = device(t.mm).adjusted(dots(kTextPaddingMm), 0, -dots(kTextPaddingMm), 0);
    double points = t.font.points;
    QFont font = qtFont(t.font, points);
    auto fitsOneLine = [&] { return width(font, t.text) <= area.width(); };
    auto fitsWrapped = [&] {
      // A single word wider than the area cannot be broken between words and makes the needed
      // width too large, so the width is tested as well as the height.
      const QRectF needed =
          QFontMetricsF(font, painter_.device()).boundingRect(area, Qt::TextWordWrap, t.text);
      return needed.width() <= area.width() && needed.height() <= area.height();
    };
    bool wrapped = false;
    // At each size one line is tried first, then wrapping if allowed, and only then a smaller
    // size. From 9 points the sizes run 8.75, 8.5 and so on down to 5.
    while (!fitsOneLine()) {
      if (t.wraps && fitsWrapped()) {
        wrapped = true;
        break;
      }
      // Tested before the step, so the size never drops below the floor; a font given smaller than
      // that keeps its size.
      if (points - kPointsStep < kSmallestPoints) break;
      points -= kPointsStep;
      font = qtFont(t.font, points);
    }
    painter_.setFont(font);
    painter_.setPen(Qt::black);
    if (wrapped) return painter_.drawText(area, int(t.alignment) | Qt::TextWordWrap, t.text);
    // A text that fits comes back unchanged; only one still too wide at the last size is cut.
    QString shown = QFontMetricsF(font, painter_.device()).elidedText(t.text, Qt::ElideRight, area.width());
    painter_.drawText(area, int(t.alignment) | Qt::TextSingleLine, shown);
  }

  void operator()(const Line& l) {
    painter_.setPen(pen(l.widthMm, l.dashed ? Qt::DashLine : Qt::SolidLine));
    painter_.drawLine(QLineF(device(l.mm.p1()), device(l.mm.p2())));
  }

  void operator()(const Box& b) {
    // Qt draws a pen of width 0 as a line one pixel wide, so a box without a border needs NoPen.
    painter_.setPen(b.widthMm > 0 ? pen(b.widthMm, Qt::SolidLine) : QPen(Qt::NoPen));
    painter_.setBrush(b.fill.alpha() > 0 ? QBrush(b.fill) : QBrush(Qt::NoBrush));
    painter_.drawRect(device(b.mm));
    painter_.setBrush(Qt::NoBrush);
  }

 private:
  double dots(double mm) const { return mm * dotsPerMm_; }
  QPointF device(QPointF mm) const { return mm * dotsPerMm_; }
  QRectF device(const QRectF& mm) const { return {device(mm.topLeft()), device(mm.bottomRight())}; }
  double width(const QFont& font, const QString& text) const {
    return QFontMetricsF(font, painter_.device()).horizontalAdvance(text);
  }
  QPen pen(double widthMm, Qt::PenStyle style) const {
    return QPen(Qt::black, dots(widthMm), style, Qt::FlatCap, Qt::MiterJoin);
  }

  QPainter& painter_;
  double dotsPerMm_;
};

}  // namespace

void Page::text(const QRectF& mm, const QString& text, Font font, Qt::Alignment alignment) {
  // The origin is added now, so a later setOrigin does not move items already stored.
  texts_.push_back(Text{mm.translated(origin_), text, font, alignment});
}

void Page::wrappedText(const QRectF& mm, const QString& text, Font font, Qt::Alignment alignment) {
  texts_.push_back(Text{mm.translated(origin_), text, font, alignment, true});
}

void Page::line(const QLineF& mm, double widthMm, bool dashed) {
  lines_.push_back(Line{mm.translated(origin_), widthMm, dashed});
}

void Page::box(const QRectF& mm, double widthMm, QColor fill) {
  boxes_.push_back(Box{mm.translated(origin_), widthMm, fill});
}

QPageLayout pageLayout(const Document& document) {
  return QPageLayout(QPageSize(QPageSize::A4), document.orientation, QMarginsF(), QPageLayout::Millimeter);
}

void draw(const Page& page, QPainter& painter) {
  painter.save();
  painter.setRenderHint(QPainter::Antialiasing);
  Drawing drawing(painter);
  for (const Box& box : page.boxes()) drawing(box);
  for (const Line& line : page.lines()) drawing(line);
  for (const Text& text : page.texts()) drawing(text);
  painter.restore();
}

}  // namespace ardeva::report
