/*
 * Gives file access at explicit offsets, byte-range locks and whole-file replacement, over Win32
 * calls or POSIX ones as the platform decides. File's writes and truncations pass the test hook,
 * then the platform's native method, and tell the watcher only after success; failures go through
 * fail(), which turns the system's last error code into text. The free functions that remove,
 * replace and flush wrap native helpers in the same way. writeFileReplacing joins the pieces in a
 * fixed order: exclusive temporary file, writes, permissions, flush, rename, folder flush. The
 * hook and the watcher are shared by the whole process.
 */
#include "platform/file.h"

#include "platform/temporary_name.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <atomic>

#ifdef _WIN32
#include <windows.h>
#else
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>
#include <cerrno>
#include <cstring>
#endif

namespace ardeva::platform {

namespace {
// Atomic, since one thread may set a pointer while another is writing through a File; null means
// that nothing is installed.
std::atomic<WriteHook> writeHook{nullptr};
std::atomic<FileWatcher> fileWatcher{nullptr};

void tell(FileEvent event) {
  // The pointer is loaded once into a local, so the one tested is the one called even if another
  // thread clears it in between.
  if (FileWatcher watcher = fileWatcher.load()) watcher(event);
}
}  // namespace

void setWriteHook(WriteHook hook) {
  writeHook = hook;
}
void setFileWatcher(FileWatcher watcher) {
  fileWatcher = watcher;
}

// Whether the test hook lets this write through; a refused write fails as a full disk would.
static bool hookAllows(const QString& path) {
  WriteHook hook = writeHook.load();
  if (!hook || hook(path)) return true;
#ifdef _WIN32
  // A refused write never reaches the system, so the error code is planted here for fail() to
  // read, as it would after a real failure.
  SetLastError(ERROR_DISK_FULL);
#else
  errno = ENOSPC;
#endif
  return false;
}

// Wraps openNative to tell the watcher what the open did to the folder. Only modes that can make a
// file are watched, and only when a watcher is set, which spares ordinary opens the extra question
// to the system. A CreateNew over an existing file is told as Truncated with length 0; an Own open
// of an existing file changes nothing and tells nothing.
bool File::open(const QString& path, Mode mode) {
  const bool mayMake = mode == Mode::CreateNew || mode == Mode::CreateExclusive || mode == Mode::Own;
  const bool watched = mayMake && fileWatcher.load();
  // Must be asked before the open: afterwards the file exists in either case, and a new file could
  // not be told from an old one.
  const bool existed = watched && pathKind(path) != PathKind::None;
  if (!openNative(path, mode)) return false;
  if (watched && !existed) tell({FileEvent::Kind::Created, path});
  if (watched && existed && mode == Mode::CreateNew) tell({FileEvent::Kind::Truncated, path});
  return true;
}

bool File::writeAt(qint64 offset, const void* data, qint64 n) {
  // fail() has to follow the refused call directly, because another system call in between could
  // overwrite the error code it reports.
  if (!hookAllows(path_) || !writeNative(offset, data, n)) return fail(QStringLiteral("Scriere in"));
  // Tested here although tell() tests again, so that the bytes are copied into the event only when
  // somebody is watching.
  if (fileWatcher.load())
    tell({FileEvent::Kind::Written,
          path_,
          {},
          offset,
          std::string(static_cast<const char*>(data), size_t(n))});
  return true;
}

bool File::truncate(qint64 size) {
  if (!hookAllows(path_) || !truncateNative(size)) return fail(QStringLiteral("Scurtare"));
  tell({FileEvent::Kind::Truncated, path_, {}, size});
  return true;
}

// The write hook is not consulted here. Flushed is told only after the system has confirmed, since
// a watcher counts the writes before it as kept.
bool File::flush() {
  if (!flushNative()) return fail(QStringLiteral("Scriere pe disc a"));
  tell({FileEvent::Kind::Flushed, path_});
  return true;
}

// Closing also releases the byte-range locks this open file holds, but it does not flush: data
// that must outlast a power cut needs flush() first.
File::~File() {
  close();
}

// Returns false in every case, so that callers can write "return fail(...)"; those with a numeric
// result add ", -1" to replace that false. It must run before anything else touches the thread's
// error code.
bool File::fail(const QString& what) {
#ifdef _WIN32
  error_ = QStringLiteral("%1 %2: eroarea %3").arg(what, path_).arg(GetLastError());
#else
  error_ = QStringLiteral("%1 %2: %3").arg(what, path_, QString::fromLocal8Bit(std::strerror(errno)));
#endif
  return false;
}

#ifdef _WIN32

bool File::openNative(const QString& path, Mode mode) {
  close();
  // Path and identity are reset before the attempt: the error text of a failed open then names the
  // new path, and a reused File never answers with the identity of the file it had before.
  path_ = path;
  identity_ = {};
  DWORD access = mode == Mode::ReadOnly ? GENERIC_READ : GENERIC_READ | GENERIC_WRITE;
  DWORD disposition = mode == Mode::CreateNew         ? CREATE_ALWAYS
                      : mode == Mode::CreateExclusive ? CREATE_NEW
                      : mode == Mode::Own             ? OPEN_ALWAYS
                                                      : OPEN_EXISTING;
  bool own = mode == Mode::Own || mode == Mode::OwnExisting;
  // With this flag the system opens a link itself instead of its target, which lets the check
  // below see the link and refuse it.
  DWORD flags = FILE_ATTRIBUTE_NORMAL | (own ? FILE_FLAG_OPEN_REPARSE_POINT : 0);
  HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), access,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, disposition, flags,
                         nullptr);
  if (h == INVALID_HANDLE_VALUE) return fail(QStringLiteral("Nu se poate deschide"));
  BY_HANDLE_FILE_INFORMATION info;
  if (own && GetFileInformationByHandle(h, &info) && (info.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT)) {
    CloseHandle(h);
    // Set after CloseHandle, which may change the error code itself.
    SetLastError(ERROR_CANT_ACCESS_FILE);
    return fail(QStringLiteral("Nu se poate deschide (este o legatura)"));
  }
  handle_ = h;
  return true;
}

