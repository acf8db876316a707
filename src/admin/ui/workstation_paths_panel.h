#pragma once

#include <QWidget>
#include <functional>

class QLabel;

namespace ardeva {

class FileChooser;
class Messages;

// "Cale Server" and "Cale Salvari": the server data directory this workstation is connected to and
// the folder of its automatic backups, each with a button that changes it and one that removes it.
class WorkstationPathsPanel : public QWidget {
 public:
  // `restart`: the server path changed, so the program is to end and be started again.
  WorkstationPathsPanel(Messages& messages, std::function<void()> restart, QWidget* parent = nullptr);

  void setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser);
  void showPaths();

 private:
  QWidget* pathRow(const QString& caption, QLabel*& label, const char* name, const char* change,
                   const char* changeHint, void (WorkstationPathsPanel::*changeAction)(), const char* remove,
                   const char* removeHint, void (WorkstationPathsPanel::*removeAction)());
  void changeServer();
  void removeServer();
  void changeBackupFolder();
  void removeBackupFolder();

  Messages& messages_;
  std::function<void()> restart_;
  QLabel* serverPath_;
  QLabel* backupPath_;
  bool connected_ = false;
  QString dataDirectory_;
  FileChooser* chooser_ = nullptr;
};

}  // namespace ardeva
