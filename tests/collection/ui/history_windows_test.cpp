// The receipt history, the cancelled documents and the payments without debit, driven by their
// named controls.

#include "collection/cancellation.h"
#include "collection/document.h"
#include "collection/receipt.h"
#include "collection/receipt_page.h"
#include "collection/ui/band_header.h"
#include "collection/ui/cancel_reason_dialog.h"
#include "collection/ui/cancelled_window.h"
#include "collection/ui/document_lines_grid.h"
#include "collection/ui/history_window.h"
#include "collection/ui/no_debit_window.h"
#include "collection/ui/numbering_dialog.h"
#include "core/database_setup.h"
#include "core/login.h"
#include "core/setting_values.h"
#include "core/settings_file.h"
#include "core/ui/file_chooser.h"
#include "core/ui/report_preview.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/pdf.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QFile>
#include <QHeaderView>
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

// Drives three windows over receipts that already exist: issue() and issuePaying() store them
// through the collection functions, then a test opens a window, presses its buttons and reads the
// grids, the recorded messages and the database. The database, the settings and the directory come
// from the data directory base, so what one step stores the next window reads.
class HistoryWindows : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // No claim of the household is for "Taxa copiere"; it is there for the payment without debit,
    // which picks its account from these rows.
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (90, 'Amenda', '35.01', '35.02', 'T'), "
        "(91, 'Taxa copiere', '36.50', '36.51', 'T')");
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, NOTAX) VALUES "
        "(7, 'Deleni', '12', 'POP ION', '', 'Str. Mare 3', 'FIZICA', 'NU', 'NU')");
    // The two fines differ in amount, 100 and 60, so a sum read from a grid tells which claim, and
    // so which receipt, a row stands for.
    db.exec(
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DOCJUS, SUMA, REST, REDUC) VALUES "
        "(2, 7, 'Amenda', 'PV 12', 100, 0, 0), (3, 7, 'Amenda', 'PV 13', 60, 0, 0)");
    // The first receipt a test stores is AR 41 and the next one 42; the captions expected below
    // rest on these two settings.
    settings.write("CASIER1", "SERIA", "AR");
    settings.write("CASIER1", "CHIT", "41");
  }
  // Pays one claim and gives the others 0, which makes a receipt of a single line. issue(2, 100)
  // pays the first seeded fine whole, issue(3, 60) the second.
  qint64 issue(qint64 claim, qint64 amount) {
    return issuePaying([&](const collection::Claim& c) { return c.id == claim ? amount : 0; });
  }
  // Follows the steps of a payment without its window: read what household 7 owes on 1 January
  // 2009, write the paid amount into each claim, draft the document and store it. The id returned
  // is the one the cancelling functions and the queries by IDCHIT take.
  qint64 issuePaying(const std::function<qint64(const collection::Claim&)>& paid) {
    const collection::Terms terms{QDate(2009, 1, 1)};
    collection::WorkingSet set = collection::workingSet(db, 7, terms);
    for (auto& c : set.claims) c.paid = paid(c);
    QString refusal;
    // front() stands for household 7 because SetUp adds no other. A second household in this
    // fixture could put the wrong payer on the receipt.
    auto d = collection::draft(db, settings, cashier, households::list(db).front(), terms, set, &refusal);
    return collection::store(db, settings, cashier, *d);
  }
  QPushButton* button(QWidget& w, const char* name) { return child<QPushButton>(w, name); }

  // "Salveaza PDF" of a preview writes here.
  class ChosenFile : public FileChooser {
   public:
    // Answers at once with the path the test has put in chosen, so no file dialog opens and blocks
    // the test. Set chosen before the button that saves is pressed.
    QString saveFile(QWidget*, const QString&, const QString&, const QString&) override { return chosen; }
    QString chosen;
  };

  // Keeps what the windows say in shown and replies with the answers queued beforehand, so an
  // answer has to be queued before the click that brings up the question.
  test::ScriptedMessages messages;
  const SettingValues townHall;  // no preview: a receipt goes straight to the printer
  const collection::Cashier cashier{"CASIER1", "CI AB 123"};
  ChosenFile files;
  // The rank is what lets the tests change and cancel documents; the same buttons refuse a user of
  // rank Cashier further down.
  const LoggedInUser admin{"ADMIN", "", rank::Administrator, ""};
};

