#pragma once

#include "store/journal.h"

#include <QString>
#include <utility>
#include <vector>

namespace ardeva::store {

class DbfTable;
class DirectoryLock;

// The tables the module has connected, so that the database can reach them for the operations
// SQL has no statement for (pack, restructure, index), and so that a transaction's changes to
// all of them are committed as one.
class TableRegistry {
 public:
  explicit TableRegistry(DirectoryLock& lock);
  void add(const QString& schema, DbfTable* table);
  void remove(const DbfTable* table);
  // A temporary table hides a permanent one of the same name, as in SQL.
  DbfTable* find(const QString& name) const;

  // Writes the changes of every table as one commit, all of it or (on StoreError) none: their
  // before-images to the journal, then the tables, then the journal ended, under the
  // directory's exclusive lock. The engine asks every table of the transaction in turn; the first
  // request commits them all, the others find nothing left.
  void commit();
  // See DirectoryLock::turn() and stamp().
  quint64 turn() const;
  quint64 stamp() const;

  // A lookup prepared as finding one row at most found more (another record with the key came
  // since): the statement fails, and is to be prepared again and run from the start.
  void noteBrokenPromise() { brokenPromise_ = true; }
  bool takeBrokenPromise() { return std::exchange(brokenPromise_, false); }

 private:
  DirectoryLock& lock_;
  Journal journal_;
  struct Entry {
    QString schema;
    DbfTable* table;
  };
  std::vector<Entry> entries_;
  bool brokenPromise_ = false;
};

}  // namespace ardeva::store
