#include "admin/backup.h"

#include "admin/archive.h"
#include "base/error.h"
#include "core/edition.h"
#include "core/messages.h"
#include "core/output_path.h"
#include "platform/file.h"
#include "platform/temporary_name.h"
#include "store/database.h"
#include "store/directory_lock.h"
#include "store/journal.h"

#include <QDateTime>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>
#include <QRandomGenerator>
#include <QSaveFile>
#include <QTemporaryDir>
#include <algorithm>
#include <memory>

namespace ardeva::admin {

namespace {

// Compares what comes out of the archive with the files that went in.
class Comparison : public archive::Sink {
 public:
  explicit Comparison(const QString& dataDirectory) : directory_(dataDirectory) {}
  void begin(const QString& name, qint64 size) override {
    file_.close();
    file_.setFileName(QDir(directory_).filePath(archive::dataFileName(name)));
    if (!file_.open(QIODevice::ReadOnly) || file_.size() != size) differs(name);
    name_ = name;
  }
  void data(const char* bytes, qint64 n) override {
    if (file_.read(n) != QByteArray::fromRawData(bytes, qsizetype(n))) differs(name_);
  }

 private:
  [[noreturn]] void differs(const QString& name) {
    throw Error(
        QStringLiteral("Copia fisierului %1 din arhiva nu este identica cu fisierul. Salvarea nu a reusit.")
            .arg(name));
  }
  QString directory_;
  QString name_;
  QFile file_;
};

// The table store's own files in a data directory, which are not data: the lock file that every
// process using the directory holds open, and the journal that lives while a commit is under way. A
// backup leaves them out and a restore neither brings them back from an archive nor moves the lock
// file (the processes' hold on the directory); a journal left in the directory goes with the old
// files, since replayed over the restored tables it would spoil them.
bool isStoreFile(const QString& name) {
  return name.compare(store::DirectoryLock::kFileName, Qt::CaseInsensitive) == 0 ||
         name.compare(store::Journal::kFileName, Qt::CaseInsensitive) == 0;
}

// A backup archive is a copy of the data, not data: packed into the next backup, every archive kept
// in the data directory would be held again by each one after it, the sizes doubling. A restore
// leaves them where they are, and brings none back from an archive.
bool isBackupArchive(const QString& name) {
  return QFileInfo(name).suffix().compare(QStringLiteral("a09"), Qt::CaseInsensitive) == 0;
}

// A symbolic link or a junction: what it points to lies outside the data directory, so it is never
// followed out of it nor written through. (Windows shortcuts are plain files.)
bool isLink(const QFileInfo& f) {
  return f.isSymbolicLink() || f.isJunction();
}

// Everything a folder holds, broken links and special files too.
QFileInfoList entries(const QString& folder) {
  return QDir(folder).entryInfoList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                                    QDir::Name);
}

// Deletes a file or a link; a link goes itself, what it points to stays.
bool removeEntry(const QFileInfo& f) {
  QString path = f.absoluteFilePath();
  if (QFile::remove(path)) return true;
  if (isLink(f)) return QDir().rmdir(path);  // a link to a folder, on Windows
  // A read-only file cannot be deleted on Windows until it may be written.
  return QFile::setPermissions(path, f.permissions() | QFileDevice::WriteOwner) && QFile::remove(path);
}

// A folder of the restore's own in the data directory's parent, so that its files move into the
// directory by a rename on the same disk. It is made new under a name nobody had, so nothing can
// have been put in it before; it holds files and links only, and goes with them unless kept.
class WorkFolder {
 public:
  WorkFolder(const QString& dataDirectory, const QString& purpose)
      : dir_(
            QFileInfo(dataDirectory)
                .dir()
                .filePath(QStringLiteral("%1.%2-XXXXXX").arg(QFileInfo(dataDirectory).fileName(), purpose))) {
    dir_.setAutoRemove(false);
    if (!dir_.isValid())
      throw Error(QStringLiteral("Langa directorul de date %1 nu se poate face un director nou: %2")
                      .arg(dataDirectory, dir_.errorString()));
  }
  ~WorkFolder() {
    if (!kept_) remove();
  }
  QString path() const { return dir_.path(); }
  QString filePath(const QString& name) const { return dir_.filePath(name); }
  void keep() { kept_ = true; }
  bool remove() {
    bool gone = true;
    for (const QFileInfo& f : entries(dir_.path())) gone = removeEntry(f) && gone;
    return gone && QDir().rmdir(dir_.path());
  }

