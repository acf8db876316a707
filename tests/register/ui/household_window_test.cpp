// The household register driven by its named controls, on a real data directory.

#include "register/ui/household_window.h"
#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "register/households.h"
#include "register/ui/cnp_edit.h"
#include "register/ui/household_dialog.h"
#include "register/ui/household_window_fixture.h"
#include "store/database.h"
#include "support/helpers.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QApplication>
#include <QComboBox>
#include <QDir>
#include <QFileInfo>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTextLayout>
#include <QTimer>

namespace ardeva {
namespace {

using test::HouseholdWindowTest;

// The two search fields act differently: the roll number cuts the list down to an exact match,
// while a name only moves the selection within the whole locality.
TEST_F(HouseholdWindowTest, ListsALocalityFiltersByRollAndPositionsByName) {
  // exec() blocks in its own event loop, so the steps are queued beforehand on a zero timer and
  // run once that loop turns. The reject() at their end is what lets exec() return.
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    EXPECT_EQ(control<QComboBox>("SatCombo")->currentText(), "Deleni");
    // Sorted by name, not in the order added: Popescu Ion was added first and comes last.
    EXPECT_EQ(names(), QStringList({"Ionescu Ana", "Popa Vasile", "Popescu Ion"}));
    EXPECT_EQ(control<QLabel>("CountLabel")->text(), "3");

    control<QLineEdit>("ROLEd")->setText("12");  // filters: "120" is another roll
    EXPECT_EQ(names(), QStringList{"Popescu Ion"});
    EXPECT_EQ(control<QLabel>("CNPValue")->text(), "1800101220011");

    // Typing a name also lifts the roll filter, so the list grows from one row back to three. The
    // roll field then follows the selected row and shows 120 without filtering by it.
    control<QLineEdit>("CapGosp")->setText("Popa");  // positions without filtering
    EXPECT_EQ(names().size(), 3);
    EXPECT_EQ(window.current()->name, "Popa Vasile");
    EXPECT_EQ(control<QLineEdit>("ROLEd")->text(), "120");

    control<QComboBox>("SatCombo")->setCurrentText("Valea");
    EXPECT_EQ(names(), QStringList{QString::fromUtf8("Ștefănescu Maria")});
    EXPECT_EQ(control<QLineEdit>("CapGosp")->text(), "");  // emptied for a name to be typed
    EXPECT_EQ(control<QLineEdit>("ROLEd")->text(), "12");
    control<QComboBox>("SatCombo")->setCurrentText("Deleni");
    // Row 2 of the sorted list is Popescu Ion. Choosing a row by hand writes its name into the
    // search field.
    control<QTableWidget>("DBGrid1")->setCurrentCell(2, 0);
    EXPECT_EQ(control<QLineEdit>("CapGosp")->text(), "Popescu Ion");
    test::screenshot(window, "household_window");
    window.reject();
  });
  window.exec();
}

// By code point, ă, Î, Ș and Ț would all come after Tudor, and Sârbu after Stan. The expected
// order puts each marked letter right after its plain one and ignores case, so "ăsandei" follows
// Albu. Ștefănescu Maria comes from the fixture, which makes nine names.
TEST_F(HouseholdWindowTest, ListsTheNamesInRomanianOrder) {
  const char* more[] = {"Țurcanu Ion", "Tudor Ana", "Stan Ion",      "Sârbu Ana",
                        "Înculeț Ion", "Ilie Dan",  "ăsandei maria", "Albu Ion"};
  // Raised before use, the rolls run from 101 to 108 and stay clear of the 12 already taken in
  // Valea.
  int roll = 100;
  for (const char* name : more)
    households::add(db, settings, {0, "Valea", QString::number(++roll), QString::fromUtf8(name)}, "A", "IV");
  QTimer::singleShot(0, [&] {
    control<QComboBox>("SatCombo")->setCurrentText("Valea");
    EXPECT_EQ(names(), QString::fromUtf8("Albu Ion|ăsandei maria|Ilie Dan|Înculeț Ion|Sârbu Ana|Stan Ion|"
                                         "Ștefănescu Maria|Tudor Ana|Țurcanu Ion")
                           .split(u'|'));
    window.reject();
  });
  window.exec();
}

