/*
 * Deletes directories recursively, but hands a symbolic link to QFile::remove, so that the
 * directory it leads to stays.
 */
#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace ardeva::platform {

bool deletePath(const QString& path) {
  QFileInfo info(path);
  if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
  return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

}  // namespace ardeva::platform
