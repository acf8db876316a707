// The cash desk window driven by its named controls, on a real data directory: choosing a
// taxpayer, the three grids and their totals, amounts typed as a cashier types them, a fine added
// through the tax dialog and the details list.

#include "collection/ui/payment_window.h"

#include "admin/administrator_settings.h"
#include "collection/receipt.h"
#include "collection/ui/confirmation_window.h"
#include "collection/ui/details_window.h"
#include "collection/ui/history_window.h"
#include "collection/ui/no_debit_window.h"
#include "collection/ui/split_dialog.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "core/ui/classification_window.h"
#include "core/ui/report_preview.h"
#include "core/working_year.h"
#include "register/households.h"
#include "register/ui/claim_dialog.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/fixed_clock.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QCompleter>
#include <QDateEdit>
#include <QHeaderView>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QScrollBar>
#include <QTableView>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

// Messages during which the cashier may go on choosing in the window.
class ActingMessages : public test::ScriptedMessages {
 public:
  // The action is taken out of whileShown before it runs, so a message raised by the action itself
  // cannot start it again. It runs before the message is recorded and answered, while the caller
  // still waits in show().
  int show(const QString& title, const QString& text, MessageKind kind, int buttons) override {
    if (auto act = std::exchange(whileShown, nullptr)) act();
    return ScriptedMessages::show(title, text, kind, buttons);
  }
  std::function<void()> whileShown;
};

// Sets up two localities and puts the claims on Pop Ion, leaving the other households without
// debts, so a test knows which grid each amount must appear in. The tests drive one TGospodarieF
// through the helpers below, which type and click as a cashier would, from a timer that runs
// inside exec().
class PaymentWindowTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    values.load(db, settings);
    // The rolls 12, 3 and 120 sort differently as numbers and as text, and the first by name,
    // Avram Dan, has the highest of them. A list in the wrong order shows at once.
    pop = households::add(db, settings, {0, "Deleni", "12", "Pop Ion", "1800101220011", "Str. Mare 1"}, "A",
                          "IV");
    households::add(db, settings, {0, "Deleni", "3", "Ionescu Ana"}, "A", "IV");
    avram = households::add(db, settings, {0, "Deleni", "120", "Avram Dan"}, "A", "IV");
    households::add(db, settings, {0, "Valea", "7", "Vlad Maria"}, "A", "IV");
    // Neither account gets a classification code here; the test that stores a payment relies on
    // the fine lacking one at first.
    db.exec("INSERT INTO CODCL (GRUPA, TIP) VALUES ('Amenda circulatie', 'T'), ('Taxa salubrizare', 'T')");
    // Each source table feeds a grid: SoldCalc the yearly taxes, Datorii the fines and charges,
    // Debit the debits made during the year. Every statement has one placeholder, for the id of
    // the household.
    const char* rows[] = {
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (11, ?, 'Impozit pe cladiri', "
        "120, 120, 0)",
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, DATOR, DATORI) "
        "VALUES (12, ?, 'Impozit pe teren intravilan', 101, 101, 10, 40, 40)",
        "INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, SUMA2) "
        "VALUES (1, ?, '2009-02-10', 'Amenda circulatie', 'Amenda circulatie', 'PV 12/2009', 12, 120, 0, 0, "
        "120)",
        "INSERT INTO Datorii (IDDAT, IDGOS, DINDATA, GRUPA, DENUM, SUMA, REST, REDUC, RESTINI) "
        "VALUES (2, ?, '2009-01-01', 'Apa potabila', 'Apa potabila', 0, 30, 0, 30)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, NR, CATEG, DENUM, DINDATA, PENDATA, SUMAINI, SUMAC) "
        "VALUES (21, ?, 'Impozit pe cladiri', 'Anexa noua', 4, 'Cumparare', 'Cladiri', '2009-02-02', "
        "'2009-02-15', "
        "200, 200)",
    };
    for (const char* sql : rows) db.exec(sql, {pop});
    // The first locality is the one the window opens on.
    window.setVillages({"Deleni", "Valea"});
  }
  template <typename T>
  T* control(const char* name) {
    return test::child<T>(window, name);
  }
  // Types into the name list over what it shows, as the cashier does, and ENTER.
  void chooseName(const QString& typed) {
    QLineEdit* edit = control<QComboBox>("NumeComboD")->lineEdit();
    ASSERT_TRUE(edit) << "the name list takes a typed name";
    edit->selectAll();
    test::typeText(edit, typed);
    QTest::keyClick(edit, Qt::Key_Return);
  }
  // The date is fixed because the increases depend on it: 1 March is 59 days after 1 January and
  // 14 days after 15 February, the two spans behind the amounts expected below. It also lies
  // before 31 March, so the reduction still applies.
  void choosePop() {
    chooseName("Pop Ion  rol: 12");
    control<QDateEdit>("LaData")->setDate(QDate(2009, 3, 1));
  }
  QStringList items(const char* name) {
    QStringList texts;
    auto* combo = control<QComboBox>(name);
    for (int i = 0; i < combo->count(); ++i) texts << combo->itemText(i);
    return texts;
  }
  // Reads a line as the grid displays it, so the comparison covers rounding, date format and the
  // cells shown empty.
  QStringList row(const char* grid, int r) {
    QStringList cells;
    QAbstractItemModel* m = control<QTableView>(grid)->model();
    for (int c = 0; c < m->columnCount(); ++c) cells << m->index(r, c).data().toString();
    return cells;
  }
  // ACHITA is the last column in each of the three grids, though their column counts differ, so it
  // is found from the end.
  QString paid(const char* grid, int r) {
    QAbstractItemModel* m = control<QTableView>(grid)->model();
    return m->index(r, m->columnCount() - 1).data().toString();
  }
  // Types an amount into ACHITA of a line as the cashier does: the first key opens the editor.
  void type(const char* grid, int r, const QString& text) {
    auto* view = control<QTableView>(grid);
    QAbstractItemModel* m = view->model();
    view->setCurrentIndex(m->index(r, m->columnCount() - 1));
    // The first character goes to the view, which opens the editor with it; the remaining ones
    // have to go to the editor, or they would not reach the text being typed.
    QTest::keyClick(view, text.at(0).toLatin1());
    auto* editor = view->findChild<QLineEdit*>("AmountEditor");
    ASSERT_TRUE(editor);
    QTest::keyClicks(editor, text.mid(1));
    QTest::keyClick(editor, Qt::Key_Return);
    QCoreApplication::sendPostedEvents();  // the line is posted and its editor closed
    // Deferred deletion has to be asked for by type, since the event loop is not left here.
    // Without it the closed editor could still be found by name at the next amount typed.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
  }
  // The cashier's double click on a line, which the grid sees once it has the focus from a click.
  void doubleClick(const char* grid, int r) {
    // Item views take mouse events on their viewport, and the cell's rectangle is in viewport
    // coordinates. Column 0 is clicked, so the double click acts on the line and does not need the
    // ACHITA cell.
    auto* view = control<QTableView>(grid);
    QPoint cell = view->visualRect(view->model()->index(r, 0)).center();
    QTest::mouseClick(view->viewport(), Qt::LeftButton, {}, cell);
    QTest::mouseDClick(view->viewport(), Qt::LeftButton, {}, cell);
  }
  QString label(const char* name) { return control<QLabel>(name)->text(); }

  admin::AdministratorSettings values;
  ActingMessages messages;
  LoggedInUser cashier{"CASIER1", "", rank::Cashier, "CI AB 123"};
  // Members are built in the order they are declared, so the database settings, user and messages
  // the window is given must stand above it. It is built before SetUp runs, which then loads the
  // values and sets the localities.
  TGospodarieF window{db, settings, values, cashier, messages};
  qint64 pop = 0;
  qint64 avram = 0;
};

