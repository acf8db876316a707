// The backup window, the automatic backup on closing and the paths of the administrator window.

#include "admin/ui/backup_window.h"
#include "admin/administrator_settings.h"
#include "admin/ui/administrator_window.h"
#include "core/database_setup.h"
#include "core/edition.h"
#include "core/settings_file.h"
#include "core/ui/file_chooser.h"
#include "core/ui/progress_window.h"
#include "platform/registry.h"
#include "store/database.h"
#include "support/fixed_clock.h"
#include "support/helpers.h"
#include "support/screenshots.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QLabel>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

// Chooses what the test says instead of asking.
class ScriptedChooser : public FileChooser {
 public:
  // The two file dialogs log the directory they were given before answering, while folder() has
  // none to log. In a test that uses both kinds, titles therefore grows faster than directories
  // and their indexes do not match.
  QString saveFile(QWidget*, const QString& title, const QString& directory, const QString&) override {
    directories << directory;
    return take(title);
  }
  QString openFile(QWidget*, const QString& title, const QString& directory, const QString&) override {
    directories << directory;
    return take(title);
  }
  QString folder(QWidget*, const QString& title) override { return take(title); }
  // Stays in force for later dialogs until the test assigns another path. An empty string plays
  // the cancelled dialog.
  QString next;
  QStringList titles;
  QStringList directories;  // where the file dialogs opened

 private:
  QString take(const QString& title) {
    titles << title;
    return next;
  }
};

class BackupWindowTest : public ::testing::Test {
 protected:
  // The contents are plain text, not a real table: backup and restore are checked here by file
  // name and bytes alone. The restore tests rely on this file being in the data directory and not
  // in their archives.
  void SetUp() override { test::writeFile(QDir(data.path()).filePath("Gospodar.dbf"), "gospodarii"); }
  // Builds the path and creates nothing, so a test can also name an archive that does not exist.
  QString archive(const QString& name) const { return QDir(folder.path()).filePath(name); }

  // The order of the members matters. The window is constructed last, from the data path, the
  // messages, the chooser and callbacks that write the two counters, and it is destroyed first,
  // while the things it uses still live.
  test::RegistrySandbox sandbox;
  QTemporaryDir data, folder;
  test::ScriptedMessages messages;
  ScriptedChooser chooser;
  int ended = 0;
  // Goes up when the window asks for the open tables to be let go, which a restore needs before it
  // swaps the files; ended goes up when the window asks for the program to end.
  int released = 0;
  TForm21 window{data.path(), messages, chooser, [this] { ++released; }, [this] { ++ended; }};
};

TEST_F(BackupWindowTest, TheArchiveDialogsOpenInTheFolderOfTheAutomaticBackups) {
  platform::Registry(edition::kRegistryKey).write("CALESALVARI", folder.path());
  chooser.next.clear();  // the user cancels
  // For the warning that precedes a restore; a cancelled save asks nothing.
  messages.answer(answer::Da);
  // open() runs the dialog's own event loop and returns when the window closes, so the clicks are
  // queued beforehand and run from inside that loop. Cancelled dialogs leave the window open,
  // hence the reject() at the end: without it open() would not return.
  QTimer::singleShot(0, [&] {
    window.findChild<QPushButton*>("SaveButton")->click();
    window.findChild<QPushButton*>("RestoreButton")->click();
    window.reject();
  });
  window.open(rank::Administrator);
  // One entry from the save dialog and one from the restore dialog, both taken from the
  // CALESALVARI value written above.
  EXPECT_EQ(chooser.directories, QStringList({folder.path(), folder.path()}));
}

TEST_F(BackupWindowTest, SavesReplacingAnOldCopyOnlyWhenTheUserAgrees) {
  chooser.next = archive("azi");  // the extension comes by itself
  // There is no reject() in this first round: a successful save closes the window by itself, and
  // open() returns.
  QTimer::singleShot(0, [&] {
    test::screenshot(window, "backup_window");
    window.findChild<QPushButton*>("SaveButton")->click();
  });
  window.open(rank::Cashier);
  EXPECT_TRUE(QFile::exists(archive("azi.a09")));
  EXPECT_EQ(chooser.titles, QStringList{"Unde salvam arhiva ?"});
  // With no CALESALVARI value set, the dialog starts in the parent of the data directory.
  EXPECT_EQ(chooser.directories,
            QStringList{QFileInfo(data.path()).absolutePath()});  // the program directory
  EXPECT_EQ(messages.shown.back().text, "Salvare incheiata cu succes !");

  // The chooser still returns "azi", which now leads to the existing azi.a09, so the second save
  // has to ask. After NU the window stays open and the test closes it.
  messages.answer(answer::Nu);
  QTimer::singleShot(0, [&] {
    EXPECT_FALSE(
        window.findChild<QPushButton*>("RestoreButton")->isEnabled());  // for the administrator alone
    window.findChild<QPushButton*>("SaveButton")->click();
    window.reject();
  });
  window.open(rank::Cashier);
  // The question is the last message shown, so no success message followed the refusal.
  EXPECT_EQ(messages.shown.back().title, "Atentionare");
  EXPECT_EQ(messages.shown.back().text, "Vreti sa inlocuiti salvarea " + archive("azi.a09") + "?");
}

