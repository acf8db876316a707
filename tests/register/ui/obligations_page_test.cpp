// The household's operations of the year: its taxes and fines and its debits, added, changed and
// deleted through their dialogs, driven by their named controls.

#include "register/debits.h"
#include "register/manual_obligations.h"
#include "register/ui/claim_dialog.h"
#include "register/ui/debit_dialog.h"
#include "register/ui/fixed_tax_dialog.h"
#include "register/ui/household_window_fixture.h"
#include "support/fixed_clock.h"
#include "support/screenshots.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QStackedWidget>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

// The row in ListView1 that opens the page "TaxeAn". It depends on the order of that list, which
// onPage() checks by the page's object name.
constexpr int kObligationsItem = 13;

// Whether the problem hint shown says the text.
::testing::AssertionResult hinted(const QString& text) {
  // Looks for the text within the hint rather than for equality, and on failure reports the hint
  // actually shown.
  if (QToolTip::text().contains(text)) return ::testing::AssertionSuccess();
  return ::testing::AssertionFailure() << QToolTip::text().toStdString();
}

class ObligationsPageTest : public test::HouseholdWindowTest {
 protected:
  void SetUp() override {
    // The base goes first, since it fills the register and the window these tests rely on. The
    // codes are then replaced by two claims, so that the number of groups offered is known.
    HouseholdWindowTest::SetUp();
    db.exec("DELETE FROM CODCL");
    for (const char* group : {"Taxa salubrizare", "Amenda circulatie"})
      db.exec("INSERT INTO CODCL (GRUPA, TIP) VALUES (?, 'T')", {group});
  }
  // Runs the steps on the operations page of Popescu Ion (Deleni, roll 12), inside the open window.
  void onPage(std::function<void()> steps) {
    // The steps are copied into the timer's function, and the exec() below runs them. onPage()
    // returns after they have finished and the window has closed, so locals captured by reference
    // stay alive.
    QTimer::singleShot(0, [this, steps] {
      // Row 2 of Deleni's sorted list.
      control<QTableWidget>("DBGrid1")->setCurrentCell(2, 0);
      control<QListWidget>("ListView1")->setCurrentRow(kObligationsItem);
      EXPECT_EQ(control<QStackedWidget>("Pages")->currentWidget()->objectName(), "TaxeAn");
      steps();
      window.reject();
    });
    window.exec();
  }
  qint64 household() { return window.current()->id; }
  QStringList row(const char* grid, int r) {
    QStringList texts;
    auto* g = control<QTableWidget>(grid);
    // A cell that was never filled reads as "?", which keeps it apart from one holding an empty
    // text.
    for (int c = 0; c < g->columnCount(); ++c) texts << (g->item(r, c) ? g->item(r, c)->text() : "?");
    return texts;
  }
  void click(const char* button) { control<QPushButton>(button)->click(); }
  template <typename T>
  static T* in(QWidget& d, const char* name) {
    return test::child<T>(d, name);
  }
  qint64 paidClaim() {
    qint64 id = manual_obligations::addClaim(db, settings, *window.current(),
                                             {QDate(2009, 2, 1), "Taxa salubrizare", "PV 3", 3, 100, 0, 0});
    db.exec("UPDATE Datorii SET SUMA = 60 WHERE IDDAT = ?", {id});
    return id;
  }
};

