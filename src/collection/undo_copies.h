#pragma once

#include <QStringList>
#include <QtGlobal>

namespace ardeva::store {
class Database;
}

namespace ardeva::collection {

// The copies a document keeps of the balance rows it changes, so that cancelling it can put them
// back: each in a table of its own, under the document's operation (IDANUL).
struct UndoCopy {
  const char* table;     // of the copies
  const char* balances;  // the table of balances copied
  const char* key;       // the balance row's identifier
};
inline constexpr UndoCopy kClaimsCopy{"UndelDat", "Datorii", "IDDAT"};
inline constexpr UndoCopy kYearlyTaxesCopy{"UndelSold", "SoldCalc", "IDRES"};
inline constexpr UndoCopy kDebitsCopy{"UndelDebit", "Debit", "IDDEB"};

// The balances a copy keeps: the columns of its table but the operation and the key.
QStringList keptColumns(const UndoCopy& copy);
// Keeps a copy of one of the household's balance rows, before a document changes it.
void keepCopy(store::Database& db, const UndoCopy& copy, qint64 operation, qint64 household, qint64 row);

}  // namespace ardeva::collection
