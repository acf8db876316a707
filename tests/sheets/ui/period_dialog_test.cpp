// The period dialog of the centralizers, driven by its named controls.

#include "sheets/ui/period_dialog.h"

#include "support/fixed_clock.h"
#include "support/screenshots.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

using test::child;

// Drives one dialog object through three uses, each checking the period that choose() returns. The
// dialog keeps its dates from one use to the next, so the order of the steps matters: the second
// use expects what the first one chose.
TEST(PeriodDialog, RefusesAnInvertedPeriodAndKeepsItsDatesBetweenUses) {
  TFAlegePerioada dialog;
  std::optional<sheets::Period> period;
  // The handler is set up before choose(), which returns only once the dialog is closed; the steps
  // inside act on the open dialog.
  test::whenModal<TFAlegePerioada>([&](TFAlegePerioada& d) {
    EXPECT_EQ(d.windowTitle(), "Alegeti perioada");
    EXPECT_EQ(child<QDateEdit>(d, "IncepandEdit")->date(), test::kToday);
    EXPECT_EQ(child<QDateEdit>(d, "TerminandEdit")->date(), test::kToday);
    child<QDateEdit>(d, "IncepandEdit")->setDate(test::kToday.addDays(1));
    // From tomorrow to today is inverted, so the click must leave the dialog open with its
    // message.
    child<QPushButton>(d, "AmAlesButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Perioada incorecta!"));
    ASSERT_TRUE(d.isVisible());
    test::screenshot(d, "period_dialog_refused");
    child<QDateEdit>(d, "IncepandEdit")->setDate(test::kToday.addDays(-9));
    // The key goes to the line edit inside the date edit, where a user's typing lands.
    QTest::keyClick(child<QDateEdit>(d, "TerminandEdit")->findChild<QLineEdit*>(),
                    Qt::Key_Return);  // ENTER in the last date chooses
  });
  period = dialog.choose();
  ASSERT_TRUE(period);
  EXPECT_EQ(period->from, test::kToday.addDays(-9));
  EXPECT_EQ(period->to, test::kToday);

  // It opens again with the dates chosen; ESC gives up.
  test::whenModal<TFAlegePerioada>([&](TFAlegePerioada& d) {
    EXPECT_EQ(child<QDateEdit>(d, "IncepandEdit")->date(), test::kToday.addDays(-9));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  EXPECT_FALSE(dialog.choose());

  // A day given sets both dates.
  test::whenModal<TFAlegePerioada>([&](TFAlegePerioada& d) {
    EXPECT_EQ(child<QDateEdit>(d, "IncepandEdit")->date(), test::kToday.addDays(-3));
    EXPECT_EQ(child<QDateEdit>(d, "TerminandEdit")->date(), test::kToday.addDays(-3));
    child<QPushButton>(d, "AmAlesButton")->click();
  });
  // The given day replaces the remembered start, nine days back.
  EXPECT_EQ(dialog.choose(test::kToday.addDays(-3))->to, test::kToday.addDays(-3));
}

}  // namespace
}  // namespace ardeva
