// The cash book window driven by its named controls: the day and the cashier chosen, the balances
// shown, the operation dialog's checks, and what each rank may do with which line.

#include "cashbook/ui/cash_book_window.h"

#include "cashbook/day_page.h"
#include "cashbook/ui/operation_dialog.h"
#include "core/database_setup.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/password.h"
#include "core/setting_values.h"
#include "core/settings_file.h"
#include "core/ui/file_chooser.h"
#include "core/ui/report_preview.h"
#include "core/user_file.h"
#include "sheets/ui/period_dialog.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/fixed_clock.h"
#include "support/helpers.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/sheet_folder.h"
#include "support/sheet_reader.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QDir>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTableWidget>
#include <QTemporaryDir>
#include <QTest>
#include <QTimer>
#include <QToolTip>

namespace ardeva {
namespace {

using test::child;

// A day other than test::kToday, so the tests can tell a date that was set from the one a window
// starts with.
const QDate kDay(2009, 1, 5);

// Saves where the test says instead of asking.
class ChosenFile : public FileChooser {
 public:
  // The path is fixed when the object is made, so no file dialog opens to hold up the test.
  explicit ChosenFile(const QString& path) : path_(path) {}
  QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return path_; }

 private:
  QString path_;
};

// Builds the window on a data directory of its own. The window is given the members declared above
// it, so they must stay before it: members are built in order of declaration and destroyed in
// reverse.
class CashBookWindowTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  // On kDay the book brings forward 200, receives 150 and pays 80, so 270 is left to carry. The
  // document of kind V for 1000 must appear nowhere in these figures. IDRC 7 is the number that
  // the first added operation takes.
  void SetUp() override {
    auto document = [&](qint64 id, QDate date, const char* cashier, qint64 total, const char* kind) {
      db.exec(
          "INSERT INTO Chitante (IDCHIT, IDGOS, DATAI, GRUPA, INCANUME, TOTAL, TIP) VALUES (?, 1, ?, "
          "'Amenda', ?, ?, ?)",
          {id, date, cashier, total, kind});
    };
    document(1, kDay.addDays(-1), "ION", 200, "C");
    document(2, kDay, "ANA", 100, "C");
    document(3, kDay, "ION", 50, "C");
    document(4, kDay, "ION", -80, "O");  // paid out, apart from what the day took in
    document(5, kDay, "ANA", 1000, "V");
    settings.write("SERVER", "IDRC", "7");
  }
  // Controls are found by their object names, so renaming one in the window breaks these tests.
  QString label(const char* name) { return child<QLabel>(window, name)->text(); }
  QString field(const char* name) { return child<QLineEdit>(window, name)->text(); }
  QTableWidget* grid() { return child<QTableWidget>(window, "RegistruGrid"); }
  // Gives each row as its cells joined by a bar. Every cell must have an item, even an empty one,
  // since item() returns null for a cell never set.
  QStringList gridRows() {
    QStringList out;
    for (int r = 0; r < grid()->rowCount(); ++r) {
      QStringList cells;
      for (int c = 0; c < grid()->columnCount(); ++c) cells << grid()->item(r, c)->text();
      out << cells.join(u'|');
    }
    return out;
  }
  void click(const char* name) { child<QPushButton>(window, name)->click(); }
  void select(const QString& document) {
    for (int r = 0; r < grid()->rowCount(); ++r)
      if (grid()->item(r, 0)->text() == document) grid()->setCurrentCell(r, 0);
  }

  SettingValues values;
  test::ScriptedMessages messages;
  SilentProgress progress;
  ChosenFile pdf{QDir(dir.path()).filePath("registru.pdf")};
  TFRegCasa window{db, settings, values, messages, progress, pdf};
};

