#pragma once

#include "core/refusal.h"
#include "store/result_set.h"

#include <QString>
#include <QStringList>
#include <optional>
#include <vector>

namespace ardeva {
class Progress;
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// The register of households (Gospodar): adding, changing and deleting them with their rules.
namespace ardeva::households {

struct Household {
  qint64 id = 0;
  QString village;
  QString roll;
  QString name;
  QString code;  // CNP or CUI
  QString address;
  QString type = QStringLiteral("FIZICA");
  QString exempt = QStringLiteral("NU");
  QString observations;
  QString noIncreases = QStringLiteral("NU");

  bool operator==(const Household&) const = default;
};

// The columns of Gospodar that make a Household, for SELECT lists.
inline const QString kColumns =
    QStringLiteral("IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, OBS, NOTAX");
// The household of a row selected with those columns.
Household fromRecord(const store::Record& r);
// The households, in the register's order (locality, name, roll), of one locality when it is given.
std::vector<Household> list(store::Database& db, const QString& village = {});
// The household with that IDGOS; nothing when there is none.
std::optional<Household> find(store::Database& db, qint64 id);
// An error met on the household's rows, told with the household it concerns.
QString aboutHousehold(const Household& h, const QString& error);

// The order of names in a list (Romanian), and of roll numbers: by their number (3 before 12), then
// as text.
bool nameBefore(const QString& a, const QString& b);
bool rollBefore(const QString& a, const QString& b);

// The household with its locality, roll number, name and address squeezed.
Household normalized(const Household& h);

// What the household dialog refuses, at which field, in the dialog's order; `editing` is the
// household being changed, left out of the roll-number check.
enum class HouseholdField { Village, Roll, Code, Name };
using Problem = Refusal<HouseholdField>;
Problem problem(store::Database& db, const Household& h, std::optional<qint64> editing = std::nullopt);

// A valid personal code (CNP) or company code (CUI).
bool isValidCode(const QString& code);

// Stores a new household under the next IDGOS, with the empty rows of its asset pages (buildings
// and annexes in the default zone and rank). Returns its IDGOS.
qint64 add(store::Database& db, SettingsFile& settings, const Household& h, const QString& defaultZone,
           const QString& defaultRank);
// Stores the changes; a new locality or roll number moves every obligation and balance row of the
// old pair to the new one.
void modify(store::Database& db, const Household& before, const Household& after);
// Deletes the household, its asset rows, its obligations and its balances (by IDGOS). Receipts,
// debits, undo copies, cancelled receipts and the cash book stay.
void remove(store::Database& db, const Household& h, Progress& progress);

// The village list of the data directory (Sate.lst), and the file with a village added at its end.
QStringList villages(const QString& dataDirectory);
void appendVillage(const QString& dataDirectory, QStringList& villages, const QString& village);

}  // namespace ardeva::households