TEST_F(BackupWindowTest, TheCopyToBeReplacedStaysWhenTheNewBackupFails) {
  test::writeFile(archive("azi.a09"), "copia de ieri");
  test::writeFile(QDir(data.path()).filePath(QString::fromUtf8("Ж.txt")), "x");  // a name no archive holds
  chooser.next = archive("azi.a09");
  // Agrees to the replacement, so the failure comes after the user has already given up the old
  // copy.
  messages.answer(answer::Da);
  QTimer::singleShot(0, [&] { window.findChild<QPushButton*>("SaveButton")->click(); });
  window.open(rank::Cashier);
  EXPECT_EQ(messages.shown.front().title, "Atentionare");
  EXPECT_EQ(messages.shown.back().kind, MessageKind::Error);
  // The old bytes must survive even after DA: the existing archive may be replaced only once the
  // new one is complete. Writing straight into azi.a09 would lose yesterday's copy here.
  EXPECT_EQ(test::readFile(archive("azi.a09")), "copia de ieri");
}

TEST_F(BackupWindowTest, TheMessageOfASavedCopyNamesTheLinksLeftOut) {
  QTemporaryDir outside;
  test::writeFile(QDir(outside.path()).filePath("Pag1.dbf"), "din afara");
  // The first argument is the target and the second the link, so the data directory gets a
  // Pag1.dbf that points to a file outside it. The test stops here if the link cannot be made,
  // since the rest would prove nothing.
  ASSERT_TRUE(QFile::link(QDir(outside.path()).filePath("Pag1.dbf"), QDir(data.path()).filePath("Pag1.dbf")));
  TContor progressWindow;
  // Called without the backup window. A link left out does not count as a failure: the result is
  // still true, and the message turns from plain news into a warning that names the link.
  EXPECT_TRUE(backUpShowingProgress(messages, progressWindow, nullptr, data.path(), archive("azi.a09")));
  EXPECT_EQ(messages.shown.back().kind, MessageKind::Warning);
  EXPECT_EQ(messages.shown.back().text,
            "Salvare incheiata cu succes !\r\nLegaturile simbolice din directorul de date nu au fost "
            "salvate, ele duc "
            "in afara lui: Pag1.dbf.");
}