 private:
  QTemporaryDir dir_;
  bool kept_ = false;
};

// Unpacks the entries into the work folder, each file put on the disk whole before it counts. There
// the files are numbered in archive order (the name of the file numbered i is files()[i]), so that a
// name near the longest one does not grow too long for the temporary file that writes it.
// Entries named as the store's files or as backup archives, and the one named as the archive being
// restored when that lies in the data directory, are read for their check but not kept: those files
// stay as they are in the directory.
class Unpack : public archive::Sink {
 public:
  Unpack(const WorkFolder& folder, const QString& archiveStaying)
      : folder_(folder), archiveStaying_(archiveStaying) {}
  void begin(const QString& name, qint64) override {
    QString file = names_.file(name);
    file_.reset();
    if (isStoreFile(file) || isBackupArchive(file) || file.compare(archiveStaying_, Qt::CaseInsensitive) == 0)
      return;
    file_ = std::make_unique<QSaveFile>(folder_.filePath(QString::number(files_.size())));
    if (!file_->open(QIODevice::WriteOnly)) failed();
    files_ << file;
  }
  void data(const char* bytes, qint64 n) override {
    if (file_ && file_->write(bytes, n) != n) failed();
  }
  void end() override {
    if (file_ && !file_->commit()) failed();
  }
  const QStringList& files() const { return files_; }

 private:
  [[noreturn]] void failed() {
    throw Error(
        QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(file_->fileName(), file_->errorString()));
  }
  const WorkFolder& folder_;
  QString archiveStaying_;
  archive::EntryNames names_;
  std::unique_ptr<QSaveFile> file_;
  QStringList files_;
};

// What a restore leaves in the data directory: its folders, the lock file, its backup archives and
// the archive being restored (`archiveStaying`, whatever its name).
bool staysInPlace(const QFileInfo& f, const QString& archiveStaying) {
  QString name = f.fileName();
  return !isLink(f) &&
         (f.isDir() || name.compare(store::DirectoryLock::kFileName, Qt::CaseInsensitive) == 0 ||
          isBackupArchive(name) || name.compare(archiveStaying, Qt::CaseInsensitive) == 0);
}

// The tables of the data directory that swapping in the unpacked `files` removes: those (files or
// links) that no file of the archive replaces, letter case ignored as on Windows.
QStringList tablesRemoved(const QString& dataDirectory, const QStringList& files,
                          const QString& archiveStaying) {
  QStringList removed;
  for (const QFileInfo& f : entries(dataDirectory))
    if (!staysInPlace(f, archiveStaying) && store::isTableFileName(f.fileName()) &&
        !files.contains(f.fileName(), Qt::CaseInsensitive))
      removed << f.fileName();
  return removed;
}

// Puts the unpacked files in place of the directory's own: the old ones go aside into a second new
// folder, the new ones come in, and only then are the old ones deleted. Each step is a rename on one
// disk, so nothing is copied and a link is moved itself, never followed. Folders in the directory, its
// lock file, its backup archives and the archive being restored (`archiveStaying`, whatever its name)
// stay.
// A failure puts the old files back; RestoreIncomplete when even that fails, and then the old files
// left aside stay in their folder, which the message names.
void swapIn(const WorkFolder& unpacked, const QStringList& files, const QString& dataDirectory,
            const QString& archiveStaying) {
  QDir data(dataDirectory);
  WorkFolder aside(dataDirectory, QStringLiteral("vechi"));
  QStringList movedAside;
  qsizetype movedIn = 0;
  auto undo = [&](const QString& why) {
    bool undone = true;
    for (qsizetype i = 0; i < movedIn; ++i)
      undone =
          platform::replaceFile(data.filePath(files[i]), unpacked.filePath(QString::number(i)), nullptr) &&
          undone;
    for (const QString& f : movedAside)
      undone = platform::replaceFile(aside.filePath(f), data.filePath(f), nullptr) && undone;
    if (!undone) {
      aside.keep();
      throw RestoreIncomplete(
          why + QStringLiteral("\r\nFisierele de dinainte care nu au putut fi puse la loc sunt in %1.")
                    .arg(QDir::toNativeSeparators(aside.path())));
    }
    throw Error(why + QStringLiteral("\r\nRestaurarea a fost anulata; datele sunt cele de dinainte."));
  };
  QString error;
  for (const QFileInfo& f : entries(dataDirectory)) {
    if (staysInPlace(f, archiveStaying)) continue;
    if (!platform::replaceFile(f.absoluteFilePath(), aside.filePath(f.fileName()), &error)) undo(error);
    movedAside << f.fileName();
  }
  for (; movedIn < files.size(); ++movedIn)
    if (!platform::replaceFile(unpacked.filePath(QString::number(movedIn)), data.filePath(files[movedIn]),
                               &error))
      undo(error);
}

// A name beside `path` that no file or link has, for writing a file that is to take its place.
QString newNameBeside(const QString& path) {
  QString name;
  for (int attempt = 0; attempt < 20; ++attempt) {
    name = platform::temporaryNameBeside(path);
    if (platform::fileSize(name) < 0) break;
  }
  return name;  // taken still after so many tries: writing there fails, and says so
}

// A copy is worth making only if it can be restored: a file name the restore would refuse stops the
// backup before the archive is written, naming the file for the user to rename or delete.
void checkRestorableNames(const QStringList& files) {
  QHash<QString, QString> seen;
  for (const QString& f : files) {
    QString fault = archive::nameFault(f);
    if (fault.isEmpty()) fault = archive::nameEncodingFault(f);
    if (!fault.isEmpty())
      throw Error(
          QStringLiteral("Fisierul \"%1\" din directorul de date nu poate fi salvat: %2. Redenumiti-l sau "
                         "stergeti-l.")
              .arg(archive::shown(f), fault));
    if (auto earlier = seen.constFind(f.toCaseFolded()); earlier != seen.cend())
      throw Error(
          QStringLiteral("Fisierele \"%1\" si \"%2\" din directorul de date difera doar prin litere mari si "
                         "mici, iar pe Windows ar fi acelasi fisier. Redenumiti-l sau stergeti-l pe unul.")
              .arg(*earlier, f));
    seen.insert(f.toCaseFolded(), f);
  }
}

}  // namespace