// handle_ is null exactly when nothing is open, since openNative stores it only after success; a
// second close therefore does nothing.
void File::close() {
  if (handle_) CloseHandle(static_cast<HANDLE>(handle_));
  handle_ = nullptr;
}

bool File::isOpen() const {
  return handle_ != nullptr;
}

qint64 File::size() {
  LARGE_INTEGER s;
  if (!GetFileSizeEx(static_cast<HANDLE>(handle_), &s)) return fail(QStringLiteral("Dimensiune")), -1;
  return s.QuadPart;
}

qint64 File::readAt(qint64 offset, void* buffer, qint64 n) {
  // The OVERLAPPED only carries the offset, split into two 32-bit halves: 4294967312 (2^32 + 16)
  // becomes Offset 16 and OffsetHigh 1.
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  DWORD got = 0;
  if (!ReadFile(static_cast<HANDLE>(handle_), buffer, DWORD(n), &got, &o)) {
    // A read that starts at or past the end is reported by the system as an error; here it is a
    // read of 0 bytes, as on the other platforms.
    if (GetLastError() == ERROR_HANDLE_EOF) return 0;
    return fail(QStringLiteral("Citire din")), -1;
  }
  return got;
}

bool File::writeNative(qint64 offset, const void* data, qint64 n) {
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  DWORD put = 0;
  // A short write counts as a failure, so success means that the n bytes are in place.
  return WriteFile(static_cast<HANDLE>(handle_), data, DWORD(n), &put, &o) && put == DWORD(n);
}

