#pragma once

#include "transfer/ra_household.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ardeva {
class Messages;
class Progress;
class SettingValues;
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// The import of the agricultural register (RA): a backup of the RA's database (a ".ra" archive)
// creates or updates the households of the tax register and their asset pages. Households are
// matched by locality and roll number, so the import may run again: each household is written with
// its pages in a transaction of its own, and a second run completes an interrupted one.
namespace ardeva::ra_import {

inline const QString kTitle = QStringLiteral("Preluare date");
inline const QString kChooserTitle = QStringLiteral("Incarcare din Registrul Agricol");
inline const QString kChooserFilter = QStringLiteral("Salvare Registru Agricol (*.ra)");

struct Context {
  store::Database& db;
  SettingsFile& settings;
  const SettingValues& administrator;  // the default zone and rank
  Messages& messages;
  Progress& progress;
};

struct Counts {
  int imported = 0;     // new households
  int updated = 0;      // households of the register that the RA matched
  QStringList refused;  // why each household left out was, naming it
};

// What an RA database holds for the working year.
struct RaDatabase {
  int rolls = 0;  // the households of the year with a roll number (a number of at least 1)
  std::vector<std::pair<QString, QString>> duplicateRolls;  // (locality, roll), in their order
  std::vector<RaHousehold> households;                      // those households, in the order of their codes
};
// Reads the RA tables in the folder `raData`, moving the progress from 2 to 22. Throws ardeva::Error for a
// table or field that is missing or damaged.
RaDatabase readRa(const QString& raData, int year, Progress& progress);

// The whole import of `raFile`, as the menu's entry runs it: its checks, question, progress and
// messages. Nothing when it stopped before writing anything (a message told why); else what it
// wrote, the village list saved.
std::optional<Counts> importFile(Context& c, const QString& raFile);

// The message at the end, with the counts and the first households refused; tellEnd shows it.
QString endMessage(const Counts& counts);
void tellEnd(Messages& messages, const Counts& counts);

}  // namespace ardeva::ra_import
