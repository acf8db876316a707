#pragma once

#include <QDate>
#include <QString>
#include <QStringList>
#include <functional>

#include "base/error.h"

namespace ardeva {
class Progress;
}

// Backups of the local data directory into ".a09" archives, and their restore.
namespace ardeva::admin {

// The files a backup into `archivePath` saves: every non-empty file of the directory, in listing
// order, but links, the table store's lock file and journal (Ardeva.lck, Ardeva.jrn), backup
// archives (".a09") and the archive itself, whatever its name, when it lies there.
QStringList backupFiles(const QString& dataDirectory, const QString& archivePath = {});

// The links of the directory (to a file or a folder, or leading nowhere), in listing order: a
// backup does not follow them out of it, so they are not saved.
QStringList backupLinks(const QString& dataDirectory);

enum class BackupResult { Saved, NothingToSave };
struct BackupOutcome {
  BackupResult result = BackupResult::NothingToSave;
  QStringList linksLeftOut;  // the user hears of them: linksLeftOutWarning
};
// Writes the archive beside `archivePath` under a name of its own, reads it back and compares every
// entry with its file, and only then puts it in the place of any archive of that name. Throws
// ardeva::Error, and then leaves an earlier archive as it was and no new one, when a file cannot be
// read or the copy differs, or, before anything is written, when a file's name is one the archive
// cannot hold or a restore would refuse (archive::nameEncodingFault, archive::nameFault, or two
// names that differ only in letter case), or when the archive's path is no place for an output
// (output_path::fault: a table, a file of the store, a device...).
BackupOutcome backUp(const QString& dataDirectory, const QString& archivePath, Progress& progress);

// What the user is told of the links a backup left out; empty when there were none.
QString linksLeftOutWarning(const QStringList& links);

// A restore that stopped halfway through swapping the files and could not put the old ones back:
// the data directory holds some of each, and the program cannot go on with it.
class RestoreIncomplete : public Error {
 public:
  using Error::Error;
};

// Whether a restore may remove the tables of the data directory (named as the directory spells
// them) that the archive does not hold; asked before anything of the directory changes.
using RemovalConsent = std::function<bool(const QStringList& tables)>;
enum class RestoreResult { Restored, Declined };

// Unpacks the archive into a new folder beside the data directory (made first when there is none,
// and gone again when the restore fails), checking every entry's name and stream: a damaged or
// hostile archive, one without any table (".dbf"), or a full disk, is an ardeva::Error and the data
// directory stays as it was. When the directory has tables the archive does not hold, `mayRemove`
// is asked with their names; without it or on its no, the restore is Declined and changes nothing.
// Then `beforeEmptying` runs (the program lets go of its tables) and the unpacked files take the
// place of the directory's files and links (its folders, the store's lock file and its backup
// archives stay, the archive restored among them whatever its name; entries named as the lock file,
// the journal or a backup archive are not restored); a failure there puts the old files back
// (ardeva::Error), or else is RestoreIncomplete. A table that appears meanwhile, of which nobody was
// asked, stops the restore there (ardeva::Error).
RestoreResult restore(const QString& archivePath, const QString& dataDirectory, Progress& progress,
                      const std::function<void()>& beforeEmptying = {}, const RemovalConsent& mayRemove = {});

// What the user is told of the tables of the data directory that a restore removes.
QString tablesRemovedWarning(const QStringList& tables);

// The automatic backup of a day: "dd.MM.yyyy_N.a09" in the folder, N the first number free.
QString automaticBackupPath(const QString& folder, const QDate& day);

// Whether a file can be created in the folder: tried with a new probe file of the program's own,
// deleted again. No file that was there is opened.
bool canWriteIn(const QString& folder);

// The table a server data directory lacks among those it must have, or nothing.
QString missingServerTable(const QString& directory);

}  // namespace ardeva::admin
