#include "core/database_setup.h"

#include "base/error.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/tax_groups.h"
#include "store/database.h"

namespace ardeva {

namespace {

constexpr IdentifierCounter kIdentifierCounters[] = {
    {"IDCOD", "CODCL", "IDCOD"},      {"DEFZONE", "DefZone", "ID"},   {"IDGOS", "Gospodar", "IDGOS"},
    {"IDDAT", "Datorii", "IDDAT"},    {"IDRES", "SoldCalc", "IDRES"}, {"IDCHIT", "Chitante", "IDCHIT"},
    {"IDANUL", "Chitante", "IDANUL"}, {"IDRC", "RegCasa", "IDRC"},
};

// The classification codes a new database starts with, without codes: the four yearly taxes ("I")
// and the local fees ("T"). Concessions appear twice, as they always have.
void seedClassificationCodes(store::Database& db, SettingsFile& settings) {
  using namespace tax_group;
  const QString groups[] = {kBuildings,     kLandInside,  kTransport, kLandOutside,
                            kDrinkingWater, kConcessions, kLighting,  kFireProtection,
                            kGuarding,      kConcessions, kPasture,   kSlowVehicles};
  for (int i = 0; i < int(std::size(groups)); ++i)
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (?, ?, '', '', ?)",
        {settings.nextNumber(SettingsFile::kCounters, "IDCOD").toLongLong(), groups[i], i < 4 ? "I" : "T"});
}

}  // namespace

QStringList createMissingTables(store::Database& db, SettingsFile& settings) {
  QStringList created;
  for (const schema::TableLayout& table : schema::tables()) {
    if (db.hasTable(table.name)) continue;
    db.createTableFile(table.fileName(), table.columns);
    if (table.name == u"CODCL") seedClassificationCodes(db, settings);
    created << table.name;
  }
  return created;
}

std::span<const IdentifierCounter> identifierCounters() {
  return kIdentifierCounters;
}

std::optional<qint64> raiseCounterBehindTable(store::Database& db, SettingsFile& settings,
                                              const IdentifierCounter& counter) {
  QString table = QLatin1String(counter.table);
  if (!db.hasTable(table)) return std::nullopt;
  // Names from the fixed list above, never from input.
  qint64 highest =
      db.query(QStringLiteral("SELECT MAX(%1) AS N FROM %2").arg(QLatin1String(counter.column), table))
          .integer("N");  // NULL, for an empty table, reads as 0
  // Raised past the largest identifier, the counter could hand out nothing and no start would
  // accept it: it stays, and the table is named.
  if (highest >= SettingsFile::kLargestNumber)
    throw Error(
        QStringLiteral("Tabela %1 are identificatorul %2 = %3, cel mai mare posibil: contorul %4 din %5 "
                       "nu mai poate fi ridicat peste el.")
            .arg(table, QLatin1String(counter.column))
            .arg(highest)
            .arg(QLatin1String(counter.key), SettingsFile::kFileName));
  if (!settings.raiseNumber(SettingsFile::kCounters, QLatin1String(counter.key), highest + 1))
    return std::nullopt;
  return highest + 1;
}

}  // namespace ardeva
