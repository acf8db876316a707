// The asset pages of the household window, driven by their named controls.

#include "core/ui/dialog_parts.h"
#include "register/ui/asset_page.h"
#include "register/ui/household_window_fixture.h"
#include "support/screenshots.h"

#include <QAbstractItemView>
#include <QAbstractSpinBox>
#include <QCheckBox>
#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QScrollArea>
#include <QStackedWidget>
#include <QTest>

namespace ardeva {
namespace {

class AssetPagesWindowTest : public test::HouseholdWindowTest {
 protected:
  // Opens the page of a navigation item, on the household at the grid's row.
  void open(int item) { control<QListWidget>("ListView1")->setCurrentRow(item); }
  QString shown() { return control<QStackedWidget>("Pages")->currentWidget()->objectName(); }
  void type(const char* edit, const QString& text) { control<QLineEdit>(edit)->setText(text); }
  QWidget* savePanel(int page) {
    return control<QWidget>(QStringLiteral("Modi%1").arg(page).toLatin1().constData());
  }
  void store(int page) { savePanel(page)->findChild<QPushButton*>("MemoreazaButton")->click(); }
  qint64 household() { return window.current()->id; }
  QVariant stored(const QString& table, const QString& field) {
    return db.query(QStringLiteral("SELECT %1 FROM %2 WHERE IDGOS = ?").arg(field, table), {household()})
        .value(field);
  }
  // Runs the steps inside the open window, on Popescu Ion (Deleni, roll 12).
  void inWindow(std::function<void()> steps) {
    QTimer::singleShot(0, [this, steps] {
      control<QTableWidget>("DBGrid1")->setCurrentCell(2, 0);
      steps();
      window.reject();
    });
    window.exec();
  }
};

TEST_F(AssetPagesWindowTest, EachPageStoresExactlyItsOwnFields) {
  inWindow([&] {
    open(1);  // the heading
    EXPECT_EQ(shown(), "IdentificareP");
    open(2);
    EXPECT_EQ(shown(), "Pag1");
    EXPECT_EQ(control<QLabel>("AfisSus")->text(), "Deleni     Popescu Ion, nr.ROL: 12");
    // isVisibleTo asks whether the panel itself is hidden within the window, whatever the state of
    // the window on the screen.
    EXPECT_FALSE(savePanel(1)->isVisibleTo(&window));
    // The first change brings up the save panel, and storing hides it again. The edit for category
    // 7, zone B lands in column L7B.
    type("EC7ZB", "1.25");
    EXPECT_TRUE(savePanel(1)->isVisibleTo(&window));
    store(1);
    EXPECT_FALSE(savePanel(1)->isVisibleTo(&window));
    EXPECT_DOUBLE_EQ(stored("Pag1", "L7B").toDouble(), 1.25);

    // The four vehicle pages share the row of Pag5 and keep each other's values.
    const std::tuple<int, const char*, const char*> vehicles[] = {
        {6, "AUTO23", "AUTO16"}, {9, "G15B", "G15B"}, {10, "GC24A", "GC24A"}, {11, "APA10", "APA10"}};
    for (auto [item, edit, field] : vehicles) {
      open(item);
      type(edit, "2");
      store(item - 1);
    }
    // The check waits until all four pages are stored, because a page that wrote the whole row
    // would wipe out the values of those before it.
    for (auto [item, edit, field] : vehicles) EXPECT_EQ(stored("Pag5", field).toInt(), 2) << field;

    open(3);
    control<QComboBox>("ComboBox7")->setCurrentText("C");  // zone of building 2
    // This box is stored by its index and not by its text, so the first entry gives 0.
    control<QComboBox>("Nr1C")->setCurrentIndex(0);        // inherited
    type("NumericEdit5", "1975");
    store(2);
    EXPECT_EQ(stored("Pag2", "C2Z").toString(), "C");
    EXPECT_EQ(stored("Pag2", "NR1").toInt(), 0);
    EXPECT_EQ(stored("Pag2", "C2A").toInt(), 1975);
    // CAS belongs to the next page, which writes to the same row of Pag2. It must still be 0 after
    // this page is stored.
    EXPECT_EQ(stored("Pag2", "CAS").toInt(), 0);

    open(4);
    type("NumericEdit11", "30.5");
    control<QCheckBox>("CheckBox7")->setChecked(true);
    store(3);
    EXPECT_DOUBLE_EQ(stored("Pag2", "CAS").toDouble(), 30.5);
    // A ticked box is stored as the text "DA".
    EXPECT_EQ(stored("Pag2", "AMA1").toString(), "DA");
    EXPECT_EQ(stored("Pag2", "C2Z").toString(), "C");  // page 2's fields untouched

    open(8);
    type("Alte4", "3");
    store(7);
    EXPECT_EQ(stored("Pag7", "LIN4").toInt(), 3);
  });
}

TEST_F(AssetPagesWindowTest, AMissingOrDamagedRowShowsTheEmptyPageAndTheDefaults) {
  // The rows go before the window opens, so the page has to cope with a household that has none.
  db.exec("DELETE FROM Pag2");
  inWindow([&] {
    open(3);
    // Opening the page is enough to create the row; nothing has been stored by hand yet.
    EXPECT_EQ(stored("Pag2", "C4Z").toString(), "A");  // created with the defaults
    EXPECT_EQ(control<QLineEdit>("NumericEdit2")->text(), "0");
    EXPECT_EQ(control<QComboBox>("ComboBox3")->currentText(), "3,4 SAU 5");
    EXPECT_EQ(control<QComboBox>("Nr3C")->currentText(), "3");
    EXPECT_EQ(control<QComboBox>("ComboBox5")->currentText(), "IV");
    EXPECT_FALSE(savePanel(2)->isVisibleTo(&window));

    // Leaving the page is needed, as the changed row is read only when the page is opened again.
    open(0);
    // Another program's values: a zone outside the list, an area longer than the edit, an index
    // outside the list.
    db.exec("UPDATE Pag2 SET C1Z = 'X', C1S = 123456.78, NR2 = 9 WHERE IDGOS = ?", {household()});
    open(3);
    // A value the list does not hold is shown as the default: zone X becomes A, and index 9
    // becomes 2. The long area is kept in full.
    EXPECT_EQ(control<QComboBox>("ComboBox4")->currentText(), "A");
    EXPECT_EQ(control<QLineEdit>("NumericEdit2")->text(), "123456.78");
    EXPECT_EQ(control<QComboBox>("Nr2C")->currentText(), "2");
    // Any change will do to bring up the save panel. Storing then writes the page as shown, so A
    // replaces X in the row while the area comes through uncut.
    type("NumericEdit3", "2001");
    store(2);
    EXPECT_EQ(stored("Pag2", "C1Z").toString(), "A");
    EXPECT_DOUBLE_EQ(stored("Pag2", "C1S").toDouble(), 123456.78);
  });
}

TEST_F(AssetPagesWindowTest, UnsavedChangesAreOfferedForStoringOnLeavingAndClosing) {
  inWindow([&] {
    open(3);
    type("NumericEdit2", "85");
    messages.answer(answer::Nu);
    open(2);
    EXPECT_EQ(shown(), "Pag1");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Date nememorate");
    EXPECT_EQ(messages.shown[0].text,
              "Ati facut modificari in pagina si nu le-ati memorat!\r\nDoriti sa le memorati?");
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Warning);
    open(3);
    EXPECT_EQ(control<QLineEdit>("NumericEdit2")->text(), "0");  // dropped

    type("NumericEdit2", "85");
    messages.answer(answer::Da);
    open(0);
    EXPECT_EQ(stored("Pag2", "C1S").toInt(), 85);

    open(7);
    type("PAS3", "12");
    savePanel(6)->findChild<QPushButton*>("AnuleazaButton")->click();
    EXPECT_EQ(control<QLineEdit>("PAS3")->text(), "0");
    EXPECT_FALSE(savePanel(6)->isVisibleTo(&window));
    type("PAS3", "14");
    messages.answer(answer::Da);  // the assessment reads stored pages: asked first
    control<QPushButton>("AssessButton")->click();
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[2].title, "Date nememorate");
    EXPECT_EQ(messages.shown[3].text, "12 a fost adaugat la plata.");
    EXPECT_EQ(stored("Pag6", "LIN3").toInt(), 14);

    type("PAS3", "16");
    messages.answer(answer::Da);  // asked again when the window closes
  });
  EXPECT_EQ(messages.shown.size(), 5u);
  EXPECT_EQ(db.query("SELECT LIN3 FROM Pag6 WHERE LIN3 > 0").integer("LIN3"), 16);
}

