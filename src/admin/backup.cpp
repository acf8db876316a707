#include "admin/backup.h"

#include "admin/archive.h"
#include "core/edition.h"
#include "core/error.h"
#include "core/messages.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QHash>

namespace ardeva::admin {

namespace {

const QString kDataPrefix = QStringLiteral("Data\\");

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
    throw Error(QStringLiteral("Copia fisierului %1 din arhiva nu este identica cu fisierul. Salvarea nu a reusit.").arg(name));
  }
  QString directory_;
  QString name_;
  QFile file_;
};

// The file names of an archive's entries as they come, refusing a second entry that Windows would
// take for the same file (the names differ only in letter case).
class EntryNames {
 public:
  QString file(const QString& entryName) {
    QString file = archive::dataFileName(entryName);
    QString key = file.toCaseFolded();
    if (auto earlier = seen_.constFind(key); earlier != seen_.cend())
      throw Error(QStringLiteral("Arhiva contine intrarile \"%1\" si \"%2\", care pe Windows ar fi acelasi fisier.")
                      .arg(archive::shown(*earlier), archive::shown(entryName)));
    seen_.insert(key, entryName);
    return file;
  }

 private:
  QHash<QString, QString> seen_;
};

// Checks every entry's name and stream without writing anything.
class Check : public archive::Sink {
 public:
  void begin(const QString& name, qint64) override { names_.file(name); }
  void data(const char*, qint64) override {}

 private:
  EntryNames names_;
};

class Unpack : public archive::Sink {
 public:
  explicit Unpack(const QString& dataDirectory) : directory_(dataDirectory) {}
  void begin(const QString& name, qint64) override {
    file_.setFileName(QDir(directory_).filePath(archive::dataFileName(name)));
    if (!file_.open(QIODevice::WriteOnly | QIODevice::Truncate))
      throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(file_.fileName(), file_.errorString()));
  }
  void data(const char* bytes, qint64 n) override {
    if (file_.write(bytes, n) != n)
      throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2").arg(file_.fileName(), file_.errorString()));
  }
  void end() override { file_.close(); }

 private:
  QString directory_;
  QFile file_;
};

}  // namespace

QStringList backupFiles(const QString& dataDirectory) {
  QStringList files;
  for (const QFileInfo& f : QDir(dataDirectory).entryInfoList(QDir::Files | QDir::Hidden, QDir::Name))
    if (f.size() > 0) files << f.fileName();
  return files;
}

BackupResult backUp(const QString& dataDirectory, const QString& archivePath, Progress& progress) {
  QStringList files = backupFiles(dataDirectory);
  if (files.isEmpty()) return BackupResult::NothingToSave;
  std::vector<archive::Source> sources;
  for (const QString& f : files) sources.push_back({kDataPrefix + f, QDir(dataDirectory).filePath(f)});
  progress.setDescription(QStringLiteral("Salvez datele actuale..."));
  progress.show();
  try {
    archive::write(archivePath, sources, &progress);
    Comparison comparison(dataDirectory);
    archive::read(archivePath, comparison);
  } catch (const Error&) {
    progress.hide();
    QFile::remove(archivePath);  // a copy that cannot be trusted is no copy
    throw;
  }
  progress.hide();
  return BackupResult::Saved;
}

void restore(const QString& archivePath, const QString& dataDirectory, Progress& progress,
             const std::function<void()>& beforeEmptying) {
  Check check;
  archive::read(archivePath, check);
  if (beforeEmptying) beforeEmptying();
  QDir dir(dataDirectory);
  for (const QString& f : dir.entryList(QDir::Files | QDir::Hidden))
    if (!dir.remove(f))
      throw RestoreIncomplete(QStringLiteral("Fisierul %1 nu poate fi sters; restaurarea s-a oprit.").arg(dir.filePath(f)));
  progress.setDescription(QStringLiteral("Restaurez baza de date..."));
  progress.show();
  try {
    Unpack unpack(dataDirectory);
    archive::read(archivePath, unpack, &progress);
  } catch (const Error& e) {
    progress.hide();
    throw RestoreIncomplete(e.message() + QStringLiteral("\r\nDirectorul de date a fost golit si este incomplet."));
  }
  progress.hide();
}

QString automaticBackupPath(const QString& folder, const QDate& day) {
  for (int n = 0;; ++n) {
    QString path = QDir(folder).filePath(QStringLiteral("%1_%2.a09").arg(day.toString(edition::kDateFormat)).arg(n));
    if (!QFile::exists(path)) return path;
  }
}

bool canWriteIn(const QString& folder, const QString& probe) {
  QFile f(QDir(folder).filePath(probe));
  if (!f.open(QIODevice::WriteOnly)) return false;
  f.close();
  f.remove();
  return true;
}

QString missingServerTable(const QString& directory) {
  for (const char* table : {"Gospodar.dbf", "Pag1.dbf", "Pag2.dbf", "Pag8.dbf", "Pag4.dbf", "Pag5.dbf", "Pag6.dbf",
                            "Pag7.dbf", "Datorii.dbf"})
    if (QDir(directory).entryList({QString::fromLatin1(table)}, QDir::Files).isEmpty()) return QString::fromLatin1(table);
  return {};
}

}  // namespace ardeva::admin
