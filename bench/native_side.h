#pragma once

// The benchmarks' native side: the same tables as SQLite's own, in a file of their own.

#include "core/messages.h"
#include "store/database.h"

#include <QString>
#include <QStringList>
#include <memory>
#include <vector>

namespace bench {

// The columns as a CREATE TABLE of SQLite's own declares them: "IDGOS DECIMAL(10,0), NUME CHAR(40)".
QString declaredColumns(const std::vector<ardeva::store::Column>& columns);

// Runs SQL on SQLite itself: the store's facade would carry out CREATE TABLE and CREATE INDEX on
// .dbf files. Throws std::runtime_error.
void execNative(ardeva::store::Database& db, const QString& sql);

// Every table of the schema, by name.
QStringList schemaTables();

// Copies the tables of the schema named, rows and all, into the SQLite file "native.db" of `folder`,
// each indexed on those of the `indexed` columns it has (as the store indexes the identifiers it
// looks up), and opens the native side on that folder: it holds no .dbf, so every table name is
// the attached file's.
std::unique_ptr<ardeva::store::Database> openNative(ardeva::store::Database& storeSide, const QString& folder,
                                                    const QStringList& tables, const QStringList& indexed);

// A message dialog nobody sees, answering OK, for the work a benchmark prepares.
class QuietMessages : public ardeva::Messages {
 public:
  int show(const QString&, const QString&, ardeva::MessageKind, int) override { return ardeva::answer::Ok; }
};

}  // namespace bench
