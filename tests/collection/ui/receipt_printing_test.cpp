// The printed receipt: both copies of the form read back from its PDF, the preview, the printer and
// its failures, and the companion's `receipt`.

#include "collection/ui/receipt_printing.h"
#include "collection/receipt_page.h"

#include "collection/receipt_rows.h"
#include "core/report/output.h"
#include "core/ui/file_chooser.h"
#include "support/helpers.h"
#include "support/pdf.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QFile>
#include <QPrinter>
#include <QPushButton>
#include <QRegularExpression>
#include <QStandardPaths>

namespace ardeva::collection {
namespace {

// Each filled field and fixed text of the form, found once in each copy.
const char* const kOnEachCopy[] = {"Judetul Vâlcea",
                                   "Primăria Comunei Ștefănești",
                                   "Cod inregistrare fiscala (C.U.I.): 4567890",
                                   "ȘTEFĂNEȘTI",
                                   "CHITANTA",
                                   "PENTRU CREANTE ALE BUGETELOR LOCALE",
                                   "Seria AB",
                                   "nr. 1234",
                                   "ELEMENTE DE IDENTIFICARE A PLATITORULUI",
                                   "CONTRIBUABIL:",
                                   "Țurcanu Ștefan",
                                   "Str. Școlii nr. 5",
                                   "PLATITOR:",
                                   "ȚURCANU ȘTEFAN",
                                   "NR.DE ROL NOMINAL UNIC",
                                   "Cod numeric personal",
                                   "1800101123456",
                                   "Cod unic de inregistrare",
                                   "DENUMIREA CREANTEI",
                                   "CODUL",
                                   "din clasificatia bugetara",
                                   "BUGETULUI LOCAL",
                                   "SUMELE INCASATE - lei -",
                                   "Curente",
                                   "Restante",
                                   "Majorari",
                                   "Bonificatie",
                                   "ELEMENTE DE IDENTIFICARE\n",
                                   "A INCASATORULUI ==>",
                                   "LEGITIMATIA",
                                   "NR.:",
                                   "CI VL 123456",
                                   "NUMELE SI PRENUMELE",
                                   "ADMIN",
                                   "SEMNATURA,",
                                   "DATA INCASARII :",
                                   "15.04.2009",
                                   "Chitantele sunt valabile numai daca au aplicat pe verso",
                                   "sigiliul autoritatii administratiei publice locale."};

// Counts the matches of a pattern over the whole extracted text. The multiline option lets ^ and $
// stand at each line break; without it they would match only at the ends of the text, and patterns
// anchored to a line would find next to nothing.
int count(const QString& text, const QString& pattern) {
  return int(text.count(QRegularExpression(pattern, QRegularExpression::MultilineOption)));
}

// The line of a claim: its name and code, then current, arrears, increases, bonification, total.
QString linePattern(const QString& claim, const QString& code, std::initializer_list<qint64> amounts) {
  QString p = QRegularExpression::escape(claim) + "\\s+" + QRegularExpression::escape(code);
  for (qint64 a : amounts) p += "\\s+" + QString::number(a);
  // Anchored at the end, so the last amount must be whole and nothing may follow it: a total of 11
  // does not match 110. The start is left open, so other text may stand before the claim.
  return p + "\\s*$";
}
// Matches the totals row with its five sums in the same order as a claim's line. The optional
// spaces accept the word both as TOTAL and with its letters spread apart.
QString totalsPattern(std::initializer_list<qint64> amounts) {
  QString p = "T ?O ?T ?A ?L";
  for (qint64 a : amounts) p += "\\s+" + QString::number(a);
  return p + "\\s*$";
}
// A slot without a claim prints a dash in each of its seven columns: one dash and six more, for
// name, code and the five amounts.
const QString kEmptySlotLine = "^\\s*-(\\s+-){6}\\s*$";
// The totals row with five dashes in place of its sums, as on a sheet that is followed by another.
const QString kEmptyTotals = "T ?O ?T ?A ?L(\\s+-){5}\\s*$";

// Stands in for the save dialog: it answers at once with the path in chosen and records what it
// was asked. A test may change chosen between two calls to send the next file elsewhere.
class ChosenFile : public FileChooser {
 public:
  QString saveFile(QWidget*, const QString& title, const QString& suggested, const QString&) override {
    titles << title;
    // The parameter hides the member of the same name, so this-> is needed to reach the list.
    this->suggested << suggested;
    return chosen;
  }
  QString chosen;
  QStringList titles, suggested;
};

// A printer that writes a PDF file, so a test can read back what was printed. A path in a folder
// that does not exist makes printing fail, which is how the tests play a printer that is not
// ready.
std::unique_ptr<QPrinter> pdfPrinter(const QString& path) {
  auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
  printer->setOutputFormat(QPrinter::PdfFormat);
  printer->setOutputFileName(path);
  return printer;
}

// Each test gets its own fixture, with the database, the town hall's settings and the temporary
// folder taken from StoredReceipts. The tests mostly store a receipt, send it through printReceipt
// and compare the result with what pdf() writes directly.
class ReceiptPrintingTest : public ::testing::Test, protected test::StoredReceipts {
 protected:
  QString path(const QString& name) const { return dir.filePath(name); }
  // The receipt IDCHIT written as a PDF, as the companion and "Salveaza PDF" write it.
  QString pdf(const QString& name, qint64 idchit = 1) {
    // EXPECT and not ASSERT, since an ASSERT can only leave a function that returns void. If the
    // receipt can't be read, the path still comes back but no file is written there.
    std::optional<Receipt> receipt = readReceipt(db, townHall, idchit);
    EXPECT_TRUE(receipt);
    if (receipt) report::writePdf(receiptDocument(*receipt), path(name));
    return path(name);
  }
  // Flattens the whole Chitante table into one string, so that comparing it before and after a
  // call shows a change in any column. The order is fixed by the query, and the bar after each
  // value keeps neighbours apart: 1 and 23 differ from 12 and 3.
  QString allRows() {
    store::ResultSet rows = db.query("SELECT * FROM Chitante ORDER BY IDCHIT, GRUPA, DENUM, TIP");
    QString all;
    for (; !rows.eof(); rows.next())
      for (int c = 0; c < rows.columnCount(); ++c) all += rows.text(rows.columnName(c)) + u'|';
    return all;
  }