// A clerk selects the name and types over it: each letter narrows the search, and the edits keep
// what was typed while the list and the details follow.
TEST_F(HouseholdWindowTest, ANameOrRollNumberTypedLetterByLetterKeepsWhatWasTyped) {
  // Three names in M make the search move as it narrows: "M" fits all of them, "Mu" just Munteanu.
  // Rolls 20, 21 and 22 do the same for the roll field, where "2" begins each of them and equals
  // none.
  const households::Household more[] = {
      {0, "Deleni", "20", QString::fromUtf8("Mărgineanu Elena")},
      {0, "Deleni", "21", QString::fromUtf8("Munteanu Ștefan"), "", "Str. Morii 4"},
      {0, "Deleni", "22", "Moldovan Ion"}};
  for (const auto& h : more) households::add(db, settings, h, "A", "IV");
  QTimer::singleShot(0, [&] {
    auto* name = control<QLineEdit>("CapGosp");
    auto* roll = control<QLineEdit>("ROLEd");
    // With six households sorted by name, row 5 is Popescu Ion, the last.
    control<QTableWidget>("DBGrid1")->setCurrentCell(5, 0);
    EXPECT_EQ(name->text(), "Popescu Ion");
    name->setFocus();
    // Selects the whole name, so that the first letter typed replaces it instead of being added to
    // its end.
    QTest::keyClick(name, Qt::Key_A, Qt::ControlModifier);
    QString typed;
    for (QChar letter : QStringLiteral("Munt")) {
      QTest::keyClicks(name, QString(letter));
      typed += letter;
      // Moving the selection must not write the found name back here: after "M" the field would
      // hold a full name, and the next letter would land in the wrong place.
      EXPECT_EQ(name->text(), typed);
      std::optional<households::Household> h = window.current();
      EXPECT_TRUE(h && h->name.startsWith(typed)) << typed.toStdString();
      // The roll field, which is not being typed in, has to follow the selection at each letter.
      EXPECT_EQ(roll->text(), h ? h->roll : QString()) << typed.toStdString();
    }
    EXPECT_EQ(window.current()->name, QString::fromUtf8("Munteanu Ștefan"));
    EXPECT_EQ(control<QLabel>("AdresaValue")->text(), "Str. Morii 4");
    EXPECT_EQ(names().size(), 6);  // positioned, not filtered
    test::screenshot(window, "household_window_searching");

    QTest::keyClick(name, Qt::Key_Backspace);
    EXPECT_EQ(name->text(), "Mun");

    roll->setFocus();
    QTest::keyClick(roll, Qt::Key_A, Qt::ControlModifier);
    QTest::keyClicks(roll, "2");
    // The roll is compared as a whole, so 20, 21 and 22 are not listed.
    EXPECT_EQ(roll->text(), "2");  // no household has roll 2: an empty list, and the roll stays
    EXPECT_FALSE(window.current());
    QTest::keyClicks(roll, "2");
    EXPECT_EQ(roll->text(), "22");
    EXPECT_EQ(names(), QStringList{"Moldovan Ion"});
    // The name typed earlier stays although the list now holds Moldovan Ion alone: filtering by
    // roll does not overwrite it.
    EXPECT_EQ(name->text(), "Mun");
    window.reject();
  });
  window.exec();
}

