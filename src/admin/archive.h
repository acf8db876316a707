#pragma once

#include <QByteArray>
#include <QHash>
#include <QString>
#include <functional>
#include <vector>

namespace ardeva {
class Progress;
}

// The program's archive format (".a09" backups, ".ra" agricultural register backups): a count, then
// per file its name (Windows-1250), its size and its bytes as one zlib stream. The compressed length
// is not stored: each entry starts right after the previous stream's trailer. Integers are 32-bit
// little-endian.
namespace ardeva::archive {

struct Source {
  QString name;  // as stored, e.g. "Data\Gospodar.dbf"
  QString path;  // the file to pack
};

// Writes the archive, each file at zlib's best compression, as a new file: a file or a link of that
// name makes it fail, and nothing is written through it. A name the archive cannot hold
// (nameEncodingFault) stops it before the file is made. Throws ardeva::Error, and then leaves no
// file behind.
void write(const QString& archivePath, const std::vector<Source>& files, Progress* progress = nullptr);

// Why a name cannot be stored in an archive (a character without a Windows-1250 byte), or nothing.
QString nameEncodingFault(const QString& name);

// What to do with an entry's bytes as they come out of the archive.
class Sink {
 public:
  virtual ~Sink() = default;
  virtual void begin(const QString& name, qint64 size) = 0;
  virtual void data(const char* bytes, qint64 n) = 0;
  virtual void end() {}
};

// Reads every entry into the sink, checking that each stream ends where it should and delivers its
// declared size. Throws ardeva::Error naming the archive and the entry for a truncated or corrupt
// archive.
void read(const QString& archivePath, Sink& sink, Progress* progress = nullptr);

// The folder of a backup's entries: a data file is stored as "Data\<file>".
inline const QString kDataPrefix = QStringLiteral("Data\\");

// The file name of an entry "Data\<file>", or an error naming the entry for a name that would lead
// elsewhere (another folder, "..", a drive or an absolute path) or that nameFault refuses.
QString dataFileName(const QString& entryName);

// The file names of an archive's entries as they come (dataFileName), refusing a second entry that
// Windows would take for the same file (the names differ only in letter case).
class EntryNames {
 public:
  QString file(const QString& entryName);

 private:
  QHash<QString, QString> seen_;  // the entries by their file names case-folded
};

// Why a file name cannot be given to a file on the workstations (Windows) or on the server, or
// nothing: an empty name, a control character, a character Windows refuses, a final dot or space,
// a device name such as NUL, more than 255 bytes in UTF-8.
QString nameFault(const QString& file);

// The name as a message shows it, control characters written as <1F>.
QString shown(const QString& name);

}  // namespace ardeva::archive
