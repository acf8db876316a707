#pragma once

#include "store/column.h"
#include "store/dbf_file.h"
#include "store/directory_lock.h"
#include "store/result_set.h"

#include <QHash>
#include <QSet>
#include <QString>
#include <QTemporaryDir>
#include <QVariantList>
#include <functional>
#include <memory>
#include <vector>

struct sqlite3;
struct sqlite3_stmt;

namespace ardeva::store {

class TableRegistry;
struct DdlStatement;

// The table store of the process: an SQLite connection whose tables are the .dbf files of the data
// directory, each named by its file name without extension (letter case ignored). SQL is SQLite's
// dialect; every value is a bound `?` parameter (QString, integers, Fixed, QDate, null QVariant).
// Besides SQL, the store itself carries out CREATE/ALTER/DROP TABLE and CREATE INDEX on the files.
// TEMP tables are working tables of this connection alone, in a folder of its own.
// Several processes share the directory (see DirectoryLock): a statement that reads sees every
// commit whole or not at all; a statement that writes, and a transaction from its BEGIN, have
// the directory's writing to themselves; a commit survives a killed process or a power cut whole or
// not at all, and once it has returned it survives them.
// Every failure throws StoreError with a message fit for the user.
class Database {
 public:
  explicit Database(const QString& directory);
  ~Database();
  Database(const Database&) = delete;
  Database& operator=(const Database&) = delete;

  const QString& directory() const { return directory_; }

  // Runs one statement; rows it may return are not kept.
  void exec(const QString& sql, const QVariantList& parameters = {});
  ResultSet query(const QString& sql, const QVariantList& parameters = {});
  // Rows changed by the last INSERT, UPDATE or DELETE.
  int changes() const;
  bool inTransaction() const;

  // Whether the data directory holds the table's file (also one too damaged to open).
  bool hasTable(const QString& name) const;
  // The file of a table of the data directory or a working table; empty when there is none.
  QString tablePath(const QString& name) const;
  std::vector<Field> fields(const QString& table) const;

  void createTable(const QString& name, const std::vector<Column>& columns, bool temporary = false);
  // A permanent table whose file name is given as it must be spelled ("DefZone.DBF").
  void createTableFile(const QString& fileName, const std::vector<Column>& columns);
  void dropTable(const QString& name);
  // The changes of ALTER TABLE, in one rewrite of the table's file that replaces it whole: a change
  // that fails (a column to drop that is not there, a value that does not fit its new type) leaves
  // the file as it was. `eachRow` hears of every row whose new values are worked out.
  using RowProgress = std::function<void(qint64 done, qint64 total)>;
  void alterTable(const QString& name, const std::vector<ColumnChange>& changes,
                  const RowProgress& eachRow = {});
  // Removes deleted records; clears a production-index mark and deletes the .mdx of the same name.
  void pack(const QString& name);
  // Keeps an index on an integer column (equality lookups on integer columns make one anyway).
  void addIndex(const QString& table, const QString& column);

  // From now on a statement reaches the tables of the store alone: it attaches or detaches no
  // database, writes no file of its own (VACUUM INTO) and connects no table by itself; the store
  // still connects, creates, alters and drops its tables for the statements it carries out.
  void confineToTables();

  sqlite3* handle() const { return db_; }

 private:
  struct Statement;
  Statement prepare(const QString& sql, const QVariantList& parameters);
  void prepareNew(const QString& sql, Statement& s);
  // Steps the statement to its end under the directory lock it needs, handing each row over; a
  // statement prepared again runs from the start, after `startOver`.
  template <typename Row, typename StartOver>
  void run(Statement& s, const QString& sql, const QVariantList& parameters, Row row, StartOver startOver);
  void replaceStatement(const QString& sql, Statement& s);
  void settleLock();
  void bindParameters(Statement& s, const QString& sql, const QVariantList& parameters);
  void runDdl(const DdlStatement& ddl);
  void connectTable(const QString& schema, const QString& name, const QString& path);
  // Runs a statement of the store's own, which confineToTables lets through: the engine's message
  // when it fails, else nothing.
  QString runOwnStatement(const QString& sql);
  // The engine's message on the statement that failed last.
  QString engineError() const;
  bool connectNewTable(const QString& name);
  QString fileInDirectory(const QString& name) const;
  class DbfTable& registered(const QString& name) const;
  void forgetStatements();

  QString directory_;
  sqlite3* db_ = nullptr;
  std::unique_ptr<DirectoryLock> lock_;
  std::unique_ptr<TableRegistry> registry_;
  std::unique_ptr<QTemporaryDir> workingFolder_;
  bool runningOwnStatement_ = false;
  QSet<QString> temporaryTables_;  // upper case
  // Statements prepared once and reset after every use, by their SQL text; never a DDL statement.
  QHash<QString, sqlite3_stmt*> statements_;
  // The result columns of those statements, described on their first query.
  QHash<sqlite3_stmt*, std::shared_ptr<const Record::Columns>> resultColumns_;
};

// A group of statements applied together at commit() or not at all; nested groups are savepoints.
class Transaction {
 public:
  explicit Transaction(Database& db);
  ~Transaction();
  Transaction(const Transaction&) = delete;
  Transaction& operator=(const Transaction&) = delete;
  void commit();

 private:
  Database& db_;
  QString savepoint_;  // empty for the outermost transaction
  bool open_ = true;
};

// Whether a file of a data directory is a table's, by its name: "*.dbf", letter case ignored.
bool isTableFileName(const QString& fileName);

}  // namespace ardeva::store