TEST_F(ObligationsPageTest, ATaxIsAddedChangedAndDeletedWithItsReceiptKept) {
  onPage([&] {
    // With an empty grid both buttons only hint, so no dialog needs answering here.
    click("EditTaxButton");
    EXPECT_TRUE(hinted("Nu aveti ce modifica!"));
    click("DeleteTaxButton");
    EXPECT_TRUE(hinted("Nu aveti ce sterge!"));

    test::whenModal<TFTaxe>([&](TFTaxe& d) {
      EXPECT_EQ(in<QLabel>(d, "TitleLabel")->text(), "Adaugare Taxa / Amenda");
      auto* groups = in<QComboBox>(d, "GrupaCombo");
      EXPECT_EQ(groups->count(), 2);  // every claim, not only the cash desk's
      groups->setCurrentText("Taxa salubrizare");
      in<QDateEdit>(d, "DinData")->setDate(QDate(2009, 2, 1));
      in<QLineEdit>(d, "NumarEdit")->setText("3");
      // The doubled space is stored as one: the grid shows "PV 3" further down.
      in<QLineEdit>(d, "ExplicatiiEdit")->setText("PV  3");
      in<QLineEdit>(d, "SumaCurentaEdit")->setText("50");
      // With 50 already in the current amount, a second amount makes the dialog refuse. Setting it
      // back to 0 lets the same dialog store.
      in<QLineEdit>(d, "RestantaEdit")->setText("20");
      in<QPushButton>(d, "MemoreazaButton")->click();
      EXPECT_TRUE(hinted(manual_obligations::kSeveralAmounts));
      test::screenshotWithPopups(d, "obligations_tax_dialog_refused");
      in<QLineEdit>(d, "RestantaEdit")->setText("0");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    click("AddTaxButton");
    EXPECT_EQ(row("TaxeGrid", 0),
              QStringList({"Taxa salubrizare", "01.02.2009", "3", "PV 3", "50", "0", "0"}));

    // Paid 40 at the cash desk of another workstation, then raised to 80: 40 stays paid.
    store::Database cashDesk(dir.path());
    // Goes through a second connection, so the window is not told and its grid still shows 50.
    // SUMA is what is left to pay: 10 of 50 means that 40 has been paid.
    cashDesk.exec("UPDATE Datorii SET SUMA = 10 WHERE IDGOS = ?", {household()});
    test::whenModal<TFTaxe>([&](TFTaxe& d) {
      EXPECT_EQ(in<QLabel>(d, "TitleLabel")->text(), "Modifcare Taxa / Amenda");
      EXPECT_EQ(in<QLineEdit>(d, "ExplicatiiEdit")->text(), "PV 3");
      // A claim with a receipt may not move to another group. The change is refused with an error,
      // so the next use alters the amount alone.
      in<QComboBox>(d, "GrupaCombo")->setCurrentText("Amenda circulatie");
      in<QLineEdit>(d, "SumaCurentaEdit")->setText("80");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    click("EditTaxButton");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Modificare taxa");
    EXPECT_EQ(messages.shown[0].text,
              "Aveti taiata chitanta pe aceasta taxa/amenda!\r\nNu puteti sa-i modificati Grupa!");
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    test::whenModal<TFTaxe>([&](TFTaxe& d) {
      in<QLineEdit>(d, "SumaCurentaEdit")->setText("80");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    click("EditTaxButton");
    store::ResultSet r = db.query("SELECT GRUPA, SUMA, SUMA2 FROM Datorii WHERE IDGOS = ?", {household()});
    EXPECT_EQ(r.text("GRUPA"), "Taxa salubrizare");
    EXPECT_EQ(r.integer("SUMA"), 80);
    // SUMA2 less SUMA is the part already paid. The 80 typed becomes what is left, and 80 + 40
    // gives 120, so the receipt of 40 is kept.
    EXPECT_EQ(r.integer("SUMA2"), 120);
    test::screenshot(window, "obligations_page_with_tax");

    // Refused outright, with no question first, as 40 is paid.
    click("DeleteTaxButton");
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].title, "Stergere taxa / amenda");
    EXPECT_EQ(messages.shown[1].text,
              "Aveti taiata chitanta pe aceasta taxa/amenda!\r\nNu puteti s-o stergeti!");
    // Making the two amounts equal leaves nothing paid.
    db.exec("UPDATE Datorii SET SUMA2 = SUMA WHERE IDGOS = ?", {household()});  // the receipt cancelled
    click("DeleteTaxButton");  // the page still shows the receipt
    EXPECT_EQ(messages.shown.size(), 3u);
    // Leaving the page and coming back reads its rows again. Until then deletion goes by the
    // amounts on the page and is refused, as the click above shows.
    control<QListWidget>("ListView1")->setCurrentRow(0);
    control<QListWidget>("ListView1")->setCurrentRow(kObligationsItem);
    messages.answer(answer::Da);
    click("DeleteTaxButton");
    ASSERT_EQ(messages.shown.size(), 4u);
    EXPECT_EQ(messages.shown[3].text, "Sunteti sigur ca vreti sa stergeti taxa/amenda?");
    EXPECT_EQ(messages.shown[3].kind, MessageKind::Confirmation);
    EXPECT_EQ(control<QTableWidget>("TaxeGrid")->rowCount(), 0);
  });
}

// The reverse of the stale page in the test above: here the page shows an unpaid claim while the
// database already holds a payment, so the check on the page passes and the deletion itself has to
// catch it.
TEST_F(ObligationsPageTest, AReceiptCutOnAnotherWorkstationWhileTheRowIsShownStopsItsDeletion) {
  onPage([&] {
    manual_obligations::addClaim(db, settings, *window.current(),
                                 {QDate(2009, 2, 1), "Taxa salubrizare", "", 0, 100, 0, 0});
    // The claim was added behind the window's back, so the page is left and opened again to show
    // it.
    control<QListWidget>("ListView1")->setCurrentRow(0);
    control<QListWidget>("ListView1")->setCurrentRow(kObligationsItem);
    store::Database cashDesk(dir.path());
    // Nothing is left to pay of the 100, while the grid still shows the claim as unpaid.
    cashDesk.exec("UPDATE Datorii SET SUMA = 0 WHERE IDGOS = ?", {household()});
    messages.answer(answer::Da);
    click("DeleteTaxButton");
    // The question is asked on the strength of the old row, and the second message then says that
    // the row was kept. The store has to be checked again at the moment of deletion, or the
    // receipt would lose its claim.
    ASSERT_EQ(messages.shown.size(), 2u);
    EXPECT_EQ(messages.shown[1].text, manual_obligations::kRowKept);
    EXPECT_EQ(control<QTableWidget>("TaxeGrid")->rowCount(), 1);
  });
}

TEST_F(ObligationsPageTest, ATaxAddedToTheWholeLocalityShowsOnThePage) {
  onPage([&] {
    test::whenModal<TFAddTaxaFixa>([&](TFAddTaxaFixa& d) {
      in<QComboBox>(d, "TaxaCombo")->setCurrentText("Taxa salubrizare");
      auto* number = in<QLineEdit>(d, "NumarEdit");
      QTest::keyClicks(number, "10");
      QTest::keyClick(number, Qt::Key_Return);
    });
    messages.answer(answer::Da);
    click("TaxLocalityButton");
    // The page is not reopened here, so the window itself has to refresh it. The dialog asks for
    // neither a number nor an explanation, hence the 0 and the empty text.
    EXPECT_EQ(row("TaxeGrid", 0), QStringList({"Taxa salubrizare", "01.01.2009", "0", "", "10", "0", "0"}));
  });
}

TEST_F(ObligationsPageTest, TheDebitDialogShowsTheDetailsOfTheTaxAndChecksThem) {
  onPage([&] {
    test::whenModal<TAddImpozit>([&](TAddImpozit& d) {
      EXPECT_EQ(d.windowTitle(), "Impozite");
      test::expectFitsSmallestScreen(d);
      EXPECT_EQ(in<QLabel>(d, "TitleLabel")->text(), "Adaugare Debit");
      EXPECT_EQ(in<QDateEdit>(d, "DinData")->date(), test::kToday);
      auto* details = in<QStackedWidget>(d, "Detalii");
      auto* group = in<QComboBox>(d, "GrupaCombo");
      auto* category = in<QComboBox>(d, "CategCombo");
      auto* kind = in<QLabel>(d, "TipDocLabel");
      // Buildings are the first group offered, and for this household they open the details
      // "ConF"; a legal person gets "ConJ" instead.
      EXPECT_EQ(details->currentWidget()->objectName(), "ConF");
      EXPECT_EQ(kind->text(), "BD");
      EXPECT_EQ(in<QLineEdit>(d, "ConFAnul")->text(), "2009");
      EXPECT_EQ(in<QComboBox>(d, "ConFZona")->currentText(), "A");
      test::screenshot(d, "debit_dialog_ConF");
      const std::pair<const char*, const char*> kinds[] = {
          {"Vanzare", "BS"}, {"Reducere", "BS"}, {"Majorare", "BD"}, {"Cumparare", "BD"}};
      // The kind of document follows the category: a sale or a reduction is "BS", a purchase or an
      // increase "BD".
      for (auto [c, k] : kinds) {
        category->setCurrentText(c);
        EXPECT_EQ(kind->text(), k) << c;
      }
      auto* store = in<QPushButton>(d, "MemoreazaButton");
      // An area of 0 counts as not given.
      in<QLineEdit>(d, "ConFSuprafata")->setText("0");
      store->click();
      EXPECT_TRUE(hinted("Lipseste Suprafata construita!"));
      // The comma is accepted as a decimal sign: the next complaint is about the year, so 85,5 has
      // passed. The area is checked before the year, and the first failure is the one hinted.
      in<QLineEdit>(d, "ConFSuprafata")->setText("85,5");
      in<QLineEdit>(d, "ConFAnul")->setText("999");
      store->click();
      EXPECT_TRUE(hinted("Anul construirii este incorect!"));
      test::screenshotWithPopups(d, "debit_dialog_refused");
      EXPECT_TRUE(d.isVisible());

      group->setCurrentText("Impozit pe teren intravilan");
      EXPECT_EQ(details->currentWidget()->objectName(), "TI");
      EXPECT_EQ(in<QLabel>(d, "TIUnitate")->text(), "mp");
      // The unit goes with the category of land: square metres for the first one offered, hectares
      // for "Vie".
      in<QComboBox>(d, "TICategoria")->setCurrentText("Vie");
      EXPECT_EQ(in<QLabel>(d, "TIUnitate")->text(), "ha");
      EXPECT_EQ(in<QComboBox>(d, "TIZona")->count(), 5);
      test::screenshot(d, "debit_dialog_TI");
      group->setCurrentText("Impozit pe teren extravilan");
      EXPECT_EQ(details->currentWidget()->objectName(), "TE");
      EXPECT_EQ(in<QComboBox>(d, "TECategoria")->count(), 11);
      test::screenshot(d, "debit_dialog_TE");

      group->setCurrentText("Impozit pe mijloace de transport");
      EXPECT_EQ(details->currentWidget()->objectName(), "ITM");
      auto* transport = in<QComboBox>(d, "ITMCategoria");
      EXPECT_EQ(transport->count(), 114);
      struct Shown {
        const char* category;
        bool capacity;
        const char* unit;
        bool count;
      };
      // For each category: whether a capacity is asked, its unit, and whether a number of pieces
      // is asked. The rows cover a capacity alone, both fields, and pieces alone.
      const Shown shown[] = {{"Alte autovehicule", true, "cmc", false},
                             {"Autobuze,autocare,microbuze 1", true, "cmc", true},
                             {"Vapoare", true, "total tdw", false},
                             {"Barca cu motor", false, "", true}};
      for (const Shown& s : shown) {
        transport->setCurrentText(s.category);
        EXPECT_EQ(in<QLineEdit>(d, "ITMCapacitate")->isVisibleTo(&d), s.capacity) << s.category;
        // The unit is compared only where a capacity is asked, as it has no meaning elsewhere.
        if (s.capacity) {
          EXPECT_EQ(in<QLabel>(d, "ITMUnitate")->text(), s.unit) << s.category;
        }
        EXPECT_EQ(in<QLineEdit>(d, "ITMBucati")->isVisibleTo(&d), s.count) << s.category;
      }
      transport->setCurrentText("Autobuze,autocare,microbuze 1");
      QCoreApplication::processEvents();  // the unit shown again takes its place
      test::screenshot(d, "debit_dialog_ITM");
      in<QLineEdit>(d, "ITMCapacitate")->setText("3200");
      // The capacity is valid, so the refusal can only come from the 0 pieces.
      in<QLineEdit>(d, "ITMBucati")->setText("0");
      store->click();
      EXPECT_TRUE(hinted("Lipseste Cantitatea (buc.)!"));
      // The 0 pieces refused just above are still in the field, yet the complaint moves on to the
      // amount: a reduction skips the details.
      category->setCurrentText("Reducere");  // the tax alone: no details, but an amount
      store->click();
      EXPECT_TRUE(hinted("Lipseste Valoarea Impozitului (Debitului)!"));
      // The amount is typed without a sign. The category decides it, as the sale in the next test
      // shows.
      in<QLineEdit>(d, "ValoareEdit")->setText("-5");
      store->click();
      EXPECT_TRUE(hinted("Valoarea Impozitului (Debitului) nu poate fi negativa!"));
      d.reject();
    });
    click("AddDebitButton");
    // Each attempt was refused and the dialog then given up, so no debit was stored.
    EXPECT_EQ(control<QTableWidget>("DebiteGrid")->rowCount(), 0);
  });
}

TEST_F(ObligationsPageTest, ALegalPersonsBuildingShowsItsBookValue) {
  // The type of the person chooses the details for a building, so it is changed before the page
  // and its dialog are opened.
  db.exec("UPDATE Gospodar SET TIP = 'JURIDICA' WHERE NUMEP = 'Popescu Ion'");
  onPage([&] {
    test::whenModal<TAddImpozit>([&](TAddImpozit& d) {
      EXPECT_EQ(in<QStackedWidget>(d, "Detalii")->currentWidget()->objectName(), "ConJ");
      // Unlike a reduction, a sale still needs its details, so the empty book value is refused.
      in<QComboBox>(d, "CategCombo")->setCurrentText("Vanzare");
      in<QPushButton>(d, "MemoreazaButton")->click();
      EXPECT_TRUE(hinted("Lipseste Valoarea de inventar!"));
      in<QComboBox>(d, "ConJTip")->setCurrentIndex(1);
      in<QLineEdit>(d, "ConJValoare")->setText("12500.25");
      in<QCheckBox>(d, "ConJAmortizata")->setChecked(true);
      in<QLineEdit>(d, "ValoareEdit")->setText("300");
      test::screenshot(d, "debit_dialog_ConJ");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    click("AddDebitButton");
    // The details are kept as pairs of a field's name and its value: CAMP1 says which field VAL1
    // belongs to. The ticked box is stored as "DA".
    store::ResultSet r = db.query("SELECT * FROM Debit WHERE IDGOS = ?", {household()});
    EXPECT_EQ(r.text("DENUM"), "Cladiri-Anexe");
    EXPECT_EQ(r.text("CAMP1"), "VA1");
    EXPECT_EQ(r.text("VAL1"), "12500.25");
    EXPECT_EQ(r.text("VAL2"), "DA");
    // A sale lowers what is owed, so the 300 typed is stored as -300.
    EXPECT_EQ(r.integer("SUMAINI"), -300);
    // The number left empty shows as 0, and the date left alone is that of the test clock.
    EXPECT_EQ(row("DebiteGrid", 0),
              QStringList({"0", "10.03.2027", "Impozit pe cladiri", "Vanzare", "-300", ""}));
  });
}

TEST_F(ObligationsPageTest, ADebitIsChangedKeepingWhatWasCollectedAndKeptWhileCollected) {
  onPage([&] {
    test::whenModal<TAddImpozit>([&](TAddImpozit& d) {
      in<QDateEdit>(d, "DinData")->setDate(QDate(2009, 3, 15));
      in<QComboBox>(d, "GrupaCombo")->setCurrentText("Impozit pe teren extravilan");
      // Typed with a comma, stored as "1.5" and shown with the point when the debit is opened
      // again.
      in<QLineEdit>(d, "TESuprafata")->setText("1,5");
      in<QLineEdit>(d, "NumarEdit")->setText("12");
      in<QLineEdit>(d, "ExplicatiiEdit")->setText("contract  vanzare");
      in<QLineEdit>(d, "ValoareEdit")->setText("500");
      QTest::keyClick(in<QLineEdit>(d, "ValoareEdit"), Qt::Key_Return);  // ENTER there stores
    });
    click("AddDebitButton");
    EXPECT_EQ(row("DebiteGrid", 0), QStringList({"12", "15.03.2009", "Impozit pe teren extravilan",
                                                 "Cumparare", "500", "contract vanzare"}));
    store::ResultSet r = db.query("SELECT PENDATA, CAMP1, VAL1 FROM Debit WHERE IDGOS = ?", {household()});
    // The date is one month after the 15.03.2009 entered for the debit, and does not depend on
    // today's date, which is in 2027.
    EXPECT_EQ(r.date("PENDATA"), QDate(2009, 4, 15));
    EXPECT_EQ(r.text("CAMP1"), "L1A");
    EXPECT_EQ(r.text("VAL1"), "1.5");
    test::screenshot(window, "obligations_page_with_debit");

    // SUMAC is what is left to collect, so 500 - 200 = 300 is in. The page is then reopened, as
    // the change went past the window.
    db.exec("UPDATE Debit SET SUMAC = 200 WHERE IDGOS = ?", {household()});  // 300 collected
    control<QListWidget>("ListView1")->setCurrentRow(0);
    control<QListWidget>("ListView1")->setCurrentRow(kObligationsItem);
    test::whenModal<TAddImpozit>([&](TAddImpozit& d) {
      EXPECT_EQ(in<QLabel>(d, "TitleLabel")->text(), "Modifica debit");
      EXPECT_EQ(in<QLineEdit>(d, "TESuprafata")->text(), "1.5");
      EXPECT_EQ(in<QLineEdit>(d, "ValoareEdit")->text(), "500");
      in<QComboBox>(d, "CategCombo")->setCurrentText("Majorare");
      in<QLineEdit>(d, "ValoareEdit")->setText("700");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    // The question comes once the dialog is stored. With Nu the whole change is dropped, and the
    // debit stays at 500.
    messages.answer(answer::Nu);
    click("EditDebitButton");
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Modifica debit");
    EXPECT_EQ(messages.shown[0].text,
              "La acest debit s-a taiat chitanta/OP/N.C.!\r\nSunteti sigur ca doriti modificarea?");
    EXPECT_EQ(db.query("SELECT SUMAINI FROM Debit").integer("SUMAINI"), 500);
    test::whenModal<TAddImpozit>([&](TAddImpozit& d) {
      in<QLineEdit>(d, "ValoareEdit")->setText("700");
      in<QPushButton>(d, "MemoreazaButton")->click();
    });
    messages.answer(answer::Da);
    click("EditDebitButton");
    r = db.query("SELECT SUMAINI, SUMAC, VAL1 FROM Debit");
    EXPECT_EQ(r.integer("SUMAINI"), 700);
    // The 300 collected is carried over to the new amount: 700 - 300 leaves 400.
    EXPECT_EQ(r.integer("SUMAC"), 400);

    // Changing a debit with a collection needs a confirmation, but deleting it is refused without
    // a question.
    click("DeleteDebitButton");
    ASSERT_EQ(messages.shown.size(), 3u);
    EXPECT_EQ(messages.shown[2].title, "Stergere Debit");
    EXPECT_EQ(messages.shown[2].text,
              "La debitul selectat s-a operat o incasare!\r\nAnulati mai intai chitanta sau N.C.!");
    EXPECT_EQ(messages.shown[2].kind, MessageKind::Error);
    // With SUMAC back at the full amount nothing counts as collected, and after the page is read
    // again the deletion asks and goes through.
    db.exec("UPDATE Debit SET SUMAC = SUMAINI");
    control<QListWidget>("ListView1")->setCurrentRow(0);
    control<QListWidget>("ListView1")->setCurrentRow(kObligationsItem);
    messages.answer(answer::Da);
    click("DeleteDebitButton");
    EXPECT_EQ(messages.shown.back().text, "Doriti sa stergem debitul selectat?");
    EXPECT_EQ(control<QTableWidget>("DebiteGrid")->rowCount(), 0);
  });
}

}  // namespace
}  // namespace ardeva
