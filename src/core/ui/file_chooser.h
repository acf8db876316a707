#pragma once

#include <QString>

class QWidget;

namespace ardeva {

// The system's file and folder dialogs; tests put their own choices in its place.
class FileChooser {
 public:
  virtual ~FileChooser() = default;
  // Empty when the user cancels. The filter is Qt's: "Arhiva Ardeva 2009 (*.a09)".
  virtual QString saveFile(QWidget* parent, const QString& title, const QString& filter);
  virtual QString openFile(QWidget* parent, const QString& title, const QString& filter);
  virtual QString folder(QWidget* parent, const QString& title);
};

}  // namespace ardeva
