#pragma once

#include "core/login.h"
#include "core/working_year.h"

#include <QHash>
#include <QMainWindow>
#include <functional>
#include <optional>

class QLabel;
class QLineEdit;
class QMenu;
class QPushButton;

namespace ardeva {

class Messages;

// The main window: a band across the top of the screen. Logged out it shows the login; logged in,
// the menu buttons and menus that open every other window. What an entry opens is set by the program
// (setAction); an entry without an action is shown disabled.
class TForm3 : public QMainWindow {
  Q_OBJECT
 public:
  explicit TForm3(Messages& messages, QWidget* parent = nullptr);

  // The login over the data directory's user file, known once the program has started. The title
  // then names that directory's working year.
  void setLogin(Login* login);
  // Where the tables are: on a server's directory the status bar says so, for every workstation.
  void setDataDirectory(const QString& directory, bool onServer);
  // Entries are named by their caption; a submenu entry as "Submenu/Entry".
  void setAction(const QString& entry, std::function<void()> action);
  // Offered first when the window closes: true when it applies (the automatic backup), and the
  // program then ends whatever was answered.
  void setClosingOffer(std::function<bool()> offer) { closingOffer_ = std::move(offer); }
  // Offered once a user has logged in, before the menus show (the new year on an empty database):
  // true when the program then ends.
  void setLoginOffer(std::function<bool()> offer) { loginOffer_ = std::move(offer); }
  const LoggedInUser& user() const { return user_; }
  LoggedInUser& user() { return user_; }

  // Shows the window as wide as the screen, at its top.
  void showAtTop();
  // Brings the running program forward when it is started a second time.
  void activate();

 protected:
  void keyPressEvent(QKeyEvent* event) override;
  void closeEvent(QCloseEvent* event) override;

 private:
  QWidget* loginPanel();
  QWidget* menuPanel();
  QMenu* utilitiesMenu();
  QMenu* listsMenu();
  QAction* entry(QMenu* menu, const QString& caption, const QString& path);
  void updateEntries();
  void start();
  void logOut();
  // The version, the data directory's working year once it is known, and the user logged in.
  void showTitle();

  Messages& messages_;
  Login* login_ = nullptr;
  std::optional<WorkingYear> year_;
  LoggedInUser user_;
  QHash<QString, std::function<void()>> actions_;
  std::function<bool()> closingOffer_;
  std::function<bool()> loginOffer_;
  QHash<QString, QAction*> entries_;
  QHash<QString, QPushButton*> buttons_;
  QWidget* loginPanel_;
  QWidget* menuPanel_;
  QLineEdit* name_;
  QLineEdit* password_;
  QLabel* date_;
  QLabel* status_;
  QMenu* utilities_;
  QMenu* lists_;
};

}  // namespace ardeva
