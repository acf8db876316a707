#pragma once

#include "platform/file.h"

#include <QString>

namespace ardeva::store {

// The turns that the processes of every workstation take at one data directory, shaped like the
// locks of a rollback journal and held as byte-range locks on the empty file "Ardeva.lck" there
// (locks of the open file, which every process honours):
// - Shared: a statement that reads, for its length; it sees a commit whole or not at all.
// - Reserved: a write transaction, from its start: one writer at a time, while readers go on.
// - Exclusive: a writer while it writes its commit; it first bars new readers (pending), then
//   waits for those reading to finish.
// Besides, every open connection holds the in-use lock shared (a restore needs it alone), and a
// writer that waits holds the intent lock, so that one who just committed lets it go first.
// Whoever takes Shared and finds a journal left by a process that died rolls it back first. A lock
// file deleted or replaced is followed to the one the directory has then; a writer that took the
// directory on the old one commits nothing.
class DirectoryLock {
 public:
  enum class Level { None, Shared, Reserved, Exclusive };
  static inline const QString kFileName = QStringLiteral("Ardeva.lck");

  // Throws StoreError when the lock file cannot be opened (a folder or a link in its place is
  // never taken for it) or a restore holds the directory. A directory that allows only reading,
  // and has no lock file, is read without writers to wait for.
  explicit DirectoryLock(const QString& directory);
  DirectoryLock(const DirectoryLock&) = delete;
  DirectoryLock& operator=(const DirectoryLock&) = delete;

  const QString& directory() const { return directory_; }
  Level level() const { return level_; }
  // Counts the times this connection took the lock from None: other processes can change the files
  // only between two turns, never while the lock is held.
  quint64 turn() const { return turn_; }
  // The journal file found when the lock was taken from None (zero when there was none).
  platform::FileIdentity journal() const { return journal_; }
  // The stamp the last commit left in the journal then (see Journal::commit), 0 when unknown: a
  // table seen at the same stamp, its file the same size and time, is as it was.
  quint64 stamp() const { return stamp_; }

  // Waits a few seconds at most, then throws StoreError. From None to Reserved it never waits while
  // holding Shared, so that two writers never wait for each other.
  void raise(Level level);
  // Gives up what is held above `level`, but never what a Hold still holds.
  void lower(Level level);

  // Holds at least `level` for its lifetime (statements that end within it keep it), then goes
  // back to what was held before.
  class Hold {
   public:
    Hold(DirectoryLock& lock, Level level);
    ~Hold();
    Hold(const Hold&) = delete;
    Hold& operator=(const Hold&) = delete;

   private:
    DirectoryLock& lock_;
    Level level_;
    Level before_;
  };

 private:
  void openLockFile();
  void followLockFile();
  void climb(Level level);
  bool tryShared();
  bool recoverJournal();
  void waitForExclusive();
  [[noreturn]] void busy() const;
  [[noreturn]] void cannotRecover() const;

  QString directory_;
  platform::File file_;
  bool writable_ = true;
  Level level_ = Level::None;
  int holds_[4] = {};  // the Holds of each level still alive
  quint64 turn_ = 0;
  platform::FileIdentity journal_;
  quint64 stamp_ = 0;
  platform::File journalReader_;  // the journal, open for reading whether a commit was left in it
  bool intent_ = false;
};

// A data directory held by this process alone, so that a restore can replace its files: refused
// while any connection (of another process or of this one) has it open, and nobody opens it
// until the claim ends.
class DirectoryClaim {
 public:
  // Throws StoreError when the directory is in use.
  explicit DirectoryClaim(const QString& directory);

 private:
  platform::File file_;
};

}  // namespace ardeva::store
