#pragma once

#include "collection/document.h"
#include "core/refusal.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// A payment without debit: money collected from, or paid by order to, someone with no obligation in
// the register, on accounts of the classification nomenclator that are not yearly taxes. It is
// stored in Chitante under no household and no operation, and touches no balance.
namespace ardeva::collection {

enum class NoDebitType { Collection, PaymentOrder };  // "INCASARE", "PLATA"

struct NoDebitLine {
  QString account;  // GRUPA
  QString details;  // DENUM
  qint64 amount = 0;
  QString code;  // CODCLAS
};

struct NoDebitDocument {
  NoDebitType type = NoDebitType::Collection;
  QDate date;
  QString holder, code, address, payer;  // NUMEP, CNP (personal or fiscal), ADRESA, PLATNUME
  bool naturalPerson = true;
  std::vector<NoDebitLine> lines;
  qint64 total() const;
};

// The accounts a payment without debit may be made on: the claims of CodCL that are not yearly
// taxes, distinct, in order.
QStringList noDebitAccounts(store::Database& db);

// The series and number the document would get now, read without taking them: the cashier's for
// a collection, the shared payment order counter's (and no series) for a payment order.
struct DocumentNumber {
  QString series;
  qint64 number = 0;
};
DocumentNumber shownNumber(const SettingsFile& settings, const Cashier& cashier, NoDebitType type);

// What a check refuses, and at which field.
enum class NoDebitField { Amount, Account, Lines, Holder, Code, Address, Payer };
using NoDebitProblem = Refusal<NoDebitField>;
// Adds the entry as a line, its code that of the account for the document's kind of person; a
// refusal adds nothing.
NoDebitProblem addLine(store::Database& db, NoDebitDocument& document, const NoDebitLine& entry);
// Removes the line, and every other line of its account.
void removeLine(NoDebitDocument& document, size_t line);
// Why the document cannot be stored as it is.
NoDebitProblem problem(const NoDebitDocument& document);

// Stores the document in one transaction: its number taken only now (a collection's never one the
// cashier's series holds), IDANUL and IDGOS -1. Returns its IDCHIT; an error stores nothing.
qint64 store(store::Database& db, SettingsFile& settings, const Cashier& cashier,
             const NoDebitDocument& document);

}  // namespace ardeva::collection