TEST_F(BackupWindowTest, RestoresAfterTheWarningAndEndsTheProgram) {
  QTemporaryDir source;
  // The archive will hold Pag1.dbf and no Gospodar.dbf, which is what brings up the second
  // question, about tables the restore would delete.
  test::writeFile(QDir(source.path()).filePath("Pag1.dbf"), "din arhiva");
  {
    // The block destroys this progress window before the backup window opens. The success message
    // of this backup is shown[0], which shifts the indexes checked below by one.
    TContor progressWindow;
    EXPECT_TRUE(
        backUpShowingProgress(messages, progressWindow, nullptr, source.path(), archive("veche.a09")));
  }
  chooser.next = archive("lipsa.a09");
  messages.answer(answer::Da);
  QTimer::singleShot(0, [&] {
    EXPECT_TRUE(window.findChild<QPushButton*>("RestoreButton")->isEnabled());
    window.findChild<QPushButton*>("RestoreButton")->click();  // a file that is not there
    chooser.next = archive("veche.a09");
    // One answer for two questions: DA goes to the general warning, and the question about
    // Gospodar.dbf finds no answer left, which counts as NU.
    messages.answer(answer::Da);
    window.findChild<QPushButton*>("RestoreButton")->click();  // NU to removing the table the archive lacks
    // Both attempts stopped before the tables were let go, so the program can carry on and the
    // window stays open.
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(window.isVisible());
    // The two answers are for the general warning and for the deletion of Gospodar.dbf, in that
    // order.
    messages.answer(answer::Da);
    messages.answer(answer::Da);
    window.findChild<QPushButton*>("RestoreButton")->click();
  });
  window.open(rank::Administrator);
  // The messages in order: 0 the backup made above; 1 the warning and 2 the missing file; 3 the
  // warning and 4 the table question, refused; 5 the warning and 6 the table question, accepted;
  // then the success message.
  ASSERT_GE(messages.shown.size(), 7u);
  EXPECT_EQ(messages.shown[1].title, "Restaurare date");
  // The literal is cut after \x01 because A is a hexadecimal digit: written together, "\x01A"
  // would be read as the single character 0x1A.
  EXPECT_EQ(messages.shown[1].text,
            "\x01"
            "ATENTIE!\r\n\x02"
            "Prin restaurare se pierd datele existente! Continuam?");
  EXPECT_EQ(messages.shown[2].text, "Salvarea " + archive("lipsa.a09") + " nu exista !");
  EXPECT_EQ(messages.shown[4].title, "Restaurare date");
  EXPECT_EQ(messages.shown[4].kind, MessageKind::Warning);
  EXPECT_EQ(
      messages.shown[4].text,
      "Arhiva nu contine tabelele Gospodar.dbf din directorul de date: restaurarea le sterge.\r\nContinuam?");
  EXPECT_EQ(messages.shown[6].text, messages.shown[4].text);
  EXPECT_EQ(messages.shown.back().text,
            "Restaurare incheiata cu succes !\r\nVa rog sa porniti programul din nou !");
  EXPECT_EQ(QDir(data.path()).entryList(QDir::Files),
            QStringList({"Ardeva.lck", "Pag1.dbf"}));  // with the store's lock file
  // Three clicks, one release: the tables are let go once the last question has been answered with
  // DA.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(ended, 1);
}

TEST_F(BackupWindowTest, AFailedRestoreEndsTheProgramOnceTheTablesWereLetGo) {
  QTemporaryDir source;
  test::writeFile(QDir(source.path()).filePath("Pag1.dbf"), "din arhiva");
  {
    TContor progressWindow;
    ASSERT_TRUE(
        backUpShowingProgress(messages, progressWindow, nullptr, source.path(), archive("veche.a09")));
  }
  test::writeFile(archive("rea.a09"), "nu este o arhiva");
  QDir(data.path()).mkdir("Pag1.dbf");  // a folder where the archive has a file: the swap is undone
  QTimer::singleShot(0, [&] {
    chooser.next = archive("rea.a09");
    // One answer is enough, because a file that is no archive is refused before the question about
    // missing tables.
    messages.answer(answer::Da);
    window.findChild<QPushButton*>("RestoreButton")->click();  // refused while the tables are open
    EXPECT_EQ(released, 0);
    EXPECT_TRUE(window.isVisible());
    chooser.next = archive("veche.a09");
    messages.answer(answer::Da);
    messages.answer(answer::Da);  // Gospodar.dbf may go
    window.findChild<QPushButton*>("RestoreButton")->click();
    // Keeps a failing test from hanging: if the window stayed open after the failed swap, open()
    // would wait forever instead of reaching the checks.
    if (window.isVisible()) window.reject();  // the program would have gone on without its tables
  });
  window.open(rank::Administrator);
  // The swap fails after the tables were let go, so the program has to end although nothing was
  // restored.
  EXPECT_EQ(released, 1);
  EXPECT_EQ(ended, 1);
  // The message begins with the cause of the failure, so its end alone is compared.
  EXPECT_TRUE(messages.shown.back().text.endsWith(
      "Restaurarea a fost anulata; datele sunt cele de dinainte.\r\nPorniti programul din nou !"))
      << messages.shown.back().text.toStdString();
  // Gospodar.dbf was due to be deleted, and its old contents show that the swap was undone.
  EXPECT_EQ(test::readFile(QDir(data.path()).filePath("Gospodar.dbf")), "gospodarii");
}

