#pragma once

#include <QDialog>
#include <functional>

namespace ardeva {

class FileChooser;
class Messages;
class TContor;

// Runs a backup of the data directory into the archive with the progress window over the owner,
// and tells the user how it went. True when the copy was made (or there was nothing to save).
bool backUpShowingProgress(Messages& messages, TContor& progressWindow, QWidget* owner,
                           const QString& dataDirectory, const QString& archivePath);

// The automatic backup offered when the program closes: in local mode, with a folder for automatic
// backups that takes files, the question, then on DA a copy of today's data numbered after the
// day's earlier ones. False when it does not apply.
bool offerAutomaticBackup(Messages& messages, TContor& progressWindow, QWidget* owner, bool connected,
                          const QString& localDataDirectory);

// "Salvare - Restaurare": a backup of the local data directory into an archive, and for the
// administrator, the restore of one (after which the program ends).
class TForm21 : public QDialog {
  Q_OBJECT
 public:
  // `beforeRestore` lets the program close its tables; `endProgram` ends it.
  TForm21(const QString& localDataDirectory, Messages& messages, FileChooser& chooser,
          std::function<void()> beforeRestore, std::function<void()> endProgram, QWidget* parent = nullptr);

  // Shows the window; restoring is for rank 0 alone.
  int open(int rank);

 private:
  void save();
  void restoreArchive();

  QString dataDirectory_;
  Messages& messages_;
  FileChooser& chooser_;
  std::function<void()> beforeRestore_;
  std::function<void()> endProgram_;
  TContor* progress_;
};

}  // namespace ardeva
