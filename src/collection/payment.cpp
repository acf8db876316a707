/*
 * Holds a taxpayer's working set in memory with a copy in the working tables, and posts typed
 * amounts to both. build fills the two, post changes a line in each and toggle goes through post,
 * while due and paid read only the memory. A line is addressed by grid and position, and the
 * tables rely on the same order, so the set must not be reordered after build.
 */
#include "collection/payment.h"

#include "store/database.h"

#include <stdexcept>

namespace ardeva::collection {

namespace {

// Returns a reference that keeps the constness of the rows, so the same check serves reading and
// changing.
template <typename Rows>
auto& lineAt(Rows& rows, int row) {
  if (row < 0 || size_t(row) >= rows.size()) throw std::out_of_range("no such working row");
  return rows[size_t(row)];
}

// The amount paid on a line of the set, to read or to change.
template <typename Set>
auto& paidIn(Set& set, Grid grid, int row) {
  switch (grid) {
    case Grid::YearlyTaxes:
      return lineAt(set.yearlyTaxes, row).paid;
    case Grid::Claims:
      return lineAt(set.claims, row).paid;
    case Grid::Debits:
      break;
  }
  return lineAt(set.debits, row).paid;
}

// The first row with the identifier wins.
template <typename Rows>
std::optional<int> rowWithId(const Rows& rows, qint64 id) {
  for (size_t r = 0; r < rows.size(); ++r)
    if (rows[r].id == id) return int(r);
  return std::nullopt;
}

}  // namespace

const char* workingTable(Grid grid) {
  switch (grid) {
    case Grid::YearlyTaxes:
      return kWorkingTables[0];
    case Grid::Claims:
      return kWorkingTables[1];
    case Grid::Debits:
      return kWorkingTables[2];
  }
  return kWorkingTables[0];
}

void Payment::build(qint64 household, const Terms& terms) {
  set_ = {};
  // Built in a local and moved into the member last: if reading or writing the tables throws, set_
  // is still the empty one from above.
  WorkingSet set = workingSet(db_, household, terms);
  writeWorkingTables(db_, set);
  set_ = std::move(set);
}

void Payment::close() {
  set_ = {};
  dropWorkingTables(db_);
}

int Payment::rowCount(Grid grid) const {
  switch (grid) {
    case Grid::YearlyTaxes:
      return int(set_.yearlyTaxes.size());
    case Grid::Claims:
      return int(set_.claims.size());
    case Grid::Debits:
      return int(set_.debits.size());
  }
  return 0;
}

qint64 Payment::due(Grid grid, int row) const {
  switch (grid) {
    case Grid::YearlyTaxes:
      return lineAt(set_.yearlyTaxes, row).due;
    case Grid::Claims:
      return lineAt(set_.claims, row).due;
    case Grid::Debits:
      return lineAt(set_.debits, row).due;
  }
  return 0;
}

qint64 Payment::paid(Grid grid, int row) const {
  return paidIn(set_, grid, row);
}

std::optional<int> Payment::rowOf(Grid grid, qint64 id) const {
  switch (grid) {
    case Grid::YearlyTaxes:
      return rowWithId(set_.yearlyTaxes, id);
    case Grid::Claims:
      return rowWithId(set_.claims, id);
    case Grid::Debits:
      break;
  }
  return rowWithId(set_.debits, id);
}

store::ResultSet Payment::table(Grid grid) const {
  return db_.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(QLatin1String(workingTable(grid))));
}

// For the other two grids the row is not looked at, so a wrong one is not noticed here.
bool Payment::takesPayment(Grid grid, int row) const {
  return grid != Grid::Debits || collection::takesPayment(lineAt(set_.debits, row));
}

qint64 Payment::post(Grid grid, int row, qint64 typed) {
  // Taken first, so that a row outside the grid throws before anything is written.
  qint64& paid = paidIn(set_, grid, row);
  if (!takesPayment(grid, row)) return paid;
  // With 80 due, a typed 100 becomes 80 on a claim but stands on a yearly tax.
  qint64 accepted = acceptedPayment(grid, typed, due(grid, row));
  // The rows were written in the set's order: the row's record number is its place in the set.
  db_.exec(QStringLiteral("UPDATE %1 SET ACHITAT = ? WHERE rowid = ?").arg(QLatin1String(workingTable(grid))),
           {accepted, row + 1});
  // Changed only after the UPDATE: if that throws, the memory keeps the old amount, like the
  // table.
  paid = accepted;
  return accepted;
}

// Goes through post, so a debit that takes no payment keeps its amount here too.
qint64 Payment::toggle(Grid grid, int row) {
  return post(grid, row, toggledPayment(paid(grid, row), due(grid, row)));
}

}  // namespace ardeva::collection