// Name, roll and locality are three ways to the same choice, and each has to bring the others
// along: the name sets the roll, the roll sets the name, and a new locality refills both lists and
// takes its first household.
TEST_F(PaymentWindowTest, ATaxpayerIsChosenByLocalityNameOrRoll) {
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    EXPECT_EQ(window.windowTitle(), "Operatiuni");
    EXPECT_EQ(control<QDateEdit>("LaData")->date(), test::kToday);
    EXPECT_EQ(control<QComboBox>("LocCombo")->currentText(), "Deleni");
    // Names are in alphabetical order, rolls in numeric order. As text the rolls would read 12,
    // 120, 3.
    EXPECT_EQ(items("NumeComboD"),
              QStringList({"Avram Dan  rol: 120", "Ionescu Ana  rol: 3", "Pop Ion  rol: 12"}));
    EXPECT_EQ(items("ROLBox"), QStringList({"3", "12", "120"}));
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "120");  // the first of the locality
    EXPECT_EQ(label("NumeLabel"), "Avram Dan");

    chooseName("Pop Ion  rol: 12");
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "12");
    EXPECT_EQ(label("NumeLabel"), "Pop Ion");
    EXPECT_EQ(control<QLineEdit>("CNPEdit")->text(), "1800101220011");
    EXPECT_EQ(control<QLineEdit>("AdresaEdit")->text(), "Str. Mare 1");
    EXPECT_EQ(control<QLineEdit>("TipEdit")->text(), "FIZICA");
    EXPECT_EQ(control<QLineEdit>("NotaxEdit")->text(), "NU");
    for (const char* field : {"CNPEdit", "TipEdit", "ScutitEdit", "AdresaEdit", "NotaxEdit"})
      EXPECT_TRUE(control<QLineEdit>(field)->isReadOnly()) << field;
    EXPECT_TRUE(control<QPlainTextEdit>("ObsMemo")->isReadOnly());
    EXPECT_TRUE(control<QTableView>("ImpoziteGrid")->isEnabled());
    EXPECT_EQ(window.current()->id, pop);

    control<QComboBox>("ROLBox")->setCurrentText("3");
    EXPECT_EQ(control<QComboBox>("NumeComboD")->currentText(), "Ionescu Ana  rol: 3");
    EXPECT_EQ(label("NumeLabel"), "Ionescu Ana");

    control<QComboBox>("LocCombo")->setCurrentText("Valea");
    EXPECT_EQ(items("NumeComboD"), QStringList{"Vlad Maria  rol: 7"});
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "7");
    window.reject();
  });
  window.exec();
}