  // Records each message in shown, and takes the answers a test queues beforehand with answer().
  test::ScriptedMessages messages;
};

// Claim n carries n as current and 10 * n as arrears, so its total is 11 * n; three claims add up
// to 6, 60 and 66. A copy has eight slots, which leaves five with dashes, and each count is
// doubled because the sheet holds two copies.
TEST_F(ReceiptPrintingTest, AReceiptOfThreeLinesFillsThreeSlotsOfEachCopy) {
  storeReceiptOf(3);
  QString text = test::pdfText(pdf("three.pdf"));
  test::pdfPictures(path("three.pdf"), SCREENSHOT_DIR, "receipt-three-lines");

  // The search is case-sensitive and finds substrings, so a field must occur exactly twice in the
  // whole text. That is why one entry ends in a line break: without it, the heading of the payer's
  // part would be counted too.
  for (const char* field : kOnEachCopy)
    EXPECT_EQ(text.count(QString::fromUtf8(field)), 2) << field << "\n" << text.toStdString();
  for (int n = 1; n <= 3; ++n)
    EXPECT_EQ(
        count(text, linePattern(QStringLiteral("Taxa 0%1").arg(n), "07.02.01.01", {n, 10 * n, 0, 0, 11 * n})),
        2)
        << n;
  EXPECT_EQ(count(text, kEmptySlotLine), 2 * 5);
  EXPECT_EQ(count(text, totalsPattern({6, 60, 0, 0, 66})), 2);
  EXPECT_FALSE(text.contains("Pagina"));
  EXPECT_EQ(text.count(u'\f'), 1);  // one sheet
}

// Both kinds of increase share one column, 5 + 2 = 7, and the bonification is taken off the total:
// 100 + 50 + 7 - 7 = 150. The deposit of the second claim appears under current, so the totals are
// 140, 50, 7, 7 and 150 + 40 = 190.
TEST_F(ReceiptPrintingTest, ALineWithAnIncreaseAndABonificationAddsUpOnTheForm) {
  store({.claim = "Impozit pe cladiri",
         .arrears = 50,
         .arrearsIncreases = 5,
         .current = 100,
         .increases = 2,
         .reduction = 7});
  store({.claim = "Impozit pe teren intravilan", .code = "07.02.02.01", .deposit = 40});
  QString text = test::pdfText(pdf("one.pdf"));
  EXPECT_EQ(count(text, linePattern("Impozit pe cladiri", "07.02.01.01", {100, 50, 7, 7, 150})), 2)
      << text.toStdString();
  EXPECT_EQ(count(text, linePattern("Impozit pe teren intravilan", "07.02.02.01", {40, 0, 0, 0, 40})), 2);
  EXPECT_EQ(count(text, totalsPattern({140, 50, 7, 7, 190})), 2);
  EXPECT_EQ(count(text, kEmptySlotLine), 2 * 6);
}

TEST_F(ReceiptPrintingTest, ALongClaimWithItsExplanationWrapsAndLosesNoWord) {
  // As long as GRUPA (60) and DENUM (50) hold.
  const char* claim = "Taxa pentru eliberarea certificatelor de urbanism si a au";
  const char* explanation = "Certificat de urbanism nr. 12 pentru str. Mare 3";
  store({.claim = claim, .explanation = explanation, .current = 25});
  const QString text = test::pdfText(pdf("long.pdf"));
  test::pdfPictures(path("long.pdf"), SCREENSHOT_DIR, "receipt-long-claim");
  // Words are looked for one by one because a wrapped line may break between any two of them. At
  // least two, not exactly two, since a word such as "urbanism" stands in both the claim and the
  // explanation.
  for (const QString& word :
       QString::fromLatin1(claim).split(u' ') + QString::fromLatin1(explanation).split(u' '))
    EXPECT_GE(text.count(word), 2) << word.toStdString() << "\n" << text.toStdString();
  EXPECT_FALSE(text.contains(QChar(0x2026))) << text.toStdString();  // nothing cut short
}

// Eight claims fill the first sheet and two go to the second, leaving six empty slots in each copy
// there. The sums cover all ten claims, 55 + 550 = 605, and stand only on the last sheet; the
// first has dashes instead.
TEST_F(ReceiptPrintingTest, AReceiptOfTenLinesGoesOnOverASecondSheetWithTheTotals) {
  storeReceiptOf(10);
  QString file = pdf("ten.pdf");
  test::pdfPictures(file, SCREENSHOT_DIR, "receipt-ten-lines");
  QString first = test::pdfText(file, 1), second = test::pdfText(file, 2);

  for (int n = 1; n <= 10; ++n) {
    // The number is padded to two digits, as in "Taxa 03" and "Taxa 10".
    QString line = linePattern(QStringLiteral("Taxa %1").arg(n, 2, 10, QLatin1Char('0')), "07.02.01.01",
                               {n, 10 * n, 0, 0, 11 * n});
    EXPECT_EQ(count(n <= 8 ? first : second, line), 2) << n;
    // The other sheet must not repeat the claim.
    EXPECT_EQ(count(n <= 8 ? second : first, line), 0) << n;
  }
  EXPECT_EQ(count(first, kEmptySlotLine), 0);
  EXPECT_EQ(count(first, kEmptyTotals), 2);
  EXPECT_EQ(first.count("Continuare pe pagina urmatoare"), 2);
  EXPECT_EQ(first.count("Pagina 1 din 2"), 2);
  EXPECT_EQ(count(second, kEmptySlotLine), 2 * 6);
  EXPECT_EQ(count(second, totalsPattern({55, 550, 0, 0, 605})), 2);
  EXPECT_EQ(second.count("Pagina 2 din 2"), 2);
  EXPECT_FALSE(second.contains("Continuare"));
  // The heading, the payer and the cashier are printed again on the second sheet, so each sheet is
  // complete by itself.
  for (const char* field : kOnEachCopy) EXPECT_EQ(second.count(QString::fromUtf8(field)), 2) << field;
}

TEST_F(ReceiptPrintingTest, TheSameReceiptPrintedTwiceGivesTheSamePages) {
  storeReceiptOf(10);
  QString once = pdf("once.pdf"), again = pdf("again.pdf");
  EXPECT_EQ(test::pdfText(once), test::pdfText(again));
  // Equal text does not prove equal drawing, so the pages are also compared as pictures, byte for
  // byte. The PDF files themselves are not compared, since Qt writes the time of creation into
  // them.
  QStringList a = test::pdfPictures(once, path("pictures"), "once"),
              b = test::pdfPictures(again, path("pictures"), "again");
  // The loop below indexes both lists, so a missing page must stop the test here.
  ASSERT_EQ(a.size(), 2);
  ASSERT_EQ(b.size(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(test::readFile(a[i]), test::readFile(b[i])) << i;
}

TEST_F(ReceiptPrintingTest, ADocumentThatIsNoReceiptPrintsNothing) {
  townHall.previewReceipt = true;  // not even a preview opens
  qint64 id = 0;
  // The three kinds get the numbers 1, 2 and 3; 99 in the loop below is a number that was never
  // stored.
  for (const char* kind : {"N", "O", "V"}) store({.idchit = ++id, .kind = kind});
  for (qint64 document : {1, 2, 3, 99}) {
    // Cleared on each round so that the count of one message holds for each document separately.
    messages.shown.clear();
    printReceipt(db, townHall, messages, document, nullptr, nullptr,
                 [&] { return pdfPrinter(path("never.pdf")); });
    ASSERT_EQ(messages.shown.size(), 1u) << document;
    EXPECT_EQ(messages.shown[0].title, "Listare chitanta");
    EXPECT_EQ(messages.shown[0].text, "Chitanta nu contine nimic!");
    EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
    EXPECT_EQ(messages.shown[0].buttons, button::Ok);
  }
  EXPECT_FALSE(QFile::exists(path("never.pdf")));
}

// Compares two routes to the same page: through a printer, and through writePdf in pdf().
TEST_F(ReceiptPrintingTest, WithoutPreviewTheReceiptGoesStraightToThePrinter) {
  storeReceiptOf(3);
  printReceipt(db, townHall, messages, 1, nullptr, nullptr, [&] { return pdfPrinter(path("printed.pdf")); });
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(test::pdfText(path("printed.pdf")), test::pdfText(pdf("written.pdf")));
}

TEST_F(ReceiptPrintingTest, APrinterThatFailsLeavesTheReceiptToBePrintedAgain) {
  storeReceiptOf(3);
  const QString before = allRows();
  printReceipt(db, townHall, messages, 1, nullptr, nullptr,
               [&] { return pdfPrinter(path("missing/printed.pdf")); });
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Listare chitanta");
  EXPECT_EQ(
      messages.shown[0].text,
      "Imprimanta nu este pregatita sau nu este instalata!\r\nIntrati la istoric chitante si listati din nou!"
      "\r\nDoriti sa vedeti documentul pe ecran, de unde il puteti salva ca PDF?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_EQ(messages.shown[0].buttons, button::Da | button::Nu);
  // A failed print changes nothing in the stored rows, so the same receipt can be printed by the
  // second call below.
  EXPECT_EQ(allRows(), before);

  printReceipt(db, townHall, messages, 1, nullptr, nullptr, [&] { return pdfPrinter(path("printed.pdf")); });
  // Still the one message of the failed attempt: the second print adds none.
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(test::pdfText(path("printed.pdf")), test::pdfText(pdf("written.pdf")));
}

TEST_F(ReceiptPrintingTest, WithoutAPrinterTheReceiptIsOfferedInThePreviewToBeSavedAsPdf) {
  storeReceiptOf(3);
  ChosenFile files;
  files.chosen = path("saved.pdf");
  // The answer is queued before the call, because the message is shown and answered inside
  // printReceipt. Da opens the preview here even though previewReceipt was not set.
  messages.answer(answer::Da);
  bool shown = false;
  // Must be set up before printReceipt, which does not return while the modal preview is open. The
  // flag shown proves that the lambda ran; otherwise its steps would be skipped without a failure.
  test::whenModal<ReportPreview>([&](ReportPreview& preview) {
    shown = true;
    test::child<QPushButton>(preview, "PdfButton")->click();
    // Closes the preview so that printReceipt can return.
    preview.reject();
  });
  printReceipt(db, townHall, messages, 1, nullptr, &files,
               [&] { return pdfPrinter(path("missing/printed.pdf")); });
  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(test::pdfText(path("saved.pdf")), test::pdfText(pdf("written.pdf")));
}

TEST_F(ReceiptPrintingTest, ThePreviewShowsTheReceiptSavesItAsPdfAndPrintsIt) {
  storeReceiptOf(3);
  townHall.previewReceipt = true;
  ChosenFile files;
  files.chosen = path("saved");  // the suffix is added
  // Both lambdas capture this by reference, and the printer is made anew for each attempt, so
  // changing the flag while the preview is open decides how the next press of the print button
  // ends.
  bool printerFails = true;
  bool shown = false;
  test::whenModal<ReportPreview>([&](ReportPreview& preview) {
    shown = true;
    EXPECT_EQ(preview.windowTitle(), "Chitanta seria AB nr. 1234");
    test::screenshot(preview, "receipt-preview");
    test::child<QPushButton>(preview, "PdfButton")->click();
    EXPECT_EQ(files.titles, QStringList{"Salveaza PDF"});
    // Named for the receipt, in the user's documents.
    EXPECT_EQ(files.suggested,
              QStringList{QDir(QStandardPaths::writableLocation(QStandardPaths::DocumentsLocation))
                              .filePath("Chitanta seria AB nr. 1234.pdf")});

    // The printer fails: saving the receipt as a PDF is offered, and the cashier may try again.
    files.chosen = path("offered.pdf");
    // Queued before the click, since the message is answered while the click is being handled.
    messages.answer(answer::Da);
    test::child<QPushButton>(preview, "PrintButton")->click();
    // A failed print leaves the preview open for another attempt; the successful one further down
    // closes it.
    EXPECT_TRUE(preview.isVisible());
    ASSERT_EQ(messages.shown.size(), 1u);
    EXPECT_EQ(messages.shown[0].text,
              "Imprimanta nu este pregatita sau nu este instalata!\r\nIntrati la istoric chitante si listati "
              "din nou!"
              "\r\nDoriti sa salvati documentul ca PDF?");
    EXPECT_EQ(messages.shown[0].buttons, button::Da | button::Nu);
    // One request came from the PDF button and the second from accepting the offer after the
    // failure.
    EXPECT_EQ(files.titles.size(), 2);

    printerFails = false;
    test::child<QPushButton>(preview, "PrintButton")->click();
    EXPECT_FALSE(preview.isVisible());
  });
  printReceipt(db, townHall, messages, 1, nullptr, &files,
               [&] { return pdfPrinter(path(printerFails ? "missing/printed.pdf" : "printed.pdf")); });

  EXPECT_TRUE(shown);
  EXPECT_EQ(messages.shown.size(), 1u);
  // The file saved by the button, the one saved from the offer and the printed one must all carry
  // the text that writePdf gives.
  const QString written = test::pdfText(pdf("written.pdf"));
  EXPECT_EQ(test::pdfText(path("saved.pdf")), written);
  EXPECT_EQ(test::pdfText(path("offered.pdf")), written);
  EXPECT_EQ(test::pdfText(path("printed.pdf")), written);
}

// Runs the companion as a separate process on the same folder, so it has to read the receipt from
// the stored data and not from anything held by this test.
TEST_F(ReceiptPrintingTest, TheCompanionWritesTheSamePage) {
  storeReceiptOf(3);
  store({.idchit = 2, .kind = "N"});
  test::ProcessResult r =
      test::run(ARDEVA_CLI, {"receipt", dir.path(), "--idchit", "1", "--pdf", path("cli.pdf")});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(test::pdfText(path("cli.pdf")), test::pdfText(pdf("written.pdf")));

  // Receipt 2 is of kind N, which is refused with the same words the window shows, here on the
  // error output, with exit code 1 and no file left behind.
  r = test::run(ARDEVA_CLI, {"receipt", dir.path(), "--idchit", "2", "--pdf", path("note.pdf")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("Chitanta nu contine nimic!")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(path("note.pdf")));

  // A receipt number that is not a number is refused as well.
  r = test::run(ARDEVA_CLI, {"receipt", dir.path(), "--idchit", "x", "--pdf", path("x.pdf")});
  EXPECT_EQ(r.exitCode, 1);
}

}  // namespace
}  // namespace ardeva::collection
