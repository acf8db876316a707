#pragma once

#include "platform/file.h"
#include "store/directory_lock.h"
#include "store/store_error.h"

#include <QHash>
#include <QString>
#include <string>
#include <utility>
#include <vector>

namespace ardeva::store {

// The before-images of a commit: the old bytes of every region it overwrites and the old length
// of every file it writes. Written to "Ardeva.jrn" in the data directory and put on the disk
// before the first table is touched; its opening mark is zeroed once every table it protects is
// on the disk, and that is on the disk before the commit returns: that is the commit
// (the file itself stays, so that a commit makes and deletes no file in a shared folder). A
// journal found with its mark later is rolled back by whoever finds it (see DirectoryLock); one
// that is not whole was cut short before any table was touched, and is only ended. One that is
// whole but asks for what no commit of ours leaves (a region beyond the length it gives its
// file, a file to grow or to lose its header, a file outside the directory) is set aside under a
// name of its own and never applied.
class Journal {
 public:
  static inline const QString kFileName = QStringLiteral("Ardeva.jrn");

  explicit Journal(const QString& directory) : directory_(directory) {}

  // Starts the journal of a new commit.
  void clear();
  // What `file` holds now at `offset` is `bytes`.
  void keepBytes(platform::File& file, qint64 offset, std::string bytes);
  // The bytes of `file` that a write of `length` bytes at `offset` overwrites: the file is about
  // to grow, or to be written over what it holds beyond its records.
  void keepOverwritten(platform::File& file, qint64 offset, qint64 length);
  // Whether the commit writes files of the data directory (not only working tables).
  bool touchesDirectory() const;

  // Writes the journal file (only the files of the data directory: working tables die with their
  // process) and puts it on the disk; the folder too when the file is new, so that a power cut
  // cannot lose its name. `found` is the journal file seen when the directory was taken
  // (DirectoryLock::journal()). Throws StoreError.
  void write(platform::FileIdentity found);
  // Puts on the disk what the commit wrote into the files of the data directory: a commit point
  // that reached the disk before them could leave them half written. Throws StoreError.
  void flushProtected();
  // The commit point, on the disk when it returns: the journal ends with a new stamp, which tells
  // whoever takes the directory next whether any commit came since it last looked. Returns the
  // stamp, or 0 when nothing of the commit reached the data directory. Throws StoreError (the
  // commit has not happened then).
  quint64 commit();
  // Puts back every kept region and length through the open files, then ends the journal.
  // Throws StoreError; the journal file then stays for the next process to roll back.
  void rollBack();

  // Whether a process left a commit unfinished in the directory. `reader` stays open for the next
  // time, while the journal is the same file; `found` gets which file it is (see platform::fileSize)
  // and `stamp` the stamp of the last commit, 0 when there is none to trust.
  static bool isHot(const QString& directory, platform::File& reader, platform::FileIdentity* found,
                    quint64* stamp = nullptr);
  // Rolls back the journal that a process left in the directory, if there is one, reading it a
  // piece at a time. Throws StoreError when it cannot, and when the journal fails its checks
  // (set aside then, see above).
  static void recover(const QString& directory);

 private:
  struct Entry {
    platform::File* file;
    QString name;  // within the data directory; empty for a file elsewhere
    qint64 offset;
    qint64 length;  // the file's length when the commit began
    std::string bytes;
  };
  QString nameInDirectory(const platform::File& file);
  qint64 lengthOf(platform::File& file);
  void openFile(platform::FileIdentity found = {});
  [[noreturn]] void setAside(const QString& why);

  QString directory_;
  QHash<QString, QString> names_;  // nameInDirectory by path: the same few tables commit again and again
  std::vector<Entry> entries_;
  std::vector<std::pair<platform::File*, qint64>> lengths_;  // each file of the commit, its length then
  platform::File file_;                                      // kept open from the first commit on
  qint64 written_ = 0;  // the length of the journal in the file, until the commit
};

// The error of a file the store keeps in the data directory (`what` names it: "Fisierul de
// blocare") found to be a folder or a link: nothing the store made, so nothing it reads or writes.
StoreError notAPlainFile(const QString& what, const QString& path);

}  // namespace ardeva::store
