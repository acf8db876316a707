// The user dialog driven from the keyboard.

#include "admin/ui/user_dialog.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QLineEdit>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>

namespace ardeva {
namespace {

// ENTER moves from field to field and presses "Memoreaza" from the last one only: when adding, the
// passwords follow "De la nr.".
TEST(UserDialog, EnterStoresFromTheLastFieldOnly) {
  QTemporaryDir dir;
  store::Database db{dir.path()};
  SettingsFile settings{dir.path()};
  createMissingTables(db, settings);
  test::ScriptedMessages messages;
  struct Case {
    admin::UserEntry entry;  // no name: adding
    const char* enterIn;
    const char* focusAfter;  // nothing: "Memoreaza" pressed
  };
  const Case cases[] = {{{}, "NrEdit", "ParolaEdit"},
                        {{}, "ParolaEdit", "VerificaEdit"},
                        {{}, "VerificaEdit", nullptr},
                        {{"ION", "CASIER", "", "A", "5"}, "NrEdit", nullptr}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.enterIn);
    TFAddUser dialog(db, messages, c.entry);
    dialog.show();
    int stored = 0;
    QObject::connect(test::child<QPushButton>(dialog, "MemoreazaButton"), &QPushButton::clicked,
                     [&] { ++stored; });
    auto* field = test::child<QLineEdit>(dialog, c.enterIn);
    field->setFocus();
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_EQ(stored, c.focusAfter ? 0 : 1);
    if (c.focusAfter) {
      EXPECT_EQ(dialog.focusWidget(), test::child<QLineEdit>(dialog, c.focusAfter));
    }
  }
}

}  // namespace
}  // namespace ardeva
