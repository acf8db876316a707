#pragma once

#include "platform/shell.h"
#include "sheets/report_sheet.h"

#include <QStringList>
#include <QTemporaryDir>

namespace ardeva::test {

// The reports' folder moved into a folder of the test's own, and the documents the program opens
// caught, for as long as it lives: nothing reaches the user's documents or the desktop.
class SheetFolder {
 public:
  SheetFolder() {
    sheets::setFolder(dir_.path());
    platform::setDocumentCatcher([this](const QString& path) {
      opened << path;
      return opens;
    });
  }
  ~SheetFolder() {
    sheets::setFolder(dir_.path() + QStringLiteral("-gone"));
    platform::setDocumentCatcher([](const QString&) { return false; });
  }
  SheetFolder(const SheetFolder&) = delete;
  SheetFolder& operator=(const SheetFolder&) = delete;

  QString folder() const { return dir_.path(); }
  QString path(const QString& name) const { return dir_.filePath(name); }

  QStringList opened;  // what the program opened, in order
  bool opens = true;   // whether the spreadsheet program starts

 private:
  QTemporaryDir dir_;
};

}  // namespace ardeva::test
