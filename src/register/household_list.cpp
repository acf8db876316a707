/*
 * Loads the register once into all_ and narrows it through listed_, a list of positions in all_,
 * so filtering needs no database. The current place, current_, is a row of listed_ and not of
 * all_. Filtering rebuilds the rows and goes back to the first one, so a caller that wants to keep
 * its household must locate it again by id afterwards.
 */
#include "register/household_list.h"

#include <algorithm>

namespace ardeva::households {

void HouseholdList::reload(store::Database& db) {
  all_ = list(db);
  filter({}, {});
}

void HouseholdList::filter(const QString& village, const QString& roll) {
  listed_.clear();
  for (size_t i = 0; i < all_.size(); ++i)
    if ((village.isEmpty() || all_[i].village == village) && (roll.isEmpty() || all_[i].roll == roll))
      listed_.push_back(int(i));
  current_ = listed_.empty() ? -1 : 0;
}

std::optional<Household> HouseholdList::current() const {
  if (current_ < 0) return std::nullopt;
  return at(current_);
}

void HouseholdList::moveTo(int row) {
  if (row >= 0 && row < count()) current_ = row;
}

bool HouseholdList::locate(qint64 id) {
  for (int row = 0; row < count(); ++row)
    if (at(row).id == id) {
      current_ = row;
      return true;
    }
  return false;
}

void HouseholdList::positionByName(const QString& prefix) {
  for (int row = 0; row < count(); ++row)
    if (at(row).name.startsWith(prefix)) {
      current_ = row;
      return;
    }
  current_ = isEmpty() ? -1 : 0;
}

std::optional<qint64> HouseholdList::neighbourOfCurrent() const {
  // At row 0 this looks at row 1, which fails the count check when only one household is listed.
  // An empty list has current_ -1 and is caught by the first half of the check.
  int neighbour = current_ > 0 ? current_ - 1 : current_ + 1;
  if (current_ < 0 || neighbour >= count()) return std::nullopt;
  return at(neighbour).id;
}

std::vector<Household> HouseholdList::listed() const {
  std::vector<Household> households;
  for (int row = 0; row < count(); ++row) households.push_back(at(row));
  return households;
}

}  // namespace ardeva::households