QStringList backupFiles(const QString& dataDirectory, const QString& archivePath) {
  platform::FileIdentity archive =
      archivePath.isEmpty() ? platform::FileIdentity{} : platform::fileIdentity(archivePath);
  QStringList files;
  for (const QFileInfo& f : QDir(dataDirectory).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name)) {
    if (f.size() == 0 || isLink(f) || isStoreFile(f.fileName()) || isBackupArchive(f.fileName())) continue;
    if (archive != platform::FileIdentity{} && platform::fileIdentity(f.absoluteFilePath()) == archive)
      continue;
    files << f.fileName();
  }
  return files;
}

QStringList backupLinks(const QString& dataDirectory) {
  QStringList links;
  for (const QFileInfo& f : entries(dataDirectory))
    if (isLink(f)) links << f.fileName();
  return links;
}

namespace {

// What shows that a file changed: another file under its name, its length or time, and for a
// table its header, which every commit rewrites (the record count, the count of changes).
struct Fingerprint {
  platform::FileIdentity identity;
  qint64 size = 0;
  QDateTime modified;
  QByteArray head;
  bool operator==(const Fingerprint&) const = default;
};

std::vector<Fingerprint> fingerprints(const QString& directory, const QStringList& files) {
  std::vector<Fingerprint> all;
  for (const QString& f : files) {
    QString path = QDir(directory).filePath(f);
    QFile file(path);
    QByteArray head = file.open(QIODevice::ReadOnly) ? file.read(32) : QByteArray();
    QFileInfo info(path);
    all.push_back({platform::fileIdentity(path), info.size(), info.lastModified(), head});
  }
  return all;
}

// Copies the files a backup into `archivePath` saves into `snapshot`; they are the listing returned.
QStringList copyFiles(const QString& dataDirectory, const QString& archivePath,
                      const QTemporaryDir& snapshot) {
  QStringList files = backupFiles(dataDirectory, archivePath);
  for (const QString& f : files) {
    QFile::remove(snapshot.filePath(f));
    if (!QFile::copy(QDir(dataDirectory).filePath(f), snapshot.filePath(f)))
      throw Error(QStringLiteral("Fisierul %1 nu poate fi citit. Salvarea nu a reusit.")
                      .arg(QDir(dataDirectory).filePath(f)));
  }
  return files;
}

}  // namespace

