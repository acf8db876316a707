#pragma once

#include "admin/ui/rate_pages.h"
#include "admin/users.h"
#include "core/login.h"

#include <QDialog>
#include <functional>
#include <vector>

class QCheckBox;
class QListWidget;
class QStackedWidget;

namespace ardeva {

class FileChooser;
class LocalitiesPanel;
class Messages;
class SettingsFile;
class UsersPanel;
class WorkstationPathsPanel;
namespace admin {
class AdministratorSettings;
}
namespace store {
class Database;
}

// The administrator's window: the town hall's identity, the localities with their zone and rank,
// the legal tax levels and the percentages, page by page. Every value has an edit (or a list)
// named as the value; the window shows the settings and writes them back on "Salveaza si inchide".
class TForm4 : public QDialog {
  Q_OBJECT
 public:
  TForm4(store::Database& db, SettingsFile& settings, admin::AdministratorSettings& values,
         Messages& messages, QWidget* parent = nullptr);

  // Shows the stored values, the localities and the other users, then the window, modally; the
  // list of users lives while the window is open.
  int open(LoggedInUser& me, const QString& userFile);
  // Where the program works: connected to a server's data directory or not; the folder dialog; and
  // how to end the program after the server path changed.
  void setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser,
                std::function<void()> endProgram);
  int exec() override;
  // Shows the values the settings hold.
  void showValues();

 signals:
  // The settings were saved: the village list is to be built again.
  void saved();

 protected:
  void done(int result) override;

 private:
  QWidget* generalPage();
  QWidget* zonesPage();
  void saveAndClose();

  store::Database& db_;
  SettingsFile& settings_;
  admin::AdministratorSettings& values_;
  Messages& messages_;
  SettingControls controls_;
  QListWidget* pageList_;
  QStackedWidget* pages_;
  QCheckBox* preview_;
  QCheckBox* reduction_;
  UsersPanel* users_;
  LocalitiesPanel* localities_;
  WorkstationPathsPanel* paths_;
  LoggedInUser* me_ = nullptr;
  QString userFile_;
  std::vector<admin::ListedUser> listedUsers_;  // as the user list was made when the window opened
  std::function<void()> endProgram_;
};

}  // namespace ardeva
