// The main window's login and menus, and the users' dialogs, driven by their named controls.

#include "admin/administrator_settings.h"
#include "admin/ui/account_dialog.h"
#include "admin/ui/administrator_window.h"
#include "admin/ui/user_dialog.h"
#include "core/database_setup.h"
#include "core/edition.h"
#include "core/login.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/ui/main_window.h"
#include "core/user_file.h"
#include "core/working_year.h"
#include "store/database.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QAction>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QMenu>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

// Every test gets its own empty directory, so the first login in a test is a first start unless
// the test writes the user file beforehand. The tests act through the widgets alone and read the
// outcome from the panels, the title, the tooltip and the recorded messages.
class LoginWindowTest : public ::testing::Test {
 protected:
  // The login is attached before the window is shown, and a test may attach it again to have the
  // title renewed.
  void SetUp() override {
    window.setLogin(&login);
    window.showAtTop();
  }
  template <typename T>
  T* control(QWidget& in, const char* name) {
    return test::child<T>(in, name);
  }
  // The click runs the whole login before it returns, so a caller can check the panels and the
  // user on the next line. The texts are set directly, without key events; a test of typing must
  // send keys itself.
  void logIn(const QString& name, const QString& password) {
    control<QLineEdit>(window, "NumeEdit")->setText(name);
    control<QLineEdit>(window, "ParolaEdit")->setText(password);
    control<QPushButton>(window, "StartButton")->click();
  }
  // Menu entries are found by object name, which is their visible text; a name that does not exist
  // gives null.
  QAction* entry(const char* path) { return window.findChild<QAction*>(path); }
  QString file() const { return QDir(dir.path()).filePath(user_file::kFileName); }

  // The order of these members matters: the login's path is computed from the directory, and both
  // the login and the window take the messages by reference. Destruction runs the other way, so
  // the window goes first and the directory last.
  QTemporaryDir dir;
  test::ScriptedMessages messages;
  Login login{file(), messages};
  TForm3 window{messages};
};

TEST_F(LoginWindowTest, LogsInAtFirstStartAndOutAgain) {
  EXPECT_TRUE(control<QWidget>(window, "LoginPanel")->isVisible());
  EXPECT_FALSE(control<QWidget>(window, "MenuPanel")->isVisible());
  EXPECT_EQ(control<QLineEdit>(window, "NumeEdit")->text(), "ADMIN");
  EXPECT_EQ(control<QLineEdit>(window, "ParolaEdit")->echoMode(), QLineEdit::Password);
  test::screenshot(window, "main_window_logged_out");

  logIn("ADMIN", "");  // a first start needs a password for the administrator
  // The refusal is a tooltip and not a message, which is why the list of messages below holds the
  // first start's title alone.
  EXPECT_TRUE(control<QWidget>(window, "LoginPanel")->isVisible());
  EXPECT_TRUE(QToolTip::text().contains("Alegeti parola administratorului!"));

  // Real key events show that what is typed in small letters arrives in capitals; the password
  // stored at this first start is therefore "SECRET".
  QTest::keyClicks(control<QLineEdit>(window, "ParolaEdit"), "secret");
  EXPECT_EQ(control<QLineEdit>(window, "ParolaEdit")->text(), "SECRET");
  // Return in the password field logs in without the button.
  QTest::keyClick(control<QLineEdit>(window, "ParolaEdit"), Qt::Key_Return);
  EXPECT_EQ(messages.titles(), QStringList{"PRIMA PORNIRE"});
  EXPECT_TRUE(control<QWidget>(window, "MenuPanel")->isVisible());
  EXPECT_EQ(window.windowTitle(), edition::kVersionText + " - anul 2009  >> ADMIN");
  EXPECT_EQ(window.user().rank, rank::Administrator);
  EXPECT_EQ(control<QPushButton>(window, "IncasariButton")->toolTip(),
            "Incasari taxe si impozite. Vizualizare. Adaugare.");
  test::screenshot(window, "main_window_logged_in");

  // Logging out must leave nothing of the user behind: the name goes from the title, the password
  // from its field and the rank falls back to Nobody.
  control<QPushButton>(window, "IesireButton")->click();
  EXPECT_TRUE(control<QWidget>(window, "LoginPanel")->isVisible());
  EXPECT_EQ(window.windowTitle(), edition::kVersionText + " - anul 2009");
  EXPECT_TRUE(control<QLineEdit>(window, "ParolaEdit")->text().isEmpty());
  EXPECT_EQ(window.user().rank, rank::Nobody);

  logIn("ADMIN", "GRESIT");  // silently refused
  EXPECT_TRUE(control<QWidget>(window, "LoginPanel")->isVisible());
  // Still the one message of the first start, so the wrong password added none.
  EXPECT_EQ(messages.shown.size(), 1u);
}

