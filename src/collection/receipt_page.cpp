/*
 * Lays a stored receipt out as pages of positioned text, boxes and lines, in millimetres.
 * receiptDocument() cuts the receipt's lines into sheets of kReceiptLineSlots and has copy() draw
 * the same form twice on each sheet, once per half. The drawing functions measure from a copy's
 * own corner, so the origin set on the page decides which half they land in. They keep no state
 * between calls: what differs from sheet to sheet travels in Sheet, the rest is read from Receipt.
 */
#include "collection/receipt_page.h"

#include "core/edition.h"

#include <algorithm>

namespace ardeva::collection {

namespace {

using report::Font;
using report::Page;

// The sheet: 10 mm margins, a copy of the form in each half, cut apart along the middle.
constexpr double kMargin = 10;
// These follow from A4's 210 x 297 mm: 210 less two margins is 190, half of 297 is the cut at
// 148.5, and the second copy starts 5 mm below it. With its footnote a copy reaches 127 mm down,
// so the first ends at 137, above the cut, and the second at 280.5. A taller form has to fit these
// gaps.
constexpr double kWidth = 190;
constexpr double kSecondCopyTop = 153.5;
constexpr double kCutLine = 148.5;

// The columns of the lines, from the left edge of a copy.
constexpr double kCodeLeft = 66, kAmountsLeft = 100, kAmountWidth = 18;
constexpr double kTableTop = 41, kHeaderBottom = 53, kSlotHeight = 5;
// The rest of the form hangs on the slot count: with 8 slots the totals start at 53 + 8 * 5 = 93,
// the table ends at 99 and the cashier's box runs from 102 to 119. One more slot moves all of
// these down by 5 mm in both copies.
constexpr double kTotalsTop = kHeaderBottom + kReceiptLineSlots * kSlotHeight, kTableBottom = kTotalsTop + 6;
constexpr double kCashierTop = kTableBottom + 3, kCashierBottom = kCashierTop + 17;

const QString kEmptySlot = QStringLiteral(" - ");

const Font kLabel{7, true};
const Font kSmall{7};
const Font kValue{8.5};
const Font kStrong{8.5, true};

// One sheet's share of the receipt: its lines, and whether it carries the totals.
struct Sheet {
  std::vector<ReceiptLine> lines;
  // Counted from 1, so the single sheet of a short receipt is also its last and carries the
  // totals.
  int number = 1, count = 1;
  bool last() const { return number == count; }
};

// Plain digits, with no separators or decimals; the receipt's number is printed through it too.
QString amount(qint64 value) {
  return QString::number(value);
}

// The five amounts of a line in the columns' order.
std::vector<QString> amounts(const ReceiptLine& line) {
  // Callers index the result from 0 to 4, so it has to keep five entries in step with the titles
  // in linesHeader().
  return {amount(line.current), amount(line.arrears), amount(line.increases), amount(line.bonification),
          amount(line.total())};
}

// Column 0 starts at 100 and column 4 at 172, which ends at 190, the full width; a wider or an
// added column would run out of the frame.
double amountLeft(int column) {
  return kAmountsLeft + column * kAmountWidth;
}

void issuerAndTitle(Page& page, const Receipt& r, const Sheet& sheet) {
  page.text({0, 0, 72, 4.2}, QStringLiteral("Judetul ") + r.county, kValue);
  page.text({0, 4.2, 72, 4.2}, r.municipality, kStrong);
  page.text({0, 8.4, 72, 4.2}, QStringLiteral("Cod inregistrare fiscala (C.U.I.): ") + r.fiscalCode,
            Font{7.5});
  page.text({0, 12.6, 72, 4.2}, r.locality, kValue);

  page.text({55, 0, 80, 7}, QStringLiteral("CHITANTA"), Font{15, true}, Qt::AlignCenter);
  page.text({45, 7, 100, 4.5}, QStringLiteral("PENTRU CREANTE ALE BUGETELOR LOCALE"), Font{9, true},
            Qt::AlignCenter);
  page.text({50, 12, 20, 5}, QStringLiteral("Seria"), kValue, Qt::AlignRight | Qt::AlignVCenter);
  page.text({70, 12, 24, 5}, r.series, Font{10, true});
  page.text({94, 12, 10, 5}, QStringLiteral("nr."), kValue, Qt::AlignRight | Qt::AlignVCenter);
  page.text({104, 12, 36, 5}, amount(r.number), Font{10, true});
  // A receipt that fits one sheet shows no page number.
  if (sheet.count > 1)
    page.text({140, 0, 50, 4.2}, QStringLiteral("Pagina %1 din %2").arg(sheet.number).arg(sheet.count),
              kSmall, Qt::AlignRight | Qt::AlignVCenter);
}

// Two boxes side by side, 118 and 69 wide with 3 mm between them; both end at 38, 3 mm above the
// lines' table.
void payerAndIdentification(Page& page, const Receipt& r) {
  page.box({0, 19, 118, 4.5}, 0, report::kHeadingShade);
  page.box({0, 19, 118, 19}, 0.3);
  page.line({0, 23.5, 118, 23.5});
  page.text({0, 19, 118, 4.5}, QStringLiteral("ELEMENTE DE IDENTIFICARE A PLATITORULUI"), kLabel,
            Qt::AlignCenter);
  page.text({0, 23.5, 24, 4.5}, QStringLiteral("CONTRIBUABIL:"), kLabel);
  page.text({24, 23.5, 94, 4.5}, r.taxpayer, kStrong);
  page.text({24, 28, 94, 4.5}, r.address, kValue);
  page.text({0, 33, 24, 4.5}, QStringLiteral("PLATITOR:"), kLabel);
  page.text({24, 33, 94, 4.5}, r.payer, kStrong);

  page.box({121, 19, 69, 4.5}, 0, report::kHeadingShade);
  page.box({121, 19, 69, 19}, 0.3);
  for (double y : {23.5, 28.0, 33.0}) page.line({121, y, 190, y});
  page.line({133, 23.5, 133, 28});
  page.line({155, 28, 155, 38});
  page.text({121, 19, 69, 4.5}, QStringLiteral("NR.DE ROL NOMINAL UNIC"), kLabel, Qt::AlignCenter);
  page.text({121, 23.5, 12, 4.5}, r.personKind, kStrong, Qt::AlignCenter);
  page.text({133, 23.5, 57, 4.5}, r.roll, kStrong, Qt::AlignCenter);
  page.text({121, 28, 34, 5}, QStringLiteral("Cod numeric personal"), kSmall);
  page.text({155, 28, 35, 5}, r.personalCode, kValue, Qt::AlignCenter);
  page.text({121, 33, 34, 5}, QStringLiteral("Cod unic de inregistrare"), kSmall);
  page.text({155, 33, 35, 5}, r.companyCode, kValue, Qt::AlignCenter);
}

void linesHeader(Page& page) {
  page.box({0, kTableTop, kWidth, kHeaderBottom - kTableTop}, 0, report::kHeadingShade);
  page.text({0, kTableTop, kCodeLeft, kHeaderBottom - kTableTop}, QStringLiteral("DENUMIREA CREANTEI"),
            kLabel, Qt::AlignCenter);
  const double codeWidth = kAmountsLeft - kCodeLeft;
  page.text({kCodeLeft, kTableTop + 0.6, codeWidth, 3.6}, QStringLiteral("CODUL"), kLabel, Qt::AlignCenter);
  page.text({kCodeLeft, kTableTop + 4.2, codeWidth, 3.6}, QStringLiteral("din clasificatia bugetara"),
            Font{6.5}, Qt::AlignCenter);
  page.text({kCodeLeft, kTableTop + 7.8, codeWidth, 3.6}, QStringLiteral("BUGETULUI LOCAL"), kLabel,
            Qt::AlignCenter);
  const double split = kTableTop + 5.5;
  page.text({kAmountsLeft, kTableTop, kWidth - kAmountsLeft, split - kTableTop},
            QStringLiteral("SUMELE INCASATE - lei -"), kLabel, Qt::AlignCenter);
  page.line({kAmountsLeft, split, kWidth, split});
  const char* columns[] = {"Curente", "Restante", "Majorari", "Bonificatie", "TOTAL"};
  for (int c = 0; c < 5; ++c)
    page.text({amountLeft(c), split, kAmountWidth, kHeaderBottom - split}, QLatin1String(columns[c]), kLabel,
              Qt::AlignCenter);
  // Starts at 1 because lines() draws the left edge of the first amount column. The separators run
  // on to the table's bottom, so they divide the slots and the totals row as well.
  for (int c = 1; c < 5; ++c) page.line({amountLeft(c), split, amountLeft(c), kTableBottom});
}

// Draws one row of the table; a null `line` gives a row of dashes in all seven columns, so unused
// slots cannot be filled in by hand unnoticed. Slot 0 has no rule of its own, since lines() draws
// a thicker one under the header.
void lineSlot(Page& page, int slot, const ReceiptLine* line) {
  const double top = kHeaderBottom + slot * kSlotHeight;
  if (slot > 0) page.line({0, top, kWidth, top}, 0.1);
  const Qt::Alignment centred = Qt::AlignCenter, right = Qt::AlignRight | Qt::AlignVCenter;
  if (!line) {
    page.text({0, top, kCodeLeft, kSlotHeight}, kEmptySlot, kValue, centred);
    page.text({kCodeLeft, top, kAmountsLeft - kCodeLeft, kSlotHeight}, kEmptySlot, kValue, centred);
    for (int c = 0; c < 5; ++c)
      page.text({amountLeft(c), top, kAmountWidth, kSlotHeight}, kEmptySlot, kValue, centred);
    return;
  }
  // The claim is the one text of the row that may wrap; it still has only the slot's 5 mm of
  // height.
  page.wrappedText({0, top, kCodeLeft, kSlotHeight}, line->claim, kValue);
  page.text({kCodeLeft, top, kAmountsLeft - kCodeLeft, kSlotHeight}, line->code, kValue, centred);
  std::vector<QString> values = amounts(*line);
  for (int c = 0; c < 5; ++c)
    page.text({amountLeft(c), top, kAmountWidth, kSlotHeight}, values[size_t(c)], kValue, right);
}

void lines(Page& page, const Receipt& r, const Sheet& sheet) {
  linesHeader(page);
  // The size is compared before the element's address is taken, so a short sheet never reads past
  // its lines: with 3 lines, slots 0 to 2 are filled and 3 to 7 get dashes.
  for (int slot = 0; slot < kReceiptLineSlots; ++slot)
    lineSlot(page, slot, slot < int(sheet.lines.size()) ? &sheet.lines[size_t(slot)] : nullptr);

  const double height = kTableBottom - kTotalsTop;
  page.text({0, kTotalsTop, kAmountsLeft, height}, QStringLiteral("T O T A L "), Font{9, true},
            Qt::AlignRight | Qt::AlignVCenter);
  // The totals are those of the whole receipt, not of this sheet's lines, which is why sheets
  // before the last show dashes instead of a partial sum.
  std::vector<QString> totals = sheet.last() ? amounts(r.totals()) : std::vector<QString>(5, kEmptySlot);
  for (int c = 0; c < 5; ++c)
    page.text({amountLeft(c), kTotalsTop, kAmountWidth, height}, totals[size_t(c)], Font{9, true},
              sheet.last() ? Qt::AlignRight | Qt::AlignVCenter : Qt::AlignCenter);
  // Fits the 3 mm gap under the table: from 99.2 it is 2.8 high and ends at 102, where the
  // cashier's box begins.
  if (!sheet.last())
    page.text({kAmountsLeft, kTableBottom + 0.2, kWidth - kAmountsLeft, 2.8},
              QStringLiteral("Continuare pe pagina urmatoare"), Font{6.5, false, true},
              Qt::AlignRight | Qt::AlignVCenter);

  page.line({0, kHeaderBottom, kWidth, kHeaderBottom}, 0.3);
  page.line({0, kTotalsTop, kWidth, kTotalsTop}, 0.3);
  // Stops at the totals row, whose caption spans both the claim and the code columns; the next
  // line goes on to the bottom to set the amounts apart.
  page.line({kCodeLeft, kTableTop, kCodeLeft, kTotalsTop});
  page.line({kAmountsLeft, kTableTop, kAmountsLeft, kTableBottom});
  page.box({0, kTableTop, kWidth, kTableBottom - kTableTop}, 0.35);
}

// Placed from kCashierTop and kCashierBottom, so it follows the table when the slot count changes.
// The uprights at 42, 112 and 152 part the caption, the cashier's identity, the signature and the
// date.
void cashierAndFootnote(Page& page, const Receipt& r) {
  const double top = kCashierTop, height = kCashierBottom - kCashierTop;
  page.box({0, top, 42, height}, 0, report::kHeadingShade);
  page.box({0, top, kWidth, height}, 0.3);
  for (double x : {42.0, 112.0, 152.0}) page.line({x, top, x, kCashierBottom});
  page.text({0, top + 4, 42, 4}, QStringLiteral("ELEMENTE DE IDENTIFICARE"), kLabel, Qt::AlignCenter);
  page.text({0, top + 8, 42, 4}, QStringLiteral("A INCASATORULUI ==>"), kLabel, Qt::AlignCenter);
  page.text({42, top, 20, 5.5}, QStringLiteral("LEGITIMATIA"), kSmall);
  page.text({62, top, 9, 5.5}, QStringLiteral("NR.:"), kSmall);
  page.text({71, top, 41, 5.5}, r.cashierIdentity, kStrong);
  page.line({42, top + 6, 112, top + 6}, 0.1);
  page.text({42, top + 6, 70, 4.5}, QStringLiteral("NUMELE SI PRENUMELE"), kSmall);
  page.text({42, top + 10.5, 70, 5.5}, r.cashierName, kStrong);
  page.text({112, top, 40, 5}, QStringLiteral("SEMNATURA,"), kSmall);
  page.text({152, top, 38, 5.5}, QStringLiteral("DATA INCASARII :"), kSmall);
  page.text({152, top + 7, 38, 6}, r.date.toString(edition::kDateFormat), Font{9, true}, Qt::AlignCenter);

  const Font note{7, false, true};
  page.text({0, kCashierBottom + 1, kWidth, 3.5},
            QStringLiteral("Chitantele sunt valabile numai daca au aplicat pe verso"), note);
  page.text({0, kCashierBottom + 4.5, kWidth, 3.5},
            QStringLiteral("sigiliul autoritatii administratiei publice locale."), note);
}

void copy(Page& page, const Receipt& r, const Sheet& sheet) {
  issuerAndTitle(page, r, sheet);
  payerAndIdentification(page, r);
  lines(page, r, sheet);
  cashierAndFootnote(page, r);
}

}  // namespace

report::Document receiptDocument(const Receipt& receipt) {
  report::Document document;
  document.title = QStringLiteral("Chitanta seria %1 nr. %2").arg(receipt.series).arg(receipt.number);
  // Rounds up: 8 lines give (8 + 7) / 8 = 1 sheet and 9 give 2. Without the max, a receipt with no
  // lines would make a document with no pages instead of one blank form.
  const int count = std::max(1, int((receipt.lines.size() + kReceiptLineSlots - 1) / kReceiptLineSlots));
  for (int n = 0; n < count; ++n) {
    Sheet sheet;
    sheet.number = n + 1;
    sheet.count = count;
    auto from = receipt.lines.begin() + n * kReceiptLineSlots;
    // Takes what is left when that is under a full sheet: of 9 lines the second sheet starts at
    // index 8 and gets 1. With no lines it copies nothing.
    sheet.lines.assign(from, from + std::min<qsizetype>(kReceiptLineSlots, receipt.lines.end() - from));
    Page page;
    // Both copies come from the same receipt and sheet, so they cannot differ.
    for (double top : {kMargin, kSecondCopyTop}) {
      page.setOrigin({kMargin, top});
      copy(page, receipt, sheet);
    }
    // The cut line is given in sheet coordinates; left at the second copy's origin it would be
    // drawn far below the middle.
    page.setOrigin({});
    page.line({kMargin, kCutLine, kMargin + kWidth, kCutLine}, 0.15, true);
    document.pages.push_back(std::move(page));
  }
  return document;
}

}  // namespace ardeva::collection
