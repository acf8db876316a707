#pragma once

#include "collection/dues.h"

#include <vector>

namespace ardeva::store {
class Database;
}

namespace ardeva::collection {

// Everything one taxpayer owes at a calculation date: the yearly taxes (every balance row), the
// taxes and fines with something left to pay (yearly taxes' detail rows left out, the balances
// sum them), and the debits with something left to collect, in table order, with what is due on
// each line. A value a row lacks counts as 0.
struct WorkingSet {
  std::vector<YearlyTax> yearlyTaxes;
  std::vector<Claim> claims;
  std::vector<Debit> debits;

  bool isEmpty() const { return yearlyTaxes.empty() && claims.empty() && debits.empty(); }
  qint64 totalDue() const;     // "Total datorie"
  qint64 totalPaid() const;    // "Valoarea incasata"
  bool anythingTyped() const;  // an amount on some line, even when the amounts cancel out
};

WorkingSet workingSet(store::Database& db, qint64 household, const Terms& terms);

// The working tables of this workstation, Impozite, Taxe and Debite, made again with the rows of
// the working set, for the grids and for the payment that follows.
void writeWorkingTables(store::Database& db, const WorkingSet& set);
void dropWorkingTables(store::Database& db);

// The working tables in the order the cash desk shows them.
inline const char* const kWorkingTables[] = {"Impozite", "Taxe", "Debite"};

}  // namespace ardeva::collection
