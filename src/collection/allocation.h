#pragma once

#include "collection/working_set.h"

#include <QString>
#include <optional>
#include <vector>

// How the amounts a cashier typed on the lines of a working set become the lines of a document
// and the new balances: pure functions over the working rows.
namespace ardeva::collection {

// The kind of document the amounts make.
enum class OperationKind { Receipt, AccountingNote, PaymentOrder };
char letterOf(OperationKind kind);  // TIP: "C", "N", "O"

// The kind from the amounts typed: only money in is a receipt, only money out a payment order,
// both a note that must balance. Nothing when the operation is refused, `refusal` then saying why.
std::optional<OperationKind> operationKind(const WorkingSet& set, QString* refusal);
inline const QString kOperationTitle = QStringLiteral("Operare");
inline const QString kNoteDoesNotBalance = QStringLiteral("Nota contabila nu se inchide cu 0!");

// One line of a document, as the allocation writes it (before lines are grouped). Amounts in lei.
struct DocumentLine {
  QString group;                 // GRUPA
  QString document;              // DOCJUS: "CHITANTA", "NC", "OP"
  QString name;                  // DENUM: empty for yearly taxes, the explanation otherwise
  qint64 arrears = 0;            // RESTANTA
  qint64 recordedIncreases = 0;  // MAJOREST: of earlier years
  qint64 deposit = 0;            // DEPOZIT: put into the deposit (below 0: taken out)
  qint64 current = 0;            // CURENT
  qint64 increases = 0;          // MAJOR: of this year
  qint64 reduction = 0;          // REDUCERE
  char kind = 'C';               // TIP

  qint64 total() const { return arrears + recordedIncreases + deposit + current + increases - reduction; }
  // Adds the amounts of another line of the same claim.
  void addAmounts(const DocumentLine& l) {
    arrears += l.arrears, recordedIncreases += l.recordedIncreases, deposit += l.deposit;
    current += l.current, increases += l.increases, reduction += l.reduction;
  }
  bool operator==(const DocumentLine&) const = default;
};

// The new balance of a yearly tax is a YearlyBalance (FinalTmp), of a tax or fine a ClaimBalance
// (FTaxe), of a debit a DebitBalance (FDebit).
struct ClaimBalance {
  qint64 id = 0;  // IDDAT
  qint64 current = 0, arrears = 0;
  bool operator==(const ClaimBalance&) const = default;
};
struct DebitBalance {
  qint64 id = 0;  // IDDEB
  qint64 unpaid = 0;
  bool operator==(const DebitBalance&) const = default;
};

struct Allocation {
  std::vector<DocumentLine> lines;
  std::vector<YearlyBalance> yearlyTaxes;  // every yearly tax, paid on or not
  std::vector<ClaimBalance> claims;        // those paid on
  std::vector<DebitBalance> debits;        // those paid on
};

// Splits what was paid on every line, yearly taxes first (the deposit first settling what it can),
// then taxes and fines, then debits, each in table order.
Allocation allocate(const WorkingSet& set, const Terms& terms, OperationKind kind);

}  // namespace ardeva::collection