TEST_F(PaymentWindowTest, ANameTypedWithBlanksAndRomanianLettersNarrowsTheListToIt) {
  // Stored with the cedilla of Windows-1250, the name reads back with the comma below.
  const qint64 stefan = households::add(db, settings, {0, "Deleni", "40", u"POPESCU ŞTEFAN"_qs}, "A", "IV");
  // Three near misses for the search: a name with the same beginning and an S without a mark, and
  // a shorter name that begins with "Pop" like the others.
  households::add(db, settings, {0, "Deleni", "41", "POPESCU SORIN"}, "A", "IV");
  households::add(db, settings, {0, "Deleni", "42", "Pop Ana"}, "A", "IV");
  QTimer::singleShot(0, [&] {
    auto* names = control<QComboBox>("NumeComboD");
    QLineEdit* edit = names->lineEdit();
    ASSERT_TRUE(edit) << "the name list takes a typed name";
    // Reads the completer's narrowed list, which is what the popup offers; the list of the combo
    // box itself keeps all its names.
    auto shown = [&] {
      QStringList texts;
      QAbstractItemModel* m = names->completer()->completionModel();
      for (int r = 0; r < m->rowCount(); ++r) texts << m->index(r, 0).data().toString();
      return texts;
    };
    edit->selectAll();
    test::typeText(edit, "Popescu ");
    EXPECT_FALSE(names->view()->isVisible());    // the blank opened no list
    EXPECT_EQ(label("NumeLabel"), "Avram Dan");  // nor jumped to a name
    test::typeText(edit, u"Ș"_qs);               // the comma below of a Romanian keyboard
    EXPECT_TRUE(names->completer()->popup()->isVisible());
    // The typed letter with the comma also finds SORIN, as marks are ignored when comparing. The
    // next letter, t, leaves one name.
    EXPECT_EQ(shown(), QStringList({"POPESCU SORIN  rol: 41", u"POPESCU ȘTEFAN  rol: 40"_qs}));
    test::typeText(edit, "t");
    EXPECT_EQ(shown(), QStringList{u"POPESCU ȘTEFAN  rol: 40"_qs});
    QTest::keyClick(edit, Qt::Key_Return);
    EXPECT_EQ(window.current()->id, stefan);
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "40");
    EXPECT_EQ(names->currentText(), u"POPESCU ȘTEFAN  rol: 40"_qs);

    struct Case {
      QString typed;
      QString chosen;  // the name label afterwards
    };
    // The cases run in order and the last one depends on the one before it: "Xyz" matches nothing
    // and must leave POPESCU SORIN, chosen by "popescu s".
    const Case cases[] = {
        {u"popescu ştefan"_qs, u"POPESCU ȘTEFAN"_qs},  // typed with the cedilla
        {"Ionescu", "Ionescu Ana"},
        {"POPESCU STEFAN", u"POPESCU ȘTEFAN"_qs},  // no diacritics
        {"Pop Ana", "Pop Ana"},
        {"popescu s", "POPESCU SORIN"},  // the first of those that begin so
        {"Xyz", "POPESCU SORIN"},        // no such name: the list stays where it stood
    };
    for (const Case& c : cases) {
      chooseName(c.typed);
      EXPECT_EQ(label("NumeLabel"), c.chosen) << c.typed.toStdString();
      // After ENTER the field has to show the full entry that was chosen, and not the part or the
      // wrong name that was typed.
      EXPECT_EQ(names->currentText(), names->itemText(names->currentIndex())) << c.typed.toStdString();
    }
    window.reject();
  });
  window.exec();
}

// Opening the window takes Avram Dan, the first of the locality, and building his lines ends in an
// error message. During that message Pop Ion is picked; the choice has to wait for the first build
// to end and then be carried out whole. The amount has six digits already, so one leu of increase
// makes it 1000000.
TEST_F(PaymentWindowTest, AChoiceMadeWhileTheLinesAreBuiltIsCarriedOutAfterThem) {
  // Late since 15 January, a purchase this large owes more than a line holds: the lines cannot be built.
  db.exec(
      "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC) "
      "VALUES (31, ?, 'Impozit pe cladiri', 'Cumparare', '2009-01-15', 999999, 999999)",
      {avram});
  // The error of the first taxpayer is still shown when the cashier picks another one.
  messages.whileShown = [&] { chooseName("Pop Ion  rol: 12"); };
  QTimer::singleShot(0, [&] {
    // One message means that the choice made meanwhile built its lines without an error of its
    // own.
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(label("NumeLabel"), "Pop Ion");
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "12");
    EXPECT_TRUE(control<QTableView>("ImpoziteGrid")->isEnabled());
    EXPECT_EQ(control<QTableView>("DebiteGrid")->model()->rowCount(), 1);

    // Back to the household whose lines cannot be built, this time with no action waiting: the
    // error is shown again and nothing of Pop Ion's may remain in the grids or the total.
    control<QComboBox>("ROLBox")->setCurrentText("120");
    EXPECT_EQ(messages.shown.size(), 2u);
    for (const char* grid : {"ImpoziteGrid", "TaxeGrid", "DebiteGrid"})
      EXPECT_FALSE(control<QTableView>(grid)->isEnabled()) << grid;  // the grids stay closed
    EXPECT_EQ(label("TotalDatorie"), "0");
    window.reject();
  });
  window.exec();
}

