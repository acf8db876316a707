#pragma once

#include <QDate>
#include <QString>
#include <QStringList>

namespace ardeva {
class Progress;
}

// Backups of the local data directory into ".a09" archives, and their restore.
namespace ardeva::admin {

// The files a backup saves: every non-empty file of the directory, in listing order.
QStringList backupFiles(const QString& dataDirectory);

enum class BackupResult { Saved, NothingToSave };
// Writes the archive, then reads it back and compares every entry with its file. Throws
// ardeva::Error, and then leaves no archive, when a file cannot be read or the copy differs.
BackupResult backUp(const QString& dataDirectory, const QString& archivePath, Progress& progress);

// Checks the whole archive first: a damaged one is refused and nothing is touched. Then empties
// the data directory of its files and unpacks the archive into it. Throws ardeva::Error; an error
// after the directory was emptied says so.
void restore(const QString& archivePath, const QString& dataDirectory, Progress& progress);

// The automatic backup of a day: "dd.MM.yyyy_N.a09" in the folder, N the first number free.
QString automaticBackupPath(const QString& folder, const QDate& day);

// Whether a file can be created in the folder (tried with a probe file that is deleted again).
bool canWriteIn(const QString& folder, const QString& probe);

}  // namespace ardeva::admin
