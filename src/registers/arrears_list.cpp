/*
 * Works out what each household of a selection owes at a date and lays the result out as a sheet
 * with a column or two per group. arrearsList asks the cash desk's working set for one household
 * after another and files the amounts under group indexes handed out in the order the groups turn
 * up. writeArrearsList turns the same indexes into columns, so the order of the list's groups ties
 * every row to its headings and must not change between the two. deliverArrearsList runs them in
 * turn and makes a sheet only when some household was chosen.
 */
#include "registers/arrears_list.h"

#include "collection/working_set.h"
#include "core/edition.h"
#include "core/messages.h"
#include "core/setting_values.h"
#include "core/text_rules.h"
#include "documents/household_situation.h"
#include "register/households.h"
#include "sheets/report_sheet.h"
#include "sheets/sheet_writer.h"
#include "store/database.h"

#include <algorithm>

namespace ardeva::registers {

namespace {

using sheets::Alignment;
namespace border = sheets::border;

constexpr int kPlain = 0, kBold = 1, kTitle = 2;
// The headings fill rows 7 and 8, so the taxpayers start right under them.
constexpr int kHeadingRow = 7, kCaptionRow = 8, kFirstRow = 9;
// The first four groups, the yearly taxes of the first taxpayer, show their increases beside the
// balance; the others their balance alone.
constexpr size_t kPairedGroups = 4;

// Groups 0 to 3 start at columns 4, 6, 8 and 10, each with its increases one column further. Group
// 4 follows at 12 and group 5 at 13, so no gap opens where the pairs end.
int columnOf(size_t group) {
  return group < kPairedGroups ? 4 + 2 * int(group) : 8 + int(group);
}
// Right after the last group; with fewer than four groups no column is left empty before it.
int totalColumnOf(size_t groups) {
  // Two groups put the total at column 8 and five put it at 13. At exactly four groups both
  // formulas give 12.
  return groups <= kPairedGroups ? 4 + 2 * int(groups) : 8 + int(groups);
}

// Works directly on the list's own names, so that list must outlive it. Names are only appended,
// which keeps the indexes already used in earlier rows valid.
class Groups {
 public:
  explicit Groups(std::vector<QString>& names) : names_(names) {}
  size_t indexOf(const QString& name) {
    auto at = std::find(names_.begin(), names_.end(), name);
    if (at != names_.end()) return size_t(at - names_.begin());
    names_.push_back(name);
    return names_.size() - 1;
  }

