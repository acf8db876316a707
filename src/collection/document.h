#pragma once

#include "collection/allocation.h"
#include "core/refusal.h"
#include "register/households.h"

#include <QDate>
#include <QString>
#include <vector>

namespace ardeva {
class SettingsFile;
}

// The document a payment makes (receipt, bank transfer, accounting note, payment order): its lines
// grouped per claim, checked, and stored with the new balances and the undo copies in one
// transaction of the store.
namespace ardeva::collection {

// A line of the document as it is shown for confirmation and stored (FCHIT): the allocation's
// lines summed per claim, explanation and kind.
struct GroupedLine : DocumentLine {
  QString series;     // SERIA
  qint64 number = 0;  // NR
  QString code;       // CODCLAS: the claim's budget classification code
};

// Who issues the document.
struct Cashier {
  QString name;      // INCANUME, and the section of his receipt series and number in the settings
  QString identity;  // LEGITIMA
};

// The cashier's receipt series, and the number his next receipt gets, as it stands (not taken).
QString receiptSeries(const SettingsFile& settings, const Cashier& cashier);
qint64 nextReceiptNumber(const SettingsFile& settings, const Cashier& cashier);
// Inside the transaction that stores a receipt: the number it takes, the cashier's counter and never
// one the series already holds, even when the counter was not advanced after a receipt (the program
// ended in between). Once the receipt is committed, receiptStored moves the counter past it.
qint64 receiptNumber(store::Database& db, const SettingsFile& settings, const Cashier& cashier,
                     const QString& series);
void receiptStored(SettingsFile& settings, const Cashier& cashier, qint64 number);

// The document of an operation before it is confirmed: the lines grouped, in the order the
// confirmation shows them (explanation, claim), receipts numbered with the cashier's next number,
// with the codes of the claims for the taxpayer's kind of person.
struct Draft {
  households::Household taxpayer;
  Terms terms;
  WorkingSet basis;  // the lines the amounts were typed on, as read
  OperationKind kind = OperationKind::Receipt;
  Allocation allocation;
  std::vector<GroupedLine> lines;

  // What the cashier sets in the confirmation.
  bool transfer = false;  // a receipt paid by bank transfer (kTransferPayment)
  QDate date;
  qint64 number = 0;  // typed for anything but a receipt
  QString payer;
  qint64 total() const;
};
// Nothing when the operation is refused, `refusal` saying why.
std::optional<Draft> draft(store::Database& db, const SettingsFile& settings, const Cashier& cashier,
                           const households::Household& taxpayer, const Terms& terms, const WorkingSet& set,
                           QString* refusal);
// The codes of the claims again, after the classification codes were changed.
void refreshCodes(store::Database& db, Draft& draft);

// How a receipt is paid: in cash or by bank transfer. Only a receipt may be paid by transfer; the
// other documents go by their own kind.
inline const QString kCashPayment = QStringLiteral("CHITANTA");
inline const QString kTransferPayment = QStringLiteral("VIRAMENT");
bool mayBeTransfer(const Draft& draft);
inline const QString kTransferOnlyForReceipt =
    QStringLiteral("Doar o chitanta poate fi platita prin VIRAMENT.");

// "Detalii / Modificari": the split of a yearly tax's line between its parts may be changed, as
// long as they add up to what was collected on it. Whether the claim is one of the taxpayer's yearly
// taxes (only those may be split anew), and why a new split is refused (empty when it is not).
bool isYearlyTax(const Draft& draft, const QString& group);
QString splitRefusal(const GroupedLine& split, qint64 total);
// Whether the line may be split anew: a yearly tax of the taxpayer's, with its natural persons'
// code set. A claim without that code is refused with `refusal`; another claim with a code opens
// nothing, and `refusal` stays empty.
bool maySplit(store::Database& db, const Draft& draft, const GroupedLine& line, QString* refusal);
inline const QString kSplitTitle = QStringLiteral("Detalii / Modificari");

// Why the confirmation cannot store the document, and where the problem is shown: a transfer that is
// no receipt first, then the closed year, the number, the payer and the lines' codes.
enum class DraftPlace { Message, Number, Payer, Lines };
using DraftProblem = Refusal<DraftPlace>;
DraftProblem problem(const SettingsFile& settings, const Draft& draft);
// The payer as shown and stored, typed or taken from the household: in capitals, trimmed, runs of
// blanks squeezed.
QString normalizedPayer(const QString& payer);
// Why a payer's name cannot stand on a receipt's line: a line break, a tab or another character
// that does not print. Empty when it can.
QString payerTextFault(const QString& payer);

// Stores the confirmed document: undo copies of the rows it changes, the new balances and the
// document rows, all or nothing. Refused (ardeva::Error, nothing changed, no number taken) when
// another workstation changed the taxpayer's lines since they were read. A receipt takes the
// cashier's next number only when it is stored. Returns the document's IDCHIT.
qint64 store(store::Database& db, SettingsFile& settings, const Cashier& cashier, Draft& draft);

inline const QString kChangedMeanwhile = QStringLiteral(
    "Datoriile contribuabilului au fost modificate de alt utilizator intre timp.\r\n"
    "Sumele au fost recalculate: verificati-le si operati din nou.");

}  // namespace ardeva::collection
