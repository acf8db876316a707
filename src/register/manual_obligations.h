#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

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

// A stored tax or fine, with what the payment window has settled of it (SUMA2 - SUMA, RESTINI - REST).
struct Claim {
  qint64 id = 0;  // IDDAT
  ClaimEntry entry;
  qint64 chargedCurrent = 0;  // SUMA2
  qint64 chargedArrears = 0;  // RESTINI
  // A receipt was cut on it: something of it is settled.
  bool hasReceipt() const { return chargedCurrent != entry.current || chargedArrears != entry.arrears; }
};
// The household's taxes and fines by group and date.
std::vector<Claim> list(store::Database& db, qint64 household);

// Stores the entry as a new obligation row of the household, under the next IDDAT; returns it.
qint64 addClaim(store::Database& db, SettingsFile& settings, const households::Household& household,
                const ClaimEntry& entry);

// The outcome of a change or a deletion, decided on the row as it stands when it is written: another
// workstation may have cut a receipt on it or deleted it meanwhile.
enum class Outcome { Done, HasReceipt, Gone };
// Rewrites the row from the entry, keeping what was settled of it; the group of a row with a receipt
// stays.
Outcome change(store::Database& db, qint64 household, qint64 id, const ClaimEntry& entry);
// Deletes the row unless it has a receipt.
Outcome remove(store::Database& db, qint64 household, qint64 id);

inline const QString kChangeTitle = QStringLiteral("Modificare taxa");
inline const QString kGroupKept =
    QStringLiteral("Aveti taiata chitanta pe aceasta taxa/amenda!\r\nNu puteti sa-i modificati Grupa!");
inline const QString kRemoveTitle = QStringLiteral("Stergere taxa / amenda");
inline const QString kRowKept =
    QStringLiteral("Aveti taiata chitanta pe aceasta taxa/amenda!\r\nNu puteti s-o stergeti!");
inline const QString kRemoveQuestion = QStringLiteral("Sunteti sigur ca vreti sa stergeti taxa/amenda?");

}  // namespace ardeva::manual_obligations
