// "Verificari" driven by its controls: the exact roll filter, a pending edit posted when the table
// changes, a value refused, a deletion asked first, the repairs listed, and both duplicate lists.

#include "admin/ui/verification_window.h"

#include "admin/repair_fixture.h"
#include "core/login.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableView>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace ardeva {
namespace {

const LoggedInUser kAdmin{"ADMIN", "", rank::Administrator, ""};

class VerificationWindowTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override { test::addRepairFixture(db); }

  QTableView* grid() { return test::child<QTableView>(window, "TabelaGrid"); }
  void click(const char* button) { test::child<QPushButton>(window, button)->click(); }
  int column(const char* name) {
    QAbstractItemModel* m = grid()->model();
    for (int c = 0; c < m->columnCount(); ++c)
      if (m->headerData(c, Qt::Horizontal).toString() == QLatin1String(name)) return c;
    ADD_FAILURE() << name;
    return -1;
  }
  QString cell(int row, const char* name) {
    return grid()->model()->index(row, column(name)).data().toString();
  }
  QStringList shown(const char* name) {
    QStringList values;
    for (int r = 0; r < grid()->model()->rowCount(); ++r) values << cell(r, name);
    return values;
  }
  // Opens the cell's editor and types the text over its value, leaving the edit pending.
  void typeInto(int row, const char* name, const QString& text) {
    const QModelIndex index = grid()->model()->index(row, column(name));
    grid()->setCurrentIndex(index);
    grid()->edit(index);
    auto* editor = grid()->findChild<QLineEdit*>("RawValueEditor");
    ASSERT_TRUE(editor);
    editor->selectAll();
    QTest::keyClicks(editor, text);
  }
  QStringList lines(const char* list) {
    auto* t = test::child<QTableWidget>(window, list);
    QStringList all;
    for (int r = 0; r < t->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < t->columnCount(); ++c) cells << t->item(r, c)->text();
      all << cells.join(u'|');
    }
    return all;
  }
  QString value(const char* sql) { return db.query(sql).text("V"); }

  test::ScriptedMessages messages;
  TFVerificari window{db, messages};
};

TEST_F(VerificationWindowTest, RepairsRowsOfTheExactRollAndListsEachRepair) {
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(test::child<QLabel>(window, "ExplicatieLabel")->text(), "");
    click("BazaDatoriiButton");
    EXPECT_EQ(test::child<QLabel>(window, "ExplicatieLabel")->text(), "Baza de date cu datoriile ...");
    EXPECT_EQ(grid()->model()->rowCount(), 8);
    test::screenshot(window, "verification_window_obligations");
    test::child<QLineEdit>(window, "ROLEd")->setText("12");
    EXPECT_EQ(shown("IDDAT"), QStringList({"1", "2"}));  // not 120

    // A value the column cannot hold: the store's message, the value as it was.
    typeInto(0, "SUMA", "1000000");
    QTest::keyClick(grid()->findChild<QLineEdit*>("RawValueEditor"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();  // the grid posts the value and closes its editor
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_TRUE(messages.shown[0].text.startsWith(
        "Valoarea \"1000000\" nu incape in coloana SUMA (DECIMAL(6,0)) a tabelei Datorii."));
    EXPECT_EQ(cell(0, "SUMA"), "500");

    // An edit still pending when the balances are chosen is stored first.
    typeInto(1, "SUMA", "450");
    click("BazaSolduriButton");
    EXPECT_EQ(value("SELECT SUMA AS V FROM Datorii WHERE IDDAT = 2"), "450");
    EXPECT_EQ(test::child<QLabel>(window, "ExplicatieLabel")->text(), "Baza de date cu soldurile ...");
    EXPECT_EQ(shown("IDRES"), QStringList({"11", "12"}));

    // Delete asks first: NU keeps the row, DA deletes it.
    grid()->setFocus();
    grid()->setCurrentIndex(grid()->model()->index(1, 0));
    messages.answer(answer::Nu);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(shown("IDRES"), QStringList({"11", "12"}));
    messages.answer(answer::Da);
    QTest::keyClick(grid(), Qt::Key_Delete);
    EXPECT_EQ(shown("IDRES"), QStringList({"11"}));
    EXPECT_EQ(value("SELECT COUNT(*) AS V FROM SoldCalc WHERE IDRES = 12"), "0");

    click("DubluriDatoriiButton");
    EXPECT_EQ(lines("DubluriGrid"), QStringList({"7|3", "12|2"}));
    click("DubluriSolduriButton");
    EXPECT_EQ(lines("DubluriGrid"), QStringList({"9|2"}));  // roll 12's second one was just deleted
    test::screenshotOnScreens(window, "verification_window");
    click("InchideButton");
  });
  window.open(kAdmin);

  ASSERT_EQ(messages.shown.size(), 3u);
  for (int i : {1, 2}) {
    EXPECT_EQ(messages.shown[size_t(i)].title, "Stergere rand");
    EXPECT_EQ(messages.shown[size_t(i)].text.toStdString(),
              "Sunteti sigur ca vreti sa stergeti din tabela SoldCalc randul cu IDRES 12 (ROL 12)?!");
  }
  const QStringList repairs = lines("ReparatiiGrid");
  ASSERT_EQ(repairs.size(), 7);  // the edit, then a line for each of the six values deleted
  EXPECT_EQ(repairs[0], "10.03.2027|10:30:00|ADMIN|Datorii|2|MODIFICARE|SUMA|500|450");
  EXPECT_EQ(repairs[1], "10.03.2027|10:30:00|ADMIN|SoldCalc|12|STERGERE|IDRES|12|");
  EXPECT_EQ(repairs[5], "10.03.2027|10:30:00|ADMIN|SoldCalc|12|STERGERE|GRUPA|Impozit pe cladiri|");
  // Closed, the window lets go of the table and the duplicate list.
  EXPECT_EQ(grid()->model()->rowCount(), 0);
  EXPECT_TRUE(lines("DubluriGrid").isEmpty());
  test::expectFitsSmallestScreen(window);
}

TEST_F(VerificationWindowTest, ARowChangedOnAnotherWorkstationMeanwhileIsReadAgain) {
  QTimer::singleShot(0, [&] {
    click("BazaDatoriiButton");
    store::Database other(dir.path());
    other.exec("UPDATE Datorii SET SUMA = 480 WHERE IDDAT = 1");
    typeInto(0, "SUMA", "450");
    QTest::keyClick(grid()->findChild<QLineEdit*>("RawValueEditor"), Qt::Key_Return);
    QCoreApplication::sendPostedEvents();  // the value posted and refused, then the table read again
    QCoreApplication::sendPostedEvents();
    EXPECT_EQ(cell(0, "SUMA"), "480");
    click("InchideButton");
  });
  window.open(kAdmin);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(
      messages.shown[0].text.toStdString(),
      "Randul 1 al tabelei Datorii a fost modificat sau sters intre timp pe alt calculator. Tabela este "
      "citita din nou: verificati si reluati.");
  EXPECT_EQ(value("SELECT SUMA AS V FROM Datorii WHERE IDDAT = 1"), "480");
  EXPECT_TRUE(lines("ReparatiiGrid").isEmpty());
}

TEST_F(VerificationWindowTest, IsForTheAdministratorAlone) {
  const LoggedInUser cashier{"CASIER1", "", rank::Cashier, ""};
  EXPECT_EQ(window.open(cashier), QDialog::Rejected);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].text, "Doar administratorul poate verifica si repara bazele de date!");
}

}  // namespace
}  // namespace ardeva
