/*
 * Reads and writes the workstation's folders as registry values; each call builds its own
 * Registry, so no path is remembered here between calls.
 */
#include "core/workstation_paths.h"

#include "core/edition.h"
#include "platform/registry.h"

namespace ardeva::workstation_paths {

namespace {

// The value names of earlier editions, which the registry of every workstation holds.
const QString kServer = QStringLiteral("SERVER");
const QString kBackups = QStringLiteral("CALESALVARI");
const QString kProgram = QStringLiteral("CALE");

platform::Registry registry() {
  return platform::Registry(edition::kRegistryKey);
}

}  // namespace

QString serverDirectory() {
  return registry().read(kServer);
}
void setServerDirectory(const QString& path) {
  registry().write(kServer, path);
}

QString backupFolder() {
  return registry().read(kBackups);
}
void setBackupFolder(const QString& path) {
  registry().write(kBackups, path);
}

// Read from the previous edition's key, under which nothing here writes; the setters above use the
// current edition's key.
QString lastYearProgramDirectory() {
  return platform::Registry(edition::kPreviousRegistryKey).read(kProgram);
}

}  // namespace ardeva::workstation_paths