 private:
  std::vector<QString>& names_;
};

// The row grows just far enough to hold the group, and the groups skipped over stay at zero: a
// first amount in group 5 makes six entries, five of them empty. Several amounts of one group add
// up.
void add(ArrearsRow& row, size_t group, qint64 balance, qint64 increases) {
  if (row.groups.size() <= group) row.groups.resize(group + 1);
  row.groups[group].balance += balance;
  row.groups[group].increases += increases;
}

// Leaves the borders off and the font plain for the rows that follow, but the alignment centered,
// so the body has to set its own.
void writeHeadings(sheets::SheetWriter& sheet, const ArrearsList& list, const SettingValues& values,
                   const WorkingYear& year, const Selection& selection) {
  sheets::startReport(sheet, sheets::kArial9Fonts);
  for (auto [c, width] : {std::pair{1, 8}, {2, 24}, {3, 14}}) sheet.setColumnWidth(c, width);
  sheet.setFont(kBold);
  sheet.text(1, 1, townHallHeading(values.text(QStringLiteral("PrimariaLab"))));
  sheet.setFont(kPlain);
  sheet.text(2, 1, QStringLiteral("Localitatea ") + selection.locality);
  sheet.setFont(kTitle);
  sheet.text(4, 3, QStringLiteral("LISTA RAMASITE ") + QString::number(year.number()));
  sheet.setFont(kBold);
  sheet.text(5, 3, QStringLiteral("la data de ") + selection.date.toString(edition::kDateFormat));

  sheet.setFont(kPlain);
  sheet.setBorders(border::Top | border::Left | border::Right);
  const QString captions[] = {QStringLiteral("ROL"), QStringLiteral("TITULAR"), QStringLiteral("CNP")};
  for (int c = 1; c <= 3; ++c) sheet.text(kHeadingRow, c, captions[c - 1]);
  sheet.setBorders(border::Bottom | border::Left | border::Right);
  for (int c = 1; c <= 3; ++c) sheet.blank(kCaptionRow, c);

  for (size_t g = 0; g < list.groups.size(); ++g) {
    const int c = columnOf(g);
    sheet.setAlignment(Alignment::General);
    // The name stands in the left cell of the pair and the right one is blank. Each draws only its
    // outer side, so the two look like one box.
    if (g < kPairedGroups) {
      sheet.setBorders(border::Top | border::Bottom | border::Left);
      sheet.text(kHeadingRow, c, list.groups[g]);
      sheet.setBorders(border::Top | border::Bottom | border::Right);
      sheet.blank(kHeadingRow, c + 1);
      sheet.setAlignment(Alignment::Center);
      sheet.setBorders(border::Bottom | border::Left | border::Right);
      sheet.text(kCaptionRow, c, QStringLiteral("Sold"));
      sheet.text(kCaptionRow, c + 1, QStringLiteral("Majorare"));
      sheet.setColumnWidth(c, 7);
      sheet.setColumnWidth(c + 1, 7);
    } else {
      sheet.setBorders(border::Top | border::Bottom | border::Left | border::Right);
      sheet.text(kHeadingRow, c, list.groups[g]);
      sheet.setAlignment(Alignment::Center);
      sheet.setBorders(border::Bottom | border::Left | border::Right);
      sheet.text(kCaptionRow, c, QStringLiteral("Sold"));
      sheet.setColumnWidth(c, 7);
    }
  }
  // This has to be the same column that writeArrearsList computes for the amounts, hence the
  // shared function.
  const int total = totalColumnOf(list.groups.size());
  sheet.setColumnWidth(total, 8);
  sheet.setFont(kBold);
  sheet.setAlignment(Alignment::Center);
  sheet.setBorders(border::Top | border::Left | border::Right);
  sheet.text(kHeadingRow, total, QStringLiteral("TOTAL"));
  sheet.setBorders(border::Bottom | border::Left | border::Right);
  sheet.blank(kCaptionRow, total);
  sheet.setBorders(0);
  sheet.setFont(kPlain);
}

}  // namespace

ArrearsList arrearsList(store::Database& db, const SettingValues& values, const WorkingYear& year,
                        const Selection& selection, Progress& progress) {
  progress.setDescription(QStringLiteral("Calculez Lista Ramasite..."));
  QVariantList parameters;
  // The condition and its parameters are filled together and must go to the query together, or the
  // placeholders lose their values.
  const QString condition = listCondition(selection, parameters);
  const std::vector<households::Household> chosen = householdsWhere(db, condition, parameters);
  ArrearsList list;
  Groups groups(list.groups);
  progress.setMaximum(int(chosen.size()));
  int n = 0;
  for (const households::Household& h : chosen) {
    const collection::WorkingSet set =
        collection::workingSet(db, h.id, documents::termsOf(h, selection.date, values, year));
    ArrearsRow row{h.id, h.roll, h.name, h.code};
    // The order of these three loops decides the order of the columns: yearly taxes come first so
    // that they take the paired columns while those are free. Their balance is the net arrears
    // plus the current amount.
    for (const collection::YearlyTax& t : set.yearlyTaxes)
      add(row, groups.indexOf(t.group), t.netArrears + t.current, t.increasesDue);
    // A claim brings no increases, so its whole due amount is balance.
    for (const collection::Claim& c : set.claims) add(row, groups.indexOf(c.group), c.due, 0);
    for (const collection::Debit& d : set.debits) add(row, groups.indexOf(d.group), d.unpaid, d.increasesDue);
    // Runs after all three loops, when the row is complete. Increases of a group past the fourth
    // have no column but count here: a balance of 100 with increases of 12 shows 100 and adds 112
    // to the total.
    for (const Owed& o : row.groups) row.total += o.balance + o.increases;
    list.rows.push_back(std::move(row));
    progress.setPosition(++n);
  }
  return list;
}

void writeArrearsList(sheets::SheetWriter& sheet, const ArrearsList& list, const SettingValues& values,
                      const WorkingYear& year, const Selection& selection) {
  writeHeadings(sheet, list, values, year, selection);
  // One entry per group of the whole list. A row can know fewer groups than that but never more,
  // so its indexes always fit.
  std::vector<Owed> totals(list.groups.size());
  const int totalColumn = totalColumnOf(list.groups.size());
  qint64 grandTotal = 0;
  int r = kFirstRow;
  for (const ArrearsRow& row : list.rows) {
    sheet.setAlignment(Alignment::Right);
    sheet.text(r, 1, row.roll);
    sheet.setAlignment(Alignment::Left);
    sheet.text(r, 2, row.name);
    sheet.setAlignment(Alignment::Right);
    sheet.text(r, 3, row.code);
    // A row stops at the last group its household has, and the cells after it stay empty, as do
    // those of zero amounts.
    for (size_t g = 0; g < row.groups.size(); ++g) {
      const Owed& o = row.groups[g];
      totals[g].balance += o.balance;
      totals[g].increases += o.increases;
      if (o.balance != 0) sheet.number(r, columnOf(g), double(o.balance));
      if (g < kPairedGroups && o.increases != 0) sheet.number(r, columnOf(g) + 1, double(o.increases));
    }
    sheet.setFont(kBold);
    sheet.number(r, totalColumn, double(row.total));
    sheet.setFont(kPlain);
    grandTotal += row.total;
    ++r;
  }
  sheet.setAlignment(Alignment::Center);
  sheet.text(r, 2, QStringLiteral("TOTAL"));
  sheet.setAlignment(Alignment::Right);
  // Unlike the taxpayers' rows, this one prints zeros too, so every group column ends in a figure.
  for (size_t g = 0; g < totals.size(); ++g) {
    sheet.number(r, columnOf(g), double(totals[g].balance));
    if (g < kPairedGroups) sheet.number(r, columnOf(g) + 1, double(totals[g].increases));
  }
  // Adds up the row totals and not the printed columns, so it also holds the increases of the
  // groups that show their balance alone.
  sheet.number(r, totalColumn, double(grandTotal));
}

void deliverArrearsList(store::Database& db, const SettingValues& values, const WorkingYear& year,
                        const Selection& selection, Messages& messages, Progress& progress) {
  ArrearsList list;
  {
    // The inner block ends the progress display before a message or the finished sheet comes up.
    ShownProgress shown(progress);
    list = arrearsList(db, values, year, selection, progress);
  }
  // A household that owes nothing still gets a row, so an empty list means that the selection
  // matched no household at all.
  if (list.rows.empty()) return messages.inform(kArrearsTitle, kNoRoll, MessageKind::Error);
  sheets::SheetWriter sheet(sheets::reportPath(QStringLiteral("Ramas")));
  writeArrearsList(sheet, list, values, year, selection);
  sheets::deliverReport(sheet, messages, kArrearsTitle);
}

}  // namespace ardeva::registers
