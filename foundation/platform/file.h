#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>
#include <initializer_list>
#include <string>
#include <string_view>

namespace ardeva::platform {

// Which file of the file system a path or an open file is (another file after a rename over it).
struct FileIdentity {
  quint64 device = 0;
  quint64 node = 0;
  bool operator==(const FileIdentity&) const = default;
};
// Of the file a path names now; a zero identity when there is none.
FileIdentity fileIdentity(const QString& path);
// The length of the file a path names, -1 when there is none; a link counts as not empty. Where the
// system tells it in the same asking, `identity` gets which file (or link) it is, else zero.
qint64 fileSize(const QString& path, FileIdentity* identity = nullptr);
// What a path names itself, a link not followed: a link counts as a link whatever it leads to.
enum class PathKind { None, File, Directory, Link, Other };
PathKind pathKind(const QString& path);

// A test can make writes fail or stop the process: the hook runs before every write and
// truncation of a File, and a false answer makes that call fail as a full disk would. Only tests set it.
using WriteHook = bool (*)(const QString& path);
void setWriteHook(WriteHook hook);

// What reached the file system through this layer, each once it has succeeded: a test watches
// them to build what a power cut may leave (every write since a file's last flush kept or lost).
// Only tests set the watcher.
struct FileEvent {
  enum class Kind { Created, Written, Truncated, Flushed, Renamed, Removed, FolderFlushed };
  Kind kind;
  QString path;       // the file (Renamed: its old name; FolderFlushed: the folder)
  QString to;         // Renamed: the new name
  qint64 offset = 0;  // Written: where; Truncated: the new length
  std::string bytes;  // Written: what
};
using FileWatcher = void (*)(const FileEvent& event);
void setFileWatcher(FileWatcher watcher);

// A file read and written at explicit offsets, with byte-range locks that belong to this open file
// (not to the process), so that two opens of one file in one process exclude each other as two
// workstations do. Every call reports failure through its result; error() describes the last one.
class File {
 public:
  // CreateExclusive makes a new file and fails when the name is taken, by a file or by a link
  // (which is never followed): the form for every temporary file in a shared folder. Own reads and
  // writes a file of the program's own, made when missing, and fails on a link in its place;
  // OwnExisting the same without making it.
  enum class Mode { ReadOnly, ReadWrite, CreateNew, CreateExclusive, Own, OwnExisting };
  enum class Lock { Shared, Exclusive };

  File() = default;
  ~File();
  File(const File&) = delete;
  File& operator=(const File&) = delete;

  bool open(const QString& path, Mode mode);
  void close();
  bool isOpen() const;
  const QString& path() const { return path_; }
  QString error() const { return error_; }

  qint64 size();
  // The size and the time of the last change (nanoseconds since the epoch) at once; false on error.
  bool status(qint64& size, qint64& lastModified);
  // Reads up to n bytes; returns the number read (short at the end of the file), -1 on error.
  qint64 readAt(qint64 offset, void* buffer, qint64 n);
  bool writeAt(qint64 offset, const void* data, qint64 n);
  bool truncate(qint64 size);
  // Asks the system to put what was written on the disk (a power cut then loses none of it), and
  // waits for it.
  bool flush();
  // Gives this file the permissions of the file at `path` (its mode, owner and group; on Windows
  // its attributes), as far as this process may; true also when there is none.
  bool takePermissionsOf(const QString& path);
  FileIdentity identity();  // asked of the system once
  // The names the file has in the file system (hard links), -1 on error.
  qint64 linkCount();
  // Which file the path names now: this one (its size and time of change then set as status()
  // gives them, in one asking where the system allows), another one, or none.
  enum class AtPath { Same, Other, None };
  AtPath atPath(qint64& size, qint64& lastModified);

  // Non-blocking; a lock already held by this open file is converted to the requested kind.
  bool tryLock(qint64 offset, qint64 length, Lock kind);
  void unlock(qint64 offset, qint64 length);
  // Whether the lock could be taken now, without taking it (locks of this open file do not count).
  bool couldLock(qint64 offset, qint64 length, Lock kind);
  // Lets go of whatever this open file holds of the range, in one call where the system allows.
  void unlockAll(qint64 offset, qint64 length);

 private:
  bool fail(const QString& what);
  bool openNative(const QString& path, Mode mode);
  bool writeNative(qint64 offset, const void* data, qint64 n);
  bool truncateNative(qint64 size);
  bool flushNative();

  QString path_;
  QString error_;
  FileIdentity identity_;
#ifdef _WIN32
  void* handle_ = nullptr;
#else
  int fd_ = -1;
#endif
};

// What reading a whole file came to. Missing only when nothing has that name, not even a link:
// a file that is there but cannot be read (permissions, a disk error, a folder in its place, a link
// leading nowhere) is Failed, so that a reader never takes it for a file still to be made.
enum class ReadOutcome { Read, Missing, Failed };
ReadOutcome readWholeFile(const QString& path, QByteArray& bytes, QString* error);

// The path of the entry of `folder` named `name` whatever its letter case, as Windows finds files
// (the spelling given first); folder + "/" + name when there is none.
QString findIgnoringCase(const QString& folder, const QString& name);

// Deletes a file (a link itself, never what it points to); true when it is gone or was never there.
bool removeFile(const QString& path, QString* error);

// Moves `from` over `to` in one step, so that a reader sees either the old or the new file.
bool replaceFile(const QString& from, const QString& to, QString* error);

// Asks the system to put the entries of a folder on the disk, and waits for it: a file made,
// renamed or removed there is then found so after a power cut.
bool flushFolder(const QString& folder, QString* error);

// What a file written must outlast: a power cut, or only the process (a working file, which dies
// with it).
enum class Outlasts { PowerCut, Process };

// Writes the parts, one after the other, as the new contents of `path`: into a temporary file
// beside it, created under a name of its own, that then replaces it in one step, keeping the
// permissions (mode, owner, group; on Windows the attributes) of the file it replaces. To outlast
// a power cut, the new contents reach the disk before the name, and the name before it returns:
// the path then holds the old file or the new one, never a part of either. On failure the old
// file stays as it was.
bool writeFileReplacing(const QString& path, std::initializer_list<std::string_view> parts, QString* error,
                        Outlasts outlasts = Outlasts::PowerCut);

}  // namespace ardeva::platform