bool File::truncateNative(qint64 size) {
  // Sets the length directly through the handle, without moving a file pointer as SetEndOfFile
  // would need.
  FILE_END_OF_FILE_INFO info;
  info.EndOfFile.QuadPart = size;
  return SetFileInformationByHandle(static_cast<HANDLE>(handle_), FileEndOfFileInfo, &info, sizeof info);
}

bool File::flushNative() {
  return FlushFileBuffers(static_cast<HANDLE>(handle_));
}

static FileIdentity identityOf(HANDLE h) {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(h, &info)) return {};
  return {info.dwVolumeSerialNumber, (quint64(info.nFileIndexHigh) << 32) | info.nFileIndexLow};
}

FileIdentity File::identity() {
  // A zero identity stands for "not asked yet", so a failed question is not remembered and the
  // next call asks again.
  if (identity_ == FileIdentity{}) identity_ = identityOf(static_cast<HANDLE>(handle_));
  return identity_;
}

bool File::status(qint64& size, qint64& modified) {
  size = this->size();
  FILETIME t;
  modified = GetFileTime(static_cast<HANDLE>(handle_), nullptr, nullptr, &t)
                 ? ((qint64(t.dwHighDateTime) << 32) | t.dwLowDateTime) * 100
                 : -1;
  return size >= 0;
}

// Compares the file now found under path_ with the one held open. After another program has
// renamed a new file over the path, the handle still leads to the old one, and the differing
// identities give Other.
File::AtPath File::atPath(qint64& size, qint64& modified) {
  FileIdentity now = fileIdentity(path_);
  if (now == FileIdentity{}) return AtPath::None;
  if (now != identity()) return AtPath::Other;
  return status(size, modified) ? AtPath::Same : AtPath::None;
}

FileIdentity fileIdentity(const QString& path) {
  // Access 0 asks only for information, so it needs no right to read the contents;
  // FILE_FLAG_BACKUP_SEMANTICS is what allows a folder to be opened too.
  HANDLE h = CreateFileW(reinterpret_cast<LPCWSTR>(path.utf16()), 0,
                         FILE_SHARE_READ | FILE_SHARE_WRITE | FILE_SHARE_DELETE, nullptr, OPEN_EXISTING,
                         FILE_FLAG_BACKUP_SEMANTICS, nullptr);
  if (h == INVALID_HANDLE_VALUE) return {};
  FileIdentity id = identityOf(h);
  CloseHandle(h);
  return id;
}

qint64 File::linkCount() {
  BY_HANDLE_FILE_INFORMATION info;
  if (!GetFileInformationByHandle(static_cast<HANDLE>(handle_), &info))
    return fail(QStringLiteral("Starea")), -1;
  return info.nNumberOfLinks;
}

PathKind pathKind(const QString& path) {
  DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()));
  if (attributes == INVALID_FILE_ATTRIBUTES) return PathKind::None;
  // Tested before the folder bit, because a link to a folder carries both attributes and must
  // count as a link.
  if (attributes & FILE_ATTRIBUTE_REPARSE_POINT) return PathKind::Link;
  if (attributes & FILE_ATTRIBUTE_DIRECTORY) return PathKind::Directory;
  return PathKind::File;
}

qint64 fileSize(const QString& path, FileIdentity* identity) {
  if (identity) *identity = {};
  WIN32_FILE_ATTRIBUTE_DATA data;
  if (!GetFileAttributesExW(reinterpret_cast<LPCWSTR>(path.utf16()), GetFileExInfoStandard, &data)) return -1;
  // The length recorded for a link says nothing of its target and may be 0, so a fixed 1 keeps it
  // from looking empty. `identity` stays zero here, as this query returns no file index.
  if (data.dwFileAttributes & FILE_ATTRIBUTE_REPARSE_POINT) return 1;
  return (qint64(data.nFileSizeHigh) << 32) | data.nFileSizeLow;
}