TEST_F(PaymentWindowTest, ShowsWhatATaxpayerOwesOnEveryGridWithTheTotal) {
  QTimer::singleShot(0, [&] {
    choosePop();
    auto* taxes = control<QTableView>("ImpoziteGrid");
    QStringList captions;
    for (int c = 0; c < taxes->model()->columnCount(); ++c)
      captions << taxes->model()->headerData(c, Qt::Horizontal).toString();
    EXPECT_EQ(captions, QStringList({"Denumire impozit", "Ramasite", "Valoare initiala", "Reducere",
                                     "Rest de plata", "Majorari", "Total de plata", "ACHITA"}));
    // Before 31 March the reduction applies; the arrears run 59 days of increase (2.36 lei).
    EXPECT_EQ(row("ImpoziteGrid", 0),
              QStringList({"Impozit pe cladiri", "0", "120", "0", "120", "0", "120", ""}));
    // The 101 less the reduction of 10 leaves 91; with the arrears of 40 and the increase of 2.36,
    // shown as 2, the total is 40 + 91 + 2 = 133.
    EXPECT_EQ(row("ImpoziteGrid", 1),
              QStringList({"Impozit pe teren intravilan", "40", "101", "10", "91", "2", "133", ""}));
    EXPECT_EQ(row("TaxeGrid", 0), QStringList({"10.02.2009", "Amenda circulatie", "12", "PV 12/2009", "120",
                                               "0", "0", "120", ""}));
    // This claim has no current amount, just 30 carried over, which is why the fifth column shows
    // 0 and the total still comes to 30.
    EXPECT_EQ(row("TaxeGrid", 1),
              QStringList({"01.01.2009", "Apa potabila", "0", "", "0", "30", "0", "30", ""}));
    // A purchase: 14 days of increase from 15 February (2.8 lei).
    EXPECT_EQ(row("DebiteGrid", 0), QStringList({"02.02.2009", "Impozit pe cladiri", "4", "Anexa noua",
                                                 "Cumparare", "200", "200", "3", "203", ""}));
    // The total runs over the three grids: 120 + 133 for the taxes, 120 + 30 for the charges and
    // 203 for the debit, 606 in all. The 203 is 200 and the increase of 2.8 rounded to 3.
    EXPECT_EQ(label("TotalDatorie"), QString::number(120 + 133 + 120 + 30 + 203));
    EXPECT_EQ(label("ValoareaIncasata"), "0");
    // Only what is paid can be typed.
    QAbstractItemModel* m = taxes->model();
    // Compares the edit flag of each column with its position, so a column wrongly opened for
    // typing fails as well as an ACHITA that is closed.
    for (int c = 0; c < m->columnCount(); ++c)
      EXPECT_EQ(bool(m->flags(m->index(0, c)) & Qt::ItemIsEditable), c == m->columnCount() - 1) << c;
    EXPECT_EQ(label("StatusLabel"), "ESC - Iesire");
    // No roll page shower was set in this test, so the button has nothing to call and stays
    // disabled even with a taxpayer chosen.
    EXPECT_FALSE(control<QPushButton>("PaginaRolButton")->isEnabled());
    EXPECT_EQ(control<QPushButton>("FaraDebitButton")->toolTip(),
              "Incasari / Plati de la persoane din afara comunei.");
    EXPECT_EQ(control<QPushButton>("IstoricFaraDebitButton")->toolTip(),
              "Istoric incasari / Plati de la persoane din afara comunei.");
    for (const char* grid : {"ImpoziteGrid", "TaxeGrid", "DebiteGrid"})  // every column in sight
      EXPECT_EQ(control<QTableView>(grid)->horizontalScrollBar()->maximum(), 0) << grid;
    test::screenshotOnScreens(window, "payment_window");
    window.reject();
  });
  window.exec();
}

TEST_F(PaymentWindowTest, TheRollPageButtonShowsThePageOfTheTaxpayerChosen) {
  std::vector<qint64> shown;
  // The window hands the page over to this function, with the chosen household and itself as the
  // parent. The ids are collected so that the end of the test can tell one call from several.
  window.setRollPageShower([&](const households::Household& h, QWidget* parent) {
    EXPECT_EQ(parent, &window);
    shown.push_back(h.id);
  });
  QTimer::singleShot(0, [&] {
    choosePop();
    ASSERT_TRUE(control<QPushButton>("PaginaRolButton")->isEnabled());
    control<QPushButton>("PaginaRolButton")->click();
    window.reject();
  });
  window.exec();
  EXPECT_EQ(shown, std::vector<qint64>{pop});
}

TEST_F(PaymentWindowTest, ADateIsTypedLeftToRightAndADayTheMonthLacksIsRefused) {
  QTimer::singleShot(0, [&] {
    auto* date = control<QDateEdit>("LaData");
    date->setFocus();
    // Starts each date from the day section, whatever section the previous one ended in.
    auto typeDate = [&](const char* typed) {
      date->setCurrentSection(QDateTimeEdit::DaySection);  // the cursor at the start, nothing selected
      QTest::keyClicks(date, typed);
      QTest::keyClick(date, Qt::Key_Return);
    };
    // The order matters: the last date leaves 7 November 2009 in the field, which the refused date
    // must keep and which the 31 typed afterwards must not be checked against.
    for (const char* typed : {"15.03.2009", "1.3.2009", "07112009"}) {
      typeDate(typed);
      // The position of the first dot selects the format: "1.3.2009" has it at index 1,
      // "15.03.2009" at index 2, and "07112009" has none there and is read as day, month and year
      // run together.
      EXPECT_EQ(date->date(),
                QDate::fromString(
                    typed, typed[1] == '.' ? "d.M.yyyy" : (typed[2] == '.' ? "dd.MM.yyyy" : "ddMMyyyy")))
          << typed;
    }
    typeDate("31.02.2009");
    EXPECT_EQ(date->date(), QDate(2009, 11, 7));  // as it was
    EXPECT_TRUE(QToolTip::text().contains("Data 31.02.2009 nu exista!")) << QToolTip::text().toStdString();
    typeDate("31.01.2009");  // 31 typed over a date of November, which has 30
    EXPECT_EQ(date->date(), QDate(2009, 1, 31));
    date->setCurrentSection(QDateTimeEdit::MonthSection);  // only the month typed: the day stays 31
    QTest::keyClicks(date, "04");
    QTest::keyClick(date, Qt::Key_Return);
    // April has 30 days, so the month is refused and the whole date goes back to 31 January; the
    // day is not cut to 30.
    EXPECT_EQ(date->date(), QDate(2009, 1, 31));
    EXPECT_TRUE(QToolTip::text().contains("Data 31.04.2009 nu exista!")) << QToolTip::text().toStdString();
    window.close();
  });
  window.exec();
}

// The question depends on amounts typed but not operated. Refusing it keeps the window and the 50
// as they were; Da closes the window and drops them.
TEST_F(PaymentWindowTest, ClosingWithAmountsTypedAsksFirst) {
  QTimer::singleShot(0, [&] {
    choosePop();
    type("TaxeGrid", 0, "50");
    QTest::keyClick(&window, Qt::Key_Escape);  // answered RENUNT: the amounts stay
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text, "Sumele introduse nu au fost operate.\r\nInchideti fara ele?");
    EXPECT_TRUE(window.isVisible());
    EXPECT_EQ(paid("TaxeGrid", 0), "50");
    // Until now no answer was queued, which the scripted messages take as RENUNT. This one is for
    // the question the next click brings up.
    messages.answer(answer::Da);
    control<QPushButton>("InchideButton")->click();
    EXPECT_FALSE(window.isVisible());
  });
  window.exec();
}

