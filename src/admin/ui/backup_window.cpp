/*
 * Puts dialogs, questions and messages around the backup and restore of the data directory. A
 * backup, whether chosen in the window or offered at closing, goes through one function that shows
 * the progress and reports the outcome. A restore runs while the window is still open and tracks
 * whether the program has let go of its tables: until then a failure leaves the window usable,
 * after that the program has to end.
 */
#include "admin/ui/backup_window.h"

#include "admin/backup.h"
#include "core/clock.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/ui/file_chooser.h"
#include "core/ui/progress_window.h"
#include "core/workstation_paths.h"

#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QVBoxLayout>

namespace ardeva {

namespace {
const QString kArchiveFilter = QStringLiteral("Arhiva Ardeva 2009 (*.a09)");

// Where the archive dialogs open: the folder of the automatic backups when there is one, else the
// program directory that holds the data directory.
QString archiveFolder(const QString& localDataDirectory) {
  // A folder that is set but does not exist now, such as one on a drive that is not connected,
  // falls back to the program directory.
  QString automatic = workstation_paths::backupFolder();
  return !automatic.isEmpty() && QFileInfo(automatic).isDir() ? automatic
                                                              : QFileInfo(localDataDirectory).absolutePath();
}
}  // namespace

bool backUpShowingProgress(Messages& messages, TContor& progressWindow, QWidget* owner,
                           const QString& dataDirectory, const QString& archivePath) {
  WindowProgress progress(progressWindow, owner);
  admin::BackupOutcome outcome;
  try {
    outcome = admin::backUp(dataDirectory, archivePath, progress);
  } catch (const Error& e) {
    messages.show(QStringLiteral("Eroare"), e.message(), MessageKind::Error, button::Ok);
    return false;
  }
  QString links = admin::linksLeftOutWarning(outcome.linksLeftOut);
  // Links left out do not make the backup a failure: the message still reports success, with the
  // list added and shown as a warning.
  if (links.isEmpty())
    messages.inform(QStringLiteral("Informatie"), QStringLiteral("Salvare incheiata cu succes !"));
  else
    messages.inform(QStringLiteral("Informatie"), QStringLiteral("Salvare incheiata cu succes !\r\n") + links,
                    MessageKind::Warning);
  return true;
}

bool offerAutomaticBackup(Messages& messages, TContor& progressWindow, QWidget* owner, bool connected,
                          const QString& localDataDirectory) {
  QString folder = workstation_paths::backupFolder();
  // The folder is tested for writing before the question, so the user is not offered a copy that
  // could not be stored there.
  if (connected || folder.isEmpty() || !admin::canWriteIn(folder)) return false;
  // Answering no still returns true: the result says that the offer was made, not that a copy
  // exists.
  if (messages.confirm(QStringLiteral("Salvare Automata"),
                       QStringLiteral("Doriti sa facem o copie la datele de azi?")))
    backUpShowingProgress(messages, progressWindow, owner, localDataDirectory,
                          admin::automaticBackupPath(folder, clock::today()));
  return true;
}

// `endProgram` must hold a function, since restoreArchive() calls it without a test;
// `beforeRestore` may be empty.
TForm21::TForm21(const QString& localDataDirectory, Messages& messages, FileChooser& chooser,
                 std::function<void()> beforeRestore, std::function<void()> endProgram, QWidget* parent)
    : QDialog(parent),
      dataDirectory_(localDataDirectory),
      messages_(messages),
      chooser_(chooser),
      beforeRestore_(std::move(beforeRestore)),
      endProgram_(std::move(endProgram)),
      progress_(new TContor(this)) {
  setObjectName("TForm21");
  setWindowTitle(QStringLiteral("Salvare - Restaurare"));
  auto* save = new QPushButton(QStringLiteral("Salveaza baza de date"), this);
  save->setObjectName("SaveButton");
  save->setMinimumHeight(40);
  // Push buttons in a dialog are auto-default unless told otherwise; without this, Enter could
  // start a backup, or a restore in the case of the other button.
  save->setAutoDefault(false);
  connect(save, &QPushButton::clicked, this, &TForm21::save);
  auto* restore = new QPushButton(QStringLiteral("Restaureaza baza de date"), this);
  restore->setObjectName("RestoreButton");
  restore->setMinimumHeight(40);
  restore->setAutoDefault(false);
  connect(restore, &QPushButton::clicked, this, &TForm21::restoreArchive);
  auto* status = new QLabel(QStringLiteral("ESC - Iesire"), this);
  status->setObjectName("StatusLabel");
  auto* layout = new QVBoxLayout(this);
  layout->addWidget(save);
  layout->addWidget(restore);
  layout->addWidget(status);
  setMinimumWidth(320);
}

int TForm21::open(int rank) {
  // The parameter does not hide the namespace of the same name: before `::` the compiler looks for
  // namespaces and types, not variables.
  findChild<QPushButton*>("RestoreButton")->setEnabled(rank == rank::Administrator);
  return exec();
}

void TForm21::save() {
  QString path = chooser_.saveFile(this, QStringLiteral("Unde salvam arhiva ?"),
                                   archiveFolder(dataDirectory_), kArchiveFilter);
  if (path.isEmpty()) return;
  // "copie" becomes "copie.a09", while a name that has a suffix, such as "copie.zip", is kept.
  // This must come before the test for an existing file, which has to look at the final name.
  if (QFileInfo(path).suffix().isEmpty()) path += QStringLiteral(".a09");
  // The old copy is replaced only once the new one is whole (admin::backUp): deleted here, a backup
  // that then failed would leave none.
  if (QFile::exists(path) &&
      !messages_.confirm(QStringLiteral("Atentionare"),
                         QStringLiteral("Vreti sa inlocuiti salvarea %1?").arg(path), MessageKind::Warning))
    return;
  accept();  // the window closes whatever the outcome; the message says it
  // This window is closed by now, so the progress is shown over its parent.
  backUpShowingProgress(messages_, *progress_, parentWidget(), dataDirectory_, path);
}

void TForm21::restoreArchive() {
  // The literal is split after \x01 because a hex escape takes in the hex digits that follow it:
  // written together, the A of ATENTIE would become part of the character.
  if (!messages_.confirm(QStringLiteral("Restaurare date"),
                         QStringLiteral("\x01"
                                        "ATENTIE!\r\n\x02"
                                        "Prin restaurare se pierd datele existente! Continuam?"),
                         MessageKind::Warning))
    return;
  QString path = chooser_.openFile(this, QStringLiteral("Indicati salvarea precedenta Ardeva 2009"),
                                   archiveFolder(dataDirectory_), kArchiveFilter);
  if (path.isEmpty()) return;
  if (!QFile::exists(path)) {
    messages_.show(QStringLiteral("Eroare"), QStringLiteral("Salvarea %1 nu exista !").arg(path),
                   MessageKind::Error, button::Ok);
    return;
  }
  WindowProgress progress(*progress_, this);
  // Set once the restore asks for the tables to be let go; the catch block below uses it to tell a
  // restore that touched nothing from one that ends the program.
  bool released = false;
  auto mayRemove = [this](const QStringList& tables) {
    return messages_.confirm(QStringLiteral("Restaurare date"),
                             admin::tablesRemovedWarning(tables) + QStringLiteral("\r\nContinuam?"),
                             MessageKind::Warning);
  };
  try {
    auto releasing = [this, &released] {
      // Set before the callback runs, so an Error thrown halfway through closing the tables also
      // counts as released.
      released = true;
      if (beforeRestore_) beforeRestore_();
    };
    // A declined restore has changed nothing and let go of nothing, so the window simply stays
    // open without a message.
    if (admin::restore(path, dataDirectory_, progress, releasing, mayRemove) ==
        admin::RestoreResult::Declined)
      return;
  } catch (const Error& e) {
    if (!released) {  // the archive was refused while the program still had its tables
      messages_.show(QStringLiteral("Eroare"), e.message(), MessageKind::Error, button::Ok);
      return;
    }
    accept();  // the tables are let go, whether the old files came back or the directory is incomplete
    messages_.show(QStringLiteral("Eroare"), e.message() + QStringLiteral("\r\nPorniti programul din nou !"),
                   MessageKind::Error, button::Ok);
    // The program ends only after the user has closed the message, which is his one notice of why.
    return endProgram_();
  }
  accept();
  messages_.inform(
      QStringLiteral("Informatie"),
      QStringLiteral("Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !"));
  endProgram_();
}

}  // namespace ardeva