static bool removeNative(const QString& path, QString* error) {
  // A file already gone is the wanted outcome, so it counts as success.
  if (DeleteFileW(reinterpret_cast<LPCWSTR>(path.utf16())) || GetLastError() == ERROR_FILE_NOT_FOUND)
    return true;
  if (error) *error = QStringLiteral("Nu se poate sterge %1: eroarea %2").arg(path).arg(GetLastError());
  return false;
}

bool File::tryLock(qint64 offset, qint64 length, Lock kind) {
  // The earlier lock on exactly this range is therefore gone even when the new one is then
  // refused.
  unlock(offset, length);  // Windows does not convert locks in place
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  return LockFileEx(static_cast<HANDLE>(handle_), flags, 0, DWORD(length), DWORD(length >> 32), &o);
}

void File::unlock(qint64 offset, qint64 length) {
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, DWORD(length), DWORD(length >> 32), &o);
}

// Finds out by taking the lock and releasing it at once, so for a moment the range really is
// locked and another opener's attempt can be refused.
bool File::couldLock(qint64 offset, qint64 length, Lock kind) {
  OVERLAPPED o{};
  o.Offset = DWORD(offset);
  o.OffsetHigh = DWORD(offset >> 32);
  DWORD flags = LOCKFILE_FAIL_IMMEDIATELY | (kind == Lock::Exclusive ? LOCKFILE_EXCLUSIVE_LOCK : 0);
  if (!LockFileEx(static_cast<HANDLE>(handle_), flags, 0, DWORD(length), DWORD(length >> 32), &o))
    return false;
  UnlockFileEx(static_cast<HANDLE>(handle_), 0, DWORD(length), DWORD(length >> 32), &o);
  return true;
}

void File::unlockAll(qint64 offset, qint64 length) {
  // Windows unlocks only a range exactly as it was locked: byte by byte, as they are locked here.
  for (qint64 at = offset; at < offset + length; ++at) unlock(at, 1);
}

static bool replaceNative(const QString& from, const QString& to, QString* error) {
  // Without MOVEFILE_COPY_ALLOWED a move to another volume fails instead of turning into a copy,
  // which would not be one step. Both names must therefore be on the same volume.
  if (MoveFileExW(reinterpret_cast<LPCWSTR>(from.utf16()), reinterpret_cast<LPCWSTR>(to.utf16()),
                  MOVEFILE_REPLACE_EXISTING | MOVEFILE_WRITE_THROUGH))
    return true;
  if (error) *error = QStringLiteral("Nu se poate inlocui %1: eroarea %2").arg(to).arg(GetLastError());
  return false;
}

// NTFS keeps its folders in its own journal, and a move is written through.
static bool flushFolderNative(const QString&, QString*) {
  return true;
}

bool File::takePermissionsOf(const QString& path) {
  constexpr DWORD kept = FILE_ATTRIBUTE_READONLY | FILE_ATTRIBUTE_HIDDEN | FILE_ATTRIBUTE_SYSTEM |
                         FILE_ATTRIBUTE_ARCHIVE | FILE_ATTRIBUTE_NOT_CONTENT_INDEXED;
  DWORD attributes = GetFileAttributesW(reinterpret_cast<LPCWSTR>(path.utf16()));
  if (attributes == INVALID_FILE_ATTRIBUTES) return true;
  FILE_BASIC_INFO info{};
  // In FILE_BASIC_INFO a zero attribute field means "leave unchanged", so a file with none of the
  // kept bits needs FILE_ATTRIBUTE_NORMAL to clear those this file has. The time fields stay zero
  // and are thus left alone.
  info.FileAttributes = (attributes & kept) ? (attributes & kept) : FILE_ATTRIBUTE_NORMAL;
  if (!SetFileInformationByHandle(static_cast<HANDLE>(handle_), FileBasicInfo, &info, sizeof info))
    return fail(QStringLiteral("Atributele pentru"));
  return true;
}

#else