TEST_F(AssetPagesWindowTest, ArrearsRefuseACreditWithArrearsOnTheSameRow) {
  inWindow([&] {
    open(12);
    EXPECT_EQ(control<QLabel>("Label116")->text(), "Vehicule lente");
    // The rule looks at one row at a time. A credit of 10 with arrears of 5 on row 1 is refused as
    // a whole: the panel stays up and the credit is not written either.
    type("Sold1", "10");
    type("NumericEdit12", "5");
    store(11);
    EXPECT_TRUE(savePanel(11)->isVisibleTo(&window));
    EXPECT_EQ(stored("Pag8", "SOLD1").toInt(), 0);
    type("NumericEdit12", "0");
    // The same credit beside arrears on row 2 is no conflict, and everything is stored.
    type("NumericEdit13", "5");  // arrears of another row
    type("NumericEdit23", "7");
    store(11);
    EXPECT_EQ(stored("Pag8", "SOLD1").toInt(), 10);
    EXPECT_EQ(stored("Pag8", "LIN2").toInt(), 5);
    EXPECT_EQ(stored("Pag8", "LIN11").toInt(), 7);
  });
}

TEST_F(AssetPagesWindowTest, LegalPersonsSeeTheBookValuePanels) {
  // The kind of household is changed before the window opens, so that the window already loads it
  // as a legal person.
  db.exec("UPDATE Gospodar SET TIP = 'JURIDICA' WHERE NUMEP = 'Popescu Ion'");
  inWindow([&] {
    open(3);
    EXPECT_TRUE(control<QWidget>("CladJuridice")->isVisibleTo(&window));
    EXPECT_FALSE(control<QWidget>("CladFizice")->isVisibleTo(&window));
    type("CladJur2", "250000");
    control<QCheckBox>("Neeval2")->setChecked(true);
    // Pending layout and paint events are handled first, or the picture could show the page half
    // arranged.
    QCoreApplication::processEvents();
    test::screenshot(window, "asset_page_02_legal_person_unsaved");
    store(2);
    EXPECT_EQ(stored("Pag2", "V2").toInt(), 250000);
    EXPECT_EQ(stored("Pag2", "INV2").toString(), "DA");
    open(4);
    EXPECT_TRUE(control<QWidget>("Panel10")->isVisibleTo(&window));
    EXPECT_FALSE(control<QWidget>("CLAnx1")->isVisibleTo(&window));
  });
}

