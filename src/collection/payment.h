#pragma once

#include "collection/working_set.h"
#include "store/result_set.h"

#include <optional>

namespace ardeva::store {
class Database;
}

namespace ardeva::collection {

// The working table that holds a grid's lines: one of kWorkingTables.
const char* workingTable(Grid grid);

// The cash desk's working set of one taxpayer at a calculation date and the amounts the cashier
// types on its lines. The working tables hold the same rows and amounts at every moment, for the
// payment that reads them.
class Payment {
 public:
  explicit Payment(store::Database& db) : db_(db) {}

  // The working set of the household at the calculation date, written into the working tables;
  // what was typed before is gone. When it cannot be built the set stays empty.
  void build(qint64 household, const Terms& terms);
  // No taxpayer: the set is empty and the working tables are dropped.
  void close();

  const WorkingSet& set() const { return set_; }
  int rowCount(Grid grid) const;
  qint64 due(Grid grid, int row) const;
  qint64 paid(Grid grid, int row) const;
  qint64 totalDue() const { return set_.totalDue(); }
  qint64 totalPaid() const { return set_.totalPaid(); }
  // The row of the line with that identifier (IDRES, IDDAT or IDDEB); nothing when the grid has none.
  std::optional<int> rowOf(Grid grid, qint64 id) const;
  // The grid's working table as it stands, every column, in the set's order.
  store::ResultSet table(Grid grid) const;

  // Whether the line takes a payment: a debit without a tax name takes none.
  bool takesPayment(Grid grid, int row) const;

  // Posts an amount typed on a line, with the rule of its grid; returns the amount that stands.
  // On a debit without a tax name the post is cancelled and the line keeps what it had.
  qint64 post(Grid grid, int row, qint64 typed);
  // A double click: the line paid whole, or nothing paid on it.
  qint64 toggle(Grid grid, int row);

 private:
  store::Database& db_;
  WorkingSet set_;
};

}  // namespace ardeva::collection
