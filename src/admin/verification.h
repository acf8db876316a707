#pragma once

#include "base/error.h"

#include <QDate>
#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva::store {
class Database;
}

// The administrator's repairs of the obligations (Datorii) and the balances (SoldCalc): their rows as
// the files hold them, changed a value or deleted a row at a time, each repair recorded in Reparatii;
// and the roll numbers with more rows of a kind than a taxpayer may have.
namespace ardeva::admin {

enum class RepairedTable { Obligations, Balances };
// "Datorii", "SoldCalc".
QString tableName(RepairedTable table);
// The column that identifies a row: IDDAT, IDRES.
QString idColumn(RepairedTable table);

// A row as its table's file holds it: each value as text (decimals with all their places, a date
// yyyy-MM-dd, a blank field empty), in the order of the file's columns.
struct RawRow {
  qint64 record = 0;  // its place in the file
  QStringList values;
};
struct RawRows {
  RepairedTable table = RepairedTable::Obligations;
  QStringList columns;
  std::vector<RawRow> rows;
};
// The rows of the table, in the order of the file; those whose ROL is exactly `roll` when it is not
// empty ("12" is not "120").
RawRows rawRows(store::Database& db, RepairedTable table, const QString& roll = {});

// A row that is no longer as it was read: another workstation changed or deleted it meanwhile.
class RowChanged : public Error {
 public:
  using Error::Error;
};

// Writes the text into one value of the row, as the store takes it, and records the repair under
// the user's name, in one transaction; returns the row as it is now. A text the column cannot hold is
// refused with the store's message (StoreError), as is a number with more decimals than the column
// keeps, a row changed since it was read with RowChanged: then nothing is written. A text that leaves the
// value as it was writes nothing.
RawRow changeValue(store::Database& db, const RawRows& rows, size_t row, int column, const QString& text,
                   const QString& user);
// Deletes the row and records it, a line for each value it held, in one transaction; a row changed
// since it was read is refused with RowChanged.
void deleteRow(store::Database& db, const RawRows& rows, size_t row, const QString& user);

// One value repaired: a deletion has no new value.
struct Repair {
  QDate day;
  QString time, user, table, id, operation, column, before, after;
};
// The repairs recorded, in the order they were made.
std::vector<Repair> repairs(store::Database& db);

// A roll number with `count` rows of a kind that a taxpayer has once.
struct Duplicate {
  QString roll;
  qint64 count = 0;
};
// The roll numbers, in their numeric order, with more than one row of vessels ("Vapoare") in
// Datorii, or of the building tax ("Impozit pe cladiri") in SoldCalc.
std::vector<Duplicate> duplicates(store::Database& db, RepairedTable table);

}  // namespace ardeva::admin