// Drives a modal window: open() does not return until the window closes, so the steps are queued
// with a timer first and run once its event loop turns. They must end by closing the window, or
// the test hangs. What is left to check, such as the messages, comes after open().
TEST_F(CashBookWindowTest, ARollClerkFiltersAddsChangesAndDeletes) {
  const LoggedInUser clerk{"ROL1", {}, rank::RollClerk, {}};
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    EXPECT_EQ(window.windowTitle(), "Registrul de casa");
    // The window starts on today; the steps below need kDay, where the documents are.
    EXPECT_EQ(child<QDateEdit>(window, "DinDataEdit")->date(), test::kToday);
    EXPECT_EQ(child<QComboBox>(window, "OperatorCombo")->count(), 3);  // " * indiferent *", ANA, ION

    child<QDateEdit>(window, "DinDataEdit")->setDate(kDay);
    EXPECT_EQ(gridRows(), QStringList({"Centralizator zilnic|0|100|ANA", "Centralizator zilnic|80|50|ION"}));
    EXPECT_EQ(label("SoldPrecedentLabel"), "Sold precedent : 200");
    EXPECT_EQ(field("TotalIncasatEdit"), "150");
    EXPECT_EQ(field("TotalPlatitEdit"), "80");
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 270");
    // The filter reaches the balance brought forward too: ION had 200, took 50 and paid 80, which
    // leaves 170.
    child<QComboBox>(window, "OperatorCombo")->setCurrentText("ION");
    EXPECT_EQ(gridRows(), QStringList({"Centralizator zilnic|80|50|ION"}));
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 170");
    // The first entry is the one for any cashier.
    child<QComboBox>(window, "OperatorCombo")->setCurrentIndex(0);

    // The grid holds only centralizer lines so far, so both buttons refuse. The refusal shows as a
    // tooltip and not as a message, which is why only one message is counted at the end.
    click("ModificaButton");
    EXPECT_TRUE(QToolTip::text().contains("Nu puteti modifica decat operatiunile introduse manual!"));
    click("StergeButton");
    EXPECT_TRUE(QToolTip::text().contains("Nu puteti sterge linia selectata!"));

    // Has to be set up before the click that opens the dialog, because that click returns only
    // when the dialog has closed.
    test::whenModal<TFAddOper>([&](TFAddOper& d) {
      EXPECT_EQ(d.windowTitle(), "Adaugare Operatiune");
      EXPECT_EQ(child<QDateEdit>(d, "DataEdit")->date(), test::kToday);
      child<QComboBox>(d, "DocumentCombo")->setEditText("  Dispozitie   de incasare 9 ");
      // The amount is still empty, so the dialog refuses and stays open, but the tidied document
      // text is already put back in its box.
      child<QPushButton>(d, "MemoreazaButton")->click();
      EXPECT_TRUE(QToolTip::text().contains("Lipseste Suma!"));
      EXPECT_EQ(child<QComboBox>(d, "DocumentCombo")->currentText(), "Dispozitie de incasare 9");
      ASSERT_TRUE(d.isVisible());
      // The dialog starts on today, so without this the operation would not land on the day shown.
      child<QDateEdit>(d, "DataEdit")->setDate(kDay);
      QTest::keyClicks(child<QLineEdit>(d, "SumaEdit"), "1000000");  // seven digits: the last is refused
      EXPECT_EQ(child<QLineEdit>(d, "SumaEdit")->text(), "100000");
      child<QLineEdit>(d, "SumaEdit")->setText("100");
      test::screenshot(d, "cash_operation_dialog");
      QTest::keyClick(child<QLineEdit>(d, "SumaEdit"), Qt::Key_Return);  // ENTER in the amount stores
    });
    // Runs the whole dialog above; the grid and the balances are already refreshed when it
    // returns.
    click("AdaugaButton");
    EXPECT_EQ(gridRows(), QStringList({"Centralizator zilnic|0|100|ANA", "Centralizator zilnic|80|50|ION",
                                       "Dispozitie de incasare 9|0|100|ROL1"}));
    // The new line becomes the current one, and the change and the deletion below rely on that,
    // for they act on the current row.
    EXPECT_EQ(grid()->currentRow(), 2);
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 370");
    test::screenshotOnScreens(window, "cash_book_window");

    // The receipt of 100 made a payment of 100: the balance to carry falls by 200.
    test::whenModal<TFAddOper>([&](TFAddOper& d) {
      EXPECT_EQ(d.windowTitle(), "Modificare Operatiune");
      EXPECT_EQ(child<QComboBox>(d, "DocumentCombo")->currentText(), "Dispozitie de incasare 9");
      EXPECT_EQ(child<QComboBox>(d, "DocumentCombo")->count(), 1);  // the documents written so far
      EXPECT_EQ(child<QComboBox>(d, "TipCombo")->currentText(), "INCASARE");
      EXPECT_EQ(child<QLineEdit>(d, "SumaEdit")->text(), "100");
      EXPECT_EQ(child<QDateEdit>(d, "DataEdit")->date(), kDay);
      child<QComboBox>(d, "TipCombo")->setCurrentText("PLATA");
      child<QPushButton>(d, "MemoreazaButton")->click();
    });
    // ENTER in the grid opens the same dialog as the change button; the key goes to the grid, so
    // it takes the focus first.
    grid()->setFocus();
    QTest::keyClick(grid(), Qt::Key_Return);
    EXPECT_EQ(gridRows().last(), "Dispozitie de incasare 9|100|0|ROL1");
    // The 100 leaves the received side and joins the paid one: 370 - 200 = 170.
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 170");

    // The kind is altered in the dialog and then given up, so the balance must stay at 170.
    test::whenModal<TFAddOper>([](TFAddOper& d) {
      child<QComboBox>(d, "TipCombo")->setCurrentText("INCASARE");
      child<QPushButton>(d, "RenuntButton")->click();  // nothing changes
    });
    click("ModificaButton");
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 170");

    // The answer is prepared beforehand, since the deletion asks for confirmation during the
    // click.
    messages.answer(answer::Da);
    click("StergeButton");
    EXPECT_EQ(grid()->rowCount(), 2);
    // Without the payment of 100 the balance is back at the 270 of the documents alone.
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 270");
    click("InchideButton");
  });
  window.open(clerk);
  // Only the deletion asked anything; adding, changing and the refusals went without a message.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Stergere Operatiune");
  EXPECT_EQ(messages.shown[0].text, "Stergem operatiunea Dispozitie de incasare 9 ?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_EQ(messages.shown[0].buttons, button::Da | button::Nu);
  EXPECT_TRUE(db.query("SELECT IDRC FROM RegCasa").isEmpty());
}

