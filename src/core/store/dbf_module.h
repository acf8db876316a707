#pragma once

#include <QString>
#include <vector>

struct sqlite3;

namespace ardeva::store {

class DbfTable;

// The tables the module has connected, so that the database can reach them for the operations
// SQL has no statement for (pack, restructure, index).
class TableRegistry {
 public:
  void add(const QString& schema, DbfTable* table);
  void remove(const DbfTable* table);
  // A temporary table hides a permanent one of the same name, as in SQL.
  DbfTable* find(const QString& name) const;

 private:
  struct Entry {
    QString schema;
    DbfTable* table;
  };
  std::vector<Entry> entries_;
};

// Registers the SQLite module "dbf": `CREATE VIRTUAL TABLE name USING dbf('path')` makes the .dbf
// file at path a table of the connection. Reads see what other processes committed; writes are
// kept until commit and written then; savepoints undo the statements that failed.
void registerDbfModule(sqlite3* db, TableRegistry* registry);

// The argument of USING dbf(...) for a path.
QString dbfModuleArgument(const QString& path);

}  // namespace ardeva::store
