// The printed list of cancelled documents, read back from its PDF.

#include "collection/cancelled_page.h"

#include "collection/cancellation.h"
#include "core/report/output.h"
#include "support/pdf.h"

#include <gtest/gtest.h>
#include <QImage>
#include <QTemporaryDir>

namespace ardeva::collection {
namespace {

// The non-blank lines of a PDF's text, blanks squeezed.
QStringList textLines(const QString& text) {
  QStringList lines;
  for (const QString& line : text.split(u'\n'))
    if (!line.trimmed().isEmpty()) lines << line.simplified();
  return lines;
}

// The column titles as pdftotext reads them: "Nr." / "crt." above and below the others.
const QStringList kColumnTitles = {
    "Nr.", "Document justificativ Operator Titular Suma ROL Localitatea Motivul Anulat de Anulat la", "crt."};

CancelledEntry entry(qint64 id, const QString& reason) {
  return {id,        QStringLiteral("Chit.AR nr.%1 / 01.01.2009").arg(id),
          "Deleni",  "12",
          100 + id,  "POP ION",
          "CASIER1", reason,
          "ADMIN",   QDateTime(QDate(2009, 1, 2), QTime(9, 30))};
}

TEST(CancelledPage, ALandscapeSheetWithTheTownHallTheColumnsAndALinePerDocument) {
  // The longest reason the table holds, and a document cancelled by an older version, which kept
  // neither reason nor who nor when.
  const QString longest =
      QStringLiteral("Chitanța a fost emisă pe alt contribuabil din greșeala casierului; se reface azi");
  ASSERT_EQ(longest.size(), kReasonLength);
  CancelledEntry older{7, "N.C.B nr.3 / 05.01.2009", "Ștefănești", "140", 35, "ȚURCANU ȘTEFAN", "ANA", {}, {},
                       {}};
  CancelledReport report{"Comunei Ștefănești", {entry(41, longest), older}};
  QTemporaryDir dir;
  const QString file = dir.filePath("anulate.pdf");
  report::writePdf(cancelledDocument(report), file);

  const QStringList lines = textLines(test::pdfText(file));
  EXPECT_EQ(
      lines,
      QStringList({"Primaria Comunei Ștefănești", "CENTRALIZATOR CHITANTE ANULATE"})
          << kColumnTitles
          << QStringList({// the long reason on two lines, one over and one under the rest of its row
                          "Chitanța a fost emisă pe alt contribuabil",
                          "1 Chit.AR nr.41 / 01.01.2009 CASIER1 POP ION 141 12 Deleni ADMIN 02.01.2009 09:30",
                          "din greșeala casierului; se reface azi",
                          "2 N.C.B nr.3 / 05.01.2009 ANA ȚURCANU ȘTEFAN 35 140 Ștefănești"}))
      << lines.join(u'\n').toStdString();
  const QStringList pictures = test::pdfPictures(file, SCREENSHOT_DIR, "cancelled_list");
  ASSERT_EQ(pictures.size(), 1);
  const QImage sheet(pictures.front());
  EXPECT_GT(sheet.width(), sheet.height());  // landscape
}

TEST(CancelledPage, ALongListGoesOnOverSheetsUnderTheSameHeading) {
  CancelledReport report{"Comunei Deleni", {}};
  for (int id = 1; id <= kCancelledPageLines + 1; ++id) report.documents.push_back(entry(id, "Dublura"));
  QTemporaryDir dir;
  const QString file = dir.filePath("anulate.pdf");
  report::writePdf(cancelledDocument(report), file);
  EXPECT_EQ(test::pdfPictures(file, SCREENSHOT_DIR, "cancelled_list_long").size(), 2);

  for (int sheet : {1, 2}) {
    const QStringList lines = textLines(test::pdfText(file, sheet));
    // The running number goes on from one sheet to the next.
    const int first = sheet == 1 ? 1 : kCancelledPageLines + 1;
    const int last = sheet == 1 ? kCancelledPageLines : kCancelledPageLines + 1;
    ASSERT_EQ(lines.size(), 5 + last - first + 1) << lines.join(u'\n').toStdString();
    EXPECT_EQ(lines.mid(0, 5),
              QStringList({QStringLiteral("Primaria Comunei Deleni Pagina %1 din 2").arg(sheet),
                           "CENTRALIZATOR CHITANTE ANULATE"})
                  << kColumnTitles);
    EXPECT_TRUE(lines[5].startsWith(QStringLiteral("%1 Chit.AR nr.%1 ").arg(first)))
        << lines[5].toStdString();
    EXPECT_TRUE(lines.last().startsWith(QStringLiteral("%1 Chit.AR nr.%1 ").arg(last)))
        << lines.last().toStdString();
  }
}

}  // namespace
}  // namespace ardeva::collection