BackupOutcome backUp(const QString& dataDirectory, const QString& archivePath, Progress& progress) {
  // The files of one moment, with every commit whole: copied, then found unchanged while no commit
  // can run (the directory's shared lock), so that the workstations wait for a look at the files
  // only. A directory that changes under every copy is copied while the commits wait.
  output_path::check(archivePath);
  store::DirectoryLock lock(dataDirectory);
  QTemporaryDir snapshot(QDir::tempPath() + QStringLiteral("/ardeva-salvare-XXXXXX"));
  if (!snapshot.isValid())
    throw Error(QStringLiteral("Nu se poate crea un director de lucru in %1.").arg(QDir::tempPath()));
  BackupOutcome outcome{BackupResult::NothingToSave, {}};
  QStringList files;
  for (int attempt = 0; attempt < 3 && files.isEmpty(); ++attempt) {
    QStringList listing = backupFiles(dataDirectory, archivePath);
    std::vector<Fingerprint> before = fingerprints(dataDirectory, listing);
    QStringList copied = copyFiles(dataDirectory, archivePath, snapshot);
    store::DirectoryLock::Hold reading(lock, store::DirectoryLock::Level::Shared);
    if (copied == listing && backupFiles(dataDirectory, archivePath) == listing &&
        fingerprints(dataDirectory, listing) == before)
      files = listing;
    if (listing.isEmpty()) break;
  }
  {
    store::DirectoryLock::Hold reading(lock, store::DirectoryLock::Level::Shared);
    if (files.isEmpty()) files = copyFiles(dataDirectory, archivePath, snapshot);
    outcome.linksLeftOut = backupLinks(dataDirectory);
  }
  if (files.isEmpty()) return outcome;
  checkRestorableNames(files);
  std::vector<archive::Source> sources;
  for (const QString& f : files) sources.push_back({archive::kDataPrefix + f, snapshot.filePath(f)});
  progress.setDescription(QStringLiteral("Salvez datele actuale..."));
  ShownProgress shown(progress);
  // The archive is written beside the one it replaces, under a name of its own, read back against
  // the files, and only then takes its place: a backup that fails leaves the earlier copy as it was.
  QString written = newNameBeside(archivePath);
  archive::write(written, sources, &progress);
  try {
    Comparison comparison(snapshot.path());
    archive::read(written, comparison);
    QString error;
    if (!platform::replaceFile(written, archivePath, &error))
      throw Error(QStringLiteral("%1. Salvarea nu a reusit.").arg(error));
  } catch (const Error&) {
    platform::removeFile(written, nullptr);  // a copy that cannot be trusted is no copy
    throw;
  }
  outcome.result = BackupResult::Saved;
  return outcome;
}

QString linksLeftOutWarning(const QStringList& links) {
  if (links.isEmpty()) return {};
  return QStringLiteral(
             "Legaturile simbolice din directorul de date nu au fost salvate, ele duc in afara lui: %1.")
      .arg(links.join(QStringLiteral(", ")));
}

