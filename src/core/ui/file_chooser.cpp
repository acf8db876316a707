/*
 * Wraps the system's file dialogs in virtual methods, so that a derived class can answer in their
 * place.
 */
#include "core/ui/file_chooser.h"

#include <QDir>
#include <QFileDialog>

namespace ardeva {

QString FileChooser::saveFile(QWidget* parent, const QString& title, const QString& directory, const QString& filter) {
  // The dialog returns the name of an existing file without asking, so a question about
  // overwriting is left to the caller.
  return QFileDialog::getSaveFileName(parent, title, directory, filter, nullptr, QFileDialog::DontConfirmOverwrite);
}

QString FileChooser::openFile(QWidget* parent, const QString& title, const QString& directory, const QString& filter) {
  return QFileDialog::getOpenFileName(parent, title, directory, filter);
}

QString FileChooser::folder(QWidget* parent, const QString& title) {
  QString chosen = QFileDialog::getExistingDirectory(parent, title, programDirectory_);
  return chosen.isEmpty() ? chosen : QDir::cleanPath(chosen);  // no trailing separator
}

}  // namespace ardeva