// Goes through the rules of each grid in one sitting, so the sums checked later include the
// amounts left by the earlier steps.
TEST_F(PaymentWindowTest, TypedAmountsFollowTheRuleOfTheirGrid) {
  QTimer::singleShot(0, [&] {
    choosePop();
    type("TaxeGrid", 0, "150");  // a fine of 120: never more than is due, either sign
    EXPECT_EQ(paid("TaxeGrid", 0), "120");
    type("TaxeGrid", 0, "-150");
    EXPECT_EQ(paid("TaxeGrid", 0), "120");
    type("TaxeGrid", 0, "50");
    EXPECT_EQ(paid("TaxeGrid", 0), "50");
    type("ImpoziteGrid", 0, "150");  // a yearly tax of 120: the excess goes into the deposit
    EXPECT_EQ(paid("ImpoziteGrid", 0), "150");
    // A negative amount stands for the whole of what is due: -10 turns into 120 here, and -5 into
    // 203 in the debits below.
    type("ImpoziteGrid", 0, "-10");
    EXPECT_EQ(paid("ImpoziteGrid", 0), "120");
    type("DebiteGrid", 0, "-5");
    EXPECT_EQ(paid("DebiteGrid", 0), "203");
    // The eight digits are cut to six, and the 123456 stays although 203 is due, so an amount
    // typed here is not lowered to the debt as it is for a fine.
    type("DebiteGrid", 0, "12345678");  // as many characters as the column holds
    EXPECT_EQ(paid("DebiteGrid", 0), "123456");
    {  // whole lei: a separator is refused with a word, as in every amount
      auto* view = control<QTableView>("TaxeGrid");
      view->setCurrentIndex(view->model()->index(0, view->model()->columnCount() - 1));
      QTest::keyClick(view, '2');
      auto* editor = view->findChild<QLineEdit*>("AmountEditor");
      ASSERT_TRUE(editor);
      QTest::keyClick(editor, ',');
      EXPECT_EQ(editor->text(), "2");
      EXPECT_TRUE(QToolTip::text().contains("Aici se scrie un numar intreg, fara zecimale!"));
      // Leaving with ESC drops the 2, so the fine keeps its 50 and the sum below still counts it.
      QTest::keyClick(editor, Qt::Key_Escape);
    }
    EXPECT_EQ(control<QTableView>("DebiteGrid")->currentIndex().row(), 0);
    // 50 for the fine, 120 for the tax and 123456 for the debit; the label has to follow each edit
    // without any button.
    EXPECT_EQ(label("ValoareaIncasata"), QString::number(50 + 120 + 123456));

    doubleClick("DebiteGrid", 0);  // part paid: the whole line
    EXPECT_EQ(paid("DebiteGrid", 0), "203");
    // A double click switches a line between paid whole and not paid: the first makes it 30, the
    // second takes it back to 0. A line paid in part goes to the whole amount first, as with the
    // debit above.
    doubleClick("TaxeGrid", 1);
    EXPECT_EQ(paid("TaxeGrid", 1), "30");
    doubleClick("TaxeGrid", 1);
    EXPECT_EQ(paid("TaxeGrid", 1), "");  // 0 shows empty
    EXPECT_EQ(label("ValoareaIncasata"), QString::number(50 + 120 + 203));
    // The amounts in the grid are also written to the working table, since storing a payment reads
    // them from there and not from the view.
    EXPECT_EQ(db.query("SELECT SUM(ACHITAT) AS S FROM Debite").integer("S"), 203);  // what the payment reads

    control<QDateEdit>("LaData")->setDate(QDate(2009, 4, 1));  // discards what was typed
    EXPECT_EQ(paid("ImpoziteGrid", 0), "");
    EXPECT_EQ(paid("TaxeGrid", 0), "");
    EXPECT_EQ(label("ValoareaIncasata"), "0");
    EXPECT_EQ(row("ImpoziteGrid", 1)[3], "0");  // the reduction is gone after 31 March
    // Changing the date builds the lines again, so the working table must lose the typed amounts
    // along with the grid.
    EXPECT_EQ(db.query("SELECT SUM(ACHITAT) AS S FROM Debite").integer("S"), 0);

    // A date before the working year is not refused but brought up to its first day.
    control<QDateEdit>("LaData")->setDate(QDate(2008, 12, 31));
    EXPECT_EQ(control<QDateEdit>("LaData")->date(), QDate(2009, 1, 1));
    window.reject();
  });
  window.exec();
  // Checked after exec() has returned, because the working tables exist for as long as the window
  // is open.
  EXPECT_TRUE(db.tablePath("Impozite").isEmpty());  // the working tables go with the window
}

// The earliest calculation date is 1 January of the data directory's year, read at each opening.
TEST_F(PaymentWindowTest, TheEarliestCalculationDateFollowsTheWorkingYear) {
  // The same window is opened twice, so a year remembered from the first opening would fail the
  // second.
  for (int year : {WorkingYear::kWithoutSetting, 2027}) {
    SCOPED_TRACE(year);
    // In the first round the setting is left unwritten on purpose, which tests the year used when
    // there is none.
    if (year != WorkingYear::kWithoutSetting) WorkingYear(year).storeIn(settings);
    QTimer::singleShot(0, [&] {
      auto* date = control<QDateEdit>("LaData");
      EXPECT_EQ(date->minimumDate(), QDate(year, 1, 1));
      // The last day before the minimum, 31 December, has to come back as 1 January of the working
      // year.
      date->setDate(QDate(year - 1, 12, 31));
      EXPECT_EQ(date->date(), QDate(year, 1, 1));
      window.reject();
    });
    window.exec();
  }
}

