// The household window's two whole-locality buttons and their dialog, driven by their named controls.

#include "core/classification_codes.h"
#include "register/ui/fixed_tax_dialog.h"
#include "register/ui/household_window_fixture.h"
#include "support/screenshots.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QListWidget>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

using test::HouseholdWindowTest;

// What the dialog shows in a mode.
struct Shown {
  QString caption, heading, label;
  QStringList taxes;
  QString chosen;
};

Shown shownBy(TFAddTaxaFixa& d) {
  auto* taxes = test::child<QComboBox>(d, "TaxaCombo");
  // The braces fill the fields in the order they are declared. The list of taxes starts empty and
  // is filled by the loop below.
  Shown s{d.windowTitle(),
          test::child<QLabel>(d, "TitleLabel")->text(),
          test::child<QLabel>(d, "NumarLabel")->text(),
          {},
          taxes->currentText()};
  for (int i = 0; i < taxes->count(); ++i) s.taxes << taxes->itemText(i);
  return s;
}

// Chooses the tax and types the number in the dialog the next click opens, then presses ENTER in
// the number, or "Renunt".
void answerDialog(const QString& tax, const QString& number, Shown* shown, const QString& screenshot = {},
                  bool cancel = false) {
  // Captured by value, because this function returns before the dialog opens and its arguments may
  // be gone by then. What shown points to must live until the dialog has closed.
  test::whenModal<TFAddTaxaFixa>([=](TFAddTaxaFixa& d) {
    *shown = shownBy(d);
    // Comes after the state is recorded, since it changes the chosen tax that the tests compare.
    test::child<QComboBox>(d, "TaxaCombo")->setCurrentText(tax);
    auto* edit = test::child<QLineEdit>(d, "NumarEdit");
    QTest::keyClicks(edit, number);
    if (!screenshot.isEmpty()) test::screenshot(d, screenshot);
    if (cancel)
      test::child<QPushButton>(d, "RenuntButton")->click();
    else
      QTest::keyClick(edit, Qt::Key_Return);
  });
}

class LocalityObligationsWindowTest : public HouseholdWindowTest {
 protected:
  // The statement has to name its count N.
  qint64 rowsOf(const char* select) { return db.query(select).integer("N"); }
};

