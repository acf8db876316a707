/*
 * Lists the batches of debits and reductions found in two tables, Datorii and Debit, and writes
 * them out either one batch by taxpayer or a whole period by batch. Both writers turn their query
 * into lines of amounts keyed by group, then hand them to writeSheet with a layout holding the
 * titles and captions. writeSheet derives the group columns from the lines themselves, so the
 * queries need not know which groups exist. The deliver functions add the file, the progress
 * display and the handing over of the sheet.
 */
#include "registers/borderou.h"

#include "base/error.h"
#include "core/edition.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/text_rules.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <algorithm>
#include <map>

namespace ardeva::registers {

namespace {

using sheets::Alignment;
namespace border = sheets::border;

constexpr int kPlain = 0, kBold = 1, kTitle = 2;
// The headings take rows 6 and 7, and the lines start at row 8.
constexpr int kHeadingRow = 6, kFirstRow = 8;
const QString kTitleOfReports = QStringLiteral("Borderouri Debite");
const QString kFileBase = QStringLiteral("Borderou");

QString dayText(const QDate& d) {
  return d.toString(edition::kDateFormat);
}

// A row of a borderou's sheet: what its first two columns show (a roll, or a row's number), and its
// amount per group.
struct Line {
  // The type held here picks the kind of cell: a string is written as text, anything else as a
  // number.
  QVariant first;
  QString second;
  // Keyed by the group's name, so each group has one amount per line and repeated ones can be
  // added to it.
  std::map<QString, qint64> amounts;
};

// What tells the two sheets apart: the title and the line under it, the captions of the first two
// columns on rows 6 and 7, their widths, and how the second is aligned.
struct Layout {
  QString title, subtitle;
  QString first6, first7, second7;
  int firstWidth, secondWidth;
  Alignment second;
};

// Goes through the lines twice: once to learn which groups occur, since the headings need them
// all, and once to write the amounts.
void writeSheet(sheets::SheetWriter& sheet, const SettingValues& values, const Layout& layout,
                const std::vector<Line>& lines) {
  std::vector<QString> groups;
  for (const Line& l : lines)
    for (const auto& [group, amount] : l.amounts) groups.push_back(group);
  // Sorting comes first because both the removal of duplicates and the binary search below depend
  // on it. Lines with groups B, A and B leave A and B, in columns 3 and 4, with the total in
  // column 5.
  std::sort(groups.begin(), groups.end());
  groups.erase(std::unique(groups.begin(), groups.end()), groups.end());
  const int n = int(groups.size()), totalColumn = n + 3;
  // Holds only for a group that occurs in the lines; the search would give any other name the
  // place of a neighbour.
  auto columnOf = [&](const QString& group) {
    return 3 + int(std::lower_bound(groups.begin(), groups.end(), group) - groups.begin());
  };

  sheets::startReport(sheet, sheets::kArial9Fonts);
  sheet.setColumnWidth(1, layout.firstWidth);
  sheet.setColumnWidth(2, layout.secondWidth);
  for (int c = 3; c <= totalColumn; ++c) sheet.setColumnWidth(c, 9);
  sheet.setFont(kPlain);
  sheet.setAlignment(Alignment::Left);
  sheet.text(1, 1, townHallHeading(values.text(QStringLiteral("PrimariaLab"))));
  sheet.setFont(kTitle);
  sheet.text(3, 2, layout.title);
  sheet.setFont(kPlain);
  if (!layout.subtitle.isEmpty()) sheet.text(4, 2, layout.subtitle);

  sheet.setFont(kBold);
  sheet.setAlignment(Alignment::Center);
  sheet.setBorders(border::Top | border::Left | border::Right);
  // The blanks draw the box of every column first, then the captions go into the cells that have
  // one.
  for (int c = 1; c <= totalColumn; ++c) sheet.blank(kHeadingRow, c);
  sheet.text(kHeadingRow, 1, layout.first6);
  // The caption goes to the middle of the group columns: with five groups, in columns 3 to 7, it
  // stands in column 5.
  sheet.text(kHeadingRow, n / 2 + 3, QStringLiteral("S U M A"));
  sheet.text(kHeadingRow, totalColumn, QStringLiteral("TOTAL"));
  sheet.setBorders(border::Bottom | border::Left | border::Right);
  for (int c = 1; c <= totalColumn; ++c) sheet.blank(kHeadingRow + 1, c);
  sheet.text(kHeadingRow + 1, 1, layout.first7);
  sheet.text(kHeadingRow + 1, 2, layout.second7);
  for (int g = 0; g < n; ++g) sheet.text(kHeadingRow + 1, 3 + g, groups[size_t(g)]);

  std::vector<qint64> totals(size_t(n), 0);
  int row = kFirstRow;
  for (const Line& l : lines) {
    sheet.setFont(kPlain);
    sheet.setBorders(border::Bottom);
    sheet.setAlignment(Alignment::Right);
    // Underlines the row up to the last group, so that groups without an amount are ruled too. The
    // total column is left out.
    for (int c = 1; c <= n + 2; ++c) sheet.blank(row, c);
    if (l.first.typeId() == QMetaType::QString)
      sheet.text(row, 1, l.first.toString());
    else
      sheet.number(row, 1, l.first.toDouble());
    sheet.setAlignment(layout.second);
    sheet.text(row, 2, l.second);
    sheet.setAlignment(Alignment::Right);
    qint64 rowTotal = 0;
    for (const auto& [group, amount] : l.amounts) {
      sheet.number(row, columnOf(group), double(amount));
      totals[size_t(columnOf(group) - 3)] += amount;
      rowTotal += amount;
    }
    sheet.setBorders(0);
    sheet.setFont(kBold);
    // Amounts of opposite sign can cancel out in the centralizer, for example 50 and -50, and such
    // a row shows no total.
    if (rowTotal != 0) sheet.number(row, totalColumn, double(rowTotal));
    ++row;
  }
  sheet.setBorders(0);
  sheet.setFont(kBold);
  sheet.setAlignment(Alignment::Left);
  sheet.text(row, 2, QStringLiteral("TOTAL"));
  sheet.setAlignment(Alignment::Right);
  qint64 grand = 0;
  // Written even when there are no lines; the sheet then ends in a single grand total of 0 in
  // column 3.
  for (int g = 0; g < n; ++g) {
    sheet.number(row, 3 + g, double(totals[size_t(g)]));
    grand += totals[size_t(g)];
  }
  sheet.number(row, totalColumn, double(grand));
}

// The condition on the borderou's number and date, and its parameters.
QString borderouCondition(const Borderou& b, QVariantList& parameters) {
  parameters << b.date;
  // In SQL a comparison with NULL is never true, so a borderou without a number needs its own
  // test, which takes the date as its only parameter.
  if (!b.number) return QStringLiteral("DINDATA = ? AND NR IS NULL");
  parameters << *b.number;
  return QStringLiteral("DINDATA = ? AND NR = ?");
}

}  // namespace

// One row of Datorii can feed both kinds: a RESTINI of 100 with a REDUC of 20 gives 100 to "BD"
// and 20 to "BS". A row of Debit goes by its sign, and a negative one is turned round, so -30
// counts as 30 under "BS". UNION ALL keeps equal rows apart, without which two identical amounts
// would count once. Rows without a number are grouped together per kind and date.
std::vector<Borderou> borderouList(store::Database& db) {
  // Per kind, number and date, from the obligations entered by hand and from the debits.
  store::ResultSet rows = db.query(
      "SELECT TIP, NR, DATAB, SUM(SUMA) AS SUMA FROM ("
      "SELECT 'BD' AS TIP, NR, DINDATA AS DATAB, COALESCE(RESTINI, 0) + COALESCE(SUMA2, 0) AS SUMA FROM "
      "Datorii "
      "WHERE TIP = 'M' AND (RESTINI > 0 OR SUMA2 > 0) "
      "UNION ALL SELECT 'BS', NR, DINDATA, REDUC FROM Datorii WHERE TIP = 'M' AND REDUC > 0 "
      "UNION ALL SELECT 'BD', NR, DINDATA, SUMAINI FROM Debit WHERE SUMAINI > 0 "
      "UNION ALL SELECT 'BS', NR, DINDATA, -SUMAINI FROM Debit WHERE SUMAINI < 0) "
      "GROUP BY TIP, NR, DATAB ORDER BY TIP, DATAB, NR");
  std::vector<Borderou> list;
  // The test for NULL keeps a missing number distinct from the number 0.
  for (; !rows.eof(); rows.next())
    list.push_back({rows.text("TIP"), rows.isNull("NR") ? std::nullopt : std::optional(rows.integer("NR")),
                    rows.date("DATAB"), rows.integer("SUMA")});
  return list;
}

bool writeBorderou(store::Database& db, const SettingValues& values, const Borderou& b,
                   sheets::SheetWriter& sheet, Progress& progress) {
  progress.setDescription(QStringLiteral("Prelucrare date ..."));
  // Any kind other than "BD" is handled as a reduction.
  const bool debits = b.kind == kDebitBorderou;
  QVariantList parameters;
  const QString condition = borderouCondition(b, parameters);
  // The condition stands in both halves of the union, so its parameters are needed twice in the
  // same order: date and number become date, number, date, number.
  parameters += parameters;
  // A taxpayer no longer in the register is left out; one's amounts of a group add up in one cell.
  store::ResultSet rows = db.query(
      QStringLiteral("SELECT u.IDGOS, g.ROL, g.NUMEP, u.GRUPA, SUM(u.SUMA) AS SUMA FROM ("
                     "SELECT IDGOS, GRUPA, %1 AS SUMA FROM Datorii WHERE TIP = 'M' AND %2 AND %3 "
                     "UNION ALL SELECT IDGOS, GRUPA, ABS(SUMAINI) FROM Debit WHERE %2 AND SUMAINI %4 0) u "
                     "JOIN Gospodar g ON g.IDGOS = u.IDGOS GROUP BY u.IDGOS, u.GRUPA "
                     "ORDER BY g.NUMEP COLLATE ROMANIAN, u.IDGOS, u.GRUPA")
          .arg(debits ? QStringLiteral("COALESCE(RESTINI, 0) + COALESCE(SUMA2, 0)") : QStringLiteral("REDUC"),
               condition, debits ? QStringLiteral("(RESTINI > 0 OR SUMA2 > 0)") : QStringLiteral("REDUC > 0"),
               debits ? QStringLiteral(">") : QStringLiteral("<")),
      parameters);
  std::vector<Line> lines;
  // Matches no household as long as no identifier is -1, so the first row always opens a line
  // before an amount is added to it.
  qint64 household = -1;
  for (; !rows.eof(); rows.next()) {
    // A change of identifier is enough to start a new line because the query orders by name and
    // then by identifier. Two taxpayers of the same name therefore keep separate lines.
    if (rows.integer("IDGOS") != household) {
      household = rows.integer("IDGOS");
      lines.push_back({rows.text("ROL"), rows.text("NUMEP")});
    }
    lines.back().amounts[rows.text("GRUPA")] += rows.integer("SUMA");
  }
  writeSheet(sheet, values,
             {debits ? QStringLiteral("BORDEROU DE DEBITE") : QStringLiteral("BORDEROU DE SCADERI"),
              QStringLiteral("Nr.") + b.numberText() + QStringLiteral(" din ") + dayText(b.date), "NR", "ROL",
              "NUMELE SI PRENUMELE", 7, 26, Alignment::Left},
             lines);
  // The sheet has been written by now in either case; the result only tells whether it lists
  // somebody.
  return !lines.empty();
}

// Debits keep their sign here, so a negative one lowers its borderou's row, while the detailed
// sheets show it as a positive reduction.
void writeBorderouCentralizer(store::Database& db, const SettingValues& values, const sheets::Period& period,
                              sheets::SheetWriter& sheet, Progress& progress) {
  // Checked before the query, so a bad period throws with nothing written to the sheet.
  const QString problem = sheets::periodProblem(period);
  if (!problem.isEmpty()) throw Error(problem);
  progress.setDescription(QStringLiteral("Prelucrare date ..."));
  // The period is given twice, once for each half of the union, and BETWEEN takes in both its
  // first and last day.
  store::ResultSet rows = db.query(
      "SELECT DINDATA, NR, GRUPA, SUM(SUMA) AS SUMA FROM ("
      "SELECT DINDATA, NR, GRUPA, COALESCE(RESTINI, 0) + COALESCE(SUMA2, 0) AS SUMA FROM Datorii "
      "WHERE TIP = 'M' AND DINDATA BETWEEN ? AND ? AND (RESTINI > 0 OR SUMA2 > 0) "
      "UNION ALL SELECT DINDATA, NR, GRUPA, SUMAINI FROM Debit WHERE DINDATA BETWEEN ? AND ?) "
      "GROUP BY DINDATA, NR, GRUPA ORDER BY DINDATA, NR, GRUPA",
      {period.from, period.to, period.from, period.to});
  std::vector<Line> lines;
  QString previous;
  for (; !rows.eof(); rows.next()) {
    // Reads as number, slash, date; without a number it starts at the slash. The text doubles as
    // the key that tells one borderou from the next.
    const QString reference = (rows.isNull("NR") ? QString() : QString::number(rows.integer("NR"))) +
                              QStringLiteral(" / ") + dayText(rows.date("DINDATA"));
    // Comparing with the previous row suffices because the query orders by date and number. The
    // size is read before the line is added, so the rows count 1, 2, 3, and as an integer it goes
    // into a number cell.
    if (lines.empty() || reference != previous) lines.push_back({qint64(lines.size() + 1), reference});
    previous = reference;
    lines.back().amounts[rows.text("GRUPA")] += rows.integer("SUMA");
  }
  writeSheet(sheet, values,
             {QStringLiteral("BORDEROU CENTRALIZATOR ") + dayText(period.from) + QStringLiteral(" - ") +
                  dayText(period.to),
              QString(), "Nr.", "crt.", "Borderou", 6, 18, Alignment::Right},
             lines);
}

// The result of writeBorderou is not used: a borderou that lists nobody is still delivered, with
// its headings and a total of 0.
void deliverBorderou(store::Database& db, const SettingValues& values, const Borderou& borderou,
                     Messages& messages, Progress& progress) {
  sheets::SheetWriter sheet(sheets::reportPath(kFileBase));
  {
    ShownProgress shown(progress);
    writeBorderou(db, values, borderou, sheet, progress);
  }
  sheets::deliverReport(sheet, messages, kTitleOfReports);
}

// An Error about the period passes through to the caller, and the delivery below is then never
// reached.
void deliverBorderouCentralizer(store::Database& db, const SettingValues& values,
                                const sheets::Period& period, Messages& messages, Progress& progress) {
  sheets::SheetWriter sheet(sheets::reportPath(kFileBase));
  {
    ShownProgress shown(progress);
    writeBorderouCentralizer(db, values, period, sheet, progress);
  }
  sheets::deliverReport(sheet, messages, kTitleOfReports);
}

}  // namespace ardeva::registers