// What is offered at login (the new year) comes before the menus, to the user who logged in; when
// the program then ends the menus never show.
TEST_F(LoginWindowTest, TheLoginOfferComesBeforeTheMenus) {
  // The round that ends the program goes first. It is also the first start, which stores "SECRET"
  // for the administrator; the second round then logs in with that same password. The menus are
  // still hidden at its start because the first round never showed them.
  for (bool ends : {true, false}) {
    SCOPED_TRACE(ends);
    int offered = 0;
    // Each round replaces the offer, so the references to that round's locals are not used after
    // they are gone. A result of true means that the program ends.
    window.setLoginOffer([&] {
      EXPECT_EQ(window.user().rank, rank::Administrator);
      EXPECT_FALSE(control<QWidget>(window, "MenuPanel")->isVisible());
      ++offered;
      return ends;
    });
    logIn("ADMIN", "SECRET");
    EXPECT_EQ(offered, 1);
    EXPECT_EQ(control<QWidget>(window, "MenuPanel")->isVisible(), !ends);
  }
}

// The title names the working year of the data directory the login is over.
TEST_F(LoginWindowTest, TheTitleShowsTheWorkingYear) {
  SettingsFile settings(dir.path());
  WorkingYear(2027).storeIn(settings);
  // The fixture attached the login before a year was stored; attaching it again makes the window
  // read the year, 2027 in place of 2009.
  window.setLogin(&login);
  EXPECT_EQ(window.windowTitle(), "Ardeva 2009 ver.1.90 - anul 2027");
  // With a user file already there this is an ordinary login, checked against the stored hash, and
  // no first start.
  user_file::write(file(), {{"ADMIN", password::hash("A"), 0, ""}});
  logIn("ADMIN", "A");
  EXPECT_EQ(window.windowTitle(), "Ardeva 2009 ver.1.90 - anul 2027  >> ADMIN");
}

TEST_F(LoginWindowTest, TheStatusBarSaysWhenTheTablesAreOnAServer) {
  auto* status = control<QLabel>(window, "StatusLabel");
  window.setDataDirectory("/srv/ardeva/Data", true);
  EXPECT_EQ(status->text(), "ESC - Iesire din program    |    Datele sunt pe server: " +
                                QDir::toNativeSeparators("/srv/ardeva/Data"));
  // A local directory is not named at all, and the server's text from the call above must
  // disappear with it.
  window.setDataDirectory("/home/ardeva/Data", false);
  EXPECT_EQ(status->text(), "ESC - Iesire din program");
}

TEST_F(LoginWindowTest, EntriesFollowTheRankAndTheWindowsThatExist) {
  // The third value is the rank as stored: 0 is the administrator and 2 the cashier.
  user_file::write(file(), {{"ADMIN", password::hash("A"), 0, ""}, {"CASIER1", password::hash("C"), 2, ""}});
  bool opened = false;
  // Three entries are given something to open. The others stay without an action, so the test can
  // tell an entry closed by rank from one that has nothing behind it.
  window.setAction("Administrare", [&] { opened = true; });
  window.setAction("Contul meu", [] {});
  window.setAction("Verificare baze", [] {});

  logIn("CASIER1", "C");
  ASSERT_EQ(window.user().rank, rank::Cashier);
  // The button can still be clicked by a cashier; the rank is checked on the click, which answers
  // with a tooltip and leaves the action uncalled.
  control<QPushButton>(window, "AdministrareButton")->click();
  EXPECT_FALSE(opened);
  EXPECT_TRUE(QToolTip::text().contains("Nu aveti treaba aici."));
  // Queued before the click because the open menu holds the click until it closes. The timer fires
  // inside the menu's own event loop, checks the entries and closes the menu; without that the
  // test would hang.
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(entry("Contul meu")->isEnabled());
    EXPECT_FALSE(entry("Verificare baze")->isEnabled());  // for the administrator alone
    EXPECT_FALSE(entry("Preluare date din Reg.Agricol")->isEnabled());
    EXPECT_FALSE(entry("Salvare - Restaurare Baza de date")->isEnabled());  // not built yet
    window.findChild<QMenu*>("UtilitiesMenu")->close();
  });
  control<QPushButton>(window, "UtilitareButton")->click();
  EXPECT_FALSE(control<QPushButton>(window, "IncasariButton")->isEnabled());

  // The same window and actions serve the second user, so what differs from here on comes from the
  // rank alone.
  control<QPushButton>(window, "IesireButton")->click();
  logIn("ADMIN", "A");
  control<QPushButton>(window, "AdministrareButton")->click();
  EXPECT_TRUE(opened);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(entry("Verificare baze")->isEnabled());
    window.findChild<QMenu*>("UtilitiesMenu")->close();
  });
  control<QPushButton>(window, "UtilitareButton")->click();
}

