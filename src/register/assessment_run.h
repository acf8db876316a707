#pragma once

#include "register/households.h"

#include <functional>
#include <vector>

namespace ardeva {
class Messages;
class Progress;
class SettingsFile;
class SettingValues;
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
  SettingsFile& settings;              // the working year is read from it when a run starts
  const SettingValues& administrator;  // the rates are read from it when a run starts
  Messages& messages;
  Progress& progress;
};

// Assesses one household in one transaction; false (with the message) for one without a roll number.
// An error leaves the household as it was and is thrown again naming the household. A rate that
// the settings do not define is std::logic_error before any household is touched.
bool assessHousehold(Context& context, const households::Household& household);

struct LocalityResult {
  int added = 0;
  int rejected = 0;
  int failed = 0;
};
// Assesses the households in list order. One that cannot be assessed is shown with its error, stays as
// it was and is counted as failed; the run goes on with the others. `afterEach` is told how many are done.
LocalityResult assessHouseholds(Context& context, const std::vector<households::Household>& list,
                                const std::function<void(int done)>& afterEach = {});

// The message that ends a run over many households: the counts added, rejected and failed.
QString summary(const LocalityResult& result);

}  // namespace ardeva::assessment
