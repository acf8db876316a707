#pragma once

#include "store/table_registry.h"

#include <QString>

struct sqlite3;

namespace ardeva::store {

// Registers the SQLite module "dbf": `CREATE VIRTUAL TABLE name USING dbf('path')` makes the .dbf
// file at path a table of the connection. Reads see what other processes committed; writes are
// kept until commit and written then; savepoints undo the statements that failed.
void registerDbfModule(sqlite3* db, TableRegistry* registry);

// The argument of USING dbf(...) for a path.
QString dbfModuleArgument(const QString& path);

}  // namespace ardeva::store