TEST_F(LoginWindowTest, TheAdministratorAddsAUserWhoLogsInAndChangesHisPassword) {
  // A first start: it writes the user file with the administrator and the password "A".
  logIn("ADMIN", "A");
  store::Database db(dir.path());
  SettingsFile settings(dir.path());
  // The tables must exist before the settings are loaded from them and the window is built over
  // them.
  createMissingTables(db, settings);
  admin::AdministratorSettings values;
  values.load(db, settings);
  TForm4 administrator(db, settings, values, messages);

  // Runs once open() below is processing events. The list starts with 0 rows although the user
  // file already holds ADMIN, so the administrator is not listed among the users he manages.
  QTimer::singleShot(0, [&] {
    auto* grid = administrator.findChild<QTableWidget*>("UserGrid");
    EXPECT_EQ(grid->rowCount(), 0);
    // Registered before the click on AddUserButton, which returns only when the dialog has closed;
    // the new row can then be checked straight after it.
    test::whenModal<TFAddUser>([](TFAddUser& d) {
      // Spaces at the ends are dropped and a run inside becomes one: "  ION   POP " is stored as
      // "ION POP", the name that logs in later.
      d.findChild<QLineEdit*>("NumeEdit")->setText("  ION   POP ");
      d.findChild<QComboBox*>("RangCombo")->setCurrentText("CASIER");
      d.findChild<QLineEdit*>("SeriaEdit")->setText("AB");
      d.findChild<QLineEdit*>("NrEdit")->setText("101");
      d.findChild<QLineEdit*>("ParolaEdit")->setText("INIT");
      d.findChild<QLineEdit*>("VerificaEdit")->setText("INIT");
      test::screenshot(d, "user_dialog");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    administrator.findChild<QPushButton*>("AddUserButton")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "ION POP");
    EXPECT_EQ(grid->item(0, 4)->text(), "101");
    // Saving writes the new user to the file and ends the window, which lets open() return.
    administrator.findChild<QPushButton*>("SaveButton")->click();
  });
  administrator.open(window.user(), file());
  EXPECT_FALSE(db.hasTable("u"));  // the list lives while the window is open
  // The receipt number goes to the settings file, in a section named after the user, and not only
  // to the grid.
  EXPECT_EQ(settings.read("ION POP", "CHIT"), "101");

  control<QPushButton>(window, "IesireButton")->click();
  logIn("ION POP", "INIT");
  ASSERT_EQ(window.user().rank, rank::Cashier);
  // One run of the dialog covers both outcomes: the first save is refused and leaves it open, the
  // second has equal passwords and closes it.
  test::whenModal<TForm5>([](TForm5& d) {
    d.findChild<QLineEdit*>("ParolaEdit")->setText("NOUA");
    d.findChild<QLineEdit*>("VerificaEdit")->setText("ALTA");
    d.findChild<QPushButton*>("MemoreazaButton")->click();
    EXPECT_TRUE(d.isVisible());  // the two fields differ
    d.findChild<QLineEdit*>("VerificaEdit")->setText("NOUA");
    d.findChild<QLineEdit*>("LegitimatiaEdit")->setText("CI RX 1");
    test::screenshot(d, "account_dialog");
    d.findChild<QPushButton*>("MemoreazaButton")->click();
  });
  changeOwnAccount(messages, file(), window.user(), &window);
  EXPECT_EQ(messages.shown.back().text, "Modificarile au fost memorate cu succes!");
  control<QPushButton>(window, "IesireButton")->click();
  // Logging in anew reads the file again, which proves that the new password and the identity were
  // stored and not just kept in the window.
  logIn("ION POP", "NOUA");
  EXPECT_EQ(window.user().identity, "CI RX 1");
}

}  // namespace
}  // namespace ardeva
