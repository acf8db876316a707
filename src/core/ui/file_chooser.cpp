#include "core/ui/file_chooser.h"

#include "core/edition.h"

#include <QDateTime>
#include <QDir>
#include <QFileDialog>
#include <QFileSystemModel>
#include <QIdentityProxyModel>

namespace ardeva {

namespace {

// The columns of Qt's own file list that it words in the system's language whatever the program
// speaks ("24 bytes", "PDF document", "2 Jan 2009"), in the program's Romanian: "1 KB",
// "Fisier PDF", "02.01.2009 14:30". A dialog of the system speaks its language and uses none.
class RomanianFileColumns : public QIdentityProxyModel {
 public:
  using QIdentityProxyModel::QIdentityProxyModel;
  QVariant data(const QModelIndex& index, int role) const override {
    auto* files = qobject_cast<QFileSystemModel*>(sourceModel());
    if (role != Qt::DisplayRole || index.column() == 0 || !files)
      return QIdentityProxyModel::data(index, role);
    const QFileInfo info = files->fileInfo(mapToSource(index));
    switch (index.column()) {
      case 1:
        return info.isDir() ? QString() : QStringLiteral("%1 KB").arg((info.size() + 1023) / 1024);
      case 2:
        if (info.isDir()) return QStringLiteral("Dosar");
        return (QStringLiteral("Fisier ") + info.suffix().toUpper()).trimmed();
      case 3:
        return info.lastModified().toString(edition::kDateFormat + QStringLiteral(" HH:mm"));
      default:
        return QIdentityProxyModel::data(index, role);
    }
  }
};

QString chosen(QFileDialog& dialog) {
  dialog.setProxyModel(new RomanianFileColumns(&dialog));
  return dialog.exec() == QDialog::Accepted ? dialog.selectedFiles().value(0) : QString();
}

}  // namespace

QString FileChooser::saveFile(QWidget* parent, const QString& title, const QString& directory,
                              const QString& filter) {
  QFileDialog dialog(parent, title, directory, filter);
  dialog.setAcceptMode(QFileDialog::AcceptSave);
  dialog.setOption(QFileDialog::DontConfirmOverwrite);
  return chosen(dialog);
}

QString FileChooser::openFile(QWidget* parent, const QString& title, const QString& directory,
                              const QString& filter) {
  QFileDialog dialog(parent, title, directory, filter);
  dialog.setFileMode(QFileDialog::ExistingFile);
  return chosen(dialog);
}

QString FileChooser::folder(QWidget* parent, const QString& title) {
  QFileDialog dialog(parent, title, programDirectory_);
  dialog.setFileMode(QFileDialog::Directory);
  dialog.setOption(QFileDialog::ShowDirsOnly);
  QString folder = chosen(dialog);
  return folder.isEmpty() ? folder : QDir::cleanPath(folder);  // no trailing separator
}

}  // namespace ardeva
