#pragma once

#include "store/column.h"

#include <QString>
#include <optional>
#include <vector>

namespace ardeva::store {

// A statement on the structure of tables, which the store carries out on the files itself:
//   CREATE [TEMP] TABLE [IF NOT EXISTS] name (column type, ...)
//   ALTER TABLE name ADD [COLUMN] column type [DEFAULT value], DROP [COLUMN] column,
//                    ALTER [COLUMN] column [SET DATA] TYPE type, ...
//   DROP TABLE [IF EXISTS] name
//   CREATE INDEX name ON table (column)
// with the types CHAR(n), DECIMAL(p,s) (also NUMERIC) and DATE. The value of an added column is a
// literal or an expression in parentheses over the row's columns as they were (see ColumnChange);
// a retyped column keeps the value of every row.
struct DdlStatement {
  enum class Kind { CreateTable, AlterTable, DropTable, CreateIndex };
  Kind kind = Kind::CreateTable;
  QString table;
  bool temporary = false;
  bool ifNotExists = false;
  bool ifExists = false;
  std::vector<Column> columns;        // CREATE TABLE
  std::vector<ColumnChange> changes;  // ALTER TABLE, in order
  QString indexColumn;                // CREATE INDEX
};

// Recognizes the statements above; any other statement gives nothing and goes to the SQL engine.
// Throws StoreError for a malformed one.
std::optional<DdlStatement> parseDdl(const QString& sql);

// Whether a table name can be a file name of the data directory: letters, digits, underscore.
bool isValidTableName(const QString& name);

}  // namespace ardeva::store