TEST_F(BackupWindowTest, ClosingOffersTheAutomaticBackupInLocalModeOnly) {
  TContor progressWindow;
  platform::Registry registry(edition::kRegistryKey);
  EXPECT_FALSE(offerAutomaticBackup(messages, progressWindow, nullptr, false, data.path()));  // no folder set
  registry.write("CALESALVARI", folder.path());
  EXPECT_FALSE(offerAutomaticBackup(messages, progressWindow, nullptr, true, data.path()));  // connected
  // Neither case may trouble the user with a question: without a folder there is nowhere to save,
  // and in connected mode the data is not this computer's to copy.
  EXPECT_TRUE(messages.shown.empty());

  QString today = test::kToday.toString("dd.MM.yyyy");
  // Two closings on the same day make two archives, ending in _0 and _1; the second must not
  // replace the first.
  for (int n = 0; n < 2; ++n) {
    messages.answer(answer::Da);
    EXPECT_TRUE(offerAutomaticBackup(messages, progressWindow, nullptr, false, data.path()));
    EXPECT_TRUE(QFile::exists(archive(QStringLiteral("%1_%2.a09").arg(today).arg(n))));
  }
  messages.answer(answer::Nu);
  // True does not mean that a copy was made: after NU the result is the same, and the missing _2
  // archive is what shows the refusal.
  EXPECT_TRUE(offerAutomaticBackup(messages, progressWindow, nullptr, false,
                                   data.path()));  // the program ends anyway
  EXPECT_FALSE(QFile::exists(archive(today + "_2.a09")));
  EXPECT_EQ(messages.shown.front().title, "Salvare Automata");
  EXPECT_EQ(messages.shown.front().text, "Doriti sa facem o copie la datele de azi?");
}

TEST_F(BackupWindowTest, ServerAndBackupPathsOnTheAdministratorWindow) {
  store::Database db(data.path());
  SettingsFile settings(data.path());
  // Fills the data directory with the tables a server must have, so its own path can serve below
  // as a server that is accepted.
  createMissingTables(db, settings);
  admin::AdministratorSettings values;
  values.load(db, settings);
  TForm4 administrator(db, settings, values, messages);
  administrator.setPaths(false, data.path(), &chooser, [this] { ++ended; });
  platform::Registry registry(edition::kRegistryKey);
  auto click = [&](const char* name) { administrator.findChild<QPushButton*>(name)->click(); };
  auto label = [&](const char* name) { return administrator.findChild<QLabel*>(name)->text(); };

  administrator.showValues();
  // The two empty labels differ in their spaces, and the comparison is exact.
  EXPECT_EQ(label("ServerPathLabel"), " -   ");
  EXPECT_EQ(label("BackupPathLabel"), "-");
  click("RemoveServerButton");
  EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce sterge."));
  click("RemoveBackupButton");
  EXPECT_TRUE(messages.shown.empty());

  // An empty folder exists but holds no tables, so it is refused as a server and SERVER stays
  // unwritten.
  QTemporaryDir server;
  chooser.next = server.path();
  click("ChangeServerButton");
  EXPECT_EQ(messages.shown.back().title, "Conectare server");
  EXPECT_EQ(messages.shown.back().text,
            "Baza de date " + server.path() +
                "\r\nNU este accesibila!\r\nVerificati conexiunea si reporniti programul!");
  EXPECT_TRUE(registry.read("SERVER").isEmpty());
  chooser.next = data.path();  // it has every table
  click("ChangeServerButton");
  EXPECT_EQ(registry.read("SERVER"), data.path());
  EXPECT_EQ(messages.shown.back().text, "Conectarea la server a reusit!\r\nPorniti programul din nou !");
  // The accepted server ends the program, as its message asks for a new start; the refused one
  // before it did not.
  EXPECT_EQ(ended, 1);

  chooser.next = folder.path();
  click("ChangeBackupButton");
  EXPECT_EQ(registry.read("CALESALVARI"), folder.path());
  EXPECT_EQ(label("BackupPathLabel"), folder.path());
  // Removing a path that is set asks first, unlike the earlier click with nothing to remove.
  messages.answer(answer::Da);
  click("RemoveBackupButton");
  EXPECT_TRUE(registry.read("CALESALVARI").isEmpty());
  EXPECT_EQ(label("BackupPathLabel"), "-");
  chooser.next = QDir(folder.path()).filePath("nu-exista");
  click("ChangeBackupButton");
  EXPECT_EQ(messages.shown.back().title, "Stabilire cale salvari");

  // Switches the same window to connected mode. SERVER still holds the data path from before, so
  // the label checked next shows the directory passed here and not the registry value.
  administrator.setPaths(true, server.path(), &chooser, [this] { ++ended; });
  administrator.showValues();
  EXPECT_EQ(label("ServerPathLabel"), server.path());
  click("ChangeBackupButton");
  EXPECT_EQ(messages.shown.back().text, "Numai Serverul poate salva automat!");
  messages.answer(answer::Da);
  click("RemoveServerButton");
  EXPECT_TRUE(registry.read("SERVER").isEmpty());
  EXPECT_EQ(messages.shown.back().title, "Deconectat de la server");
  // Disconnecting ends the program as well: one call for the connection and one for this.
  EXPECT_EQ(ended, 2);
}

}  // namespace
}  // namespace ardeva