// Follows a fine from the dialog to the grid, the total and the Datorii table. The dialog is first
// given no amount, then two amounts, and has to stay open through both.
TEST_F(PaymentWindowTest, AddsAFineThroughTheTaxDialog) {
  QTimer::singleShot(0, [&] {
    choosePop();
    test::whenModal<TFTaxe>([&](TFTaxe& d) {
      EXPECT_EQ(d.windowTitle(), "Taxe / Amenzi");
      EXPECT_EQ(d.findChild<QLabel*>("TitleLabel")->text(), "Adaugare Taxa / Amenda");
      auto* groups = d.findChild<QComboBox*>("GrupaCombo");
      EXPECT_EQ(groups->count(), 2);  // the fines and drinking water only
      EXPECT_EQ(groups->itemText(0), "Amenda circulatie");
      EXPECT_EQ(d.findChild<QDateEdit*>("DinData")->date(), test::kToday);
      d.findChild<QDateEdit*>("DinData")->setDate(QDate(2009, 2, 20));
      auto* memoreaza = d.findChild<QPushButton*>("MemoreazaButton");
      memoreaza->click();  // no amount
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, "Adaugare creanta");
      EXPECT_EQ(messages.shown[0].text, "Nu ati trecut nici o suma!");
      EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
      auto* current = d.findChild<QLineEdit*>("SumaCurentaEdit");
      current->clear();
      // Typed keys and text set from code reach the field by different ways, so both are tried:
      // the comma is refused as it is typed, while "75.9" set whole is stored as 75.
      QTest::keyClicks(current, "75,9");  // whole lei here too
      EXPECT_TRUE(QToolTip::text().contains("Aici se scrie un numar intreg, fara zecimale!"));
      current->setText("75.9");  // from elsewhere: the whole lei of it
      d.findChild<QLineEdit*>("RestantaEdit")->setText("20");
      // A claim is either current or arrears. With 75 in one field and 20 in the other nothing is
      // stored until one of them is back to 0.
      memoreaza->click();  // two amounts
      EXPECT_TRUE(d.isVisible());
      EXPECT_TRUE(QToolTip::text().contains("Nu puteti avea mai mult de-o operatie simultan!"));
      d.findChild<QLineEdit*>("RestantaEdit")->setText("0");
      // The spaces around the text and the doubled one inside it are removed on storing: the grid
      // shows "PV 7".
      d.findChild<QLineEdit*>("ExplicatiiEdit")->setText("  PV  7 ");
      d.findChild<QLineEdit*>("NumarEdit")->setText("7");
      auto* reduction = d.findChild<QLineEdit*>("ReducereEdit");
      reduction->clear();
      QTest::keyClicks(reduction, "999999");  // its negative is owed back: five digits
      EXPECT_EQ(reduction->text(), "99999");
      reduction->setText("0");
      test::screenshot(d, "claim_dialog");
      QTest::keyClick(reduction, Qt::Key_Return);  // ENTER in the last field stores
    });
    control<QPushButton>("AmendaButton")->click();
    ASSERT_EQ(control<QTableView>("TaxeGrid")->model()->rowCount(), 3);
    EXPECT_EQ(row("TaxeGrid", 2),
              QStringList({"20.02.2009", "Amenda circulatie", "7", "PV 7", "75", "0", "0", "75", ""}));
    // The earlier total of 606 plus the new 75 makes 681, and the taxpayer stays chosen while the
    // lines are built again.
    EXPECT_EQ(label("TotalDatorie"), QString::number(120 + 133 + 120 + 30 + 203 + 75));
    EXPECT_EQ(control<QComboBox>("ROLBox")->currentText(), "12");
    window.reject();
  });
  window.exec();
  // Number 7 picks out the new row, as the seeded fine has number 12. The roll has to be filled in
  // from the household, since the dialog was never given it.
  store::ResultSet added =
      db.query("SELECT SATUL, ROL, TIP, SUMA2 FROM Datorii WHERE IDGOS = ? AND NR = 7", {pop});
  ASSERT_EQ(added.recordCount(), 1);
  EXPECT_EQ(added.text("ROL"), "12");
  EXPECT_EQ(added.text("TIP"), "M");
  EXPECT_EQ(added.integer("SUMA2"), 75);
}

