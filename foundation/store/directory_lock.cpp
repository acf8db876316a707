#include "store/directory_lock.h"

#include "store/journal.h"
#include "store/retry.h"
#include "store/store_error.h"

#include <QDir>
#include <chrono>
#include <stdexcept>

namespace ardeva::store {

namespace {

// Bytes of the lock file; the file itself stays empty, so that backups pass it by.
constexpr qint64 kInUse = 0;
constexpr qint64 kIntent = 1;
constexpr qint64 kPending = 2;
constexpr qint64 kReserved = 3;
constexpr qint64 kShared = 4;

constexpr auto kPatience = std::chrono::seconds(8);

using Lock = platform::File::Lock;

// Waits the store's patience for the directory.
template <typename Attempt>
bool retry(Attempt attempt) {
  return store::retry(attempt, kPatience);
}

QString lockFilePath(const QString& directory) {
  return QDir(directory).filePath(DirectoryLock::kFileName);
}

// Opens the lock file of a directory for writing, making it when it is missing. False when the
// directory allows only reading; `file` is then open for reading, or not at all when the
// directory has no lock file. A folder or a link in its place is no lock anybody honours: an error.
bool openLockFile(platform::File& file, const QString& directory) {
  const QString path = lockFilePath(directory);
  for (;;) {
    switch (platform::pathKind(path)) {
      case platform::PathKind::None:
        if (file.open(path, platform::File::Mode::CreateExclusive)) return true;
        if (platform::pathKind(path) != platform::PathKind::None) continue;  // made meanwhile by another
        return false;
      case platform::PathKind::File: {
        if (file.open(path, platform::File::Mode::OwnExisting)) return true;
        QString error = file.error();
        if (file.open(path, platform::File::Mode::ReadOnly)) return false;
        if (platform::pathKind(path) == platform::PathKind::None) continue;  // deleted meanwhile
        throw StoreError(QStringLiteral("Fisierul de blocare al datelor nu poate fi deschis: %1").arg(error));
      }
      default:
        throw notAPlainFile(QStringLiteral("Fisierul de blocare"), path);
    }
  }
}

// Whether `file` is still the lock file of the directory: one deleted or replaced while it was
// locked locks nobody out any more.
bool lockFileStands(platform::File& file, const QString& directory) {
  if (!file.isOpen()) return platform::pathKind(lockFilePath(directory)) == platform::PathKind::None;
  return platform::fileIdentity(file.path()) == file.identity();
}

// Takes the in-use lock of a directory's lock file. A restore may have replaced the file meanwhile:
// the lock is then taken again on the file that is there now.
bool lockInUse(platform::File& file, const QString& directory, Lock kind) {
  for (;;) {
    if (!file.isOpen()) return true;  // a directory that allows only reading, without a lock file
    if (!file.tryLock(kInUse, 1, kind)) return false;
    if (lockFileStands(file, directory)) return true;
    file.close();
    openLockFile(file, directory);
  }
}

}  // namespace

DirectoryLock::DirectoryLock(const QString& directory) : directory_(directory) {
  openLockFile();
}

void DirectoryLock::openLockFile() {
  file_.close();
  writable_ = store::openLockFile(file_, directory_);
  if (!retry([&] { return lockInUse(file_, directory_, Lock::Shared); }))
    throw StoreError(
        QStringLiteral("Directorul de date %1 este ocupat de o restaurare. Incercati din nou peste "
                       "cateva momente.")
            .arg(QDir::toNativeSeparators(directory_)));
}

// Lets go of the lock file deleted or replaced, for the one the directory has now.
void DirectoryLock::followLockFile() {
  lower(Level::None);
  openLockFile();
}

void DirectoryLock::busy() const {
  throw StoreError(
      QStringLiteral("Datele sunt modificate de alt utilizator. Incercati din nou peste cateva momente."));
}

// One attempt at Shared from None. New readers wait while a writer holds pending. A lock file
// deleted or replaced meanwhile is followed: whoever opens the directory from now on locks the
// new one.
bool DirectoryLock::tryShared() {
  for (;;) {
    if (file_.isOpen()) {  // else nobody writes: a directory that allows only reading, without a lock file
      if (!file_.tryLock(kPending, 1, Lock::Shared)) return false;
      bool shared = file_.tryLock(kShared, 1, Lock::Shared);
      file_.unlock(kPending, 1);
      if (!shared) return false;
      level_ = Level::Shared;
    }
    if (lockFileStands(file_, directory_)) break;
    followLockFile();
  }
  level_ = Level::Shared;
  ++turn_;
  bool hot = Journal::isHot(directory_, journalReader_, &journal_, &stamp_);
  if (hot && !file_.isOpen()) {
    level_ = Level::None;
    cannotRecover();
  }
  if (hot && !recoverJournal()) {
    lower(Level::None);
    return false;
  }
  return true;
}

// A journal seen while holding Shared was left by a process that died while it wrote its commit: a
// live writer holds Exclusive as long as its journal stands. The first to reserve rolls it back.
bool DirectoryLock::recoverJournal() {
  if (!writable_) {
    lower(Level::None);
    cannotRecover();
  }
  if (!file_.tryLock(kReserved, 1, Lock::Exclusive)) return false;
  level_ = Level::Reserved;
  try {
    waitForExclusive();
    Journal::recover(directory_);
  } catch (...) {
    lower(Level::None);
    throw;
  }
  lower(Level::Shared);
  return true;
}

void DirectoryLock::cannotRecover() const {
  throw StoreError(
      QStringLiteral("Directorul de date %1 poate fi doar citit, iar modificarile neterminate ale unui "
                     "program oprit nu pot fi anulate. Deschideti datele de pe o statie care le poate "
                     "modifica.")
          .arg(QDir::toNativeSeparators(directory_)));
}

// The writer, about to write, must be alone at the directory: a lock file deleted or replaced
// since it took the directory locks out nobody who came after, and the commit does not happen.
void DirectoryLock::waitForExclusive() {
  bool barred = retry([&] { return file_.tryLock(kPending, 1, Lock::Exclusive); });
  if (barred && retry([&] { return file_.tryLock(kShared, 1, Lock::Exclusive); })) {
    level_ = Level::Exclusive;
    if (!lockFileStands(file_, directory_))
      throw StoreError(
          QStringLiteral("Fisierul de blocare %1 a fost sters sau inlocuit in timp ce datele erau "
                         "modificate, iar modificarea nu a fost salvata. Incercati din nou.")
              .arg(QDir::toNativeSeparators(file_.path())));
    return;
  }
  if (barred) file_.unlock(kPending, 1);
  busy();
}

void DirectoryLock::raise(Level level) {
  if (level <= level_) return;
  if (level > Level::Shared && !writable_)
    throw StoreError(QStringLiteral("Directorul de date %1 poate fi doar citit.")
                         .arg(QDir::toNativeSeparators(directory_)));
  // Never wait for a writer while holding Shared: two writers would wait for each other.
  if (holds_[int(Level::Shared)] > 0) throw std::logic_error("a write under a held shared lock");
  if (level_ == Level::Shared) lower(Level::None);
  Level before = level_;
  try {
    climb(level);
  } catch (...) {
    // Whatever was taken on the way goes, or every other workstation would wait for it.
    if (intent_) file_.unlock(kIntent, 1);
    intent_ = false;
    lower(before);
    throw;
  }
}

void DirectoryLock::climb(Level level) {
  if (level_ == Level::None) {
    bool done = retry([&] {
      if (level == Level::Shared) return tryShared();
      // A writer that just committed lets one that waits go first.
      if (!intent_ && !file_.couldLock(kIntent, 1, Lock::Shared)) return false;
      if (tryShared()) {
        if (file_.tryLock(kReserved, 1, Lock::Exclusive)) {
          level_ = Level::Reserved;
          if (lockFileStands(file_, directory_)) return true;
          followLockFile();
          return false;
        }
        lower(Level::None);
      }
      if (!intent_) intent_ = file_.tryLock(kIntent, 1, Lock::Exclusive);
      return false;
    });
    if (intent_) file_.unlock(kIntent, 1);
    intent_ = false;
    if (!done) busy();
  }
  if (level == Level::Exclusive && level_ == Level::Reserved) waitForExclusive();
}

void DirectoryLock::lower(Level level) {
  for (int held = int(Level::Exclusive); held > int(level); --held)
    if (holds_[held] > 0) level = Level(held);
  if (level >= level_) return;
  if (level == Level::None) {  // pending, reserved and shared are neighbours: let go of them at once
    file_.unlockAll(kPending, kShared - kPending + 1);
    level_ = Level::None;
    return;
  }
  if (level_ == Level::Exclusive) {
    file_.tryLock(kShared, 1, Lock::Shared);  // a lock of one's own converts at once
    file_.unlock(kPending, 1);
    level_ = Level::Reserved;
  }
  if (level < Level::Reserved && level_ == Level::Reserved) {
    file_.unlock(kReserved, 1);
    level_ = Level::Shared;
  }
  if (level == Level::None && level_ == Level::Shared) {
    file_.unlock(kShared, 1);
    level_ = Level::None;
  }
}

DirectoryLock::Hold::Hold(DirectoryLock& lock, Level level)
    : lock_(lock), level_(level), before_(lock.level()) {
  lock_.raise(level);
  ++lock_.holds_[int(level_)];
}

DirectoryLock::Hold::~Hold() {
  --lock_.holds_[int(level_)];
  lock_.lower(before_);
}

DirectoryClaim::DirectoryClaim(const QString& directory) {
  if (!store::openLockFile(file_, directory) || !lockInUse(file_, directory, Lock::Exclusive))
    throw StoreError(
        QStringLiteral("Baza de date din %1 este folosita de alt program. Inchideti programul pe celelalte "
                       "statii si incercati din nou.")
            .arg(QDir::toNativeSeparators(directory)));
}

}  // namespace ardeva::store
