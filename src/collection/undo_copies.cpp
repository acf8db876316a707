/*
 * Saves a household's balance row in an undo table, with the operation's number in IDANUL.
 */
#include "collection/undo_copies.h"

#include "core/schema.h"
#include "store/database.h"

namespace ardeva::collection {

QStringList keptColumns(const UndoCopy& copy) {
  QStringList columns;
  // Both names are left out because keepCopy() lists them itself, and an INSERT may not name a
  // column twice.
  for (const store::Column& c : schema::table(QLatin1String(copy.table)).columns)
    if (c.name != u"IDANUL" && c.name != QLatin1String(copy.key)) columns << c.name;
  return columns;
}

void keepCopy(store::Database& db, const UndoCopy& copy, qint64 operation, qint64 household, qint64 row) {
  const QString columns = keptColumns(copy).join(QStringLiteral(", "));
  // The balances table must have the undo table's kept columns under the same names. When no row
  // matches, nothing is inserted.
  db.exec(
      QStringLiteral("INSERT INTO %1 (IDANUL, %2, %3) SELECT ?, %2, %3 FROM %4 WHERE IDGOS = ? AND %2 = ?")
          .arg(QLatin1String(copy.table), QLatin1String(copy.key), columns, QLatin1String(copy.balances)),
      {operation, household, row});
}

}  // namespace ardeva::collection
