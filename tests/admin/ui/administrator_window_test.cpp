/*
 * Drives the administrator window and its locality and user dialogs as a user would, through their
 * named controls, then checks the outcome in the widgets, the settings, the user file's grid and
 * the database. Opening the window or a dialog blocks until it closes, so a test queues its steps
 * beforehand, with a zero timer for the window and whenModal for a dialog. The queued steps must
 * close what they opened, or the test never goes on. Message boxes are answered by a script and
 * recorded instead of shown.
 */
#include "admin/ui/administrator_window.h"
#include "admin/administrator_settings.h"
#include "admin/ui/locality_dialog.h"
#include "admin/ui/user_dialog.h"
#include "core/database_setup.h"
#include "core/login.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QDir>
#include <QFontMetrics>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

// Members are built in order, so values and messages have to stand before the window that is given
// them. The window is built before SetUp loads the values, so its controls are to be read only
// after showValues, exec or open.
class AdministratorWindowTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override { values.load(db, settings); }
  template <typename T>
  T* control(const char* name) {
    return test::child<T>(window, name);
  }

  admin::AdministratorSettings values;
  test::ScriptedMessages messages;
  TForm4 window{db, settings, values, messages};
};

TEST_F(AdministratorWindowTest, ShowsTheStoredValuesWithTheLegalLevelsReadOnly) {
  window.showValues();
  EXPECT_EQ(window.windowTitle(), "Administrator program");
  EXPECT_EQ(control<QLineEdit>("EC1ZA")->text(), "40");
  EXPECT_TRUE(control<QLineEdit>("EC1ZA")->isReadOnly());
  EXPECT_TRUE(control<QLineEdit>("CoefPJ3")->isReadOnly());
  EXPECT_FALSE(control<QLineEdit>("ICCA")->isReadOnly());
  EXPECT_FALSE(control<QLineEdit>("PrimariaLab")->isReadOnly());
  EXPECT_EQ(control<QComboBox>("ComboBox3")->currentText(), "IV");
  // Ticking the box lifts the read-only state at once, with no saving or reopening.
  control<QCheckBox>("UnlockLevels")->setChecked(true);
  EXPECT_FALSE(control<QLineEdit>("EC1ZA")->isReadOnly());
  // Each setting is tied to its control by name alone, so a renamed widget or a definition without
  // one shows up here.
  for (const SettingDefinition& d : settingDefinitions())
    EXPECT_TRUE(window.findChild<QWidget*>(d.name)) << d.name.toStdString();
  // The search starts from the frame, so an edit of the same name elsewhere in the window would
  // not satisfy it.
  EXPECT_TRUE(window.findChild<QWidget*>("FR12")->findChild<QLineEdit*>("G15B"));
  EXPECT_TRUE(window.findChild<QWidget*>("FRCOMB")->findChild<QLineEdit*>("GC24A"));

  auto* list = control<QListWidget>("PageList");
  // The heading at row 2 takes a place in the list but has no page in the stack, so from there on
  // the page index is one less than the row: row 3 opens page 2.
  EXPECT_EQ(list->count(), 13);
  EXPECT_EQ(list->item(2)->text(), "TAXE - Valori fixate");
  EXPECT_FALSE(list->item(2)->flags() & Qt::ItemIsSelectable);
  list->setCurrentRow(3);
  EXPECT_EQ(control<QStackedWidget>("Pages")->currentIndex(), 2);
}

