#pragma once

#include <QStringList>

namespace ardeva {

class SettingsFile;
namespace store {
class Database;
}

// Creates every table of the data directory that is missing, empty and with exactly its layout, in
// the order of the layouts; the classification codes get their first rows. An existing table is
// never recreated or emptied. Returns the tables created.
QStringList createMissingTables(store::Database& db, SettingsFile& settings);

}  // namespace ardeva
