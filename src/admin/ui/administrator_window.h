#pragma once

#include "admin/users.h"
#include "core/login.h"

#include <QDialog>
#include <QHash>
#include <functional>
#include <vector>

class QCheckBox;
class QLabel;
class QComboBox;
class QLineEdit;
class QListWidget;
class QStackedWidget;
class QTableWidget;

namespace ardeva {

class FileChooser;
class Messages;
class SettingsFile;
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
  TForm4(store::Database& db, SettingsFile& settings, admin::AdministratorSettings& values, Messages& messages,
         QWidget* parent = nullptr);

  // Shows the stored values, the localities and the other users, then the window, modally; the
  // list of users lives while the window is open.
  int open(LoggedInUser& me, const QString& userFile);
  // Where the program works: connected to a server's data directory or not; the folder dialog; and
  // how to end the program after the server path changed.
  void setPaths(bool connected, const QString& dataDirectory, FileChooser* chooser, std::function<void()> endProgram);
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
  QWidget* extravilanPage();
  QWidget* buildingsPage(const QString& title, const QString& first, const QString& second, const QString& valueRate,
                         const QString& reduction, bool withUnevaluated);
  QWidget* intravilanPage();
  QWidget* transportPage();
  QWidget* listPage(const QString& title, const QStringList& captions, const QStringList& names);
  QWidget* heavyVehiclesPage(const QString& owner, const QString& title, const QStringList& rows, const QString& prefix,
                             const QString& driving);
  QLineEdit* edit(const QString& name);
  QComboBox* choice(const QString& name);
  QWidget* explanationButton();
  void unlockLevels(bool unlocked);

  void saveAndClose();
  void reloadLocalities(qint64 current = -1);
  void addLocality();
  void editLocality();
  void deleteLocality();
  void reloadUsers(const QString& current = {});
  QWidget* pathRow(const QString& caption, QLabel*& label, const char* name, const char* change, const char* changeHint,
                   void (TForm4::*changeAction)(), const char* remove, const char* removeHint,
                   void (TForm4::*removeAction)());
  void changeServer();
  void removeServer();
  void changeBackupFolder();
  void removeBackupFolder();
  void addUser();
  void editUser();
  void deleteUser();

  store::Database& db_;
  SettingsFile& settings_;
  admin::AdministratorSettings& values_;
  Messages& messages_;
  QListWidget* pageList_;
  QStackedWidget* pages_;
  QHash<QString, QLineEdit*> edits_;
  QHash<QString, QComboBox*> choices_;
  QCheckBox* preview_;
  QCheckBox* reduction_;
  QTableWidget* localities_;
  QTableWidget* users_;
  LoggedInUser* me_ = nullptr;
  QString userFile_;
  std::vector<admin::ListedUser> listedUsers_;  // as the user list was made when the window opened
  QLabel* serverPath_;
  QLabel* backupPath_;
  bool connected_ = false;
  QString dataDirectory_;
  FileChooser* chooser_ = nullptr;
  std::function<void()> endProgram_;
};

}  // namespace ardeva
