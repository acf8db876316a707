#pragma once

#include <QDate>
#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace ardeva::store {
class Database;
}

// The stored documents of a household, or the payments without debit, and the cancelled ones: as
// the history lists them, their lines, and the date, series and number an authorised user changes.
namespace ardeva::collection {

// IDANUL (and IDGOS) of a payment without debit: it changed no balance and has no undo copies.
constexpr qint64 kWithoutDebit = -1;

// A document of the history: its Chitante rows summed.
struct HistoryEntry {
  qint64 id = 0;         // IDCHIT
  qint64 operation = 0;  // IDANUL
  QString label;         // "CHIT. seria AR nr.41 / 01.01.2009"
  QString payer;
  QString cashier;
  qint64 total = 0;
  bool operator==(const HistoryEntry&) const = default;
};
// The documents of the household, or the payments without debit when there is none, by IDCHIT.
std::vector<HistoryEntry> history(store::Database& db, std::optional<qint64> household);

// A line of a document as the history shows it.
struct StoredLine {
  QString group;  // GRUPA
  qint64 arrears = 0, recordedIncreases = 0, deposit = 0, current = 0, increases = 0, reduction = 0,
         total = 0;
};
enum class Documents { Stored, Cancelled };  // Chitante, ChitAnul
std::vector<StoredLine> documentLines(store::Database& db, Documents from, qint64 id);

// A cancelled document, with why, by whom and when it was cancelled (empty for one cancelled by an
// older version, which kept none of it).
struct CancelledEntry {
  qint64 id = 0;
  QString label;  // "Chit.AR nr.41 / 01.01.2009"
  QString village, roll;
  qint64 total = 0;
  QString holder, cashier;
  QString reason, cancelledBy;
  QDateTime cancelledAt;
};
// Ordered by date and IDCHIT.
std::vector<CancelledEntry> cancelledDocuments(store::Database& db);
// The columns the cancelled documents are re-sorted by, as the window shows them.
enum class CancelledColumn { Label, Village, Roll, Total, Holder, Cashier, Reason, CancelledBy, CancelledAt };
void sortCancelled(std::vector<CancelledEntry>& documents, CancelledColumn by);

// The date, series and number of a document, as its first row holds them.
struct Numbering {
  QDate date;
  QString series;
  qint64 number = 0;
};
Numbering numbering(store::Database& db, qint64 id);
// Why the numbering cannot be given to a document; empty when it can.
QString numberingProblem(const Numbering& numbering);
// Every row of the document gets the date, series and number, in one step.
void renumber(store::Database& db, qint64 id, const Numbering& numbering);

}  // namespace ardeva::collection