// A claim's name in a document's lines is shown whole, not cut, however narrow the window.
TEST(DocumentLinesGrid, ShowsAClaimsNameWhole) {
  QWidget window;
  QTableWidget* grid = documentLinesGrid(
      &window, {"Grupa", "Rest.", "Penal. rest.", "Avans", "Curent", "Penalit.", "Reducere", "Suma"});
  // Eight columns share 760 pixels, 95 each if split evenly, so the long claim name puts the
  // sizing of the first column to the test.
  grid->resize(760, 200);
  fillDocumentLines(grid, {{.group = "Impozit pe mijloace de transport", .current = 120, .total = 120}});
  window.show();
  EXPECT_GE(grid->columnWidth(0), grid->fontMetrics().horizontalAdvance(grid->item(0, 0)->text()));
}

TEST_F(HistoryWindows, AReceiptIsPrintedAgainFromTheHistory) {
  TFIstoricChit empty(db, townHall, messages, admin, "Istoric chitante POP ION", 7);
  // exec() blocks until the window closes, so the checks are queued first and run inside its event
  // loop. They have to end by closing the window, or exec() would not return.
  QTimer::singleShot(0, [&] {
    // With no receipt to print the button explains itself in a tooltip and opens nothing.
    button(empty, "ListeazaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce lista!"));
    empty.reject();
  });
  empty.exec();

  issue(2, 100);
  TFIstoricChit window(db, townHall, messages, admin, "Istoric chitante POP ION", 7);
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    // No printer on this machine: it is said and the preview offered (declined here), the receipt stays.
    button(window, "ListeazaButton")->click();
    ASSERT_FALSE(messages.shown.empty());
    EXPECT_EQ(messages.shown.back().text, collection::kPrinterNotReady + "\r\n" + kOfferPreview);
    window.reject();
  });
  window.exec();
  // Chitante holds a row for each line of a receipt and this one has a single line, so 1 means
  // that the failed print neither removed the receipt nor stored it twice.
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Chitante").integer("N"), 1);
}

TEST_F(HistoryWindows, EveryLineOfAReceiptSheetIsInSight) {
  // As many claims as a sheet of the receipt holds, each a line of its own.
  for (int n = 1; n <= collection::kReceiptLineSlots; ++n) {
    const QString claim = QStringLiteral("Taxa speciala %1").arg(n);
    // Each claim gets a name and an id of its own, from 101 up: n = 1 gives "Taxa speciala 1" with
    // id 101. The ids keep clear of the seeded claims 2 and 3.
    db.exec("INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (?, ?, '36.02', '36.03', 'T')",
            {100 + n, claim});
    db.exec("INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (?, 7, ?, 10, 0, 0)",
            {100 + n, claim});
  }
  // Ids above 100 pick out the claims just added. Paying the two seeded fines as well would put
  // two lines too many on the sheet.
  const qint64 id = issuePaying([](const collection::Claim& c) { return c.id > 100 ? 10 : 0; });
  TFIstoricChit history(db, townHall, messages, admin, "Istoric chitante POP ION", 7);
  TFChitAnul cancelled(db, townHall, messages, files);
  // Both windows name their grid "LineGrid", so one loop serves them. The lines are put in
  // directly, because the receipt is not cancelled and the second window would have no reason to
  // list it.
  for (QDialog* window : std::initializer_list<QDialog*>{&history, &cancelled}) {
    auto* lines = window->findChild<QTableWidget*>("LineGrid");
    window->show();  // as it opens on the smallest screen
    fillDocumentLines(lines, collection::documentLines(db, collection::Documents::Stored, id));
    ASSERT_EQ(lines->rowCount(), collection::kReceiptLineSlots);
    // The whole rectangle of a row has to lie inside the viewport, so a last line cut in half or
    // reached only by scrolling fails too.
    for (int r = 0; r < lines->rowCount(); ++r)
      EXPECT_TRUE(lines->viewport()->rect().contains(lines->visualItemRect(lines->item(r, 0))))
          << window->objectName().toStdString() << " line " << r;
    window->hide();
  }
}