TEST_F(HouseholdWindowTest, AddsChangesAndDeletesThroughTheDialog) {
  QTimer::singleShot(0, [&] {
    // Registered before the click, because the click does not return until the dialog it opens is
    // closed.
    test::whenModal<TAddGosF>([](TAddGosF& d) {
      EXPECT_EQ(d.windowTitle(), "Adaugare gospodarie");
      EXPECT_EQ(d.findChild<QComboBox*>("LocalitateCombo")->currentText(), "Deleni");
      // The surplus spaces must go before the name is stored: the window and the village file are
      // both expected to hold "Zorile Noi".
      d.findChild<QComboBox*>("LocalitateCombo")->setCurrentText("  Zorile  Noi ");
      d.findChild<QLineEdit*>("ROLEdit")->setText("7");
      d.findChild<QPushButton*>("MemoreazaButton")->click();  // no name yet
      EXPECT_TRUE(d.isVisible());
      d.findChild<QLineEdit*>("CapGospEdit")->setText("O'Neil \"Ion\"");
      auto* code = d.findChild<TCNPEdit*>("CNPEdit");
      // Without the "a" 15 digits remain, and the last two, both 9, go beyond the limit of 13,
      // which leaves 1800101220011.
      QTest::keyClicks(code, "18a0010122001199");  // letters refused, 13 digits at most
      EXPECT_EQ(code->text(), "1800101220011");
      EXPECT_TRUE(code->corect());
      test::screenshot(d, "household_dialog");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    control<QPushButton>("AddButton")->click();
    EXPECT_EQ(control<QComboBox>("SatCombo")->currentText(), "Zorile Noi");
    EXPECT_EQ(window.current()->name, "O'Neil \"Ion\"");
    // Storing a household in an unknown village also adds that village to the list kept in the
    // data directory.
    EXPECT_EQ(households::villages(dir.path()), QStringList({"Deleni", "Valea", "Zorile Noi"}));
    // A new household gets its page row together with its own record, and exactly one of it.
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Pag2 WHERE IDGOS = ?", {window.current()->id}).integer("N"),
              1);

    test::whenModal<TAddGosF>([](TAddGosF& d) {
      EXPECT_EQ(d.windowTitle(), "Modificare gospodarie");
      d.findChild<QComboBox*>("LocalitateCombo")->setCurrentText("Deleni");
      // A roll has to be unique within its village, not in the whole register: Popescu Ion holds
      // 12 in Deleni while a household of Valea holds 12 too. The refusal leaves the dialog open,
      // so 8 can be typed in the same use.
      d.findChild<QLineEdit*>("ROLEdit")->setText("12");  // taken in Deleni
      d.findChild<QPushButton*>("MemoreazaButton")->click();
      EXPECT_TRUE(d.isVisible());
      d.findChild<QLineEdit*>("ROLEdit")->setText("8");
      d.findChild<QPushButton*>("MemoreazaButton")->click();
    });
    control<QPushButton>("EditButton")->click();
    EXPECT_EQ(window.current()->village, "Deleni");
    EXPECT_EQ(window.current()->roll, "8");

    // Answers are queued ahead and taken in the order given. The first attempt gets a Nu after
    // three Da, the second gets Da four times and goes through.
    for (int a : {answer::Da, answer::Da, answer::Da, answer::Nu}) messages.answer(a);
    control<QPushButton>("DeleteButton")->click();
    EXPECT_EQ(messages.shown.back().title, "Emotii mari");
    for (int i = 0; i < 4; ++i) messages.answer(answer::Da);
    // Read before the deletion, since afterwards current() is another household.
    qint64 gone = window.current()->id;
    control<QPushButton>("DeleteButton")->click();
    EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Gospodar WHERE IDGOS = ?", {gone}).integer("N"), 0);
    EXPECT_TRUE(window.current().has_value());
    window.reject();
  });
  window.exec();
  // The size comes first because the lines below index into the list. The text of the first
  // message also shows that roll 8 from the change had been taken over.
  ASSERT_GE(messages.shown.size(), 5u);
  EXPECT_EQ(messages.shown[0].text, "Doriti sa stergeti gospodaria cu \r\nnr.ROL 8 din Deleni?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(messages.shown[1].kind, MessageKind::Warning);
}

// The dialog belongs to the window, yet its keys are its own: ENTER in "Scutit de impozit" stores,
// Tab and ENTER leave the memo, and each use starts at the first field.
TEST_F(HouseholdWindowTest, TheDialogsKeysServeItsOwnFieldsFromItsFirstField) {
  QTimer::singleShot(0, [&] {
    test::whenModal<TAddGosF>([](TAddGosF& d) {
      EXPECT_EQ(d.focusWidget(), d.findChild<QComboBox*>("LocalitateCombo"));
      d.findChild<QLineEdit*>("ROLEdit")->setText("7");
      d.findChild<QLineEdit*>("CapGospEdit")->setText("Ana");
      auto* memo = d.findChild<QPlainTextEdit*>("ObsMemo");
      memo->setFocus();
      QTest::keyClicks(memo, "casa");
      // With Shift the key stays in the memo and breaks the line; without it, as further down, it
      // moves on to the next field.
      QTest::keyClick(memo, Qt::Key_Return, Qt::ShiftModifier);  // a new line
      QTest::keyClicks(memo, "noua");
      EXPECT_EQ(memo->toPlainText(), "casa\nnoua");
      QTest::keyClick(memo, Qt::Key_Tab);
      EXPECT_EQ(d.focusWidget(), d.findChild<QComboBox*>("TipCombo"));
      // The focus goes back to the memo so that Return is tried from the same place as Tab.
      memo->setFocus();
      QTest::keyClick(memo, Qt::Key_Return);
      EXPECT_EQ(d.focusWidget(), d.findChild<QComboBox*>("TipCombo"));
      EXPECT_EQ(memo->toPlainText(), "casa\nnoua");  // neither a tab nor another line
      auto* exempt = d.findChild<QComboBox*>("ScutitCombo");
      exempt->setFocus();
      QTest::keyClick(exempt, Qt::Key_Return);
      EXPECT_FALSE(d.isVisible());  // stored
      // Closes the dialog if the key did not, since the click that opened it would otherwise never
      // return and the test would hang instead of failing.
      if (d.isVisible()) d.reject();
    });
    control<QPushButton>("AddButton")->click();
    ASSERT_TRUE(window.current());
    EXPECT_EQ(window.current()->name, "Ana");
    // The line break is dropped with nothing put in its place, so "casa" and "noua" run together.
    EXPECT_EQ(window.current()->observations, "casanoua");  // the memo's lines joined

    test::whenModal<TAddGosF>([](TAddGosF& d) {
      // The previous use ended with the focus in ScutitCombo; this one must not take up from
      // there.
      EXPECT_EQ(d.focusWidget(), d.findChild<QComboBox*>("LocalitateCombo"));  // not "Scutit de impozit"
      d.findChild<QLineEdit*>("CapGospEdit")->setText("Ana Maria");
      auto* store = d.findChild<QPushButton*>("MemoreazaButton");
      store->setFocus();
      test::screenshot(d, "household_dialog_store_focused");
      QTest::keyClick(store, Qt::Key_Return);
      EXPECT_FALSE(d.isVisible());
      if (d.isVisible()) d.reject();
    });
    auto* edit = control<QPushButton>("EditButton");
    edit->setFocus();
    // Key_Enter is the key of the numeric keypad, a different code from the Key_Return used in the
    // dialog.
    QTest::keyClick(edit, Qt::Key_Enter);  // ENTER on a button of the window presses it too
    EXPECT_EQ(window.current()->name, "Ana Maria");
    window.reject();
  });
  window.exec();
}

// Read as empty, the village file would be written anew holding the one village added.
TEST_F(HouseholdWindowTest, AVillageFileThatCannotBeReadStopsAddingWithItsError) {
  QString file = QDir(dir.path()).filePath("Sate.lst");
  // The link cannot be made while a file of that name exists.
  QFile::remove(file);
  // Opening it succeeds and reading fails, because nothing is mapped at address zero of the
  // process. Taking away the read permission would not stop a test run as root.
  ASSERT_TRUE(QFile::link("/proc/self/mem", file));  // a read error from its first byte
  bool opened = false;
  QTimer::singleShot(0, [&] {
    // A second timer, which can fire while the click is still blocked in a dialog. If the add
    // dialog opens after all, it is noted and closed, so the test fails instead of hanging.
    QTimer::singleShot(0, [&] {
      // With no dialog open the active modal widget is the household window itself, so the cast
      // tells the two cases apart.
      if (auto* d = qobject_cast<TAddGosF*>(QApplication::activeModalWidget())) {
        opened = true;
        d->reject();
      }
    });
    control<QPushButton>("AddButton")->click();
    window.reject();
  });
  window.exec();
  EXPECT_FALSE(opened);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(messages.shown[0].text.contains(file)) << messages.shown[0].text.toStdString();
  // Had the village file been replaced by a new one, a plain file would stand here instead of the
  // link.
  EXPECT_TRUE(QFileInfo(file).isSymLink());
}

// The text as it reads, its unbreakable hyphens (U+2011) written as hyphens.
QString asRead(QString text) {
  // The parameter is a copy, so the caller's string keeps its U+2011 for wrapsInsideRolUri().
  return text.replace(QChar(0x2011), u'-');
}

// Whether a line of the text, wrapped at some width of the message dialog's text, would begin
// inside a word "ROL-uri".
bool wrapsInsideRolUri(const QString& text) {
  QFont font = QApplication::font();
  font.setPointSize(8);
  // Where a line breaks depends on the width, so the text is laid out anew for each one from 100
  // to 400; a single break inside the word at any of them is enough for true.
  for (int width = 100; width <= 400; ++width) {
    QTextLayout layout(text, font);
    layout.beginLayout();
    for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
      // The width decides where this line ends, so it has to be set before the next line is
      // created.
      line.setLineWidth(width);
      // "ROL-uri" has 7 characters, so a line starting 1 to 6 after its R splits it: a break after
      // the hyphen starts one at 4. A line starting exactly at the R has merely wrapped before the
      // word.
      for (qsizetype at = text.indexOf("ROL"); at >= 0; at = text.indexOf("ROL", at + 1))
        if (line.textStart() > at && line.textStart() < at + 7) return true;
    }
    layout.endLayout();
  }
  return false;
}

TEST_F(HouseholdWindowTest, AssessesTheCurrentHouseholdOrTheWholeLocality) {
  QTimer::singleShot(0, [&] {
    control<QTableWidget>("DBGrid1")->setCurrentCell(2, 0);  // Popescu Ion, roll 12
    control<QPushButton>("AssessButton")->click();
    // Queued after the first button, because assessing one household reports without asking; the
    // answer is for the locality's question.
    messages.answer(answer::Da);
    control<QPushButton>("AssessLocalityButton")->click();
    window.reject();
  });
  window.exec();
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[0].text, "12 a fost adaugat la plata.");
  EXPECT_EQ(messages.shown[1].text, "Doriti sa adaugati toate pozitiile din loc.Deleni la plata?");
  // Popescu Ion, assessed just before, is counted again among the 3 and not rejected.
  EXPECT_EQ(asRead(messages.shown[2].text), "Au fost adaugate la plata 3 ROL-uri si respinse 0 ROL-uri.");
  // The two checks belong together: the second shows that the function does find a break in this
  // very sentence, without which the first would prove nothing.
  EXPECT_FALSE(wrapsInsideRolUri(messages.shown[2].text));
  EXPECT_TRUE(wrapsInsideRolUri(asRead(messages.shown[2].text)));  // a plain hyphen would split it
  // DISTINCT, since a household may have several rows here. The 3 are those of Deleni; the one in
  // Valea is left alone.
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT IDGOS) AS N FROM Datorii").integer("N"), 3);
}