TEST_F(AdministratorWindowTest, SavingStoresTheValuesAndClosingOtherwiseDiscardsThem) {
  // The timer fires inside the event loop that exec starts; edits made before exec would be
  // overwritten when it shows the stored values.
  QTimer::singleShot(0, [&] {
    control<QComboBox>("ComboBox2")->setCurrentText("C");
    control<QLineEdit>("ICCA")->setText("3.25");
    control<QCheckBox>("Bonif50Check")->setChecked(true);
    control<QPushButton>("CancelButton")->click();
  });
  window.exec();
  EXPECT_EQ(values.text("ComboBox2"), "A");
  EXPECT_FALSE(values.reductionUnder50);

  QTimer::singleShot(0, [&] {
    control<QComboBox>("ComboBox2")->setCurrentText("C");
    control<QLineEdit>("ICCA")->setText("3.25");
    control<QCheckBox>("Bonif50Check")->setChecked(true);
    // Escape has to discard the edits just as the cancel button does.
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  window.exec();
  // Closing leaves the typed text in the widgets while values keeps the stored ones. The next exec
  // fills the controls again, which is why the third round starts from "A".
  EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), "C");  // until shown again
  EXPECT_EQ(values.text("ICCA"), "0");

  bool saved = false;
  QObject::connect(&window, &TForm4::saved, [&] { saved = true; });
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(control<QComboBox>("ComboBox2")->currentText(), "A");
    control<QComboBox>("ComboBox2")->setCurrentText("C");
    control<QLineEdit>("ICCA")->setText("3.25");
    control<QCheckBox>("Bonif50Check")->setChecked(true);
    control<QPushButton>("SaveButton")->click();
  });
  window.exec();
  EXPECT_TRUE(saved);
  // A fresh settings object read through a second connection shows that the values reached the
  // store and were not merely held in memory.
  admin::AdministratorSettings restarted;
  store::Database again(dir.path());
  restarted.load(again, settings);
  EXPECT_EQ(restarted.text("ComboBox2"), "C");
  EXPECT_EQ(restarted.text("ICCA"), "3.25");
  EXPECT_TRUE(restarted.reductionUnder50);
}

TEST_F(AdministratorWindowTest, SavingKeepsTheReceiptNumbersIssuedWhileTheWindowWasOpen) {
  QString userFile = QDir(dir.path()).filePath(user_file::kFileName);
  LoggedInUser me{"ADMIN", password::hash("A"), rank::Administrator, ""};
  user_file::write(userFile, {{me.name, me.password, me.rank, ""}, {"CASIER1", password::hash("C"), 2, ""}});
  settings.write("CASIER1", "CHIT", "41");
  QTimer::singleShot(0, [&] {
    // CASIER1 is in row 0 because the logged-in ADMIN is not listed. The window now holds 41,
    // while the call below moves the stored number on to 42; saving must not write the 41 back.
    EXPECT_EQ(control<QTableWidget>("UserGrid")->item(0, 4)->text(), "41");
    settings.nextNumber("CASIER1", "CHIT");  // a receipt issued at the cash desk meanwhile
    control<QPushButton>("SaveButton")->click();
  });
  window.open(me, userFile);
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
}

// The user list keeps the next receipt number in nine characters: a tenth digit typed would only
// come back as the table's refusal.
TEST_F(AdministratorWindowTest, TheNextReceiptNumberOfAUserTakesNineDigits) {
  TFAddUser dialog(db, messages, {});
  auto* number = test::child<QLineEdit>(dialog, "NrEdit");
  // The field is emptied first so that all nine places are free, and the digits are typed because
  // setText would bypass a validator.
  number->clear();
  QTest::keyClicks(number, "1234567890");
  EXPECT_EQ(number->text(), "123456789");
}

