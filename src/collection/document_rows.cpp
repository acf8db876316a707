/*
 * Maps a document's tables to their names, reads its rows back and writes new lines. No
 * transaction is opened here, so a caller storing several lines has to hold one for them to
 * succeed or fail together.
 */
#include "collection/document_rows.h"

#include "core/row_insert.h"
#include "store/database.h"

namespace ardeva::collection {

// The last table leaves the switch by break and gets its name from the final return, so the
// function returns a name on every path.
QString tableName(DocumentTable table) {
  switch (table) {
    case DocumentTable::Lines:
      return QStringLiteral("Chitante");
    case DocumentTable::CancelledLines:
      return QStringLiteral("ChitAnul");
    case DocumentTable::CancelReason:
      break;
  }
  return QStringLiteral("MotivAnul");
}

// A document with no rows in the table gives an empty result, not an error.
store::ResultSet documentRows(store::Database& db, DocumentTable table, qint64 document) {
  return db.query(QStringLiteral("SELECT * FROM %1 WHERE IDCHIT = ? ORDER BY rowid").arg(tableName(table)),
                  {document});
}

// Writes one line per call, with values paired to column names. TOTAL is stored as given, not
// computed from the parts, so the caller must make them agree.
void insertDocumentRow(store::Database& db, const DocumentRow& r) {
  insertRow(db, tableName(DocumentTable::Lines), {{"IDCHIT", r.document},  {"IDGOS", r.household},
                                                  {"IDANUL", r.operation}, {"SERIA", r.series},
                                                  {"NR", r.number},        {"DATAI", r.date},
                                                  {"SATUL", r.village},    {"ROL", r.roll},
                                                  {"GRUPA", r.claim},      {"DENUM", r.explanation},
                                                  {"CODCLAS", r.code},     {"NUMEP", r.holder},
                                                  {"CNP", r.personalCode}, {"ADRESA", r.address},
                                                  {"TIPF", r.personKind},  {"PLATNUME", r.payer},
                                                  {"INCANUME", r.cashier}, {"LEGITIMA", r.cashierIdentity},
                                                  {"RESTANTA", r.arrears}, {"MAJOREST", r.arrearsIncreases},
                                                  {"DEPOZIT", r.deposit},  {"CURENT", r.current},
                                                  {"MAJOR", r.increases},  {"REDUCERE", r.reduction},
                                                  {"TOTAL", r.total},      {"TIP", r.kind}});
}

}  // namespace ardeva::collection
