#pragma once

#include <QString>

// Where this workstation works, kept in the edition's registry key: the server data directory it is
// connected to and the folder of its automatic backups. Empty when there is none. Writing throws
// ardeva::Error when the key cannot be written.
namespace ardeva::workstation_paths {

QString serverDirectory();
void setServerDirectory(const QString& path);  // empty: work on the local data

QString backupFolder();
// The program directory of last year's edition (its key's CALE), whose data a new year takes over.
QString lastYearProgramDirectory();
void setBackupFolder(const QString& path);  // empty: no automatic backups

}  // namespace ardeva::workstation_paths