bool File::openNative(const QString& path, Mode mode) {
  close();
  path_ = path;
  identity_ = {};
  int flags = mode == Mode::ReadOnly ? O_RDONLY : O_RDWR;
  if (mode == Mode::CreateNew) flags |= O_CREAT | O_TRUNC;
  // O_EXCL makes the test for the name and the creation one step, so two processes cannot both
  // make the same file.
  if (mode == Mode::CreateExclusive) flags |= O_CREAT | O_EXCL | O_NOFOLLOW;
  if (mode == Mode::Own) flags |= O_CREAT | O_NOFOLLOW;
  if (mode == Mode::OwnExisting) flags |= O_NOFOLLOW;
  // O_CLOEXEC keeps the descriptor out of programs started later; 0666 is narrowed by the
  // process's umask.
  fd_ = ::open(QFile::encodeName(path).constData(), flags | O_CLOEXEC, 0666);
  if (fd_ < 0) return fail(QStringLiteral("Nu se poate deschide"));
  return true;
}

void File::close() {
  if (fd_ >= 0) ::close(fd_);
  fd_ = -1;
}

bool File::isOpen() const {
  return fd_ >= 0;
}

qint64 File::size() {
  struct stat st;
  if (fstat(fd_, &st) != 0) return fail(QStringLiteral("Dimensiune")), -1;
  return st.st_size;
}

// pread may return less than asked, so it is repeated until n bytes are in or the file ends. With
// n = 100 and 60 bytes left, one round may bring 60, the next brings 0, and the result is 60. A
// signal (EINTR) only repeats the round.
qint64 File::readAt(qint64 offset, void* buffer, qint64 n) {
  qint64 done = 0;
  while (done < n) {
    ssize_t r = ::pread(fd_, static_cast<char*>(buffer) + done, size_t(n - done), off_t(offset + done));
    if (r < 0 && errno == EINTR) continue;
    if (r < 0) return fail(QStringLiteral("Citire din")), -1;
    if (r == 0) break;
    done += r;
  }
  return done;
}

bool File::writeNative(qint64 offset, const void* data, qint64 n) {
  qint64 done = 0;
  while (done < n) {
    ssize_t w = ::pwrite(fd_, static_cast<const char*>(data) + done, size_t(n - done), off_t(offset + done));
    if (w < 0 && errno == EINTR) continue;
    if (w < 0) return false;
    // The system may accept only part of the data; the next round goes on from there, in the
    // buffer and in the file alike.
    done += w;
  }
  return true;
}

bool File::truncateNative(qint64 size) {
  return ::ftruncate(fd_, off_t(size)) == 0;
}

// The data and what finding it needs (the length), not the times.
bool File::flushNative() {
  return ::fdatasync(fd_) == 0;
}

bool File::takePermissionsOf(const QString& path) {
  struct stat st;
  // No file to copy from is no error: a file written for the first time keeps the permissions it
  // was made with.
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return true;
  // The owner first: a change of owner may clear the mode's set-id bits. One who may not give the
  // file its owner may still give it a group he is in.
  if (::fchown(fd_, st.st_uid, st.st_gid) != 0 && ::fchown(fd_, uid_t(-1), st.st_gid) != 0 && errno != EPERM)
    return fail(QStringLiteral("Proprietarul pentru"));
  if (::fchmod(fd_, st.st_mode & 07777) != 0) return fail(QStringLiteral("Drepturile pentru"));
  return true;
}

FileIdentity File::identity() {
  struct stat st;
  if (identity_ == FileIdentity{} && fstat(fd_, &st) == 0)
    identity_ = {quint64(st.st_dev), quint64(st.st_ino)};
  return identity_;
}

bool File::status(qint64& size, qint64& modified) {
  struct stat st;
  if (fstat(fd_, &st) != 0) return fail(QStringLiteral("Dimensiune"));
  size = st.st_size;
  modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return true;
}

