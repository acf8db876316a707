/*
 * Decides whether a path may be written as an output, and says in Romanian why not. The last part
 * of the path is tested first, against the names of tables and program files, then the kind of
 * thing now at the path; the first objection found becomes the text that check throws.
 */
#include "core/output_path.h"

#include "base/error.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/user_file.h"
#include "platform/file.h"
#include "store/database.h"
#include "store/directory_lock.h"
#include "store/journal.h"

#include <QFileInfo>

namespace ardeva::output_path {

namespace {

bool isProgramFile(const QString& name) {
  for (const QString& file :
       {store::DirectoryLock::kFileName, store::Journal::kFileName, SettingsFile::kFileName,
        SettingsFile::kLockFileName, user_file::kFileName, kStartLockFileName})
    if (name.compare(file, Qt::CaseInsensitive) == 0) return true;
  return false;
}

}  // namespace

QString fault(const QString& path) {
  const QFileInfo file(path);
  // The name tests come before the look at the disk, so a reserved name is refused even where no
  // such file exists yet.
  if (store::isTableFileName(file.fileName())) return QStringLiteral("este o tabela a bazei de date");
  if (isProgramFile(file.fileName())) return QStringLiteral("este un fisier al bazei de date");
  switch (platform::pathKind(path)) {
    case platform::PathKind::None:
    // A free name and an existing ordinary file both pass, so an older output can be overwritten.
    case platform::PathKind::File:
      return {};
    case platform::PathKind::Link:
      return QStringLiteral("este o legatura simbolica");
    case platform::PathKind::Directory:
      return QStringLiteral("este un director");
    case platform::PathKind::Other:
      break;
  }
  return QStringLiteral("nu este un fisier obisnuit, ci un dispozitiv sau alt fel de fisier");
}

void check(const QString& path) {
  if (QString why = fault(path); !why.isEmpty())
    throw Error(QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(path, why));
}

}  // namespace ardeva::output_path
