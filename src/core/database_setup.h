#pragma once

#include <QStringList>
#include <optional>
#include <span>

namespace ardeva {

class SettingsFile;
namespace store {
class Database;
}

// Creates every table of the data directory that is missing, empty and with exactly its layout, in
// the order of the layouts; the classification codes get their first rows. An existing table is
// never recreated or emptied. Returns the tables created.
QStringList createMissingTables(store::Database& db, SettingsFile& settings);

// A next-number counter of the settings file, in its section SERVER, that hands out the
// identifiers of a table's column.
struct IdentifierCounter {
  const char* key;
  const char* table;
  const char* column;
};

// Every such counter: one that hands out identifiers belongs here, so that start-up keeps it ahead
// of its table.
std::span<const IdentifierCounter> identifierCounters();

// Raises the counter to the identifier after the highest of its table when it is not above it: a
// lost or restored settings file would otherwise hand out identifiers already used. Returns the
// value it was raised to; nothing when it was ahead or its table does not exist yet. Throws
// ardeva::Error for a stored value that is not a counter's and for a table that cannot be read.
std::optional<qint64> raiseCounterBehindTable(store::Database& db, SettingsFile& settings,
                                              const IdentifierCounter& counter);

}  // namespace ardeva
