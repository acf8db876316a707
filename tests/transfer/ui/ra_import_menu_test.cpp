// "Preluare date din Reg.Agricol": the chooser, the import on the household register, its messages.

#include "transfer/ui/ra_import_menu.h"

#include "admin/administrator_settings.h"
#include "admin/localities.h"
#include "core/ui/file_chooser.h"
#include "core/ui/message_dialog.h"
#include "core/working_year.h"
#include "register/ui/household_window.h"
#include "support/data_directory.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "transfer/ra_fixture.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Chooses the file the test names, and remembers how it was asked.
class ScriptedChooser : public FileChooser {
 public:
  // Each call adds one "title|directory|filter" entry, so a test can check both the wording and
  // how many times the chooser was opened. The parent widget is ignored.
  QString openFile(QWidget*, const QString& title, const QString& directory, const QString& filter) override {
    asked << title + u'|' + directory + u'|' + filter;
    return next;
  }
  // Stays a null string until a test sets it, which is how a cancelled choice is played.
  QString next;
  QStringList asked;
};

// Members are built in the order they are declared: households takes administrator and messages,
// and menu takes those plus progress, chooser and households. Keep menu last, since it works on
// the same objects the tests inspect.
class RaImportMenuTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  RaImportMenuTest() {
    for (const test::ra::Locality& l : test::ra::kLocalities)
      admin::addLocality(db, settings, {0, l.name, l.zone, l.rank});
    // The sample is made for the working year held in the settings, not for a fixed year. The file
    // is written here, in the constructor body, because files must already exist.
    test::ra::pack(test::ra::sample(WorkingYear::of(settings).number()), raFile());
  }
  QString raFile() const { return QDir(files.path()).filePath("registru.ra"); }
  QStringList villagesShown() const {
    QStringList shown;
    // The combo is found by its object name. If that name changes, findChild returns null and the
    // loop below dereferences it.
    auto* combo = households.findChild<QComboBox*>("SatCombo");
    for (int i = 0; i < combo->count(); ++i) shown << combo->itemText(i);
    return shown;
  }

  QTemporaryDir files;
  admin::AdministratorSettings administrator;
  test::ScriptedMessages messages;
  test::RecordedProgress progress;
  ScriptedChooser chooser;
  TGospodarii households{db, settings, administrator, messages};
  RaImportMenu menu{{db, settings, administrator, messages, progress}, chooser, households};
};

TEST_F(RaImportMenuTest, ACancelledChoiceDoesNothing) {
  households.setVillages({"Deleni"});
  EXPECT_EQ(menu.run(nullptr, files.path()), std::nullopt);
  // One entry in the list also proves the chooser was opened only once, starting in the directory
  // given to run.
  EXPECT_EQ(chooser.asked, QStringList({"Incarcare din Registrul Agricol|" + files.path() +
                                        "|Salvare Registru Agricol (*.ra)"}));
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(villagesShown(), QStringList({"Deleni"}));
}

TEST_F(RaImportMenuTest, TheImportFillsTheRegistersLocalitiesAndEndsWithItsCounts) {
  households.setVillages({"Deleni"});
  chooser.next = raFile();
  messages.answer(answer::Da);
  // Deleni was already listed before the import and still appears once among the three names.
  EXPECT_EQ(menu.run(nullptr, files.path()), QStringList({"Deleni", "Lunca", "Valea Mare"}));
  EXPECT_EQ(villagesShown(), QStringList({"Deleni", "Lunca", "Valea Mare"}));
  // ASSERT stops the test here if a message is absent, so back() and front() below never meet an
  // empty list.
  ASSERT_EQ(messages.titles(), QStringList({"Preluare date", "Preluare date"}));
  const test::ScriptedMessages::Shown& end = messages.shown.back();
  EXPECT_EQ(end.kind, MessageKind::Warning);
  // Only the start of the text is compared, so whatever follows the counts is left unchecked.
  EXPECT_TRUE(
      end.text.startsWith("Preluarea s-a incheiat, dar unele gospodarii nu au fost preluate.\r\n"
                          "Gospodarii noi: 4, actualizate: 0, nepreluate: 3."));
  TErori dialog;
  dialog.prepare(end.title, end.text, int(end.kind), end.buttons);
  test::screenshot(dialog, "ra_import_end");
  dialog.prepare(messages.shown.front().title, messages.shown.front().text, int(messages.shown.front().kind),
                 messages.shown.front().buttons);
  test::screenshot(dialog, "ra_import_question");
}

TEST_F(RaImportMenuTest, AWrongFileIsToldAndChangesNothing) {
  households.setVillages({"Deleni"});
  // Differs from the packed registru.ra only in the case of its extension, and a refusal is still
  // expected.
  chooser.next = QDir(files.path()).filePath("registru.RA");
  EXPECT_EQ(menu.run(nullptr, files.path()), std::nullopt);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Fisierul " + chooser.next + " nu este salvare a Registrului Agricol!");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(villagesShown(), QStringList({"Deleni"}));
}

}  // namespace
}  // namespace ardeva
