#pragma once

#include "register/households.h"

#include <optional>
#include <vector>

namespace ardeva::store {
class Database;
}

namespace ardeva::households {

// The households the register window lists: all of them in the register's order, narrowed to one
// locality and roll number, with the one the window stands on.
class HouseholdList {
 public:
  // Reads the register anew; the list then shows every household, standing on the first.
  void reload(store::Database& db);
  // Lists the households of the locality (every one when empty) with the roll number (any when
  // empty), standing on the first.
  void filter(const QString& village, const QString& roll);

  int count() const { return int(listed_.size()); }
  bool isEmpty() const { return listed_.empty(); }
  const Household& at(int row) const { return all_[size_t(listed_[size_t(row)])]; }
  // The row stood on, -1 when the list is empty.
  int currentRow() const { return current_; }
  std::optional<Household> current() const;
  void moveTo(int row);
  // Stands on the listed household; false, and no move, when it is not listed.
  bool locate(qint64 id);
  // Stands on the first household whose name begins with the prefix (letter case counts), or on
  // the first one when no name does.
  void positionByName(const QString& prefix);
  // The household to stand on once the current one is gone: the one before it, at the first row the
  // one after it; none when it is listed alone.
  std::optional<qint64> neighbourOfCurrent() const;
  std::vector<Household> listed() const;

 private:
  std::vector<Household> all_;
  std::vector<int> listed_;  // indexes into all_
  int current_ = -1;
};

}  // namespace ardeva::households
