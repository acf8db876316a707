#include "collection/document_rows.h"

#include "store/database.h"

namespace ardeva::collection {

QString tableName(DocumentTable table) {
  switch (table) {
    case DocumentTable::Lines: return QStringLiteral("Chitante");
    case DocumentTable::CancelledLines: return QStringLiteral("ChitAnul");
    case DocumentTable::CancelReason: break;
  }
  return QStringLiteral("MotivAnul");
}

store::ResultSet documentRows(store::Database& db, DocumentTable table, qint64 document) {
  return db.query(QStringLiteral("SELECT * FROM %1 WHERE IDCHIT = ? ORDER BY rowid").arg(tableName(table)), {document});
}

}  // namespace ardeva::collection
