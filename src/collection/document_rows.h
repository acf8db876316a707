#pragma once

#include "store/result_set.h"

#include <QString>

namespace ardeva::store {
class Database;
}

namespace ardeva::collection {

// Where a document keeps rows under its IDCHIT: its lines (Chitante), and once it is cancelled its
// lines (ChitAnul) and why (MotivAnul).
enum class DocumentTable { Lines, CancelledLines, CancelReason };
QString tableName(DocumentTable table);

// Every column of the document's rows in the table, as stored, in the order they were written.
store::ResultSet documentRows(store::Database& db, DocumentTable table, qint64 document);

}  // namespace ardeva::collection
