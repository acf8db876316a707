#pragma once

#include "store/result_set.h"

#include <QDate>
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

// A line of a document as Chitante stores it: the document, the taxpayer, one claim and what was
// paid on it.
struct DocumentRow {
  qint64 document = 0, household = 0, operation = 0;  // IDCHIT, IDGOS, IDANUL
  QString series;                                     // SERIA
  qint64 number = 0;                                  // NR
  QDate date;                                         // DATAI
  QString village, roll;                              // SATUL, ROL
  QString claim, explanation, code;                   // GRUPA, DENUM, CODCLAS
  QString holder, personalCode, address;              // NUMEP, CNP, ADRESA
  QString personKind;                                 // TIPF: "F" natural person, "J" legal person
  QString payer, cashier, cashierIdentity;            // PLATNUME, INCANUME, LEGITIMA
  // RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL
  qint64 arrears = 0, arrearsIncreases = 0, deposit = 0, current = 0, increases = 0, reduction = 0, total = 0;
  QString kind;  // TIP: see document_kinds.h
};
void insertDocumentRow(store::Database& db, const DocumentRow& row);

}  // namespace ardeva::collection
