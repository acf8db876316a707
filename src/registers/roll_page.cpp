/*
 * Builds a household's account page from its database rows and lays such pages out as a
 * spreadsheet. `rawLines` gathers opening balances, debits and payments as unbalanced lines and
 * sorts them; `formatted` then walks them once, resetting the totals at each change of group and
 * putting in the places a group lacks. The walk relies on that sort, since it sees a new group
 * only where the name changes. `deliverRollRegister` runs the whole path from selection to
 * delivered report, and the finished pages hold plain values, so writing them needs no database.
 */
#include "registers/roll_page.h"

#include "core/edition.h"
#include "core/messages.h"
#include "core/tax_groups.h"
#include "register/households.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <algorithm>

namespace ardeva::registers {

namespace {

using sheets::Alignment;
namespace border = sheets::border;

const QString kFines = QStringLiteral("AMENZI");
const QString kOpening = QStringLiteral("L.R./L.P.");
// `orderOf` counts the yearly taxes from 1, so this value sorts the other groups last only while
// `kYearlyTaxes` has at most four entries.
constexpr int kOtherGroup = 5;
// The sheet's text box holds about this many characters of the assets text on a line.
constexpr int kAssetsLineLength = 120;

// A group's place: the yearly taxes' in their order (any letter case), then every other group.
int orderOf(const QString& group) {
  for (int i = 0; i < tax_group::kYearlyTaxes.size(); ++i)
    if (group.compare(tax_group::kYearlyTaxes[i], Qt::CaseInsensitive) == 0) return i + 1;
  return kOtherGroup;
}

QString dayText(const QDate& d) {
  // An invalid date gives an empty text, so a document without a date ends in a bare slash.
  return d.toString(edition::kDateFormat);
}

// A borderou's reference: its kind, number and date.
QString borderou(const QString& kind, const store::Record& r) {
  // A null number is left out instead of being printed as 0.
  const QString number = r.isNull("NR") ? QString() : QString::number(r.integer("NR"));
  return kind + u' ' + number + u'/' + dayText(r.date("DINDATA"));
}

// An empty kind counts as "C", and a kind not listed here is printed as it stands. The comparison
// heeds letter case.
QString paymentKind(const QString& kind) {
  if (kind.isEmpty() || kind == u"C") return QStringLiteral("Chit.");
  if (kind == u"N") return QStringLiteral("N.C.");
  if (kind == u"O") return QStringLiteral("O.P.");
  if (kind == u"V") return QStringLiteral("Viram.");
  return kind;
}

// A line as the page's sources give it: its kind is 1 for an opening balance, 2 the year's debit, 3
// a borderou of the debits, 4 and above the payments in their order.
struct Raw {
  int order;
  int kind;
  QString group;
  QString text;
  qint64 debit = 0, credit = 0, balance = 0, increases = 0;
};

std::vector<Raw> rawLines(store::Database& db, const WorkingYear& year, const households::Household& h) {
  // With "DA" the increases stay 0 and are not taken out of a payment either. A payment with TOTAL
  // 160 and MAJ 10 is credited as 150 with 10 increases, but under "DA" as 160 with none, so the
  // balance falls by the full amount.
  const bool withIncreases = h.noIncreases != u"DA";
  std::vector<Raw> raw;
  auto add = [&](const QString& group, int kind, const QString& text, qint64 debit, qint64 credit,
                 qint64 balance, qint64 increases) {
    // The group goes into capitals here, so rows that spell it in different letter case fall into
    // one group when sorted and compared with `kFines`.
    raw.push_back({orderOf(group), kind, group.toUpper(), text, debit, credit, balance, increases});
  };
  store::ResultSet balances =
      db.query("SELECT GRUPA, DATORI, DEPOZI, MAJORI FROM SoldCalc WHERE IDGOS = ? ORDER BY rowid", {h.id});
  for (; !balances.eof(); balances.next()) {
    // This turns negative when DEPOZI exceeds DATORI, and the running balance then starts below
    // zero.
    const qint64 opening = balances.integer("DATORI") - balances.integer("DEPOZI");
    add(balances.text("GRUPA"), 1, QStringLiteral("L.R. / L.P."), opening, 0, opening,
        withIncreases ? balances.integer("MAJORI") : 0);
  }
  const QString yearDebit = QStringLiteral("Debit ") + QString::number(year.number());
  bool fines = false;
  store::ResultSet sums = db.query(
      "SELECT GRUPA, DINDATA, NR, DOCJUS, SUM(COALESCE(SUMA2, 0)) AS TS2, SUM(COALESCE(REDUC, 0)) AS TREDUC, "
      "SUM(COALESCE(RESTINI, 0)) AS TRES FROM Datorii WHERE IDGOS = ? GROUP BY GRUPA, DINDATA, NR, DOCJUS "
      "ORDER BY GRUPA, DINDATA, NR, DOCJUS",
      {h.id});
  for (; !sums.eof(); sums.next()) {
    const QString group = sums.text("GRUPA");
    fines = fines || group.toUpper() == kFines;
    const QString document = sums.text("DOCJUS").isEmpty() ? yearDebit : sums.text("DOCJUS");
    const qint64 debited = sums.integer("TS2"), reduced = sums.integer("TREDUC"),
                 arrears = sums.integer("TRES");
    // A yearly tax gets one debit line per date, number and document, even when the sum is 0. Any
    // other group is split by the three sums below, and a sum that is not positive gives no line.
    if (orderOf(group) != kOtherGroup) {
      add(group, 2, document, debited, 0, debited, 0);
      continue;
    }
    if (debited > 0) add(group, 2, borderou(QStringLiteral("BD"), sums), debited, 0, debited, 0);
    // The reduction is stored as a positive sum and negated here, so that adding it as a debit
    // lowers the balance.
    if (reduced > 0) add(group, 2, borderou(QStringLiteral("BS"), sums), -reduced, 0, -reduced, 0);
    if (arrears > 0) add(group, 1, kOpening, arrears, 0, arrears, 0);
  }
  // Every page shows a section of fines.
  if (!fines) add(kFines, 1, kOpening, 0, 0, 0, 0);
  store::ResultSet debits = db.query(
      "SELECT GRUPA, NR, DINDATA, SUMAINI FROM Debit WHERE IDGOS = ? ORDER BY GRUPA, DINDATA", {h.id});
  for (; !debits.eof(); debits.next()) {
    // Here the sign of the amount itself tells the two sorts apart: zero or less is a "BS", 1 or
    // more a "BD". The signed amount goes into the debit unchanged.
    const qint64 amount = debits.integer("SUMAINI");
    add(debits.text("GRUPA"), 3, borderou(amount < 1 ? QStringLiteral("BS") : QStringLiteral("BD"), debits),
        amount, 0, 0, 0);
  }
  store::ResultSet paid = db.query(
      "SELECT GRUPA, TIP, NR, DATAI, REDUCERE, TOTAL, COALESCE(MAJOR, 0) + COALESCE(MAJOREST, 0) AS MAJ "
      "FROM Chitante WHERE IDGOS = ? AND COALESCE(TOTAL, 0) <> 0 ORDER BY DATAI, IDCHIT",
      {h.id});
  // The kind grows with every payment, across all groups, so sorting by kind keeps the payments of
  // a group in date order and after its debits. The numbers may have gaps within a group; only
  // their order counts.
  for (int kind = 4; !paid.eof(); paid.next(), ++kind) {
    const qint64 increases = withIncreases ? paid.integer("MAJ") : 0;
    add(paid.text("GRUPA"), kind,
        paymentKind(paid.text("TIP")) + QString::number(paid.integer("NR")) + u'/' +
            dayText(paid.date("DATAI")),
        -paid.integer("REDUCERE"), paid.integer("TOTAL") - increases, 0, increases);
  }
  // Lines equal in all three keys, such as several borderouri of one group, keep the order their
  // query gave them. That is why the sort must be stable.
  std::stable_sort(raw.begin(), raw.end(), [](const Raw& a, const Raw& b) {
    if (a.order != b.order) return a.order < b.order;
    if (a.group != b.group) return a.group < b.group;
    return a.kind < b.kind;
  });
  return raw;
}

// The lines with their running debit, credit, balance and increases, each group's positions from 1:
// an opening balance first and the year's debit second, filled in with the values so far when the
// group has none (the fines have no year's debit); blank lines between the groups, three after the
// fines and the yearly taxes.
std::vector<RollLine> formatted(const std::vector<Raw>& raw, const WorkingYear& year) {
  const QString yearDebit = QStringLiteral("Debit ") + QString::number(year.number());
  std::vector<RollLine> lines;
  // Points into `raw`, which must not change during the walk. It is null only before the first
  // line, so no separator comes before the first group, and none follows the last.
  const Raw* previous = nullptr;
  int a = 0;
  qint64 d = 0, c = 0, s = 0, m = 0;
  auto write = [&](const Raw& of, int position, const QString& text) {
    lines.push_back({of.order, of.group, position, text, d, c, s, m});
  };
  // A blank line carries the name and order of the group it closes, with positions that run on
  // from its last line. A reader that watches for a change of group thus meets the new one only at
  // its first real line.
  auto separate = [&](const Raw& of, int position) { lines.push_back({of.order, of.group, position}); };
  for (const Raw& r : raw) {
    if (!previous || r.group != previous->group) {
      d = c = s = m = 0;
      if (previous) {
        separate(*previous, a);
        if (previous->group == kFines || previous->order != kOtherGroup) {
          separate(*previous, a + 1);
          separate(*previous, a + 2);
        }
      }
      a = 1;
    }
    previous = &r;
    // Position 2 belongs to the year's debit, so a fines line that would land there moves on to 3
    // and is reckoned as an ordinary movement.
    if (r.group == kFines && a == 2) a = 3;
    // These two steps fill the fixed places. A group whose first line is a payment gets an opening
    // line and a debit line of zeros, and the payment itself becomes position 3. They must run
    // before the totals change, as `write` takes the totals as they stand.
    if (a == 1 && r.kind > 1) {
      write(r, 1, kOpening);
      a = 2;
    }
    if (a == 2 && r.kind > 2) {
      write(r, 2, yearDebit);
      a = 3;
    }
    // Only position 1 takes its balance from the raw line; later ones add to the running one. An
    // opening of 100, a year's debit of 250 and a payment of 160 including 10 increases give
    // balances of 100, 350 and 200. A reduction of 20 on that payment arrives as a debit of -20
    // and would leave 180.
    if (a == 1) {
      d = r.debit, c = 0, s = r.balance, m = r.increases;
    } else if (a == 2) {
      d = r.debit, c = 0, s += d, m = 0;
    } else {
      c = r.credit, m = r.increases, d = r.debit, s += d - c;
    }
    write(r, a, r.text);
    ++a;
  }
  return lines;
}

QString assetsText(store::Database& db, qint64 household) {
  QString text;
  // Only rows with a quantity and without a document are named as assets; the rest of Datorii
  // shows up in the account lines alone.
  store::ResultSet assets = db.query(
      "SELECT DENUM, CANT, UM FROM Datorii WHERE IDGOS = ? AND CANT > 0 AND COALESCE(DOCJUS, '') = '' "
      "ORDER BY rowid",
      {household});
  for (; !assets.eof(); assets.next())
    text += assets.text("DENUM") + QStringLiteral(" = ") + assets.fixed("CANT").toShortString() + u' ' +
            assets.text("UM") + QStringLiteral("; ");
  return text;
}

// The assets text cut between words into the lines of the sheet's text box.
QStringList wrappedAssets(const QString& assets) {
  QStringList lines;
  QString line;
  for (const QString& word : assets.split(u' ', Qt::SkipEmptyParts)) {
    // The 1 is the space before the word: a line of 115 characters still takes a word of 4, but
    // one of 5 starts a new line. A single word longer than the limit is kept whole on its own
    // line.
    if (!line.isEmpty() && line.size() + 1 + word.size() > kAssetsLineLength) {
      lines << line;
      line.clear();
    }
    line += (line.isEmpty() ? QString() : QStringLiteral(" ")) + word;
  }
  if (!line.isEmpty()) lines << line;
  return lines;
}

// Fonts of kArial8Fonts.
constexpr int kSmall = 0, kPlain = 1, kBold = 2;
constexpr int kColumns = 10;

// Starts at `row` and moves it on to where the next block begins. From row 1 with one line of
// assets, the name stands in row 3, the assets in row 6, the headings in rows 7 and 8 and the
// first account line in row 9. Font, borders and alignment are settings on the writer, so each
// must be set before the cells it is meant for.
void writeBlock(sheets::SheetWriter& sheet, const RollPage& page, int& row) {
  sheet.setBorders(0);
  sheet.setFont(kPlain);
  sheet.setAlignment(Alignment::Left);
  sheet.text(row, 1, QStringLiteral("Localitatea :") + page.locality);
  sheet.setAlignment(Alignment::Center);
  sheet.text(row, 10, QStringLiteral("Nr.ROL"));
  sheet.setFont(kBold);
  sheet.text(row + 1, 10, page.roll);
  sheet.setFont(kPlain);
  sheet.setAlignment(Alignment::Left);
  sheet.text(row + 2, 2, QStringLiteral("Contribuabil:"));
  sheet.text(row + 3, 2, QStringLiteral("Adresa:"));
  sheet.setFont(kBold);
  sheet.text(row + 2, 4, page.name);
  sheet.text(row + 3, 4, page.address);
  row += 5;
  sheet.setFont(kSmall);
  for (const QString& line : wrappedAssets(page.assets)) sheet.text(row++, 1, line);

  sheet.setFont(kPlain);
  sheet.setBorders(border::Top);
  // The blank cells carry the border across all ten columns, including those that get no heading.
  for (int col = 1; col <= kColumns; ++col) sheet.blank(row, col);
  sheet.text(row, 1, QStringLiteral("TIP"));
  sheet.text(row, 4, QStringLiteral("Documentul pe baza caruia"));
  ++row;
  sheet.setBorders(border::Bottom);
  for (int col = 1; col <= kColumns; ++col) sheet.blank(row, col);
  sheet.text(row, 1, QStringLiteral("IMPOZIT"));
  sheet.text(row, 4, QStringLiteral("se face debitarea sau incasarea"));
  sheet.setAlignment(Alignment::Center);
  const QString amounts[] = {QStringLiteral("DEBIT"), QStringLiteral("CREDIT"), QStringLiteral("SOLD"),
                             QStringLiteral("MAJ.")};
  for (int i = 0; i < 4; ++i) sheet.text(row, 7 + i, amounts[i]);
  ++row;

  sheet.setFont(kSmall);
  sheet.setBorders(0);
  QString group;
  for (const RollLine& l : page.lines) {
    if (l.blank()) continue;
    sheet.setAlignment(Alignment::Left);
    if (l.group != group) sheet.text(row, 1, l.group);
    group = l.group;
    sheet.text(row, 4, l.text);
    sheet.setAlignment(Alignment::Right);
    const qint64 values[] = {l.debit, l.credit, l.balance, l.increases};
    // A zero amount leaves its cell empty.
    for (int i = 0; i < 4; ++i)
      if (values[i] != 0) sheet.number(row, 7 + i, double(values[i]));
    ++row;
  }
  ++row;  // the next block starts two rows below the last
}

}  // namespace

RollPage rollPage(store::Database& db, const WorkingYear& year, const households::Household& h) {
  return {h.village, h.roll, h.name, h.address, assetsText(db, h.id), formatted(rawLines(db, year, h), year)};
}

std::vector<households::Household> rollHouseholds(store::Database& db, const Selection& selection) {
  QVariantList parameters;
  // The condition has to be built before the query, because this call also fills `parameters`.
  const QString condition = registerCondition(selection, parameters);
  return householdsWhere(db, condition, parameters);
}

void writeRollRegister(sheets::SheetWriter& sheet, const std::vector<RollPage>& pages) {
  sheets::startReport(sheet, sheets::kArial8Fonts);
  const int widths[kColumns] = {12, 12, 13, 11, 12, 13, 10, 10, 10, 10};
  for (int col = 1; col <= kColumns; ++col) sheet.setColumnWidth(col, widths[col - 1]);
  int row = 1;
  // `row` is passed by reference and so carries the position from one block to the next.
  for (const RollPage& page : pages) writeBlock(sheet, page, row);
}

std::vector<RollPage> rollPages(store::Database& db, const WorkingYear& year,
                                const std::vector<households::Household>& households, Progress& progress) {
  progress.setDescription(QStringLiteral("Listare ROL-uri..."));
  progress.setMaximum(int(households.size()));
  std::vector<RollPage> pages;
  for (const households::Household& h : households) {
    pages.push_back(rollPage(db, year, h));
    progress.setPosition(int(pages.size()));
  }
  return pages;
}

void deliverRollRegister(store::Database& db, const WorkingYear& year, const Selection& selection,
                         Messages& messages, Progress& progress) {
  const std::vector<households::Household> chosen = rollHouseholds(db, selection);
  if (chosen.empty()) return messages.inform(kSelectRollsTitle, kNoRoll, MessageKind::Error);
  std::vector<RollPage> pages;
  {
    // The inner scope ends the shown progress before the sheet is written, so it spans just the
    // gathering of pages; `pages` is declared outside to outlive it.
    ShownProgress shown(progress);
    pages = rollPages(db, year, chosen, progress);
  }
  sheets::SheetWriter sheet(sheets::reportPath(QStringLiteral("ROL")));
  writeRollRegister(sheet, pages);
  sheets::deliverReport(sheet, messages, kRollRegisterTitle);
}

}  // namespace ardeva::registers
