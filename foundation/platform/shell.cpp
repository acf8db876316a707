#include "platform/shell.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#ifdef _WIN32
#include <shellapi.h>
#include <windows.h>
#else
#include <QProcess>
#endif

namespace ardeva::platform {

bool deletePath(const QString& path) {
  QFileInfo info(path);
  if (info.isDir() && !info.isSymLink()) return QDir(path).removeRecursively();
  return !info.exists() && !info.isSymLink() ? true : QFile::remove(path);
}

namespace {

DocumentCatcher& documentCatcher() {
  static DocumentCatcher catcher;
  return catcher;
}

}  // namespace

void setDocumentCatcher(DocumentCatcher catcher) {
  documentCatcher() = std::move(catcher);
}

bool openDocument(const QString& path) {
  if (documentCatcher()) return documentCatcher()(path);
  QString absolute = QFileInfo(path).absoluteFilePath();
  QString folder = QFileInfo(absolute).absolutePath();
#ifdef _WIN32
  // The shell's "open" verb; a result above 32 means it started the application.
  auto result = reinterpret_cast<INT_PTR>(ShellExecuteW(
      nullptr, L"open", reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(absolute).utf16()), nullptr,
      reinterpret_cast<LPCWSTR>(QDir::toNativeSeparators(folder).utf16()), SW_SHOWNORMAL));
  return result > 32;
#else
  // The freedesktop opener picks the application the desktop associates with the file's kind.
  return QProcess::startDetached(QStringLiteral("xdg-open"), {absolute}, folder);
#endif
}

}  // namespace ardeva::platform
