#pragma once

#include <QString>

class QWidget;

namespace ardeva {

// The system's file and folder dialogs, opening in the program's own folders; tests put their own
// choices in its place.
class FileChooser {
 public:
  // Folder dialogs open in `programDirectory`.
  explicit FileChooser(const QString& programDirectory = {}) : programDirectory_(programDirectory) {}
  virtual ~FileChooser() = default;
  // Empty when the user cancels. The dialog opens in `directory`; the filter is Qt's: "Arhiva
  // Ardeva 2009 (*.a09)".
  virtual QString saveFile(QWidget* parent, const QString& title, const QString& directory,
                           const QString& filter);
  virtual QString openFile(QWidget* parent, const QString& title, const QString& directory,
                           const QString& filter);
  virtual QString folder(QWidget* parent, const QString& title);

 private:
  QString programDirectory_;
};

}  // namespace ardeva
