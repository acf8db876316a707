#pragma once

// The benchmarks' native side: the same tables as SQLite's own, in a file of their own.

#include "store/database.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace bench {

// The columns as a CREATE TABLE of SQLite's own declares them: "IDGOS DECIMAL(10,0), NUME CHAR(40)".
QString declaredColumns(const std::vector<ardeva::store::Column>& columns);

// Runs SQL on SQLite itself: the store's facade would carry out CREATE TABLE and CREATE INDEX on
// .dbf files. Throws std::runtime_error.
void execNative(ardeva::store::Database& db, const QString& sql);

// Copies the tables of the schema named, rows and all, into the SQLite file `file`, each indexed on
// those of the `indexed` columns it has (as the store indexes the identifiers it looks up).
void copyToNative(ardeva::store::Database& db, const QString& file, const QStringList& tables,
                  const QStringList& indexed);

}  // namespace bench