TEST_F(AssetPagesWindowTest, TheKeyboardAloneMovesThroughPagesAndFields) {
  inWindow([&] {
    window.activateWindow();
    // Keyboard focus exists only in an active window; without the wait the focus checks below
    // could fail by chance.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    auto* list = control<QListWidget>("ListView1");
    list->setFocus();
    list->setCurrentRow(0);
    // One press goes from item 0 to item 2, because the arrow keys skip the heading. On the way
    // back the second Up skips it too.
    QTest::keyClick(list, Qt::Key_Down);  // past the heading
    EXPECT_EQ(shown(), "Pag1");
    QTest::keyClick(list, Qt::Key_Down);
    EXPECT_EQ(shown(), "Pag2");
    QTest::keyClick(list, Qt::Key_Up);
    QTest::keyClick(list, Qt::Key_Up);
    EXPECT_EQ(shown(), "IdentificareP");
    open(2);
    auto* area = control<QLineEdit>("EC1ZA");
    area->clear();
    area->setFocus();
    // The letter is swallowed and typing stops at four decimals, so the number is cut to 12.3456
    // and not rounded to 12.3457.
    QTest::keyClicks(area, "1a2.345678");
    EXPECT_EQ(area->text(), "12.3456");
    // Return moves on to the next field instead of pressing a button of the window.
    QTest::keyClick(area, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("EC1ZB"));
    type("EC1ZB", ".");  // not a number: stored as 0
    store(1);
    EXPECT_DOUBLE_EQ(stored("Pag1", "L1A").toDouble(), 12.3456);
    EXPECT_EQ(stored("Pag1", "L1B").toInt(), 0);

    open(3);  // from building 1 to building 2, passing over the hidden legal-person panel
    auto* dwelling = control<QComboBox>("Nr1C");
    dwelling->setFocus();
    QTest::keyClick(dwelling, Qt::Key_Return);
    EXPECT_EQ(QApplication::focusWidget(), control<QLineEdit>("NumericEdit4"));
  });
}