TEST_F(HouseholdWindowTest, ALocalityRunNamesAHouseholdItCannotAssessAndCountsIt) {
  values.setText("EC1ZA", "99999999999999");
  // The setting applies to all the households, but only Popa Vasile gets this L1A. The two values
  // together make his assessment fail while the other two go through.
  db.exec(
      "UPDATE Pag1 SET L1A = 9999 WHERE IDGOS = (SELECT IDGOS FROM Gospodar WHERE NUMEP = 'Popa Vasile')");
  QTimer::singleShot(0, [&] {
    messages.answer(answer::Da);
    control<QPushButton>("AssessLocalityButton")->click();
    window.reject();
  });
  window.exec();
  // The question, his error and the summary, in this order: the failure is reported at once and
  // does not stop the run.
  ASSERT_EQ(messages.shown.size(), 3u);
  EXPECT_EQ(messages.shown[1].kind, MessageKind::Error);
  EXPECT_TRUE(messages.shown[1].text.startsWith("Gospodaria Popa Vasile, rol 120, Deleni: "))
      << messages.shown[1].text.toStdString();
  EXPECT_EQ(messages.shown[2].title, "Adaugare localitate la plata");
  // Failures are counted apart from rejections: 2 added, 0 rejected and 1 failed make up the 3
  // households. With a failure among them the summary is a warning.
  EXPECT_EQ(asRead(messages.shown[2].text),
            "Au fost adaugate la plata 2 ROL-uri si respinse 0 ROL-uri. Nu au putut fi "
            "adaugate 1 ROL-uri din cauza erorilor.");
  EXPECT_FALSE(wrapsInsideRolUri(messages.shown[2].text));
  EXPECT_EQ(messages.shown[2].kind, MessageKind::Warning);
  // The household that failed leaves no obligation behind.
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT IDGOS) AS N FROM Datorii").integer("N"), 2);
}

}  // namespace
}  // namespace ardeva