namespace {

RestoreResult restoreInto(const QString& archivePath, const QString& dataDirectory, Progress& progress,
                          const std::function<void()>& beforeEmptying, const RemovalConsent& mayRemove) {
  QString directory = QDir(dataDirectory).canonicalPath();  // its parent is where the folder beside it goes
  if (directory.isEmpty()) throw Error(QStringLiteral("Directorul de date %1 nu exista.").arg(dataDirectory));
  // An archive kept in the data directory is not data to replace: it stays, and so the restore
  // never deletes the very copy it comes from.
  QFileInfo archive(archivePath);
  bool archiveInside = QFileInfo(archive.absolutePath()).canonicalFilePath() == directory;
  QString archiveStaying = archiveInside ? archive.fileName() : QString();
  WorkFolder unpacked(directory, QStringLiteral("restaurare"));
  Unpack unpack(unpacked, archiveStaying);
  progress.setDescription(QStringLiteral("Restaurez baza de date..."));
  {
    ShownProgress shown(progress);
    archive::read(archivePath, unpack, &progress);
  }
  // An archive without a table would leave the directory without its data.
  if (std::none_of(unpack.files().cbegin(), unpack.files().cend(), store::isTableFileName))
    throw Error(
        QStringLiteral("Arhiva %1 nu contine nicio tabela, nu este o salvare a bazei de date. Restaurarea nu "
                       "a fost facuta.")
            .arg(archivePath));
  const QStringList removed = tablesRemoved(directory, unpack.files(), archiveStaying);
  if (!removed.isEmpty() && !(mayRemove && mayRemove(removed))) return RestoreResult::Declined;
  if (beforeEmptying) beforeEmptying();
  // Nothing of the data directory has changed so far, and this process has let go of it. Until the
  // swap is over the directory is this process's alone: its files are not taken from under a
  // workstation that has it open, and a refusal changes nothing.
  store::DirectoryClaim claim(directory);
  for (const QString& table : tablesRemoved(directory, unpack.files(), archiveStaying))
    if (!removed.contains(table))  // made meanwhile: the user was not asked about it
      throw Error(
          QStringLiteral("Tabela %1 a aparut in directorul de date in timpul restaurarii, iar arhiva nu o "
                         "contine. Restaurarea a fost anulata; datele sunt cele de dinainte.")
              .arg(table));
  swapIn(unpacked, unpack.files(), directory, archiveStaying);
  return RestoreResult::Restored;
}

}  // namespace

RestoreResult restore(const QString& archivePath, const QString& dataDirectory, Progress& progress,
                      const std::function<void()>& beforeEmptying, const RemovalConsent& mayRemove) {
  // A directory made for the restore goes again when the restore fails.
  const bool made = !QFileInfo::exists(dataDirectory);
  if (made && !QDir().mkpath(dataDirectory))
    throw Error(QStringLiteral("Directorul de date %1 nu poate fi facut.").arg(dataDirectory));
  try {
    return restoreInto(archivePath, dataDirectory, progress, beforeEmptying, mayRemove);
  } catch (...) {
    if (made) QDir().rmdir(dataDirectory);
    throw;
  }
}

QString tablesRemovedWarning(const QStringList& tables) {
  return QStringLiteral("Arhiva nu contine tabelele %1 din directorul de date: restaurarea le sterge.")
      .arg(tables.join(QStringLiteral(", ")));
}

QString automaticBackupPath(const QString& folder, const QDate& day) {
  for (int n = 0;; ++n) {
    QString path =
        QDir(folder).filePath(QStringLiteral("%1_%2.a09").arg(day.toString(edition::kDateFormat)).arg(n));
    if (!QFile::exists(path)) return path;
  }
}

bool canWriteIn(const QString& folder) {
  // A new file under a name of the program's own: a file of the user's is never emptied, nor one
  // that is not the probe's deleted.
  for (int attempt = 0; attempt < 5; ++attempt) {
    quint32 random = QRandomGenerator::system()->generate();
    QString probe =
        QDir(folder).filePath(QStringLiteral("ardeva-proba-%1.tmp").arg(random, 8, 16, QLatin1Char('0')));
    if (platform::fileSize(probe) >= 0) continue;  // taken: another name
    platform::File f;
    if (!f.open(probe, platform::File::Mode::CreateExclusive)) return false;
    f.close();
    platform::removeFile(probe, nullptr);
    return true;
  }
  return false;
}

QString missingServerTable(const QString& directory) {
  for (const char* table : {"Gospodar.dbf", "Pag1.dbf", "Pag2.dbf", "Pag8.dbf", "Pag4.dbf", "Pag5.dbf",
                            "Pag6.dbf", "Pag7.dbf", "Datorii.dbf"})
    if (QDir(directory).entryList({QString::fromLatin1(table)}, QDir::Files).isEmpty())
      return QString::fromLatin1(table);
  return {};
}

}  // namespace ardeva::admin
