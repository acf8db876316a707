/*
 * Drives the modal window of claims over a database made in a temporary directory: sorting, adding
 * through the dialog, a refused deletion and a confirmed one. The steps run inside the window's
 * own event loop and build on each other, the row count going from 12 to 13 and back to 12.
 * Message boxes are replaced by a script that supplies the answers and records what was shown,
 * which is checked after the window closes.
 */
#include "core/ui/classification_window.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "core/ui/classification_dialog.h"
#include "store/database.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QHeaderView>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

TEST(ClassificationWindow, ListsAddsAndRefusesAsTheNomenclatorDoes) {
  QTemporaryDir dir;
  store::Database db(dir.path());
  SettingsFile settings(dir.path());
  createMissingTables(db, settings);
  test::ScriptedMessages messages;
  TFClasificare window(db, settings, messages);
  auto* grid = window.findChild<QTableWidget*>("CodeGrid");

  // Queued before exec(), which blocks until the window closes, so the steps run once its event
  // loop starts. The locals captured by reference are still alive then.
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(grid->rowCount(), 12);
    EXPECT_EQ(grid->item(0, 0)->text(), "Impozit pe cladiri");  // the yearly taxes ("I") first, by name
    EXPECT_EQ(grid->item(4, 0)->text(), "Apa potabila");
    grid->setCurrentCell(4, 0);
    grid->horizontalHeader()->sectionClicked(0);  // by name: the current row stays current
    EXPECT_EQ(grid->item(0, 0)->text(), "Apa potabila");
    EXPECT_EQ(grid->currentItem()->text(), "Apa potabila");

    // Set up before the click on AddButton, because that click returns only after the dialog has
    // closed.
    test::whenModal<TFAddCODCL>([](TFAddCODCL& d) {
      d.findChild<QLineEdit*>("DenumireEdit")->setText("Amenzi");
      // Typed as key events, since setText() does not emit textEdited. The lower-case "a" must
      // come out as a capital in the other account field too.
      QTest::keyClicks(d.findChild<QLineEdit*>("ContFizicaEdit"), "21a350000");
      EXPECT_EQ(d.findChild<QLineEdit*>("ContJuridicaEdit")->text(), "21A350000");  // copied as typed
      test::screenshot(d, "classification_dialog");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    window.findChild<QPushButton*>("AddButton")->click();
    EXPECT_EQ(grid->rowCount(), 13);
    EXPECT_EQ(grid->currentItem()->text(), "Amenzi");
    test::screenshot(window, "classification_window");

    // This claim is refused outright with an error, so no answer is prepared until the second
    // deletion, which does ask.
    grid->setCurrentCell(1, 0);  // a claim every database starts with
    window.findChild<QPushButton*>("DeleteButton")->click();
    messages.answer(answer::Da);
    // The new row is found by its text, as its place depends on the sorting.
    for (int r = 0; r < grid->rowCount(); ++r)
      if (grid->item(r, 0)->text() == u"Amenzi") grid->setCurrentCell(r, 0);
    window.findChild<QPushButton*>("DeleteButton")->click();
    EXPECT_EQ(grid->rowCount(), 12);
    window.findChild<QPushButton*>("CloseButton")->click();
  });
  window.exec();
  EXPECT_EQ(messages.titles(), QStringList({"Stergere creanta", "Stergere creanta"}));
  EXPECT_EQ(messages.shown[0].text, "Nu aveti voie sa stergeti aceasta creanta!");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[1].text, "Sunteti sigur ca vreti sa stergeti creanta?!");
}

}  // namespace
}  // namespace ardeva
