/*
 * Lays out the list of cancelled documents as landscape sheets with a ruled table.
 * cancelledDocument cuts the list into pages, and for each calls heading for the titles and
 * captions, then rows for its share of the entries. Both take their geometry from kColumns, which
 * also holds the function that gets each cell's text, so captions, cells and vertical rules line
 * up. Positions are in millimetres from the top left corner of the sheet.
 */
#include "collection/cancelled_page.h"

#include "core/text_rules.h"

#include <algorithm>

namespace ardeva::collection {

namespace {

using report::Font;

// A left margin of 11 and a width of 275 leave 11 on the right as well.
constexpr double kLeft = 11, kWidth = 275;  // of the 297 mm of a landscape sheet
// A full sheet of 21 rows ends at 36 + 10 + 21 * 7 = 193 mm, within the 210 mm height of the
// paper. A taller row or more rows per sheet must still fit there.
constexpr double kTableTop = 36, kHeadingHeight = 10, kRowHeight = 7;
using report::kLeftAligned;
using report::kRightAligned;

const Font kHeading{9, true};
const Font kCell{8};

// The columns from the left margin, with what each shows of a document. A column that wraps sets a
// text of more than kWrapAfter characters on two lines, so that a reason as long as MOTIV holds stays
// readable.
struct Column {
  QString caption;
  double left, width;
  Qt::Alignment alignment;
  // A plain function pointer, so the lambdas in the table cannot capture; the running number is
  // passed in because an entry does not know its place in the list.
  QString (*text)(const CancelledEntry&, int number);
  bool wraps = false;
};
constexpr qsizetype kWrapAfter = 45;
// Each left is the previous left plus its width, and the last column ends at 249 + 26 = 275, which
// is kWidth. Widening one column means shifting those after it and taking the space from another.
const Column kColumns[] = {
    {QStringLiteral("Nr.\ncrt."), 0, 10, kRightAligned,
     [](const CancelledEntry&, int n) { return QString::number(n); }},
    {QStringLiteral("Document justificativ"), 10, 42, kLeftAligned,
     [](const CancelledEntry& d, int) { return d.label; }},
    {QStringLiteral("Operator"), 52, 24, kLeftAligned,
     [](const CancelledEntry& d, int) { return d.cashier; }},
    {QStringLiteral("Titular"), 76, 38, kLeftAligned, [](const CancelledEntry& d, int) { return d.holder; }},
    {QStringLiteral("Suma"), 114, 14, kRightAligned,
     [](const CancelledEntry& d, int) { return QString::number(d.total); }},
    {QStringLiteral("ROL"), 128, 12, kLeftAligned, [](const CancelledEntry& d, int) { return d.roll; }},
    {QStringLiteral("Localitatea"), 140, 24, kLeftAligned,
     [](const CancelledEntry& d, int) { return d.village; }},
    {kReasonCaption, 164, 63, kLeftAligned, [](const CancelledEntry& d, int) { return d.reason; }, true},
    {kCancelledByCaption, 227, 22, kLeftAligned, [](const CancelledEntry& d, int) { return d.cancelledBy; }},
    {kCancelledAtCaption, 249, 26, kLeftAligned,
     [](const CancelledEntry& d, int) { return cancelledAtText(d); }},
};

// Leaves 1 mm free on each side, so text does not touch the vertical rules.
QRectF inside(const Column& c, double top, double height) {
  return {kLeft + c.left + 1, top, c.width - 2, height};
}

// The text split at the blank nearest its middle (in the middle when it has none).
std::pair<QString, QString> halves(const QString& text) {
  // In "plata gresita" the middle is 6 and the blank at 5 is the nearest, giving "plata" and
  // "gresita"; the blank itself is dropped. Of two equally near blanks the first wins, as the
  // comparison is strict.
  const qsizetype middle = text.size() / 2;
  qsizetype at = -1;
  for (qsizetype i = 0; i < text.size(); ++i)
    if (text[i] == u' ' && (at < 0 || qAbs(i - middle) < qAbs(at - middle))) at = i;
  if (at < 0) return {text.left(middle), text.mid(middle)};
  return {text.left(at), text.mid(at + 1)};
}

void cellText(report::Page& page, const Column& column, double top, const QString& text) {
  if (!column.wraps || text.size() <= kWrapAfter) {
    page.text(inside(column, top, kRowHeight), text, kCell, column.alignment);
    return;
  }
  const auto [first, second] = halves(text);
  // Each half line is 3.5 mm high. The 0.3 mm shifts draw the two lines towards each other, away
  // from the rules above and below the row.
  const double half = kRowHeight / 2;
  page.text(inside(column, top + 0.3, half), first, kCell, column.alignment);
  page.text(inside(column, top + half - 0.3, half), second, kCell, column.alignment);
}

void heading(report::Page& page, const CancelledReport& r, int sheet, int sheets) {
  page.text({kLeft, 10, kWidth, 6}, townHallHeading(r.townHall), Font{11, true});
  if (sheets > 1)
    page.text({kLeft, 10, kWidth, 6}, QStringLiteral("Pagina %1 din %2").arg(sheet).arg(sheets), Font{8},
              kRightAligned);
  page.text({kLeft, 20, kWidth, 9}, QStringLiteral("CENTRALIZATOR CHITANTE ANULATE"), Font{16, true},
            Qt::AlignCenter);

  // The shaded box is drawn first, so that the column boxes and captions lie on top of it.
  page.box({kLeft, kTableTop, kWidth, kHeadingHeight}, 0.3, report::kHeadingShade);
  for (const Column& column : kColumns) {
    page.box({kLeft + column.left, kTableTop, column.width, kHeadingHeight}, 0.3);
    // A caption of two lines is set as two texts, one above the other.
    const QStringList parts = column.caption.split(u'\n');
    // "Nr.\ncrt." gives two parts of 5 mm each; a caption without a line break keeps the full 10
    // mm and is centred in it.
    const double partHeight = kHeadingHeight / double(parts.size());
    for (int i = 0; i < parts.size(); ++i)
      page.text(inside(column, kTableTop + i * partHeight, partHeight), parts[i], kHeading, Qt::AlignCenter);
  }
}

// Draws the entries from first up to but not including last. With none, top stays at the foot of
// the heading and the closing line falls there.
void rows(report::Page& page, const CancelledEntry* first, const CancelledEntry* last, int firstNumber) {
  double top = kTableTop + kHeadingHeight;
  int number = firstNumber;
  for (const CancelledEntry* d = first; d != last; ++d, ++number, top += kRowHeight) {
    for (const Column& column : kColumns) cellText(page, column, top, column.text(*d, number));
    page.line({kLeft, top + kRowHeight, kLeft + kWidth, top + kRowHeight}, 0.1);
  }
  // Drawn after the rows because only then is top the bottom edge of the table. These are the left
  // edges of the columns; the right edge of the last one needs its own line.
  for (const Column& column : kColumns)
    page.line({kLeft + column.left, kTableTop + kHeadingHeight, kLeft + column.left, top}, 0.3);
  page.line({kLeft + kWidth, kTableTop + kHeadingHeight, kLeft + kWidth, top}, 0.3);
  page.line({kLeft, top, kLeft + kWidth, top}, 0.3);
}

}  // namespace

report::Document cancelledDocument(const CancelledReport& r) {
  report::Document document;
  document.title = QStringLiteral("Centralizator chitante anulate");
  document.orientation = QPageLayout::Landscape;
  const int count = int(r.documents.size());
  // Division rounded up: 21 entries make 1 sheet and 22 make 2. An empty list still gives one
  // sheet, with its heading.
  const int sheets = std::max(1, (count + kCancelledPageLines - 1) / kCancelledPageLines);
  for (int n = 0; n < sheets; ++n) {
    report::Page page;
    heading(page, r, n + 1, sheets);
    // The second sheet starts at index 21 and numbers its first row 22, so the numbering runs on
    // across sheets.
    const int from = n * kCancelledPageLines;
    const int to = std::min(count, from + kCancelledPageLines);
    rows(page, r.documents.data() + from, r.documents.data() + to, from + 1);
    document.pages.push_back(std::move(page));
  }
  return document;
}

}  // namespace ardeva::collection
