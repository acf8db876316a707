#include "core/database_setup.h"

#include "core/schema.h"
#include "core/settings_file.h"
#include "core/store/database.h"
#include "core/tax_groups.h"

namespace ardeva {

namespace {

// The classification codes a new database starts with, without codes: the four yearly taxes ("I")
// and the local fees ("T"). Concessions appear twice, as they always have.
void seedClassificationCodes(store::Database& db, SettingsFile& settings) {
  using namespace tax_group;
  const QString groups[] = {kBuildings,      kLandInside,  kTransport, kLandOutside, kDrinkingWater, kConcessions,
                            kLighting,       kFireProtection, kGuarding, kConcessions, kPasture,      kSlowVehicles};
  for (int i = 0; i < int(std::size(groups)); ++i)
    db.exec("INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (?, ?, '', '', ?)",
            {settings.nextNumber("SERVER", "IDCOD").toLongLong(), groups[i], i < 4 ? "I" : "T"});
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

}  // namespace ardeva