// Two receipts are stored, 41 for 100 and 42 for 60. The older is refused, the newer is cancelled
// with a reason, and the one left is then given another number, all in one opening of the window.
TEST_F(HistoryWindows, TheHistoryCancelsOnlyTheLastReceiptAndAsksWhy) {
  issue(2, 100);
  qint64 newer = issue(3, 60);
  TFIstoricChit window(db, townHall, messages, admin, "Istoric chitante POP ION", 7);
  auto* documents = window.findChild<QTableWidget*>("DocumentGrid");
  auto* lines = window.findChild<QTableWidget*>("LineGrid");
  QTimer::singleShot(0, [&] {
    ASSERT_EQ(documents->rowCount(), 2);
    EXPECT_EQ(documents->item(0, 0)->text(), "CHIT. seria AR nr.41 / 01.01.2009");
    EXPECT_EQ(documents->item(1, 1)->text(), "60");
    // The window opens with the first document current, so its lines are already there before
    // anything is selected.
    EXPECT_EQ(lines->rowCount(), 1);
    EXPECT_EQ(lines->item(0, 4)->text(), "100");  // the current amount of the first receipt
    test::screenshotOnScreens(window, "history_window");

    // The question comes before the check that this is the last receipt, so even the refused
    // attempt uses up an answer. Each attempt therefore queues its own Da.
    messages.answer(answer::Da);
    button(window, "AnuleazaButton")->click();  // the older one
    EXPECT_EQ(messages.shown.back().text, "Nu puteti anula decat ultima chitanta!");

    // Moving the current row refills the line grid; 60 in the last column shows that the lines now
    // belong to the second receipt.
    documents->setCurrentCell(1, 0);
    EXPECT_EQ(lines->item(0, 7)->text(), "60");
    messages.answer(answer::Da);
    // The handler is set before the click, because the click does not return until the reason
    // dialog has closed.
    test::whenModal<TFMotivAnulare>([&](TFMotivAnulare& d) {
      button(d, "MemoreazaButton")->click();  // no reason yet
      EXPECT_TRUE(QToolTip::text().contains("Scrieti motivul anularii!"));
      EXPECT_TRUE(d.isVisible());
      child<QLineEdit>(d, "ReasonEdit")->setText("Platitor gresit");
      test::screenshot(d, "cancel_reason_dialog");
      button(d, "MemoreazaButton")->click();
    });
    button(window, "AnuleazaButton")->click();
    EXPECT_EQ(messages.shown.back().text, "Operatiunea a fost anulata!");
    // The row of the cancelled receipt is gone, which makes the older one the last, so the button
    // has to stay usable.
    EXPECT_EQ(documents->rowCount(), 1);
    EXPECT_TRUE(button(window, "AnuleazaButton")->isEnabled());

    // Number 0 is refused and the dialog stays open for another try. With 77 it closes and the
    // caption in the grid changes in place, with the series and the date kept.
    test::whenModal<TFModiChit>([&](TFModiChit& d) {
      child<QLineEdit>(d, "NumberEdit")->setText("0");
      button(d, "ModificaButton")->click();
      EXPECT_TRUE(QToolTip::text().contains("Numar incorect!"));
      child<QLineEdit>(d, "NumberEdit")->setText("77");
      test::screenshot(d, "numbering_dialog");
      button(d, "ModificaButton")->click();
    });
    button(window, "ModificaButton")->click();
    EXPECT_EQ(documents->item(0, 0)->text(), "CHIT. seria AR nr.77 / 01.01.2009");
    window.close();
  });
  window.exec();
  EXPECT_TRUE(window.cancelledAny());
  // The exact list shows that each attempt asked first, that the second ended with its
  // confirmation, and that the change of number brought up no message at all.
  EXPECT_EQ(messages.titles(),
            QStringList({"Anulare chitanta", "Anulare", "Anulare chitanta", "Anulare operatiune"}));
  EXPECT_EQ(messages.shown[0].text, "Stergem chitanta CHIT. seria AR nr.41 / 01.01.2009 ?");
  // The reason typed in the dialog is stored under the id of the receipt that was cancelled, the
  // newer one.
  EXPECT_EQ(db.query("SELECT MOTIV FROM MotivAnul WHERE IDCHIT = ?", {newer}).text("MOTIV"),
            "Platitor gresit");
}