// Follows a payment to the stored receipt: amounts typed in the grids, the confirmation window
// with its codes and its split, then the rows in Chitante and the cashier's next number. The
// windows nest, so each inner handler is set just before the click that opens its window.
TEST_F(PaymentWindowTest, OperatingShowsTheDocumentForConfirmationAndStoresIt) {
  settings.write("CASIER1", "SERIA", "AR");
  settings.write("CASIER1", "CHIT", "41");
  // The tax gets its code here and the fine does not, so the first attempt to operate is stopped
  // by the fine alone.
  db.exec("UPDATE CODCL SET CODCLF = '07.02.01' WHERE GRUPA = 'Impozit pe cladiri'");
  QTimer::singleShot(0, [&] {
    choosePop();
    control<QPushButton>("OpereazaButton")->click();  // nothing typed
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].title, "Operare");
    EXPECT_EQ(messages.shown[0].text, "Nu aveti nimic operat!");

    type("ImpoziteGrid", 0, "120");
    type("TaxeGrid", 0, "120");
    // Set at the very end of the handler, so it stays false if the handler never ran or stopped at
    // a failed assertion.
    bool confirmed = false;
    test::whenModal<TChitantaF>([&](TChitantaF& d) {
      EXPECT_EQ(d.windowTitle(), "Operare");
      EXPECT_EQ(d.findChild<QLabel*>("SeriaLabel")->text(), "AR");
      auto* number = d.findChild<QLineEdit*>("NrEdit");
      EXPECT_EQ(number->text(), "41");
      EXPECT_TRUE(number->isReadOnly());
      auto* kind = d.findChild<QComboBox*>("FelCombo");
      // A transfer opens the number for typing. Going back to a receipt must bring 41 back, or the
      // 77 would be stored as the receipt's number.
      kind->setCurrentText("VIRAMENT");  // paid by transfer: a number of its own
      EXPECT_FALSE(number->isReadOnly());
      number->setText("77");
      kind->setCurrentText("CHITANTA");
      EXPECT_EQ(number->text(), "41");
      EXPECT_EQ(d.findChild<QLabel*>("TotalLabel")->text(), "240");
      EXPECT_EQ(d.findChild<QLineEdit*>("PlatitorEdit")->text(), "POP ION");  // in capitals, as typed there
      d.findChild<QLineEdit*>("PlatitorEdit")->setFocus();
      QTest::keyClick(d.findChild<QLineEdit*>("PlatitorEdit"), Qt::Key_Return);
      EXPECT_EQ(d.focusWidget(), d.findChild<QPushButton*>("OpereazaButton"));
      auto* lines = d.findChild<QTableWidget*>("LiniiGrid");
      ASSERT_EQ(lines->rowCount(), 2);
      EXPECT_EQ(lines->item(0, 0)->text(), "Impozit pe cladiri");
      EXPECT_EQ(lines->item(0, 2)->text(), "07.02.01");
      EXPECT_EQ(lines->item(1, 0)->text(), "Amenda circulatie");
      test::screenshot(d, "confirmation_window");

      auto* operate = d.findChild<QPushButton*>("OpereazaButton");
      operate->click();  // the fine has no code yet
      EXPECT_TRUE(d.isVisible());
      EXPECT_TRUE(QToolTip::text().contains("Nu aveti Contul la Amenda circulatie!"));
      // The code is written straight to the table in place of typing it in the classification
      // window, which is then opened and closed at once. The confirmation window must read the
      // codes again when that window closes.
      db.exec("UPDATE CODCL SET CODCLF = '35.01' WHERE GRUPA = 'Amenda circulatie'");
      test::whenModal<TFClasificare>([](TFClasificare& codes) { codes.reject(); });
      d.findChild<QPushButton*>("CoduriButton")->click();
      EXPECT_EQ(lines->item(1, 2)->text(), "35.01");

      // The tax's 120 split anew: refused while it does not add up.
      lines->selectRow(0);
      test::whenModal<TFModificare>([&](TFModificare& split) {
        auto* store = split.findChild<QPushButton*>("MemoreazaButton");
        EXPECT_FALSE(store->isEnabled());
        // The parts of a line must add up to the amount paid. 100 alone is refused because 120 was
        // taken; with 20 put into the deposit, 100 + 20 = 120 is accepted.
        auto* current = split.findChild<QLineEdit*>("CurentEdit");
        current->selectAll();
        QTest::keyClicks(current, "100");
        EXPECT_TRUE(store->isEnabled());
        store->click();
        EXPECT_EQ(
            messages.shown.back().text,
            "Suma totala incasata trebuie sa fie 120!\r\nAcum aveti suma 100. Mai studiati problema...");
        split.findChild<QLineEdit*>("DepozitEdit")->setText("20");
        store->click();
      });
      d.findChild<QPushButton*>("ModificariButton")->click();
      EXPECT_EQ(lines->item(0, 5)->text(), "20");  // Sold
      operate->click();
      confirmed = !d.isVisible();
    });
    control<QPushButton>("OpereazaButton")->click();
    EXPECT_TRUE(confirmed);
    // Built again on the new balances: the fine is paid and gone from its grid.
    EXPECT_EQ(control<QTableView>("TaxeGrid")->model()->rowCount(), 1);
    // The amounts operated are not offered again: the lines come back with nothing typed in.
    EXPECT_EQ(label("ValoareaIncasata"), "0");
    window.reject();
  });
  window.exec();
  // In the order of insertion the tax comes first, as it did in the confirmation window, so the
  // values below are those of its row: 100 current and 20 deposit out of 120.
  store::ResultSet stored =
      db.query("SELECT SERIA, NR, GRUPA, CURENT, DEPOZIT, TOTAL, TIP FROM Chitante ORDER BY rowid");
  ASSERT_EQ(stored.recordCount(), 2);
  EXPECT_EQ(stored.text("SERIA"), "AR");
  EXPECT_EQ(stored.integer("NR"), 41);
  EXPECT_EQ(stored.integer("CURENT"), 100);
  EXPECT_EQ(stored.integer("DEPOZIT"), 20);
  EXPECT_EQ(stored.integer("TOTAL"), 120);
  // The cashier's counter moves on by one once number 41 is used.
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
  // Then the receipt goes to the printer, which a machine without one cannot take: it stays stored,
  // and the preview is offered.
  EXPECT_EQ(messages.shown.back().text, collection::kPrinterNotReady + "\r\n" + kOfferPreview);
}

