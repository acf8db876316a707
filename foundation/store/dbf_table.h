#pragma once

#include "store/dbf_file.h"
#include "store/key_index.h"

#include <map>
#include <memory>
#include <optional>
#include <unordered_map>
#include <vector>

namespace ardeva::store {

class Journal;

// The refusal of a change of structure (altering, dropping) inside a transaction: the files change
// at once, and a rollback could not bring them back.
QString restructuringInTransaction(const QString& table);

// A table of the connection: its file, the changes of the open write transaction (written at
// commit, dropped at rollback, undone to a savepoint) and the indexes on integer columns. Every
// connection holds the table's open lock shared; packing and altering need it exclusive. Whom a
// statement waits for is the directory's affair (DirectoryLock): the table is only used under it.
class DbfTable {
 public:
  DbfTable(const QString& path, const QString& name);

  const QString& name() const { return name_; }
  const QString& path() const { return file_->path(); }
  DbfFile& file() { return *file_; }

  // Brings the record count and the indexes in step with the file, opening the table's file
  // again when packing or altering replaced it; called as a statement starts, in the directory
  // lock's `turn` (once a turn is enough: nobody else writes meanwhile), which found `stamp`.
  void refresh(quint64 turn, quint64 stamp);
  qint64 rowCount() const { return fileRecords_ + appendedCount_; }

  // The bytes of record `recno` as this connection sees it, valid until the table reads again.
  // Records of the file come through a cache shared by every cursor of the table and kept across
  // transactions for as long as nobody else changes the file.
  const char* record(qint64 recno);

  // Fills `rows` with the records whose integer field equals key, in ascending order; deleted
  // records among them.
  void lookup(int field, qint64 key, std::vector<qint64>& rows);
  void addIndex(int field);
  // The key of an integer field of a record; nothing for a blank or fractional value.
  std::optional<qint64> keyOf(const char* record, int field) const;
  // Whether no two records are known to share a key of the field: a lookup may then promise the
  // engine one row at most (a promise that a record added since breaks; see dbf_module).
  bool mayBeUnique(int field) const;
  void noteDuplicates(int field) { indexes_[field].keys.noteDuplicates(); }

  // The write transaction.
  void begin(quint64 turn, quint64 stamp);
  bool writing() const { return writing_; }
  // `before` is the record as this connection saw it, `after` its new bytes.
  void update(qint64 recno, const std::string& before, const std::string& after);
  qint64 append(const std::string& record);
  void savepoint(int level);
  void release(int level);
  void rollbackTo(int level);
  // The commit, in the steps that one commit of several tables needs (see commitTogether).
  // Whether the commit has anything to write: an UPDATE that leaves a record as it was has not.
  bool hasChanges() const;
  void keepBeforeImages(Journal& journal);
  void writeChanges();
  void committed();
  // A commit of this connection left the stamp `after` where the turn found `before`: the table
  // seen at `before` is as the commit left it.
  void restamp(quint64 before, quint64 after);
  // The end of the transaction, committed or not.
  void commit();
  void rollback();

  // Operations that need the table to themselves.
  void pack();
  // The table in a new layout: field i is the old field sources[i] (its values converted when its
  // type changed, refused when one does not fit) or, for -1, a new one, blank or with
  // values[i][recno]. The file is replaced whole, or (on StoreError) left as it was.
  void alter(const std::vector<Field>& fields, const std::vector<int>& sources,
             const std::vector<std::vector<Value>>& values);
  // Takes the table for this connection alone (kept until it is closed); fails when another
  // connection has it open. Called before the file is deleted.
  void lockExclusive();

 private:
  struct Change {
    std::string original;
    std::string current;
  };
  struct Undo {
    qint64 recno;  // -1: an appended record
    bool existed;
    std::string previous;
  };
  struct ColumnIndex {
    KeyIndex keys;
    qint64 covered = 0;  // the records of the file it holds
  };
  // Consecutive records of the file, as read.
  struct Block {
    std::unique_ptr<char[]> bytes;  // room for a whole block, left unset until read
    qint64 count = 0;
  };

  void readState();
  void takeState(const DbfFile::State& s);
  void openFile();
  bool replacedOnDisk();
  void undoTo(size_t mark);
  void extendIndex(int field, ColumnIndex& index);
  // Hands `work(recno, bytes)` every record of the file from `first` on, read in large pieces.
  template <typename Work>
  void readFileRecords(qint64 first, Work work);
  const char* cachedRecord(qint64 recno);
  void forgetFileContent();
  void forgetCache();
  template <typename Work>
  void exclusively(Work work);
  void rewrite(const std::vector<Field>& fields, const std::vector<int>& sources, bool keepDeleted,
               const std::vector<std::vector<Value>>& values = {});
  void clearChanges();

  QString name_;
  std::unique_ptr<DbfFile> file_;
  qint64 fileRecords_ = 0;
  quint32 generation_ = 0;
  qint64 modified_ = 0;
  qint64 size_ = -1;
  quint64 stamp_ = 0;  // the directory's stamp when the state above was last known current

  bool writing_ = false;
  quint64 refreshedIn_ = 0;
  quint32 writtenGeneration_ = 0;
  std::unordered_map<qint64, Change> changed_;
  std::string appended_;
  qint64 appendedCount_ = 0;
  std::vector<Undo> undo_;
  std::vector<std::pair<int, size_t>> savepoints_;

  std::map<int, ColumnIndex> indexes_;
  std::unordered_map<qint64, Block> cache_;  // by block number
  std::vector<qint64> cacheOrder_;           // blocks in the order read, the oldest dropped first
  size_t cacheOldest_ = 0;
  Block* lastBlock_ = nullptr;  // the block read last (a scan reads on in it), and its first record
  qint64 lastFirst_ = -1;
  // Per indexed field, the keys of the records this transaction changed or appended (entries may
  // be stale: a lookup checks the rows), but for keys a changed record holds in the file
  // (`original`; nullptr for an appended record), which the index has.
  std::map<int, std::unordered_map<qint64, std::vector<qint64>>> pending_;
  void notePending(qint64 recno, const char* record, const char* original);
  // Whether two records hold the same bytes in a field.
  bool sameField(const char* a, const char* b, int field) const;
};

}  // namespace ardeva::store