// One stat gives identity, size and time together, so they describe the same file even if the path
// is replaced a moment later.
File::AtPath File::atPath(qint64& size, qint64& modified) {
  struct stat st;
  if (::stat(QFile::encodeName(path_).constData(), &st) != 0) return AtPath::None;
  if (FileIdentity{quint64(st.st_dev), quint64(st.st_ino)} != identity()) return AtPath::Other;
  size = st.st_size;
  modified = qint64(st.st_mtim.tv_sec) * 1000000000 + st.st_mtim.tv_nsec;
  return AtPath::Same;
}

FileIdentity fileIdentity(const QString& path) {
  struct stat st;
  if (::stat(QFile::encodeName(path).constData(), &st) != 0) return {};
  return {quint64(st.st_dev), quint64(st.st_ino)};
}

qint64 fileSize(const QString& path, FileIdentity* identity) {
  if (identity) *identity = {};
  struct stat st;
  // lstat looks at the link itself, so a link leading nowhere still has a size of 0 or more;
  // readWholeFile relies on that to tell it from a missing file.
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return -1;
  if (identity) *identity = {quint64(st.st_dev), quint64(st.st_ino)};
  return st.st_size;
}

qint64 File::linkCount() {
  struct stat st;
  if (fstat(fd_, &st) != 0) return fail(QStringLiteral("Starea")), -1;
  return qint64(st.st_nlink);
}

PathKind pathKind(const QString& path) {
  struct stat st;
  if (::lstat(QFile::encodeName(path).constData(), &st) != 0) return PathKind::None;
  if (S_ISLNK(st.st_mode)) return PathKind::Link;
  if (S_ISDIR(st.st_mode)) return PathKind::Directory;
  return S_ISREG(st.st_mode) ? PathKind::File : PathKind::Other;
}