TEST_F(AdministratorWindowTest, LocalitiesAreAddedChangedAndDeletedThroughTheirDialog) {
  auto* grid = control<QTableWidget>("ZoneGrid");
  QTimer::singleShot(0, [&] {
    control<QListWidget>("PageList")->setCurrentRow(1);
    control<QPushButton>("EditZoneButton")->click();  // nothing to change yet
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce modifica!"));

    // Outer spaces are dropped and inner runs become one space, so the first name is stored as
    // "Valea Mare". Deleni, though added second, sorts into row 0.
    for (const char* name : {"  Valea   Mare ", "Deleni"}) {
      // This must be set up before the click, which returns only once the dialog has closed.
      test::whenModal<TAddZonaF>([name](TAddZonaF& d) {
        EXPECT_EQ(d.findChild<QComboBox*>("RangCombo")->currentText(), "IV");  // the default rank
        d.findChild<QLineEdit*>("LocalitateEdit")->setText(name);
        d.findChild<QPushButton*>("MemoreazaButton")->click();
      });
      control<QPushButton>("AddZoneButton")->click();
    }
    EXPECT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(1, 0)->text(), "Valea Mare");

    test::whenModal<TAddZonaF>([](TAddZonaF& d) {
      d.findChild<QLineEdit*>("LocalitateEdit")->setText("Valea Mare ");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
      EXPECT_TRUE(d.isVisible());  // refused: the same name
      EXPECT_TRUE(QToolTip::text().contains("Localitatea specificat exista deja!"));
      test::screenshot(d, "locality_dialog_same_name");
      // A refused name leaves the dialog open, so it has to be closed here for the click below to
      // return.
      d.reject();
    });
    control<QPushButton>("AddZoneButton")->click();

    // The edit and delete buttons act on the current row, here Deleni. Its name stays as it is, so
    // saving also shows that a locality does not clash with itself.
    grid->setCurrentCell(0, 0);
    test::whenModal<TAddZonaF>([](TAddZonaF& d) {
      d.findChild<QComboBox*>("ZonaCombo")->setCurrentText("D");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    control<QPushButton>("EditZoneButton")->click();
    EXPECT_EQ(grid->item(0, 1)->text(), "D");

    // The answer has to be ready before the click, since the deletion asks for confirmation on the
    // way.
    messages.answer(answer::Da);
    control<QPushButton>("DeleteZoneButton")->click();
    EXPECT_EQ(grid->rowCount(), 1);
    EXPECT_EQ(grid->item(0, 0)->text(), "Valea Mare");
    window.reject();
  });
  window.exec();
  // One title only: the refused name and the edit with nothing selected were told in tooltips, not
  // in message boxes.
  EXPECT_EQ(messages.titles(), QStringList{"Stergere localitate"});
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM DefZone").integer("N"), 1);
}

// The localities and the users are listed in Romanian order, and a locality typed in another letter
// case, or with the cedilla letters, is the one already stored.
TEST_F(AdministratorWindowTest, NamesAreListedAndComparedAsRomanianText) {
  for (const char* name : {"Zorile", "Țânțăreni", "Ștefănești", "Însurăței", "Bâlca", "Bălănești", "Tudora",
                           "Izvoru", "Slobozia", "Balta"})
    admin::addLocality(db, settings, {0, QString::fromUtf8(name), "B", "V"});
  QString userFile = QDir(dir.path()).filePath(user_file::kFileName);
  LoggedInUser me{"ADMIN", password::hash("A"), rank::Administrator, ""};
  std::vector<UserRecord> users = {{me.name, me.password, me.rank, ""}};
  for (const char* name :
       {"ȚUȚUIANU", "TUDOR", "ȘERBAN", "STAN", "ÎNCEU", "IONESCU", "BÂRSAN", "BĂLAN", "BARBU"})
    users.push_back({QString::fromUtf8(name), password::hash("C"), 2, ""});
  user_file::write(userFile, users);
  auto column = [](QTableWidget* grid) {
    QStringList texts;
    for (int r = 0; r < grid->rowCount(); ++r) texts << grid->item(r, 0)->text();
    return texts;
  };

  QTimer::singleShot(0, [&] {
    // Ten users are in the file but nine are listed, as the logged-in ADMIN is left out.
    EXPECT_EQ(
        column(control<QTableWidget>("UserGrid")),
        QStringList({"BARBU", "BĂLAN", "BÂRSAN", "IONESCU", "ÎNCEU", "STAN", "ȘERBAN", "TUDOR", "ȚUȚUIANU"}));
    control<QListWidget>("PageList")->setCurrentRow(1);
    EXPECT_EQ(column(control<QTableWidget>("ZoneGrid")),
              QStringList({"Balta", "Bălănești", "Bâlca", "Izvoru", "Însurăței", "Slobozia", "Ștefănești",
                           "Tudora", "Țânțăreni", "Zorile"}));

    for (const char* typed : {"ștefănești", "ŞTEFĂNEŞTI", "  bâlca "}) {
      test::whenModal<TAddZonaF>([typed](TAddZonaF& d) {
        // The line edit inserts the text carried by the key event, so the key code itself can stay
        // unknown.
        for (QChar c : QString::fromUtf8(typed))  // as a Romanian keyboard sends them
          QTest::sendKeyEvent(QTest::Click, d.findChild<QLineEdit*>("LocalitateEdit"), Qt::Key_unknown, c,
                              Qt::NoModifier);
        QToolTip::hideText();
        d.findChild<QPushButton*>("MemoreazaButton")->click();
        EXPECT_TRUE(d.isVisible()) << typed;  // refused: the same name
        EXPECT_TRUE(QToolTip::text().contains("Localitatea specificat exista deja!")) << typed;
        d.reject();
      });
      control<QPushButton>("AddZoneButton")->click();
    }
    test::whenModal<TAddZonaF>([](TAddZonaF& d) {
      QTest::keyClicks(d.findChild<QLineEdit*>("LocalitateEdit"), "Stefanesti");  // another name
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    control<QPushButton>("AddZoneButton")->click();
    // The ten localities stored at the start plus "Stefanesti"; the three refused names added
    // nothing.
    EXPECT_EQ(control<QTableWidget>("ZoneGrid")->rowCount(), 11);
    window.reject();
  });
  window.open(me, userFile);
}

// The window manager writes "Constante de calcul" whole, and a refused name is told beside its field,
// leaving the zone and rank in sight.
TEST_F(AdministratorWindowTest, TheLocalityDialogShowsItsCaptionAndHintsWhole) {
  admin::addLocality(db, settings, {0, "Valea Mare", "A", "IV"});
  TAddZonaF dialog(db, messages, {0, "", "A", "IV"}, std::nullopt);
  dialog.show();
  // The title bar is drawn by the window manager, outside the dialog's layout, so its room is
  // estimated: a caption 150 pixels wide in bold calls for a dialog of at least 300.
  QFont bold = dialog.font();
  bold.setBold(true);
  EXPECT_GE(dialog.width(), 2 * QFontMetrics(bold).horizontalAdvance(dialog.windowTitle()));
  QTest::keyClicks(test::child<QLineEdit>(dialog, "LocalitateEdit"), "valea mare");
  test::child<QPushButton>(dialog, "MemoreazaButton")->click();
  ASSERT_TRUE(QToolTip::isVisible());
  // Qt gives no access to the tooltip's widget, so it is found among the top-level windows by its
  // window type.
  QWidget* balloon = nullptr;
  for (QWidget* w : QApplication::topLevelWidgets())
    if (w->windowType() == Qt::ToolTip && w->isVisible()) balloon = w;
  ASSERT_TRUE(balloon);
  for (const char* field : {"LocalitateEdit", "ZonaCombo", "RangCombo"}) {
    // The balloon's frame is in screen coordinates, while a field's own geometry is relative to
    // its parent, so the field is mapped to the screen before the two are compared.
    QWidget* w = test::child<QWidget>(dialog, field);
    EXPECT_FALSE(balloon->frameGeometry().intersects(QRect(w->mapToGlobal(QPoint(0, 0)), w->size())))
        << field;
  }
  test::screenshot(dialog, "locality_dialog");
  test::screenshotWithPopups(dialog, "locality_dialog_refused_name");
  QToolTip::hideText();
}

TEST_F(AdministratorWindowTest, EveryPageAsTheAdministratorSeesIt) {
  window.resize(1000, 700);
  window.showValues();
  window.show();
  auto* list = control<QListWidget>("PageList");
  for (int row = 0; row < list->count(); ++row) {
    // The heading row has no page of its own to picture.
    if (row == 2) continue;
    list->setCurrentRow(row);
    // The row is padded to two digits so that the pictures sort in list order: row 3 gives
    // administrator_page_03.
    test::screenshot(window, QStringLiteral("administrator_page_%1").arg(row, 2, 10, QLatin1Char('0')));
  }
  list->setCurrentRow(3);
  window.findChild<QPushButton*>("ExplicatiiButton")->click();
  // Stops the test here if no message was recorded, since the lines below read the first one.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Explicatii");
  EXPECT_EQ(messages.shown[0].text,
            "Nivelul impozitelor se calculeaza inmultind valoarea din lege\r\ncu coeficientul stabilit de "
            "consiliul "
            "local si cu\r\ncoeficientii de zona si rang.");
}

}  // namespace
}  // namespace ardeva
