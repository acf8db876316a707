#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ardeva {
class SettingsFile;
namespace households {
struct Household;
}
namespace store {
class Database;
}
}  // namespace ardeva

// Taxes and fines that the tax office enters by hand for a household: rows of Datorii of kind "M".
namespace ardeva::manual_obligations {

// The claims a tax or fine can be entered under: every group of the classification codes that is
// no yearly tax, or, at the cash desk, only drinking water and the fines.
enum class Groups { All, CashDesk };
QStringList claimGroups(store::Database& db, Groups which);

// A tax or fine as the clerk enters it, amounts and number in whole lei (what was typed, cut).
struct ClaimEntry {
  QDate date;            // DINDATA
  QString group;         // GRUPA and DENUM
  QString document;      // DOCJUS: the supporting document
  qint64 number = 0;     // NR
  qint64 current = 0;    // SUMA
  qint64 arrears = 0;    // REST
  qint64 reduction = 0;  // REDUC

  bool operator==(const ClaimEntry&) const = default;
};

// One entry is one operation: exactly one of its amounts is not 0.
enum class EntryProblem { None, SeveralAmounts, NoAmount };
EntryProblem problem(const ClaimEntry& entry);
inline const QString kSeveralAmounts = QStringLiteral("Nu puteti avea mai mult de-o operatie simultan!");
inline const QString kNoAmountTitle = QStringLiteral("Adaugare creanta");
inline const QString kNoAmount = QStringLiteral("Nu ati trecut nici o suma!");

// The entry with its explanation squeezed, as it is stored.
ClaimEntry normalized(ClaimEntry entry);

// Stores the entry as a new obligation row of the household, under the next IDDAT; returns it.
qint64 addClaim(store::Database& db, SettingsFile& settings, const households::Household& household,
                const ClaimEntry& entry);

}  // namespace ardeva::manual_obligations