// An edit takes what its column holds and nothing more: typing goes no further than that.
TEST_F(AssetPagesWindowTest, EachNumberTakesExactlyWhatItsColumnHolds) {
  struct Case {
    int item;
    const char* control;
    const char* typed;
    const char* kept;
    const char* table;
    const char* field;  // DECIMAL(p,s)
  };
  const Case cases[] = {
      {6, "AUTO23", "3.5", "35", "Pag5", "AUTO16"},                    // (6,0): a count has no decimals
      {6, "AUTO23", "3,5", "35", "Pag5", "AUTO16"},                    // refused with a hint
      {6, "TRACCAP1", "12345678", "123456", "Pag5", "TRAC1"},          // (6,0)
      {11, "APA10", "150000", "150000", "Pag5", "APA10"},              // (6,0): tdw of a ship
      {2, "EC1ZA", "123456.12345", "1234.1234", "Pag1", "L1A"},        // (8,4)
      {2, "EC1ZA", "1,5", "1.5", "Pag1", "L1A"},                       // Teren arabil: a decimal comma
      {2, "EC1ZA", "12,3,4", "12.34", "Pag1", "L1A"},                  // one separator only
      {3, "NumericEdit2", "1234567.891", "123456.89", "Pag2", "C1S"},  // (8,2)
      {5, "ICCA", "123456789.5", "12345678.5", "Pag4", "CCA"},         // (12,4): yards of hectares
      {8, "Alte1", "2.5", "25", "Pag7", "LIN1"},                       // (6,0)
      {12, "NumericEdit13", "1234567", "123456", "Pag8", "LIN2"},      // (6,0)
  };
  inWindow([&] {
    for (const Case& c : cases) {
      SCOPED_TRACE(c.control);
      open(c.item);
      auto* edit = control<QLineEdit>(c.control);
      edit->clear();
      QTest::keyClicks(edit, QString::fromLatin1(c.typed));
      EXPECT_EQ(edit->text(), c.kept);
      store(c.item - 1);
      EXPECT_EQ(Fixed::fromVariant(stored(c.table, c.field))->toShortString(), c.kept);
    }
  });
}

// What a user reads or fills on a page: its labels with a text, edits, lists and buttons. A control's
// own parts (the edit of a combo box) are not counted apart from it.
QList<QWidget*> controlsOf(QWidget& page) {
  QList<QWidget*> controls;
  auto isControl = [](QWidget* w) {
    auto* label = qobject_cast<QLabel*>(w);
    return label ? !label->text().isEmpty()
                 : qobject_cast<QLineEdit*>(w) || qobject_cast<QComboBox*>(w) ||
                       qobject_cast<QAbstractButton*>(w) || qobject_cast<QAbstractSpinBox*>(w) ||
                       qobject_cast<QAbstractItemView*>(w);
  };
  for (QWidget* w : page.findChildren<QWidget*>()) {
    if (!w->isVisibleTo(&page) || !isControl(w)) continue;
    bool part = false;
    for (QWidget* up = w->parentWidget(); up != &page && !part; up = up->parentWidget()) part = isControl(up);
    if (!part) controls << w;
  }
  return controls;
}

// Whether no container a control sits in, up to the window, cuts part of it off. A page taller than
// the window scrolls: below the fold is not cut off, beside it is.
bool showsWhole(QWidget* control, QWidget& window) {
  QRect r = control->rect();
  for (QWidget* w = control; w != &window; w = w->parentWidget()) {
    r.translate(w->pos());
    const QRect room = w->parentWidget()->rect();
    auto* scroll = qobject_cast<QScrollArea*>(w->parentWidget()->parentWidget());
    if (scroll && scroll->viewport() == w->parentWidget()) {
      if (r.left() < room.left() || r.right() > room.right()) return false;
      r = QRect(r.left(), room.top(), r.width(), room.height());  // scrolled into view
    } else if (!room.contains(r)) {
      return false;
    }
  }
  return true;
}

// On the smallest screen the program is used on, maximized.
TEST_F(AssetPagesWindowTest, EveryControlOfEveryPageShowsWholeAndApart) {
  window.resize(kSmallestScreen - kFrameAndTaskBar);
  inWindow([&] {
    for (int item = 2; item <= 12; ++item) {
      open(item);
      QCoreApplication::processEvents();  // the page's layout settles
      QWidget& page = *control<QStackedWidget>("Pages")->currentWidget();
      test::screenshot(window, QStringLiteral("asset_page_%1").arg(item - 1, 2, 10, QChar(u'0')));
      const QList<QWidget*> controls = controlsOf(page);
      EXPECT_GT(controls.size(), 3) << page.objectName().toStdString();
      auto name = [](QWidget* w) {
        auto* label = qobject_cast<QLabel*>(w);
        return (w->objectName() + " " + w->metaObject()->className() + " " +
                (label ? label->text() : QString()))
            .toStdString();
      };
      for (qsizetype i = 0; i < controls.size(); ++i) {
        EXPECT_TRUE(showsWhole(controls[i], window))
            << page.objectName().toStdString() << ": " << name(controls[i]);
        const QRect a(controls[i]->mapTo(&page, QPoint()), controls[i]->size());
        for (qsizetype j = 0; j < i; ++j)
          EXPECT_FALSE(a.intersects(QRect(controls[j]->mapTo(&page, QPoint()), controls[j]->size())))
              << page.objectName().toStdString() << ": " << name(controls[i]) << " over "
              << name(controls[j]);
      }
    }
  });
}

}  // namespace
}  // namespace ardeva