// The receipt is the last one, which an administrator could cancel, so the rank alone is the
// reason for both refusals. The buttons stay clickable and answer with a tooltip; no question is
// asked.
TEST_F(HistoryWindows, ACashierNeitherChangesNorCancels) {
  issue(2, 100);
  const LoggedInUser cashierUser{"CASIER1", "", rank::Cashier, ""};
  TFIstoricChit window(db, townHall, messages, cashierUser, "Istoric", 7);
  QTimer::singleShot(0, [&] {
    button(window, "ModificaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti voie aici!"));
    button(window, "AnuleazaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu-i voie aici!"));
    window.close();
  });
  window.exec();
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_FALSE(window.cancelledAny());
}

TEST_F(HistoryWindows, TheCancelledDocumentsShowWhyWhoAndWhenAndSortByAColumn) {
  {
    TFChitAnul none(db, townHall, messages, files);
    // With nothing cancelled exec() comes back by itself after the message, so no timer is needed
    // to close the window. It is shown by hand afterwards to try the button.
    EXPECT_EQ(none.exec(), QDialog::Rejected);
    EXPECT_EQ(messages.shown.back().text, "Nu exista chitante anulate!");
    none.show();
    button(none, "ListeazaButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu aveti ce lista!"));
    EXPECT_FALSE(QFile::exists(files.chosen));
  }
  qint64 first = issue(3, 60);
  SilentProgress progress;
  // Each receipt is cancelled before the next is issued, so it is the last one at that moment. The
  // times given here are the ones the grid has to show, 2 January 09:30 as "02.01.2009 09:30".
  collection::cancel(db, admin, {first, "Dublura", QDateTime(QDate(2009, 1, 2), QTime(9, 30))}, progress);
  qint64 second = issue(2, 100);
  collection::cancel(db, admin, {second, "Suma gresita", QDateTime(QDate(2009, 1, 3), QTime(11, 0))},
                     progress);
  TFChitAnul window(db, townHall, messages, files);
  auto* grid = window.findChild<QTableWidget*>("CancelledGrid");
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    ASSERT_EQ(grid->rowCount(), 2);
    EXPECT_EQ(grid->item(0, 0)->text(), "Chit.AR nr.41 / 01.01.2009");
    EXPECT_EQ(grid->item(0, 6)->text(), "Dublura");
    EXPECT_EQ(grid->item(0, 7)->text(), "ADMIN");
    EXPECT_EQ(grid->item(0, 8)->text(), "02.01.2009 09:30");
    grid->setCurrentCell(0, 0);
    // Emitting the header's signal stands for a click on the caption. The sums sort as numbers, 60
    // before 100; as text "100" would come first.
    grid->horizontalHeader()->sectionClicked(3);  // by the sum: the current document stays current
    EXPECT_EQ(grid->item(0, 3)->text(), "60");
    // The current document is looked up by its reason and not by a fixed row, since sorting may
    // move it; its lines have to stay with it.
    EXPECT_EQ(grid->item(grid->currentRow(), 6)->text(), "Dublura");
    EXPECT_EQ(child<QTableWidget>(window, "LineGrid")->item(0, 7)->text(), "60");
    EXPECT_GE(grid->columnWidth(6),
              grid->fontMetrics().horizontalAdvance("Suma gresita"));  // the reason whole
    // horizontalHeader() returns the base type, so the cast also checks that the grid was given
    // the header that draws bands. The count is asserted before the bands are indexed.
    auto* bands = dynamic_cast<BandHeader*>(child<QTableWidget>(window, "LineGrid")->horizontalHeader());
    ASSERT_TRUE(bands);
    ASSERT_EQ(bands->bands().size(), 2u);
    EXPECT_EQ(bands->bands()[0].caption, "RESTANTE");  // over Rest., Majorari, Avans
    EXPECT_EQ(bands->bands()[1].caption, "CURENTE");   // over Curent, Majorari, Reducere
    test::screenshot(window, "cancelled_window");
    window.close();
  });
  window.exec();
}

