/*
 * Writes small spreadsheets and reads them back to check their values, fonts, borders, margins and
 * page texts. A sheet takes its fonts first, then cells that are formatted by whatever was last
 * set, and reaches the disk on save(). Reports go one step further: reportPath picks a numbered
 * name and clears it, startReport prepares the sheet, and deliverReport saves it and tries to open
 * it. The folder object must exist before reportPath is called, since the name is looked for in
 * its folder. Links and files still open are tried too, because existing data must survive them.
 */
#include "sheets/sheet_writer.h"

#include "platform/file.h"
#include "sheets/report_sheet.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "support/sheet_folder.h"
#include "support/sheet_reader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>

namespace ardeva::sheets {
namespace {

TEST(SheetWriter, CellsKeepTheirValuesAndTheFormattingInForce) {
  test::SheetFolder folder;
  const QString path = folder.path("cells.xlsx");
  // Longer than the 255 characters that the sheet keeps of a text, as the expected B4 shows.
  const QString longText = QString(300, u'x');
  {
    SheetWriter sheet(path);
    // Fonts are known by the order in which they are added, counted from 0, and the sheet keeps at
    // most four.
    sheet.addFont({"Arial", 9});
    sheet.addFont({"Arial", 9, true});
    sheet.addFont({"Arial", 12, true, true});
    sheet.addFont({"Times New Roman", 10, false, false, true, true});
    sheet.addFont({"Courier New", 20, true});  // a fifth: ignored

    // Written before anything is set, so it shows the starting state: font 0, no alignment and no
    // borders.
    sheet.text(1, 1, QStringLiteral("PRIMARIA Târgu Frumos"));
    sheet.setFont(1);
    sheet.setAlignment(Alignment::Right);
    sheet.setBorders(border::Top | border::Bottom);
    // The row comes before the column, so 2, 3 is cell C2. The font, alignment and borders set
    // above stay in force for the next cell too.
    sheet.number(2, 3, 1234);
    sheet.number(0, 4, -17);  // row 0: the previous row
    sheet.setFont(3);
    sheet.setFont(4);  // no font 4: font 3 stays
    sheet.setAlignment(Alignment::Center);
    sheet.setBorders(border::Top | border::Bottom | border::Left | border::Right);
    // A cell without a value still takes the font, alignment and box in force.
    sheet.blank(3, 2);
    sheet.setFont(2);
    sheet.setAlignment(Alignment::Left);
    sheet.setBorders(border::Left);
    sheet.text(4, 0, longText);  // column 0: the previous column
    sheet.number(5, 1, 0.5);
    sheet.save();
  }
  const QJsonObject cells = test::readSheet(path)["cells"].toObject();

  struct Case {
    const char* cell;
    QJsonValue value;
    const char* font;
    const char* align;
    const char* sides;
  };
  // The addresses also prove the meaning of 0: the number written at row 0, column 4 lands in D2,
  // after C2, and the text at row 4, column 0 lands in B4, after the blank B3.
  const Case cases[] = {
      {"A1", "PRIMARIA Târgu Frumos", "Arial|9.0|False|False||False", "", ""},
      // Numbers stay numbers, whole lei without separators, so that the spreadsheet sums them.
      {"C2", 1234, "Arial|9.0|True|False||False", "right", "TB"},
      {"D2", -17, "Arial|9.0|True|False||False", "right", "TB"},
      {"B3", QJsonValue::Null, "Times New Roman|10.0|False|False|single|True", "center", "TBLR"},
      {"B4", longText.left(255), "Arial|12.0|True|True||False", "left", "L"},
      {"A5", 0.5, "Arial|12.0|True|True||False", "left", "L"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.cell);
    const QJsonObject cell = cells[c.cell].toObject();
    EXPECT_EQ(cell["value"], c.value);
    EXPECT_EQ(cell["font"].toString(), c.font);
    EXPECT_EQ(cell["align"].toString(), c.align);
    EXPECT_EQ(cell["sides"].toString(), c.sides);
  }
  // Nothing was written where no cell was asked for.
  EXPECT_EQ(cells["A2"].toObject()["value"], QJsonValue::Null);
  EXPECT_EQ(cells["A2"].toObject()["sides"].toString(), "");
}

TEST(SheetWriter, AReportStartsWithItsFontsMarginsAndAnEmptyHeader) {
  test::SheetFolder folder;
  const QString path = folder.path("report");  // the extension is added
  {
    SheetWriter sheet(path);
    // It adds the report's three fonts, numbered 0 to 2, so font 2 can be used without adding any
    // here.
    startReport(sheet, kArial8Fonts);
    sheet.setColumnWidth(1, 8);
    sheet.setColumnWidth(3, 28);
    sheet.setFont(2);
    sheet.text(1, 1, "CENTRALIZATOR");
    sheet.setFont(3);  // only three fonts: the bold one stays
    sheet.text(2, 1, "Casier");
    sheet.save();
  }
  ASSERT_TRUE(QFile::exists(path + ".xlsx"));
  const QJsonObject sheet = test::readSheet(path + ".xlsx");
  EXPECT_EQ(sheet["margins"].toArray(), (QJsonArray{0.6, 0.4, 0.3, 0.4}));
  EXPECT_EQ(sheet["header"].toString(), "");
  EXPECT_EQ(sheet["footer"].toString(), "");
  // The file holds the width as the spreadsheet measures it: the characters asked for and a margin
  // of the cell less than one character.
  const QJsonObject widths = sheet["widths"].toObject();
  EXPECT_EQ(int(widths["A"].toDouble()), 8);
  EXPECT_EQ(int(widths["C"].toDouble()), 28);
  const QJsonObject cells = sheet["cells"].toObject();
  EXPECT_EQ(cells["A1"].toObject()["font"].toString(), "Arial|10.0|True|False||False");
  EXPECT_EQ(cells["A2"].toObject()["font"].toString(), "Arial|10.0|True|False||False");
}

TEST(SheetWriter, HeaderAndFooterReachThePrintedPage) {
  test::SheetFolder folder;
  const QString path = folder.path("printed.xlsx");
  {
    SheetWriter sheet(path);
    // The codes &C and &R place the text in the centre or on the right of the page. They are not
    // part of the text, so the reader gives it back without them.
    sheet.setHeader("&CLista rolurilor");
    sheet.setFooter("&RPagina");
    sheet.text(1, 1, "x");
    sheet.save();
  }
  const QJsonObject sheet = test::readSheet(path);
  EXPECT_EQ(sheet["header"].toString(), "Lista rolurilor");
  EXPECT_EQ(sheet["footer"].toString(), "Pagina");
}

TEST(SheetWriter, NothingIsWrittenThroughALinkAtTheChosenName) {
  test::SheetFolder folder;
  const QString elsewhere = folder.path("elsewhere.txt");
  test::writeFile(elsewhere, "kept");
  const QString path = folder.path("list.xlsx");
  // Without the link the test would prove nothing, so it stops if the link cannot be made.
  ASSERT_TRUE(QFile::link(elsewhere, path));
  SheetWriter sheet(path);
  sheet.text(1, 1, "x");
  // The refusal comes on saving, and the file behind the link must keep its content.
  EXPECT_TRUE(test::errorOf([&] { sheet.save(); }).contains("legatura simbolica"));
  EXPECT_EQ(test::readFile(elsewhere), "kept");
}

// A name is free when nothing has it, or a file that can be deleted and is not open in a spreadsheet
// program (LibreOffice keeps a lock file beside it).
TEST(ReportPath, TakesTheFirstFreeNumber) {
  struct Case {
    const char* what;
    QStringList present;  // files in the folder beforehand; "name/" is a folder
    const char* chosen;
    QStringList kept;  // of those, still there
  };
  const Case cases[] = {
      {"an empty folder", {}, "ROL0.xlsx", {}},
      {"an earlier report, closed: reused", {"ROL0.xlsx"}, "ROL0.xlsx", {}},
      {"the first still open", {"ROL0.xlsx", ".~lock.ROL0.xlsx#", "ROL1.xlsx"}, "ROL1.xlsx", {"ROL0.xlsx"}},
      {"a name that cannot be deleted", {"ROL0.xlsx/"}, "ROL1.xlsx", {"ROL0.xlsx/"}},
      {"another report's names do not count",
       {"MatT0.xlsx", ".~lock.MatT0.xlsx#"},
       "ROL0.xlsx",
       {"MatT0.xlsx"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    test::SheetFolder folder;
    // The folder gets another one inside it, because an empty folder could simply be deleted and
    // its name reused.
    for (const QString& name : c.present)
      if (name.endsWith('/'))
        ASSERT_TRUE(QDir().mkpath(folder.path(name + "inside")));
      else
        test::writeFile(folder.path(name), "old");
    EXPECT_EQ(reportPath("ROL"), folder.path(c.chosen));
    // An old file at the chosen name is deleted before the name is returned, so the caller always
    // starts without one.
    EXPECT_FALSE(QFileInfo::exists(folder.path(c.chosen)));
    for (const QString& name : c.kept)
      EXPECT_TRUE(QFileInfo::exists(folder.path(name))) << name.toStdString();
  }
}

TEST(ReportPath, ALinkInTheFolderIsRemovedNotFollowed) {
  test::SheetFolder folder;
  const QString elsewhere = folder.path("elsewhere.txt");
  test::writeFile(elsewhere, "kept");
  ASSERT_TRUE(QFile::link(elsewhere, folder.path("ROL0.xlsx")));
  // Here the link is removed while the name is being chosen, so the later save succeeds where a
  // sheet given the link directly refuses.
  const QString path = reportPath("ROL");
  EXPECT_EQ(path, folder.path("ROL0.xlsx"));
  SheetWriter sheet(path);
  sheet.text(1, 1, "x");
  sheet.save();
  // The path is now a plain file and no longer a link, so the sheet was written in the folder
  // itself.
  EXPECT_EQ(platform::pathKind(path), platform::PathKind::File);
  EXPECT_EQ(test::readFile(elsewhere), "kept");
}

TEST(ReportPath, StopsWhenEveryNumberIsOpen) {
  test::SheetFolder folder;
  // Both ends count, so 101 names are taken, the same ROL0 to ROL100 that the message gives.
  for (int n = 0; n <= 100; ++n) {
    test::writeFile(folder.path(QStringLiteral("ROL%1.xlsx").arg(n)), "open");
    test::writeFile(folder.path(QStringLiteral(".~lock.ROL%1.xlsx#").arg(n)), "");
  }
  EXPECT_EQ(test::errorOf([] { reportPath("ROL"); }),
            QStringLiteral(
                "Fisierele ROL0.xlsx ... ROL100.xlsx din %1 sunt toate deschise sau nu pot fi sterse!\r\n"
                "Inchideti-le sau stergeti-le, apoi incercati din nou.")
                .arg(QDir::toNativeSeparators(folder.folder())));
  // The search must not delete or empty a file on its way to giving up.
  EXPECT_EQ(test::readFile(folder.path("ROL0.xlsx")), "open");
}

TEST(DeliverReport, OpensTheSavedFileOrSaysWhereItIs) {
  for (bool opens : {true, false}) {
    SCOPED_TRACE(opens);
    test::SheetFolder folder;
    // Decides whether the pretended opening succeeds, so both outcomes run through the same steps.
    folder.opens = opens;
    test::ScriptedMessages messages;
    SheetWriter sheet(reportPath("Ramas"));
    startReport(sheet, kArial9Fonts);
    sheet.text(1, 1, "x");
    // The sheet is not saved beforehand; the file found below was written by this call.
    deliverReport(sheet, messages, "Lista ramasitelor");
    const QString path = folder.path("Ramas0.xlsx");
    EXPECT_TRUE(QFileInfo(path).isFile());
    // The attempt is recorded even when it fails, so the list is the same in both cases and only
    // the message differs.
    EXPECT_EQ(folder.opened, QStringList{path});
    if (opens) {
      EXPECT_TRUE(messages.shown.empty());
    } else {
      ASSERT_EQ(messages.shown.size(), 1u);
      EXPECT_EQ(messages.shown[0].title, "Lista ramasitelor");
      EXPECT_EQ(messages.shown[0].text,
                "Nu pot deschide programul de calcul tabelar.\r\nFisierul a fost salvat in " +
                    QDir::toNativeSeparators(path));
    }
  }
}

}  // namespace
}  // namespace ardeva::sheets