TEST_F(LocalityObligationsWindowTest, ATaxIsAddedToTheLocalityAfterTheQuestion) {
  // Empties the codes first, so that the dialog can offer exactly the two added here.
  db.exec("DELETE FROM CODCL");
  addCode(db, settings, {0, "Taxa salubrizare", "", ""});
  addCode(db, settings, {0, "Taxa de timbru", "", ""});
  Shown first, second, third;
  QTimer::singleShot(0, [&] {
    auto* button = control<QPushButton>("TaxLocalityButton");
    EXPECT_EQ(button->text(), "Adauga o taxa la to&ti");
    // Three uses of one button: cancelled in the dialog, refused at the question, and carried out.
    // An answer is queued just for the two that get as far as the question.
    answerDialog("Taxa salubrizare", "12", &first, {}, true);  // "Renunt": nothing asked
    button->click();
    answerDialog("Taxa salubrizare", "12", &second);  // the question answered NU
    messages.answer(answer::Nu);
    button->click();
    answerDialog("Taxa salubrizare", "12.5", &third, "locality_tax_dialog");
    messages.answer(answer::Da);
    button->click();
    window.reject();
  });
  window.exec();
  EXPECT_EQ(first.caption, "Adauga taxa la toti");
  EXPECT_EQ(first.heading, "Definire taxa");
  EXPECT_EQ(first.label, "Valoare");
  // Sorted by name, although they were added the other way round.
  EXPECT_EQ(first.taxes, QStringList({"Taxa de timbru", "Taxa salubrizare"}));
  EXPECT_EQ(first.chosen, "Taxa de timbru");
  EXPECT_EQ(third.chosen, "Taxa de timbru");  // the first again, every time
  // One question from the refused use, then a question and a result from the last; the cancelled
  // one shows nothing.
  ASSERT_EQ(messages.shown.size(), 3u);
  for (const auto& m : messages.shown) EXPECT_EQ(m.title, "Adaugare taxa la toti");
  EXPECT_EQ(messages.shown[0].text,
            "Adaugam la toata localitatea Deleni taxa Taxa salubrizare\r\n in valoare de 12 lei ?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(messages.shown[0].buttons, button::Da | button::Nu);
  // The amount is repeated as typed, 12.5, while the rows below are stored with SUMA = 12, the
  // fraction dropped.
  EXPECT_EQ(messages.shown[1].text,
            "Adaugam la toata localitatea Deleni taxa Taxa salubrizare\r\n in valoare de 12.5 lei ?");
  EXPECT_EQ(messages.shown[2].text,
            "Taxa Taxa salubrizare, in valoare de 12.5 lei\r\na fost adaugata la toata localitatea "
            "Deleni.\r\nAdaugata la 3 gospodarii.");
  EXPECT_EQ(messages.shown[2].kind, MessageKind::Information);
  EXPECT_EQ(rowsOf("SELECT COUNT(*) AS N FROM Datorii WHERE SATUL = 'Deleni' AND SUMA = 12 AND TIP = 'M'"),
            3);
  // Counted over all the localities: the 3 rows are the ones of Deleni, so the two abandoned uses
  // wrote nothing and Valea got none.
  EXPECT_EQ(rowsOf("SELECT COUNT(*) AS N FROM Datorii"), 3);
}

TEST_F(LocalityObligationsWindowTest, AQuantityIsSetOnTheLocalityAndTheShownPageSevenReadAnew) {
  Shown shown;
  QString onPage;
  QTimer::singleShot(0, [&] {
    // The page is opened before the quantity is set, so Alte5 can show the 2 only if the window
    // reads the page again afterwards.
    control<QListWidget>("ListView1")->setCurrentRow(8);  // "   - alte taxe"
    auto* button = control<QPushButton>("QuantityLocalityButton");
    EXPECT_EQ(button->text(), "Adauga la Alte taxe o cantitate fi&xa");
    // A quantity is a whole number: 2.7 is cut to 2, not rounded to 3, and the question, the page
    // and the table all agree on 2.
    answerDialog("Paza", "2.7", &shown, "locality_quantity_dialog");
    messages.answer(answer::Da);
    button->click();
    onPage = control<QLineEdit>("Alte5")->text();
    window.reject();
  });
  window.exec();
  EXPECT_EQ(shown.caption, "Alte taxe");
  EXPECT_EQ(shown.heading, "Stabilire cantitate");
  EXPECT_EQ(shown.label, "cantitatea");
  // Not sorted by name, unlike the taxes of the other mode. Paza is the fifth, which matches the
  // field Alte5 and the column LIN5.
  EXPECT_EQ(shown.taxes,
            QStringList({"Concesionari", "Iluminat", "Apa potabila", "PSI", "Paza", "Vehicule lente"}));
  EXPECT_EQ(shown.chosen, "Concesionari");
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Adaugare taxa fixa");
  EXPECT_EQ(messages.shown[0].text, "Punem la toata localitatea Deleni la taxa Paza\r\n cantitatea 2 ?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(messages.shown[1].title, "Adaugare taxa fixa");
  EXPECT_EQ(messages.shown[1].text,
            "Taxa a fost stabilita la toata localitatea.\r\nStabilita la 3 gospodarii.");
  EXPECT_EQ(messages.shown[1].kind, MessageKind::Information);
  EXPECT_EQ(onPage, "2");
  EXPECT_EQ(rowsOf("SELECT COUNT(*) AS N FROM Pag7 WHERE LIN5 = 2"), 3);
  // Valea's household has its row as well, still at 0, so the change kept to the chosen locality.
  EXPECT_EQ(rowsOf("SELECT COUNT(*) AS N FROM Pag7 WHERE LIN5 = 0"), 1);  // Valea
}

TEST_F(LocalityObligationsWindowTest, WithoutALocalityBothButtonsOnlyHint) {
  // An empty list of villages leaves the window with no locality chosen.
  window.setVillages({});
  QStringList hints;
  QTimer::singleShot(0, [&] {
    for (const char* name : {"TaxLocalityButton", "QuantityLocalityButton"}) {
      QToolTip::showText(QPoint(0, 0), "-");  // so that each hint is the button's own
      // No dialog is expected, so nothing is registered to answer one; the click returns at once
      // and leaves its hint.
      control<QPushButton>(name)->click();
      hints << QToolTip::text();
    }
    window.reject();
  });
  window.exec();
  for (const QString& hint : hints)
    EXPECT_TRUE(hint.contains("Alegeti mai intai o localitate!")) << hint.toStdString();
  // The hint takes the place of a message, and nothing has been written.
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(rowsOf("SELECT COUNT(*) AS N FROM Datorii"), 0);
}

}  // namespace
}  // namespace ardeva
