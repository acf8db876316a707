#pragma once

#include <QColor>
#include <QLineF>
#include <QPageLayout>
#include <QRectF>
#include <QString>
#include <vector>

class QPainter;

// The pages of a report, described once in millimetres from the top left corner of the paper, and
// drawn the same on the printer, in the preview and into a PDF.
namespace ardeva::report {

// Every report is set in one family; on Linux the metric-compatible Liberation Sans stands in.
inline const QString kFontFamily = QStringLiteral("Arial");

// A text at the left or the right of its rectangle, centred in its height.
inline constexpr Qt::Alignment kLeftAligned = Qt::AlignLeft | Qt::AlignVCenter;
inline constexpr Qt::Alignment kRightAligned = Qt::AlignRight | Qt::AlignVCenter;
// The grey behind the headings of the reports' tables.
inline const QColor kHeadingShade(232, 232, 232);

struct Font {
  double points = 9;
  bool bold = false;
  bool italic = false;
};

// A text inside its rectangle, on one line or, when it may wrap, on as many as the rectangle holds.
// A text too wide for it is set smaller, down to a floor, and only then cut short with an ellipsis,
// so that it never runs over its neighbours.
struct Text {
  QRectF mm;
  QString text;
  Font font;
  Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter;
  bool wraps = false;
};

struct Line {
  QLineF mm;
  double widthMm = 0.2;
  bool dashed = false;
};

struct Box {
  QRectF mm;
  double widthMm = 0.2;
  QColor fill = Qt::transparent;
};

class Page {
 public:
  // Where the items added next are placed from: a block drawn twice is added twice at two origins.
  void setOrigin(QPointF mm) { origin_ = mm; }

  void text(const QRectF& mm, const QString& text, Font font = {},
            Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
  // The same, broken between words onto a second line before it is set smaller.
  void wrappedText(const QRectF& mm, const QString& text, Font font = {},
                   Qt::Alignment alignment = Qt::AlignLeft | Qt::AlignVCenter);
  void line(const QLineF& mm, double widthMm = 0.2, bool dashed = false);
  void box(const QRectF& mm, double widthMm = 0.2, QColor fill = Qt::transparent);

  // Drawn in this order, each in the order added: the boxes and their shading under the lines,
  // the texts over both.
  const std::vector<Box>& boxes() const { return boxes_; }
  const std::vector<Line>& lines() const { return lines_; }
  const std::vector<Text>& texts() const { return texts_; }

 private:
  QPointF origin_;
  std::vector<Box> boxes_;
  std::vector<Line> lines_;
  std::vector<Text> texts_;
};

// A report: its pages, all A4 in one orientation.
struct Document {
  QString title;  // of the PDF and of the print job
  QPageLayout::Orientation orientation = QPageLayout::Portrait;
  std::vector<Page> pages;
};

// The paper of the document without margins: a page's millimetres are measured from its corner.
QPageLayout pageLayout(const Document& document);

// Draws a page on the painter's device, whatever its resolution.
void draw(const Page& page, QPainter& painter);

}  // namespace ardeva::report