// The day after kDay has no documents, so it starts empty with the 270 carried over, and the
// payment of 70 leaves 200.
TEST_F(CashBookWindowTest, ACashierAddsButChangesAndDeletesNothing) {
  const LoggedInUser cashier{"ANA", {}, rank::Cashier, {}};
  QTimer::singleShot(0, [&] {
    child<QDateEdit>(window, "DinDataEdit")->setDate(kDay.addDays(1));
    EXPECT_EQ(grid()->rowCount(), 0);
    EXPECT_EQ(label("SoldPrecedentLabel"), "Sold precedent : 270");
    test::whenModal<TFAddOper>([](TFAddOper& d) {
      child<QComboBox>(d, "DocumentCombo")->setEditText("Dispozitie de plata 1");
      child<QComboBox>(d, "TipCombo")->setCurrentText("PLATA");
      child<QLineEdit>(d, "SumaEdit")->setText("70");
      child<QDateEdit>(d, "DataEdit")->setDate(kDay.addDays(1));
      child<QPushButton>(d, "MemoreazaButton")->click();
    });
    click("AdaugaButton");
    EXPECT_EQ(gridRows(), QStringList{"Dispozitie de plata 1|70|0|ANA"});
    EXPECT_EQ(label("DeReportatLabel"), "De reportat : 200");
    // The selected line is the cashier's own operation and is still refused: what counts is the
    // rank, not who entered it.
    click("ModificaButton");
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce cauta aici!"));
    click("StergeButton");
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce cauta aici!"));
    EXPECT_EQ(grid()->rowCount(), 1);
    // ESC closes the window, and open() then returns Rejected.
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  EXPECT_EQ(window.open(cashier), QDialog::Rejected);
  EXPECT_TRUE(messages.shown.empty());
  // The operation is stored under the name of the user passed to open().
  EXPECT_EQ(db.query("SELECT INCANUME FROM RegCasa").text("INCANUME"), "ANA");
}

// A cashier's centralizer is of his documents whatever the filter; the codes and cashiers open on
// the book's day.
TEST_F(CashBookWindowTest, TheCentralizersAskForThePeriodAndOpenTheirSheets) {
  // Records the sheets that the window opens, so they can be read afterwards.
  test::SheetFolder folder;
  const LoggedInUser cashier{"ANA", {}, rank::Cashier, {}};
  QTimer::singleShot(0, [&] {
    child<QDateEdit>(window, "DinDataEdit")->setDate(kDay);
    // Set to another cashier on purpose, to show that the sheet follows the logged in user and not
    // this filter.
    child<QComboBox>(window, "OperatorCombo")->setCurrentText("ION");
    test::whenModal<TFAlegePerioada>([](TFAlegePerioada& d) {
      // The period takes in the day before too, when only ION had a receipt, so his 200 would show
      // if the sheet were not limited to ANA.
      child<QDateEdit>(d, "IncepandEdit")->setDate(kDay.addDays(-1));
      child<QDateEdit>(d, "TerminandEdit")->setDate(kDay);
      child<QPushButton>(d, "AmAlesButton")->click();
    });
    click("ChitanteIncasatorButton");
    test::whenModal<TFAlegePerioada>([](TFAlegePerioada& d) {
      // The period starts on the day chosen in the book and not on today.
      EXPECT_EQ(child<QDateEdit>(d, "IncepandEdit")->date(), kDay);
      QTest::keyClick(&d, Qt::Key_Escape);  // given up: nothing is written
    });
    click("ConturiIncasatoriButton");
    QTest::keyClick(&window, Qt::Key_Escape);
  });
  window.open(cashier);
  // One sheet only: giving up the second period dialog must neither write nor open anything.
  ASSERT_EQ(folder.opened, QStringList{folder.path("ListaC0.xlsx")});
  const QJsonObject cells = test::readSheet(folder.opened[0])["cells"].toObject();
  EXPECT_EQ(cells["E8"].toObject()["value"], "ANA");
  // ANA's receipt of 100 on kDay; her document of kind V for 1000 is not part of this figure.
  EXPECT_EQ(cells["F8"].toObject()["value"], 100);
  EXPECT_EQ(cells["E9"].toObject()["value"], QJsonValue::Null);  // ION's are not his
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashBookWindowTest, TheCompanionPrintsTheDayAsTheWindowShowsIt) {
  // The document text has a comma in it, so the comparison also covers the quoting of CSV fields.
  db.exec(
      "INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, INCANUME, PLATIT, INCASAT) VALUES "
      "(1, ?, 'Dispozitie de plata 4, avans', 'ANA', 15, 0)",
      {kDay});
  // Puts ION in the user file, so that the command below finds him as a user.
  user_file::write(QDir(dir.path()).filePath(user_file::kFileName),
                   {{"ION", password::hash("X"), rank::Cashier, ""}});
  // The window as a cashier sees it, as CSV: the grid, then the balances.
  QStringList shown;
  QTimer::singleShot(0, [&] {
    child<QDateEdit>(window, "DinDataEdit")->setDate(kDay);
    // Quotes only a field that holds a comma, which is enough for the rows of this test.
    auto line = [](const QStringList& fields) {
      QStringList quoted;
      for (const QString& f : fields) quoted << (f.contains(u',') ? u'"' + f + u'"' : f);
      return quoted.join(u',');
    };
    QStringList header;
    for (int c = 0; c < grid()->columnCount(); ++c) header << grid()->horizontalHeaderItem(c)->text();
    shown << line(header);
    // Splitting at the bar gives the cells back, as no text here contains one.
    for (const QString& row : gridRows()) shown << line(row.split(u'|'));
    // Keeps only the number after " : " in the labels, because the CSV has names of its own for
    // the balances.
    shown << "BROUGHT_FORWARD," + label("SoldPrecedentLabel").section(" : ", 1)
          << "PAID," + field("TotalPlatitEdit") << "COLLECTED," + field("TotalIncasatEdit")
          << "CARRIED_FORWARD," + label("DeReportatLabel").section(" : ", 1);
    click("InchideButton");
  });
  window.open({"ION", {}, rank::Cashier, {}});
  // One header, two centralizer lines, one manual operation and four balances. The count guards
  // against comparing with a list that the timer did not fill.
  ASSERT_EQ(shown.size(), 8);

  // The name is given in lower case and must still find ION. Both runs must print the same text,
  // as what the day shows does not depend on the user.
  for (const QStringList& user : {QStringList{"--user", "ion"}, QStringList{}}) {  // and as the administrator
    test::ProcessResult r =
        test::run(ARDEVA_CLI, QStringList{"cash-book", dir.path(), "--date", "2009-01-05"} + user);
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    // Lines end in CRLF, the last one included.
    EXPECT_EQ(QString::fromUtf8(r.out), shown.join("\r\n") + "\r\n");
  }
  // A user who is not known ends the command with exit code 1.
  EXPECT_EQ(
      test::run(ARDEVA_CLI, {"cash-book", dir.path(), "--date", "2009-01-05", "--user", "NIMENI"}).exitCode,
      1);
}

// Goes the whole way from the window through the preview to a PDF, then reads its text back. For
// ANA the day brings forward 25, receives 100 and pays 15, which makes the 110 of the final
// balance.
TEST_F(CashBookWindowTest, TheDaysPagePrintsTheLinesShownWithTheirBalances) {
  // These two settings supply the name in the heading and the one under the accountant's
  // signature.
  values.setText("PrimariaLab", "Comunei Deleni");
  values.setText("ContabilLab", "POPESCU MARIA");
  db.exec(
      "INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, INCANUME, PLATIT, INCASAT) VALUES "
      "(1, ?, 'Dispozitie de incasare 4', 'ANA', 0, 25), (2, ?, 'Dispozitie de plata 5', 'ANA', 15, 0)",
      {kDay.addDays(-1), kDay});
  const LoggedInUser cashier{"ANA", {}, rank::Cashier, {}};
  QTimer::singleShot(0, [&] {
    child<QDateEdit>(window, "DinDataEdit")->setDate(kDay);
    child<QComboBox>(window, "OperatorCombo")->setCurrentText("ANA");
    test::whenModal<ReportPreview>([&](ReportPreview& preview) {
      // The print button is disabled while the preview is open, so a second one cannot be started,
      // and it must work again after the preview has closed.
      EXPECT_FALSE(child<QPushButton>(window, "ListeazaButton")->isEnabled());
      // ChosenFile answers the question about where to save, so the page lands in registru.pdf.
      child<QPushButton>(preview, "PdfButton")->click();
      child<QPushButton>(preview, "CloseButton")->click();
    });
    click("ListeazaButton");
    EXPECT_TRUE(child<QPushButton>(window, "ListeazaButton")->isEnabled());
    click("InchideButton");
  });
  window.open(cashier);

  const QString file = QDir(dir.path()).filePath("registru.pdf");
  // The dash sends the text to standard output, and -layout keeps the columns of a row on one
  // line.
  test::ProcessResult text = test::run("pdftotext", {"-layout", file, "-"});
  ASSERT_EQ(text.exitCode, 0) << text.err.toStdString();
  QStringList lines;
  // Drops blank lines and shrinks runs of spaces, so the comparison rests on words and their order
  // and not on exact spacing.
  for (const QString& line : QString::fromUtf8(text.out).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  EXPECT_EQ(
      lines,
      QStringList({"Primaria Comunei Deleni", "REGISTRU DE CASA", "la data de 05.01.2009",
                   "SOLD PRECEDENT : 25", "Nr.crt. Document justificativ Operator Incasat Platit",
                   "1 Centralizator zilnic ANA 100 0", "2 Dispozitie de plata 5 ANA 0 15", "TOTAL : 100 15",
                   "SOLD FINAL : 110", "Verificat Contabil, Casier,", "POPESCU MARIA ANA"}));
  QDir().mkpath(SCREENSHOT_DIR);
  // Leaves a picture of the page for looking at; its result is not checked, so a failure here does
  // not fail the test.
  test::run("pdftoppm",
            {"-png", "-r", "80", "-singlefile", file, QDir(SCREENSHOT_DIR).filePath("cash_book_day_page")});
}

// One line more than a sheet holds must give a second sheet. The texts looked for expect
// kDayPageLines to be 30, so changing it means changing them too.
TEST(CashBookDayPage, ALongDayGoesOnOverSheetsWithItsTotalsOnTheLast) {
  cashbook::DayReport r{"Comunei Deleni", kDay, {}, "POPESCU MARIA", ""};
  for (int i = 1; i <= cashbook::kDayPageLines + 1; ++i)
    r.page.lines.push_back({i, kDay, QStringLiteral("Dispozitie %1").arg(i), 0, 1, "ANA"});
  report::Document document = cashbook::dayPageDocument(r);
  ASSERT_EQ(document.pages.size(), 2u);
  // Collects the texts of one sheet, counted from 0, while the printed page numbers start at 1.
  auto texts = [&](size_t page) {
    QStringList all;
    for (const report::Text& text : document.pages[page].texts()) all << text.text;
    return all;
  };
  for (size_t page : {0u, 1u}) {
    EXPECT_TRUE(texts(page).contains("REGISTRU DE CASA"));
    EXPECT_TRUE(texts(page).contains(QStringLiteral("Pagina %1 din 2").arg(page + 1)));
    // The comparison checks both ways: the final balance must be on the last sheet and must be
    // absent from the first.
    EXPECT_EQ(texts(page).contains("SOLD FINAL :"), page == 1);
  }
  EXPECT_TRUE(texts(0).contains("Dispozitie 30"));
  EXPECT_FALSE(texts(0).contains("Dispozitie 31"));
  EXPECT_TRUE(texts(1).contains("31"));  // the running number goes on
  EXPECT_TRUE(texts(1).contains("Dispozitie 31"));
}

}  // namespace
}  // namespace ardeva