static bool removeNative(const QString& path, QString* error) {
  if (::unlink(QFile::encodeName(path).constData()) == 0 || errno == ENOENT) return true;
  if (error)
    *error =
        QStringLiteral("Nu se poate sterge %1: %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

// Open-file-description locks: owned by this open file, so closing another descriptor of the same
// file does not drop them, and two opens in one process exclude each other.
static bool setLock(int fd, short type, qint64 offset, qint64 length) {
  // Zeroed because l_pid must be 0 for these locks. A length of 0 would mean "to the end of the
  // file, however far it grows".
  struct flock fl {};
  fl.l_type = type;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(offset);
  fl.l_len = off_t(length);
  return fcntl(fd, F_OFD_SETLK, &fl) == 0;
}

bool File::tryLock(qint64 offset, qint64 length, Lock kind) {
  // The system converts a lock in place, and a refused conversion leaves the old one held. An
  // exclusive lock needs a file opened for writing.
  return setLock(fd_, kind == Lock::Exclusive ? F_WRLCK : F_RDLCK, offset, length);
}

void File::unlock(qint64 offset, qint64 length) {
  setLock(fd_, F_UNLCK, offset, length);
}

bool File::couldLock(qint64 offset, qint64 length, Lock kind) {
  struct flock fl {};
  fl.l_type = kind == Lock::Exclusive ? F_WRLCK : F_RDLCK;
  fl.l_whence = SEEK_SET;
  fl.l_start = off_t(offset);
  fl.l_len = off_t(length);
  // The query overwrites fl: l_type becomes F_UNLCK when nothing stands in the way, otherwise fl
  // describes the lock that does.
  return fcntl(fd_, F_OFD_GETLK, &fl) == 0 && fl.l_type == F_UNLCK;
}

void File::unlockAll(qint64 offset, qint64 length) {
  unlock(offset, length);
}

static bool replaceNative(const QString& from, const QString& to, QString* error) {
  if (::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0) return true;
  if (error)
    *error =
        QStringLiteral("Nu se poate inlocui %1: %2").arg(to, QString::fromLocal8Bit(std::strerror(errno)));
  return false;
}

static bool flushFolderNative(const QString& folder, QString* error) {
  int fd = ::open(QFile::encodeName(folder).constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
  bool ok = fd >= 0 && ::fsync(fd) == 0;
  if (!ok && error)
    *error = QStringLiteral("Scriere pe disc a directorului %1: %2")
                 .arg(folder, QString::fromLocal8Bit(std::strerror(errno)));
  // Closed only after the error text is made, since close may change errno.
  if (fd >= 0) ::close(fd);
  return ok;
}

#endif

bool removeFile(const QString& path, QString* error) {
  if (!removeNative(path, error)) return false;
  // Told also when the file was already missing, because removeNative counts that as success.
  tell({FileEvent::Kind::Removed, path});
  return true;
}

bool replaceFile(const QString& from, const QString& to, QString* error) {
  if (!replaceNative(from, to, error)) return false;
  tell({FileEvent::Kind::Renamed, from, to});
  return true;
}

bool flushFolder(const QString& folder, QString* error) {
  if (!flushFolderNative(folder, error)) return false;
  tell({FileEvent::Kind::FolderFlushed, folder});
  return true;
}

// Whether the file is missing is asked only after the open has failed. Missing leaves `error`
// untouched; Failed fills it and empties `bytes`, so a read broken off halfway never hands over
// part of a file.
ReadOutcome readWholeFile(const QString& path, QByteArray& bytes, QString* error) {
  bytes.clear();
  QFile f(path);
  if (f.open(QIODevice::ReadOnly)) {
    bytes = f.readAll();
    if (f.error() == QFileDevice::NoError) return ReadOutcome::Read;
  } else if (fileSize(path) < 0) {
    return ReadOutcome::Missing;
  }
  if (error) *error = f.errorString();
  bytes.clear();
  return ReadOutcome::Failed;
}

// The folder is listed only when the given spelling is not found. Asked for "Date.DB" where only
// "date.db" exists, it returns the path of "date.db"; if several entries differ only in case, the
// first one listed wins.
QString findIgnoringCase(const QString& folder, const QString& name) {
  QDir dir(folder);
  QString given = dir.filePath(name);
  if (fileSize(given) >= 0) return given;
  for (const QString& entry :
       dir.entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot))
    if (entry.compare(name, Qt::CaseInsensitive) == 0) return dir.filePath(entry);
  return given;
}

bool writeFileReplacing(const QString& path, std::initializer_list<std::string_view> parts, QString* error,
                        Outlasts outlasts) {
  const bool lasting = outlasts == Outlasts::PowerCut;
  // A name nobody can have prepared: a link planted in a shared folder is never written through.
  File out;
  QString temporary;
  bool created = false;
  // Each round tries a fresh name, as the last may be taken; after 20 failures the last open's
  // error is reported.
  for (int attempt = 0; attempt < 20 && !created; ++attempt) {
    temporary = temporaryNameBeside(path);
    created = out.open(temporary, File::Mode::CreateExclusive);
  }
  bool ok = created;
  qint64 at = 0;
  for (std::string_view part : parts) {
    if (!ok) break;
    ok = out.writeAt(at, part.data(), qint64(part.size()));
    // Parts are laid end to end: with parts of 3 and 5 bytes, the first goes to offset 0 and the
    // second to 3.
    at += qint64(part.size());
  }
  // Permissions are read while `path` still names the old file and set before the rename, so the
  // new contents never appear there with other permissions.
  ok = ok && out.takePermissionsOf(path) && (!lasting || out.flush());
  if (!ok && error) *error = out.error();
  out.close();
  if (ok) ok = replaceFile(temporary, path, error);
  // Removed only if this call made it, since otherwise the name may belong to someone else's file.
  // The null error keeps the text of the first failure.
  if (!ok && created) removeFile(temporary, nullptr);
  // The rename is a change to the folder, so flushing the file alone would not make it last; a
  // file for Outlasts::Process skips both flushes.
  return ok && (!lasting || flushFolder(QFileInfo(path).absolutePath(), error));
}

}  // namespace ardeva::platform
