#pragma once

#include "collection/document_history.h"
#include "core/refusal.h"

#include <QDateTime>
#include <QString>
#include <optional>
#include <vector>

namespace ardeva {
class Progress;
struct LoggedInUser;
namespace store {
class Database;
}
}  // namespace ardeva

// Cancelling a stored document: its rows move to ChitAnul and, for one issued at the payment
// window, the household's balances go back to what they were before it, from its undo copies. All
// of it in one transaction of the store, with the reason kept beside who cancelled and when.
namespace ardeva::collection {

// Why a document cannot be cancelled, and how it is told: a hint at the button, at the reason, or
// a message with a title.
enum class CancelPlace { Button, Message, Reason };
using CancelRefusal = Refusal<CancelPlace>;
// The rules on the list the user sees: the administrator only; a document of the payment window only
// when it is the household's last (its balances were rewritten by every later one), a payment
// without debit in any order. No refusal when `document` may be cancelled.
CancelRefusal cancelRefusal(int rank, const std::vector<HistoryEntry>& list, std::optional<qint64> document);
// A reason is required; no refusal when the reason given is one.
CancelRefusal reasonRefusal(const QString& reason);
// The reason as it is kept: trimmed, runs of blanks squeezed.
QString normalizedReason(const QString& reason);
constexpr int kReasonLength = 80;  // MOTIV

struct Cancellation {
  qint64 document = 0;  // IDCHIT
  QString reason;
  QDateTime when;
};
// Cancels the document by the user. The rules are checked again on the tables as they are inside
// the transaction, so that a document another workstation cancelled, or followed with a newer one,
// is refused (ardeva::Error with the refusal's text) with nothing changed.
void cancel(store::Database& db, const LoggedInUser& user, const Cancellation& cancellation,
            Progress& progress);

inline const QString kCancelTitle = QStringLiteral("Anulare chitanta");

}  // namespace ardeva::collection