// The titles tell the two histories apart, as both open the same window: one names the chosen
// taxpayer and his roll, the other says FARA DEBIT.
TEST_F(PaymentWindowTest, OpensTheReceiptHistoriesAndThePaymentsWithoutDebit) {
  QTimer::singleShot(0, [&] {
    choosePop();
    test::whenModal<TFIstoricChit>([](TFIstoricChit& h) {
      EXPECT_EQ(h.windowTitle(), "Pop Ion  rol: 12 - Istoric chitante.");
      h.reject();
    });
    control<QPushButton>("IstoricButton")->click();
    test::whenModal<TFIstoricChit>([](TFIstoricChit& h) {
      EXPECT_EQ(h.windowTitle(), "FARA DEBIT - Istoric chitante.");
      h.reject();
    });
    control<QPushButton>("IstoricFaraDebitButton")->click();
    test::whenModal<TFFaraDebit>([](TFFaraDebit& d) { d.reject(); });
    control<QPushButton>("FaraDebitButton")->click();
    window.reject();
  });
  window.exec();
}

// The classification window can change the list of claims while the tax dialog is open, so the
// dialog reads the list again when that window closes, without losing the choice already made.
TEST_F(PaymentWindowTest, TheClaimsAreReadAgainAfterTheClassificationCodes) {
  QTimer::singleShot(0, [&] {
    choosePop();
    test::whenModal<TFTaxe>([&](TFTaxe& d) {
      auto* groups = d.findChild<QComboBox*>("GrupaCombo");
      groups->setCurrentText("Apa potabila");
      test::whenModal<TFClasificare>([&](TFClasificare& codes) {
        db.exec("INSERT INTO CODCL (GRUPA, TIP) VALUES ('Amenzi urbanism', 'T')");  // as the window adds it
        codes.reject();
      });
      d.findChild<QPushButton*>("CoduriButton")->click();
      EXPECT_EQ(groups->count(), 3);
      // The new name sorts between the two others, which moves "Apa potabila" from index 1 to 2.
      // Keeping the choice by its index would have selected the new claim.
      EXPECT_EQ(groups->findText("Amenzi urbanism"), 1);
      EXPECT_EQ(groups->currentText(), "Apa potabila");  // the claim chosen stays chosen
      d.reject();
    });
    control<QPushButton>("AmendaButton")->click();
    EXPECT_EQ(control<QTableView>("TaxeGrid")->model()->rowCount(), 2);  // nothing added
    window.reject();
  });
  window.exec();
}

// The details come from three sources put in one list: the fines and charges, then the debit, then
// the arrears of a yearly tax. The tax on buildings has no arrears and gives no line.
TEST_F(PaymentWindowTest, ListsTheDetailsOfWhatTheTaxpayerWasCharged) {
  QTimer::singleShot(0, [&] {
    choosePop();
    test::whenModal<TDetaliiDebite>([&](TDetaliiDebite& d) {
      EXPECT_EQ(d.windowTitle(), "Pop Ion - detalii debite");
      auto* grid = d.findChild<QTableWidget*>("DetaliiGrid");
      ASSERT_EQ(grid->rowCount(), 4);  // two charged lines, the debit and a yearly tax's arrears
      EXPECT_EQ(grid->item(0, 1)->text(), "Amenda circulatie");
      EXPECT_EQ(grid->item(0, 8)->text(), "120");
      EXPECT_EQ(grid->item(1, 1)->text(), "Apa potabila");
      EXPECT_EQ(grid->item(1, 7)->text(), "30");
      EXPECT_EQ(grid->item(2, 4)->text(), "Anexa noua");
      // Arrears of a yearly tax have no document of their own; the 40 is listed under the first
      // day of the year.
      EXPECT_EQ(grid->item(3, 0)->text(), "01.01.2009");
      EXPECT_EQ(grid->item(3, 2)->text(), "*** Lista Ramasite");
      EXPECT_EQ(grid->item(3, 7)->text(), "40");
      EXPECT_FALSE(grid->editTriggers() & QAbstractItemView::AllEditTriggers);
      // The list rests on a working table that exists while the window is open and has to be gone
      // as soon as the button's click returns.
      EXPECT_FALSE(db.tablePath("Detalii").isEmpty());
      test::screenshot(d, "payment_details");
      d.reject();
    });
    control<QPushButton>("DetaliiButton")->click();
    EXPECT_TRUE(db.tablePath("Detalii").isEmpty());
    window.reject();
  });
  window.exec();
}

TEST_F(PaymentWindowTest, AHouseholdThatOwesNothingShowsThreeDisabledGrids) {
  QTimer::singleShot(0, [&] {
    // Pop Ion is chosen first so that the grids hold lines; the household with roll 3 must then
    // empty them and not just find them empty.
    choosePop();
    control<QComboBox>("ROLBox")->setCurrentText("3");
    for (const char* grid : {"ImpoziteGrid", "TaxeGrid", "DebiteGrid"}) {
      EXPECT_FALSE(control<QTableView>(grid)->isEnabled()) << grid;
      EXPECT_EQ(control<QTableView>(grid)->model()->rowCount(), 0) << grid;
    }
    EXPECT_EQ(label("TotalDatorie"), "0");
    EXPECT_EQ(label("ValoareaIncasata"), "0");
    window.reject();
  });
  window.exec();
}

TEST_F(PaymentWindowTest, WithoutATaxpayerTheDetailsAndTheFineAskForOne) {
  // Replaces the localities of SetUp before the window opens, so no household can be chosen at
  // all.
  window.setVillages({"Zorile"});  // a locality without households
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(control<QComboBox>("NumeComboD")->count(), 0);
    control<QPushButton>("DetaliiButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Alegeti mai intai un titular!"));
    // Hides the first tooltip, since both buttons give the same text and the second check would
    // otherwise pass on what the first one left.
    QToolTip::hideText();
    control<QPushButton>("AmendaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Alegeti mai intai un titular!"));
    EXPECT_EQ(label("TotalDatorie"), "0");
    // With no amounts typed ESC closes the window without a question, which is also what lets
    // exec() return.
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  window.exec();
  EXPECT_FALSE(window.isVisible());
}

}  // namespace
}  // namespace ardeva
