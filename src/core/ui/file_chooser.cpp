#include "core/ui/file_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace ardeva {

QString FileChooser::saveFile(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getSaveFileName(parent, title, QString(), filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString FileChooser::openFile(QWidget* parent, const QString& title, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, QString(), filter);
}

QString FileChooser::folder(QWidget* parent, const QString& title) {
  QString chosen = QFileDialog::getExistingDirectory(parent, title);
  return chosen.isEmpty() ? chosen : QDir::cleanPath(chosen);  // no trailing separator
}

}  // namespace ardeva
