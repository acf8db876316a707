#pragma once

#include "register/households.h"

#include <vector>

namespace ardeva {
class Messages;
class Progress;
class SettingsFile;
namespace admin {
class AdministratorSettings;
}
namespace store {
class Database;
}
}  // namespace ardeva

// "Adaugare la plata": a household's obligation rows (Datorii) written from its pages and the rates,
// its declared arrears, and the balances of the four yearly taxes (SoldCalc). It can run any number
// of times: the computed part of each row is replaced, what was paid is kept.
namespace ardeva::assessment {

struct Context {
  store::Database& db;
  SettingsFile& settings;
  const admin::AdministratorSettings& rates;
  Messages& messages;
  Progress& progress;
};

// Assesses one household in one transaction; false (with the message) for one without a roll number.
// An error leaves the household as it was and is thrown again naming the household.
bool assessHousehold(Context& context, const households::Household& household);

struct LocalityResult {
  int added = 0;
  int rejected = 0;
};
LocalityResult assessHouseholds(Context& context, const std::vector<households::Household>& list);

}  // namespace ardeva::assessment
