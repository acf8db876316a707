// The register dialog, driven by its named controls.

#include "registers/ui/register_dialog.h"

#include "support/screenshots.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

using test::child;

// Checks the dialog that asks for a register's locality, roll interval and date, and the selection
// it gives back. The title passed to choose() decides which optional fields are visible and which
// of them count in the result. Scripts are set with whenModal before choose() is called, since
// that call lasts as long as the dialog is open. A single dialog object is used throughout, so
// values left by one opening could reach the next.
TEST(RegisterDialog, ShowsTheFieldsOfItsRegisterAndRefusesAnInvertedInterval) {
  TFAlegeROL dialog;
  dialog.setVillages({"Deleni", "Zorile"});
  const WorkingYear year(2009);
  struct Case {
    QString title;
    bool withoutAssetsShown, dateShown;
  } cases[] = {
      {registers::kRollRegisterTitle, false, false},
      {registers::kMatriculationTitle, true, false},
      {registers::kArrearsTitle, false, true},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.title.toStdString());
    test::whenModal<TFAlegeROL>([&](TFAlegeROL& d) {
      EXPECT_EQ(d.windowTitle(), "Listare");
      EXPECT_EQ(child<QLabel>(d, "TitleLabel")->text(), c.title);
      EXPECT_EQ(child<QComboBox>(d, "SatulX")->itemText(0), " * toate *");
      // Two villages plus the entry for all of them, which comes first.
      EXPECT_EQ(child<QComboBox>(d, "SatulX")->count(), 3);
      // Visibility is checked inside the script because a child widget counts as visible only
      // while its window is shown.
      EXPECT_EQ(child<QCheckBox>(d, "SiZero")->isVisible(), c.withoutAssetsShown);
      EXPECT_EQ(child<QDateEdit>(d, "DataC")->isVisible(), c.dateShown);
      EXPECT_EQ(child<QDateEdit>(d, "DataC")->date(), QDate(2009, 12, 31));
      // The title is copied first because replace changes the string in place and the case is
      // const.
      test::screenshot(d, QStringLiteral("register_dialog_%1").arg(QString(c.title).replace(u' ', u'_')));
      QTest::keyClick(&d, Qt::Key_Escape);
    });
    EXPECT_FALSE(dialog.choose(c.title, year));
  }

  test::whenModal<TFAlegeROL>([&](TFAlegeROL& d) {
    // Index 0 is the entry for all, so 2 is the second village, Zorile.
    child<QComboBox>(d, "SatulX")->setCurrentIndex(2);
    QTest::keyClicks(child<QLineEdit>(d, "ROL0"), "12");
    // 12 to 9 is inverted only when compared as numbers; as texts "12" comes before "9".
    QTest::keyClicks(child<QLineEdit>(d, "ROL1"), "9");
    child<QCheckBox>(d, "SiZero")->setChecked(true);
    child<QDateEdit>(d, "DataC")->setDate(QDate(2009, 6, 30));
    child<QPushButton>(d, "ListeazaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Interval incorect!"));
    ASSERT_TRUE(d.isVisible());
    test::screenshotWithPopups(d, "register_dialog_refused");
    // setText replaces the 9, where typed keys would be added to it.
    child<QLineEdit>(d, "ROL1")->setText("40");
    // Return goes to the line edit inside the date field, where the focus would be for a user
    // typing there, and it must accept the dialog like the button.
    QTest::keyClick(child<QDateEdit>(d, "DataC")->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  const std::optional<registers::Selection> chosen = dialog.choose(registers::kArrearsTitle, year);
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->locality, "Zorile");
  EXPECT_EQ(chosen->rollFrom, 12);
  EXPECT_EQ(chosen->rollTo, 40);
  EXPECT_FALSE(chosen->withoutAssets);  // the check box belongs to the Registrul Matricol alone
  EXPECT_EQ(chosen->date, QDate(2009, 6, 30));

  // The date starts again at the year's end; the check box counts for the Registrul Matricol.
  test::whenModal<TFAlegeROL>([&](TFAlegeROL& d) {
    // The previous opening left 30 June in this same widget, so the year's end here shows that
    // choose() sets the date anew.
    EXPECT_EQ(child<QDateEdit>(d, "DataC")->date(), QDate(2009, 12, 31));
    child<QCheckBox>(d, "SiZero")->setChecked(true);
    child<QPushButton>(d, "ListeazaButton")->click();
  });
  EXPECT_TRUE(dialog.choose(registers::kMatriculationTitle, year)->withoutAssets);
}

}  // namespace
}  // namespace ardeva
