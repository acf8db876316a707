// The borderou dialog, driven by its named controls.

#include "registers/ui/borderou_dialog.h"

#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

using registers::Borderou;
using test::child;

// Drives the borderou dialog through its named widgets and checks which entry choose() returns. As
// choose() does not return while the dialog is open, each script is handed to whenModal beforehand
// and acts on the dialog once it is up. One dialog object serves all the calls, so they also show
// what a new call starts from.
const std::vector<Borderou> kList = {
    {"BD", 10, QDate(2009, 3, 2), 345},
    {"BD", std::nullopt, QDate(2009, 3, 5), 200},
    {"BS", 11, QDate(2009, 4, 1), 50},
};

// Items are dereferenced unchecked, so even the cell of a missing number needs an item, with empty
// text.
QStringList column(QTableWidget* grid, int c) {
  QStringList cells;
  for (int r = 0; r < grid->rowCount(); ++r) cells << grid->item(r, c)->text();
  return cells;
}

TEST(BorderouDialog, ChoosesTheCurrentRowAfterAnyOrder) {
  test::ScriptedMessages messages;
  TBordSelect dialog(messages);
  test::whenModal<TBordSelect>([&](TBordSelect& d) {
    EXPECT_EQ(d.windowTitle(), "Borderouri");
    EXPECT_EQ(child<QLabel>(d, "TitleLabel")->text(), "Alegeti Borderoul dorit");
    EXPECT_EQ(child<QLabel>(d, "StatusLabel")->text(),
              "ESC - Iesire;   Click pe capul de coloana pentru ordonare");
    auto* grid = child<QTableWidget>(d, "BordGrid");
    EXPECT_EQ(column(grid, 1), QStringList({"10", "", "11"}));
    EXPECT_EQ(column(grid, 2), QStringList({"02.03.2009", "05.03.2009", "01.04.2009"}));
    EXPECT_EQ(grid->currentRow(), 2);  // the last one
    test::screenshot(d, "borderou_dialog");
    // Emits the header's signal directly in place of a mouse click. The values must sort as
    // numbers: as texts, "50" would come last.
    grid->horizontalHeader()->sectionClicked(3);  // by value
    EXPECT_EQ(column(grid, 3), QStringList({"50", "200", "345"}));
    grid->selectRow(1);
    QTest::keyClick(grid, Qt::Key_Return);
  });
  EXPECT_EQ(dialog.choose(kList), kList[1]);

  test::whenModal<TBordSelect>([&](TBordSelect& d) {
    // Row 0 is the 345 entry again, so the earlier sort by value, which had put 50 there, does not
    // carry over.
    child<QTableWidget>(d, "BordGrid")->selectRow(0);
    child<QPushButton>(d, "AmAlesButton")->click();
  });
  EXPECT_EQ(dialog.choose(kList), kList[0]);

  // An empty list has nothing to choose; ESC gives up.
  test::whenModal<TBordSelect>([&](TBordSelect& d) {
    child<QPushButton>(d, "AmAlesButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce alege!"));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  // Escape gives an empty result, and the tooltip was the only notice: no message box was shown.
  EXPECT_FALSE(dialog.choose({}));
  EXPECT_TRUE(messages.shown.empty());

  // A list of one borderou numbered 0 is no borderou at all.
  EXPECT_FALSE(dialog.choose({{"BD", 0, QDate(2009, 1, 1), 0}}));
  ASSERT_EQ(messages.titles(), QStringList{"Alegere Borderou"});
  EXPECT_EQ(messages.shown[0].text, "Nu aveti nici un Borderou introdus!");
}

}  // namespace
}  // namespace ardeva