TEST_F(HistoryWindows, TheCancelledDocumentsArePrintedInTheOrderShown) {
  SilentProgress progress;
  // issue() runs while the arguments are built, so the receipt is stored before cancel() starts.
  // The 100 becomes number 41 and the 60 number 42.
  collection::cancel(db, admin, {issue(2, 100), "Suma gresita", QDateTime(QDate(2009, 1, 2), QTime(9, 30))},
                     progress);
  collection::cancel(db, admin, {issue(3, 60), "Dublura", QDateTime(QDate(2009, 1, 3), QTime(11, 5))},
                     progress);
  // This window gets settings of its own with the name of the town hall, from which the first line
  // of the printed list is expected to read "Primaria Comunei Deleni".
  SettingValues values;
  values.setText("PrimariaLab", "Comunei Deleni");
  files.chosen = dir.filePath("anulate.pdf");
  TFChitAnul window(db, values, messages, files);
  QTimer::singleShot(0, [&] {
    child<QTableWidget>(window, "CancelledGrid")->horizontalHeader()->sectionClicked(3);  // by the sum
    // Set before "ListeazaButton" is clicked, as the preview blocks that click until it is closed.
    // Saving goes to the path in files.chosen.
    test::whenModal<ReportPreview>([&](ReportPreview& preview) {
      EXPECT_EQ(preview.windowTitle(), "Centralizator chitante anulate");
      button(preview, "PdfButton")->click();
      button(preview, "CloseButton")->click();
    });
    button(window, "ListeazaButton")->click();
    window.close();
  });
  window.exec();
  EXPECT_TRUE(messages.shown.empty());

  QStringList lines;
  // Blank lines are dropped and runs of spaces reduced to one, so the comparison rests on the
  // words and their order and not on the spacing of the text taken out of the PDF.
  for (const QString& line : test::pdfText(files.chosen).split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  // Sorted by the sum, the 60 of receipt 42 comes first although it was cancelled last, and the
  // numbers 1 and 2 follow the printed order. "Nr." and "crt." stand apart because that caption
  // takes two lines.
  EXPECT_EQ(
      lines,
      QStringList({"Primaria Comunei Deleni", "CENTRALIZATOR CHITANTE ANULATE", "Nr.",
                   "Document justificativ Operator Titular Suma ROL Localitatea Motivul Anulat de "
                   "Anulat la",
                   "crt.",
                   "1 Chit.AR nr.42 / 01.01.2009 CASIER1 POP ION 60 12 Deleni Dublura ADMIN 03.01.2009 11:05",
                   "2 Chit.AR nr.41 / 01.01.2009 CASIER1 POP ION 100 12 Deleni Suma gresita ADMIN "
                   "02.01.2009 09:30"}))
      << lines.join(u'\n').toStdString();
}

TEST_F(HistoryWindows, APaymentWithoutDebitIsBuiltLineByLineAndStored) {
  TFFaraDebit window(db, settings, messages, cashier);
  QTimer::singleShot(0, [&] {
    test::expectFitsSmallestScreen(window);
    EXPECT_EQ(child<QLabel>(window, "SeriesCaption")->text(), "Chitanta seria");
    EXPECT_EQ(child<QLabel>(window, "NumberLabel")->text(), "41");
    auto* account = child<QComboBox>(window, "AccountCombo");
    // The accounts offered include a charge that can be paid without a debit but leave out a
    // yearly tax.
    EXPECT_GE(account->findText("Taxa copiere"), 0);
    EXPECT_LT(account->findText("Impozit pe cladiri"), 0);
    account->setEditText("Taxa copiere");
    button(window, "AddButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu ati trecut suma!"));
    child<QLineEdit>(window, "AmountEdit")->setText("50");
    child<QLineEdit>(window, "DetailsEdit")->setText("3 pagini");
    QTest::keyClick(child<QLineEdit>(window, "AmountEdit"), Qt::Key_Return);  // ENTER in "Suma" adds the line
    EXPECT_EQ(child<QTableWidget>(window, "LineGrid")->rowCount(), 1);
    for (const char* entry : {"AmountEdit", "DetailsEdit"})
      EXPECT_EQ(child<QLineEdit>(window, entry)->text(), "") << entry;
    EXPECT_EQ(account->currentText(), "");
    EXPECT_EQ(window.focusWidget(), child<QLineEdit>(window, "HolderEdit"));  // and goes on to the holder
    // An account may stand on the payment once. The 5 is refused and does not enter the total,
    // which is 50 + 20 = 70 after the fine is added.
    account->setEditText("Taxa copiere");
    child<QLineEdit>(window, "AmountEdit")->setText("5");
    button(window, "AddButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Ati adaugat deja operatiunea pe chitanta!"));
    account->setEditText("Amenda");
    child<QLineEdit>(window, "AmountEdit")->setText("20");
    button(window, "AddButton")->click();
    EXPECT_EQ(child<QTableWidget>(window, "LineGrid")->rowCount(), 2);
    EXPECT_EQ(child<QLabel>(window, "TotalLabel")->text(), "70");

    button(window, "StoreButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu ati specificat Titularul!"));
    // The name typed for the holder is carried over to the payer, in capitals.
    QTest::keyClicks(child<QLineEdit>(window, "HolderEdit"), "ionescu vasile");
    EXPECT_EQ(child<QLineEdit>(window, "PayerEdit")->text(), "IONESCU VASILE");
    child<QLineEdit>(window, "AddressEdit")->setText("BRASOV");
    // Thirteen digits, but the control digit is wrong: the weighted sum of the first twelve is
    // 165, which leaves 0 when divided by 11, and the code ends in 7. An empty code is accepted
    // below.
    child<QLineEdit>(window, "CodeEdit")->setText("1800101123457");
    button(window, "StoreButton")->click();
    EXPECT_TRUE(QToolTip::text().contains("C.N.P. incorect!"));
    child<QLineEdit>(window, "CodeEdit")->clear();
    // A payment order takes its number from a counter of its own, so the label goes from 41, the
    // cashier's next receipt, to 1.
    child<QComboBox>(window, "TypeCombo")->setCurrentIndex(1);
    EXPECT_EQ(child<QLabel>(window, "SeriesCaption")->text(), "O.P. seria");
    EXPECT_EQ(child<QLabel>(window, "NumberLabel")->text(), "1");
    test::screenshotOnScreens(window, "no_debit_window");
    button(window, "StoreButton")->click();
  });
  EXPECT_EQ(window.exec(), QDialog::Accepted);
  // stored() has a value only after a payment was stored, and it is dereferenced in the query that
  // follows.
  ASSERT_TRUE(window.stored());
  EXPECT_EQ(messages.shown.back().text, "Ordinul de plata a fost memorat!");
  // The payment has two rows in Chitante, one for each account; the sum folds them into one
  // result, 50 + 20 = 70.
  store::ResultSet rows = db.query(
      "SELECT TIP, NR, IDGOS, IDANUL, SUM(TOTAL) AS S FROM Chitante WHERE IDCHIT = ?", {*window.stored()});
  EXPECT_EQ(rows.text("TIP"), "O");
  EXPECT_EQ(rows.integer("NR"), 1);
  EXPECT_EQ(rows.integer("IDANUL"), -1);
  EXPECT_EQ(rows.integer("S"), 70);
  // The counter of payment orders moved from 1 to 2 when the document was stored.
  EXPECT_EQ(settings.read("SERVER", "OP"), "2");

  // Listed among the payments without debit, and cancelled there.
  TFIstoricChit history(db, townHall, messages, admin, "Istoric chitante fara debit", std::nullopt);
  QTimer::singleShot(0, [&] {
    EXPECT_EQ(child<QTableWidget>(history, "DocumentGrid")->rowCount(), 1);
    messages.answer(answer::Da);
    test::whenModal<TFMotivAnulare>([&](TFMotivAnulare& d) {
      child<QLineEdit>(d, "ReasonEdit")->setText("Dublura");
      button(d, "MemoreazaButton")->click();
    });
    button(history, "AnuleazaButton")->click();
    // The payment was the one document listed, so cancelling it leaves the grid empty with the
    // window still open.
    EXPECT_EQ(child<QTableWidget>(history, "DocumentGrid")->rowCount(), 0);
    history.close();
  });
  history.exec();
  EXPECT_TRUE(history.cancelledAny());
}

}  // namespace
}  // namespace ardeva
