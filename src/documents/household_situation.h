#pragma once

#include "collection/working_set.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {
class SettingValues;
namespace households {
struct Household;
}
namespace store {
class Database;
}
}  // namespace ardeva

// What a household owes at a date as the documents sent to it print it. The amounts are those of
// the payment window, read from the cash desk's own computation, so that a notice asks for exactly
// what the cashier will take.
namespace ardeva::documents {

// One yearly tax as a notice's table shows it: a credit is printed apart, with its arrears and
// current amount as 0.
struct TaxOnNotice {
  QString group;
  qint64 credit = 0;     // what was paid beyond the arrears and the current amount
  qint64 arrears = 0;    // of earlier years, less the deposit
  qint64 current = 0;    // of this year, less the reduction that applies
  qint64 increases = 0;  // 0 for a taxpayer without increases
  qint64 total = 0;
  QStringList details;  // "name   : quantityunit;" of each asset the tax is on
};

struct HouseholdSituation {
  collection::WorkingSet set;
  std::vector<TaxOnNotice> taxes;  // in the order of the household's balance rows
  QStringList claims;              // "[Taxe]": each tax or fine with something to pay
  QStringList debits;              // "[DEBITE]": each debit with something to pay

  qint64 total() const { return set.totalDue(); }
};

// The terms the cash desk would apply to the household at the date.
collection::Terms termsOf(const households::Household& household, QDate date, const SettingValues& values,
                          const WorkingYear& year);

HouseholdSituation householdSituation(store::Database& db, const households::Household& household,
                                      const collection::Terms& terms);

}  // namespace ardeva::documents
