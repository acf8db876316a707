#pragma once

#include <QString>
#include <optional>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// The localities of the commune with their tax zone and rank (DefZone).
namespace ardeva::admin {

struct Locality {
  qint64 id = 0;
  QString name;
  QString zone;
  QString rank;
};

// Every locality, by name.
std::vector<Locality> localities(store::Database& db);

// Why the name cannot be stored: empty, or, once its spaces are squeezed, used by another locality
// than `editing`; an empty text when it can.
QString localityProblem(store::Database& db, const QString& name,
                        std::optional<qint64> editing = std::nullopt);

// Stores a new locality under the next DEFZONE number and returns that number.
qint64 addLocality(store::Database& db, SettingsFile& settings, const Locality& locality);
void updateLocality(store::Database& db, const Locality& locality);
void deleteLocality(store::Database& db, qint64 id);

}  // namespace ardeva::admin
