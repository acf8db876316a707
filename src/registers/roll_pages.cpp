/*
 * Lays the roll pages out as a printable document with fixed coordinates. Each taxpayer starts on
 * a new sheet; `rollDocument` moves a vertical position down line by line, and when the next line
 * would pass the bottom it stores the sheet and opens another with the same heading. The column
 * table drives both the heading boxes and the cells, so the two stay aligned.
 */
#include "registers/roll_pages.h"

namespace ardeva::registers {

namespace {

using report::Font;

constexpr double kLeft = 15, kWidth = 180, kBottom = 285;
constexpr double kTableTop = 50, kHeadingHeight = 10, kLineHeight = 4.5;
using report::kLeftAligned;
using report::kRightAligned;

const Font kCaption{9, true};
const Font kCell{8};

// The columns from the left margin; the group's name heads its lines in the first.
struct Column {
  QString top, bottom;
  double left, width;
};
// Each `left` is the sum of the widths before it, and the last column ends at 162 + 18 = 180,
// which is `kWidth`. The amounts are addressed by index from 2, so their order must match the one
// in `rollDocument`.
const Column kColumns[] = {
    {QStringLiteral("TIP"), QStringLiteral("IMPOZIT"), 0, 50},
    {QStringLiteral("Documentul pe baza caruia"), QStringLiteral("se face debitarea sau incasarea"), 50, 58},
    {QStringLiteral("DEBIT"), QString(), 108, 18},
    {QStringLiteral("CREDIT"), QString(), 126, 18},
    {QStringLiteral("SOLD"), QString(), 144, 18},
    {QStringLiteral("MAJORARI"), QString(), 162, 18},
};

// Keeps the text 1 clear of both column edges: the debit column, 18 wide, gives a cell 16 wide
// starting at 124.
QRectF cell(const Column& c, double top, double height) {
  return {kLeft + c.left + 1, top, c.width - 2, height};
}

void heading(report::Page& page, const RollPage& p, int sheet) {
  page.text({kLeft, 10, 120, 6}, QStringLiteral("Localitatea : ") + p.locality, Font{10});
  page.box({kLeft + 150, 10, 30, 14}, 0.3);
  page.text({kLeft + 150, 10, 30, 5}, QStringLiteral("Nr.ROL"), Font{8}, Qt::AlignCenter);
  page.text({kLeft + 150, 15, 30, 8}, p.roll, Font{14, true}, Qt::AlignCenter);
  page.text({kLeft, 19, 28, 6}, QStringLiteral("Contribuabil :"), Font{10});
  page.text({kLeft + 28, 19, 120, 6}, p.name, Font{11, true});
  page.text({kLeft, 26, 28, 6}, QStringLiteral("Adresa"), Font{10});
  page.text({kLeft + 28, 26, 120, 6}, p.address, Font{10, true});
  // The assets' box ends at 48, just above the table at 50.
  page.wrappedText({kLeft, 34, kWidth, 14}, p.assets, Font{8}, Qt::AlignLeft | Qt::AlignTop);
  if (sheet > 1)
    page.text({kLeft, kBottom + 2, kWidth, 5}, QStringLiteral("Pagina %1").arg(sheet), Font{8},
              kRightAligned);

  page.box({kLeft, kTableTop, kWidth, kHeadingHeight}, 0.3, report::kHeadingShade);
  for (const Column& c : kColumns) {
    page.box({kLeft + c.left, kTableTop, c.width, kHeadingHeight}, 0.3);
    if (c.bottom.isEmpty()) {
      page.text(cell(c, kTableTop, kHeadingHeight), c.top, kCaption, Qt::AlignCenter);
    } else {
      page.text(cell(c, kTableTop, kHeadingHeight / 2), c.top, kCaption, Qt::AlignCenter);
      page.text(cell(c, kTableTop + kHeadingHeight / 2, kHeadingHeight / 2), c.bottom, kCaption,
                Qt::AlignCenter);
    }
  }
}

}  // namespace

report::Document rollDocument(const std::vector<RollPage>& pages) {
  report::Document document;
  document.title = QStringLiteral("Registrul de ROL");
  for (const RollPage& p : pages) {
    int sheet = 1;
    report::Page page;
    heading(page, p, sheet);
    double top = kTableTop + kHeadingHeight + 1;
    // Must be called before anything is drawn at `top`. Lines start at 61, so 49 steps of 4.5 fit
    // above 285. The moved page is replaced with a fresh one before it is drawn on again.
    auto room = [&](double height) {
      if (top + height <= kBottom) return;
      document.pages.push_back(std::move(page));
      page = report::Page();
      heading(page, p, ++sheet);
      top = kTableTop + kHeadingHeight + 1;
    };
    QString group;
    for (const RollLine& l : p.lines) {
      if (l.group != group) {
        // Asks for two lines, so that a group's name is not left alone at the foot of a sheet.
        room(2 * kLineHeight);
        page.text(cell(kColumns[0], top, kLineHeight), l.group, Font{9, true}, kLeftAligned);
        top += kLineHeight;
        group = l.group;
      }
      room(kLineHeight);
      // Blank lines take up their height here, and zero amounts are printed as 0.
      if (!l.blank()) {
        page.text(cell(kColumns[1], top, kLineHeight), l.text, kCell, kLeftAligned);
        const qint64 amounts[] = {l.debit, l.credit, l.balance, l.increases};
        for (int i = 0; i < 4; ++i)
          page.text(cell(kColumns[2 + i], top, kLineHeight), QString::number(amounts[i]), kCell,
                    kRightAligned);
      }
      top += kLineHeight;
    }
    page.line({kLeft, top, kLeft + kWidth, top}, 0.3);
    // Stores the last sheet, which exists even when the taxpayer has no lines.
    document.pages.push_back(std::move(page));
  }
  return document;
}

}  // namespace ardeva::registers
