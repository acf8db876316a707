// The report layer: one page description, the same on a printer and in a PDF file.

#include "core/report/output.h"

#include "support/helpers.h"
#include "support/pdf.h"

#include <gtest/gtest.h>
#include <QPrinter>
#include <QTemporaryDir>

namespace ardeva::report {
namespace {

// Has the letters with the comma below, which a substituted font may lack.
const QString kRomanian = QString::fromUtf8("ăâîșț ĂÂÎȘȚ");

// Both pages differ in their number alone, so a page lost or printed twice shows in the text. Each
// uses a filled box, bold text, a line and a moved origin.
Document sample(QPageLayout::Orientation orientation) {
  Document d;
  d.title = "Proba";
  d.orientation = orientation;
  for (int n = 1; n <= 2; ++n) {
    Page page;
    page.box({10, 10, 100, 20}, 0.3, QColor(230, 230, 230));
    page.text({10, 10, 100, 10}, QStringLiteral("Pagina %1: ").arg(n) + kRomanian, Font{12, true});
    page.line({10, 40, 200, 40}, 0.2, true);
    // Later coordinates count from here: the next text box, at 0,0, lands at 10,50.
    page.setOrigin({10, 50});
    // The box is 30 wide, too narrow for this sentence; the cutting test looks for its last word.
    page.text({0, 0, 30, 5}, QStringLiteral("un text mult prea lung pentru caseta lui ingusta"), Font{9},
              Qt::AlignRight | Qt::AlignVCenter);
    d.pages.push_back(page);
  }
  return d;
}

class ReportTest : public ::testing::Test {
 protected:
  QString path(const char* name) const { return dir.filePath(QLatin1String(name)); }
  QTemporaryDir dir;
};

TEST_F(ReportTest, APdfCarriesEveryPageWithTheRomanianLettersInArialsFace) {
  writePdf(sample(QPageLayout::Landscape), path("proba.pdf"));

  EXPECT_TRUE(test::pdfText(path("proba.pdf"), 1).contains("Pagina 1: " + kRomanian));
  EXPECT_TRUE(test::pdfText(path("proba.pdf"), 2).contains("Pagina 2: " + kRomanian));
  test::ProcessResult info = test::run("pdfinfo", {path("proba.pdf")});
  EXPECT_TRUE(info.out.contains("Pages:           2")) << info.out.toStdString();
  // A4 is 297 x 210 mm, which at 72 points to the inch gives 842 x 595; upright, the two would be
  // swapped.
  EXPECT_TRUE(info.out.contains("842 x 595 pts (A4)")) << info.out.toStdString();  // landscape
  // Arial where it is installed, its metric twin Liberation Sans on Linux; no other face stands in.
  test::ProcessResult fonts = test::run("pdffonts", {path("proba.pdf")});
  // The first two lines of the listing are the column names and a rule; the last line end leaves
  // an empty piece, removed next.
  QStringList faces = QString::fromUtf8(fonts.out).split('\n').mid(2, -1);
  faces.removeAll(QString());
  // Without this the loop below would pass on a file that embeds no font.
  ASSERT_FALSE(faces.isEmpty());
  for (const QString& face : faces)
    EXPECT_TRUE(face.contains("Arial") || face.contains("LiberationSans")) << face.toStdString();
}

TEST_F(ReportTest, ATextTooWideForItsBoxIsCutShort) {
  writePdf(sample(QPageLayout::Portrait), path("proba.pdf"));
  QString text = test::pdfText(path("proba.pdf"), 1);
  // The last word is gone and an ellipsis stands in its place; the text neither wraps nor runs out
  // of the box.
  EXPECT_FALSE(text.contains("ingusta"));
  EXPECT_TRUE(text.contains(QString::fromUtf8("…"))) << text.toStdString();
}

TEST_F(ReportTest, ThePrinterGetsThePagesThePdfHas) {
  Document d = sample(QPageLayout::Portrait);
  writePdf(d, path("file.pdf"));
  // A printer that writes to a PDF stands for a real one, so both ways of output can be compared.
  QPrinter printer(QPrinter::HighResolution);
  printer.setOutputFormat(QPrinter::PdfFormat);
  printer.setOutputFileName(path("printed.pdf"));
  ASSERT_TRUE(print(d, printer));

  EXPECT_EQ(test::pdfText(path("printed.pdf")), test::pdfText(path("file.pdf")));
  // The pages are compared as pictures because two PDF files may differ in details such as their
  // creation time while looking the same. The pictures cover lines and boxes, which the text
  // comparison misses.
  QStringList printed = test::pdfPictures(path("printed.pdf"), path("pictures"), "printed");
  QStringList written = test::pdfPictures(path("file.pdf"), path("pictures"), "file");
  ASSERT_EQ(printed.size(), 2);
  ASSERT_EQ(written.size(), 2);
  for (int i = 0; i < 2; ++i) EXPECT_EQ(test::readFile(printed[i]), test::readFile(written[i])) << i;
}

TEST_F(ReportTest, APrinterThatCannotPrintIsTold) {
  QPrinter nowhere(QPrinter::HighResolution);  // writes a file, but has no file to write
  nowhere.setOutputFormat(QPrinter::PdfFormat);
  // Printing reports failure by its result, whereas `writePdf` throws.
  EXPECT_FALSE(print(sample(QPageLayout::Portrait), nowhere));

  QPrinter unwritable(QPrinter::HighResolution);
  unwritable.setOutputFormat(QPrinter::PdfFormat);
  // The folder does not exist, so the printer has a file name but cannot open the file.
  unwritable.setOutputFileName(path("missing/folder/printed.pdf"));
  EXPECT_FALSE(print(sample(QPageLayout::Portrait), unwritable));
}

TEST_F(ReportTest, APdfThatCannotBeWrittenNamesItsFile) {
  // The folder is missing here too; the error must carry the full path, so the user learns which
  // file failed.
  QString message =
      test::errorOf([&] { writePdf(sample(QPageLayout::Portrait), path("missing/proba.pdf")); });
  EXPECT_TRUE(message.contains(path("missing/proba.pdf"))) << message.toStdString();
}

// What "save as PDF" and the companion write goes only where no data lives: a table stays as it was.
TEST_F(ReportTest, APdfIsNeverWrittenOverATable) {
  // The contents are no real table: the name alone decides. They serve to show below that the
  // refusal came before the file was opened for writing, which would have emptied it.
  test::writeFile(path("Chitante.dbf"), "chitantele");
  QString message = test::errorOf([&] { writePdf(sample(QPageLayout::Portrait), path("Chitante.dbf")); });
  EXPECT_EQ(message,
            "Fisierul " + path("Chitante.dbf") + " nu poate fi scris: este o tabela a bazei de date.");
  EXPECT_EQ(test::readFile(path("Chitante.dbf")), "chitantele");
}

}  // namespace
}  // namespace ardeva::report
