// The roll register printed straight, and the roll page in the preview.

#include "registers/ui/roll_printing.h"

#include "core/ui/file_chooser.h"
#include "register/households.h"
#include "registers/register_rows.h"
#include "support/pdf.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QPrinter>

namespace ardeva::registers {
namespace {

class RollPrintingTest : public ::testing::Test, protected test::RegisterRows {
 protected:
  // Two households stand in Deleni and one in Zorile, so a selection of Deleni must leave out
  // exactly one. Only household 1 has a balance.
  RollPrintingTest() {
    household(1, "Deleni", "3");
    balance(1, "Impozit pe cladiri", 300, 300, 120);
    household(2, "Deleni", "4");
    household(3, "Zorile", "1");
  }
  void print(const Selection& selection) {
    // The last argument makes the printer, and here it returns one that writes a PDF. Whether that
    // file exists then shows whether printing went ahead.
    printRollRegister(db, year, selection, messages, progress, files, nullptr, [&] {
      auto printer = std::make_unique<QPrinter>(QPrinter::HighResolution);
      printer->setOutputFormat(QPrinter::PdfFormat);
      printer->setOutputFileName(printed);
      return printer;
    });
  }

  const WorkingYear year{2009};
  test::ScriptedMessages messages;
  test::RecordedProgress progress;
  FileChooser files;
  // dir belongs to the base class, which is constructed before the members, so its path can be
  // used here.
  QString printed = QDir(dir.path()).filePath("printed.pdf");
};

TEST_F(RollPrintingTest, PrintsAPagePerTaxpayerOnceTheCountIsConfirmed) {
  // The answer is queued before the call, because the question is asked and answered inside it. A
  // No must leave no file behind.
  messages.answer(answer::Nu);
  print({"Deleni", 0, 0});
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Listare ROL-uri");
  EXPECT_EQ(messages.shown[0].text,
            "Am pregatit pentru listare 2 ROL-uri.\r\nDoriti sa le trimit la imprimanta ?");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Confirmation);
  EXPECT_FALSE(QFile::exists(printed));

  messages.answer(answer::Da);
  print({"Deleni", 0, 0});
  ASSERT_TRUE(QFile::exists(printed));
  const QString text = test::pdfText(printed);
  // Each page's text ends in a form feed, so two of them mean two pages, one for each household in
  // Deleni.
  EXPECT_EQ(text.count(u'\f'), 2);
  EXPECT_TRUE(test::pdfText(printed, 1).simplified().contains("IMPOZIT PE CLADIRI L.R. / L.P. 120 0 120 0"));
  EXPECT_TRUE(test::pdfText(printed, 2).simplified().contains("Contribuabil : Pop 2"));
  EXPECT_EQ(progress.description, "Listare ROL-uri...");
  EXPECT_EQ(progress.maximum, 2);
  EXPECT_FALSE(progress.shown);
}

TEST_F(RollPrintingTest, AnEmptySelectionIsToldAndNothingPrinted) {
  // With 0, 0 both households of Deleni were taken; the bounds 10, 20 leave none. No answer is
  // queued, as only a notice is expected.
  print({"Deleni", 10, 20});
  ASSERT_EQ(messages.titles(), QStringList{"Selectare ROL-uri"});
  EXPECT_EQ(messages.shown[0].text, kNoRoll);
  EXPECT_FALSE(QFile::exists(printed));
}

TEST_F(RollPrintingTest, TheRollPageOpensInThePreview) {
  // The handler is set up before the page is opened, since a modal preview holds the caller until
  // it is closed. reject() closes it and lets showRollPage return.
  test::whenModal<ReportPreview>([&](ReportPreview& preview) {
    EXPECT_TRUE(preview.isVisible());
    test::screenshot(preview, "roll_page_preview");
    preview.reject();
  });
  showRollPage(db, year, *households::find(db, 1), messages, files, nullptr);
  EXPECT_TRUE(messages.shown.empty());
}

}  // namespace
}  // namespace ardeva::registers
