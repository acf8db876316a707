/*
 * Chooses the file a report goes to, gives its sheet a common start and hands the finished file to
 * the user. The target folder is one value for the whole process, so setFolder() affects each
 * later folder() and reportPath(). reportPath() returns a bare name and creates no file; the file
 * appears when deliverReport() saves the sheet.
 */
#include "sheets/report_sheet.h"

#include "base/error.h"
#include "core/messages.h"
#include "platform/file.h"
#include "platform/shell.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace ardeva::sheets {

namespace {

constexpr int kLastNumber = 100;

QString& chosenFolder() {
  static QString folder;
  return folder;
}

// LibreOffice keeps a file open beside a lock file of this name, and the file can still be deleted;
// a file open in Excel on Windows cannot be deleted at all.
bool openInSpreadsheet(const QString& path) {
  QFileInfo file(path);
  // For ROL0.xlsx the lock file looked for is .~lock.ROL0.xlsx# in the same folder.
  return platform::pathKind(file.dir().filePath(QStringLiteral(".~lock.") + file.fileName() + u'#')) !=
         platform::PathKind::None;
}

}  // namespace

QString folder() {
  QString path = chosenFolder();
  if (path.isEmpty())
    path = QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
               .filePath(QStringLiteral("Liste"));
  // mkpath() also succeeds when the folder is already there, so this runs on each call.
  if (!QDir().mkpath(path))
    throw Error(QStringLiteral("Nu pot crea directorul %1!").arg(QDir::toNativeSeparators(path)));
  return path;
}

void setFolder(const QString& path) {
  chosenFolder() = path;
}

QString reportPath(const QString& base) {
  const QDir dir(folder());
  for (int n = 0; n <= kLastNumber; ++n) {
    QString path = dir.filePath(base + QString::number(n) + QStringLiteral(".xlsx"));
    // Tested before the removal below, which could succeed on a file still open in LibreOffice.
    if (openInSpreadsheet(path)) continue;
    // A failed removal just moves on: with ROL0 locked and ROL1 undeletable, an absent ROL2 is
    // returned.
    if (platform::pathKind(path) == platform::PathKind::None || platform::removeFile(path, nullptr))
      return path;
  }
  throw Error(
      QStringLiteral("Fisierele %1%2.xlsx ... %1%3.xlsx din %4 sunt toate deschise sau nu pot fi sterse!\r\n"
                     "Inchideti-le sau stergeti-le, apoi incercati din nou.")
          .arg(base, QStringLiteral("0"), QString::number(kLastNumber),
               QDir::toNativeSeparators(dir.path())));
}

void startReport(SheetWriter& sheet, const FontSet& fonts) {
  // The order of adding gives the numbers setFont() takes; font 0 is in force from the start.
  for (const Font& font : fonts) sheet.addFont(font);
  sheet.setMargins(0.6, 0.4, 0.3, 0.4);
  sheet.setHeader(QString());
  sheet.setFooter(QString());
}

void deliverReport(SheetWriter& sheet, Messages& messages, const QString& title) {
  // Nothing is at path() until save() returns; if it throws, no program is started.
  sheet.save();
  if (!platform::openDocument(sheet.path()))
    messages.inform(
        title,
        QStringLiteral("Nu pot deschide programul de calcul tabelar.\r\nFisierul a fost salvat in %1")
            .arg(QDir::toNativeSeparators(sheet.path())),
        MessageKind::Warning);
}

}  // namespace ardeva::sheets
