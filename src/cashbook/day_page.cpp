/*
 * Lays out the printed day of the cash book as text, boxes and rules at fixed coordinates.
 * dayPageDocument cuts the day's lines into sheets and draws on each the heading, then the table,
 * and on the last the totals and signatures. The table and the summary meet through one value, the
 * height where the table ends, so the summary moves up on a short day. The totals come from the
 * report's page and are not added up per sheet.
 */
#include "cashbook/day_page.h"

#include "core/text_rules.h"

#include <algorithm>

namespace ardeva::cashbook {

namespace {

using report::Font;

constexpr double kLeft = 15, kWidth = 180;
// A full sheet's table ends at 52 + 6 + 30 * 6 = 238, the summary starts at 240 and the signers'
// names end at 276, of the 297 mm that A4 is high; a greater kDayPageLines or kRowHeight has to
// leave them that room.
constexpr double kTableTop = 52, kRowHeight = 6;

// The columns, from the left margin: their left edge and width.
struct Column {
  double left, width;
};
// Each column starts where the one before it ends, and the last ends at 158 + 22 = 180, which is
// kWidth; widening one means moving those after it.
constexpr Column kNumber{0, 14}, kDocument{14, 81}, kCashier{95, 41}, kReceived{136, 22}, kPaid{158, 22};

const Font kHeading{10, true};
const Font kCell{9};
const Font kStrong{9, true};

QRectF cell(const Column& c, double top) {
  return {kLeft + c.left, top, c.width, kRowHeight};
}
QRectF inside(const Column& c, double top) {
  return {kLeft + c.left + 1.5, top, c.width - 3, kRowHeight};
}
constexpr Qt::Alignment kRight = Qt::AlignRight | Qt::AlignVCenter;

void heading(report::Page& page, const DayReport& r, int sheet, int sheets) {
  page.text({kLeft, 12, kWidth, 6}, townHallHeading(r.townHall), Font{11, true});
  if (sheets > 1)
    page.text({kLeft, 12, kWidth, 6}, QStringLiteral("Pagina %1 din %2").arg(sheet).arg(sheets), Font{8},
              kRight);
  page.text({kLeft, 22, kWidth, 9}, QStringLiteral("REGISTRU DE CASA"), Font{16, true}, Qt::AlignCenter);
  page.text({kLeft, 31, kWidth, 6},
            QStringLiteral("la data de ") + r.day.toString(QStringLiteral("dd.MM.yyyy")), Font{11},
            Qt::AlignCenter);
  page.text({kLeft + 100, 42, 56, 6}, QStringLiteral("SOLD PRECEDENT :"), kStrong, kRight);
  page.text({kLeft + 158, 42, 22, 6}, QString::number(r.page.broughtForward), kStrong, kRight);

  page.box({kLeft, kTableTop, kWidth, kRowHeight}, 0.3, report::kHeadingShade);
  const std::pair<Column, const char*> titles[] = {{kNumber, "Nr.crt."},
                                                   {kDocument, "Document justificativ"},
                                                   {kCashier, "Operator"},
                                                   {kReceived, "Incasat"},
                                                   {kPaid, "Platit"}};
  for (const auto& [column, title] : titles) {
    page.box(cell(column, kTableTop), 0.3);
    page.text(inside(column, kTableTop), QString::fromLatin1(title), kHeading, Qt::AlignCenter);
  }
}

// Returns where the table ends.
double lines(report::Page& page, const std::vector<Line>& lines, int firstNumber) {
  double top = kTableTop + kRowHeight;
  for (size_t i = 0; i < lines.size(); ++i, top += kRowHeight) {
    const Line& line = lines[i];
    page.text(inside(kNumber, top), QString::number(firstNumber + int(i)), kCell, kRight);
    page.text(inside(kDocument, top), line.document, kCell);
    page.text(inside(kCashier, top), line.cashier, kCell);
    page.text(inside(kReceived, top), QString::number(line.received), kCell, kRight);
    page.text(inside(kPaid, top), QString::number(line.paid), kCell, kRight);
    page.line({kLeft, top + kRowHeight, kLeft + kWidth, top + kRowHeight}, 0.1);
  }
  // The upright rules come after the rows because only now is their lower end known; kWidth adds
  // the right edge. With no lines top is still 58 and they have no length.
  for (double x : {kNumber.left, kDocument.left, kCashier.left, kReceived.left, kPaid.left, kWidth})
    page.line({kLeft + x, kTableTop + kRowHeight, kLeft + x, top}, 0.3);
  page.line({kLeft, top, kLeft + kWidth, top}, 0.3);
  return top;
}

void summary(report::Page& page, const DayReport& r, double top) {
  page.text({kLeft + kCashier.left, top, kCashier.width - 1.5, kRowHeight}, QStringLiteral("TOTAL :"),
            kStrong, kRight);
  page.box(cell(kReceived, top), 0.3);
  page.box(cell(kPaid, top), 0.3);
  page.text(inside(kReceived, top), QString::number(r.page.totalReceived), kStrong, kRight);
  page.text(inside(kPaid, top), QString::number(r.page.totalPaid), kStrong, kRight);
  page.text({kLeft + 100, top + 9, 56, 6}, QStringLiteral("SOLD FINAL :"), kStrong, kRight);
  page.text({kLeft + 158, top + 9, 22, 6}, QString::number(r.page.toCarry()), kStrong, kRight);

  const double signatures = top + 24;
  page.text({kLeft, signatures, 80, 6}, QStringLiteral("Verificat Contabil,"), Font{10});
  page.text({kLeft, signatures + 6, 80, 6}, r.accountant, Font{10, true});
  page.text({kLeft + 110, signatures, 70, 6}, QStringLiteral("Casier,"), Font{10});
  page.text({kLeft + 110, signatures + 6, 70, 6}, r.cashier, Font{10, true});
}

}  // namespace

report::Document dayPageDocument(const DayReport& r) {
  report::Document document;
  document.title = QStringLiteral("Registru de casa %1").arg(r.day.toString(QStringLiteral("dd.MM.yyyy")));
  const std::vector<Line>& all = r.page.lines;
  // Rounds up: 30 lines give 59 / 30 = 1 sheet and 31 give 60 / 30 = 2. A day without lines would
  // give 0, so one sheet is kept for its balances and signatures.
  const int sheets = std::max(1, int((all.size() + kDayPageLines - 1) / kDayPageLines));
  for (int n = 0; n < sheets; ++n) {
    report::Page page;
    heading(page, r, n + 1, sheets);
    // Sheet n starts at index n * 30, so of 31 lines the second sheet gets one, numbered 31;
    // std::min below keeps the copy within the vector, also when it is empty.
    auto from = all.begin() + qsizetype(n) * kDayPageLines;
    double bottom =
        lines(page, std::vector<Line>(from, from + std::min<qsizetype>(kDayPageLines, all.end() - from)),
              n * kDayPageLines + 1);
    if (n + 1 == sheets) summary(page, r, bottom + 2);
    document.pages.push_back(std::move(page));
  }
  return document;
}

}  // namespace ardeva::cashbook
