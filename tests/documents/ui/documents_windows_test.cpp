// The documents of the menus: the two dialogs that choose for whom, and what is then written and
// opened, driven by their named controls.

#include "documents/ui/documents_worker.h"

#include "admin/administrator_settings.h"
#include "core/working_year.h"
#include "documents/ui/period_select.h"
#include "documents/ui/roll_choice.h"
#include "platform/shell.h"
#include "support/data_directory.h"
#include "support/fixed_clock.h"
#include "support/helpers.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <QToolTip>

namespace ardeva {
namespace {

using documents::Model;
using test::child;

// The dialogs are modal, so each test first queues with whenModal what will be done in the dialog,
// then calls choose() or worker.make(), which returns once the dialog has closed. What came of it
// is read from messages, progress, opened and the files written. Two directories are in play: dir
// holds the data and the templates, program receives the finished documents.
class DocumentsWindowsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    WorkingYear(2027).storeIn(settings);
    townHall.setText(QStringLiteral("PrimariaLab"), QStringLiteral("Primaria Deleni"));
    townHall.save(db, settings);
    // In Deleni, Pop Ana owes 100 lei of building tax; Rus Ion owes nothing. Pop Ana lives in Vale too.
    household(1, "Deleni", "7", "POP ANA", "2700101123456");
    // He gets no row in SoldCalc, which is what makes him the household that owes nothing. His
    // roll is lower than Pop Ana's though his name sorts after hers, so an ordering by roll would
    // show.
    household(2, "Deleni", "3", "RUS ION", "1700101123456");
    // The same name in a second village, under another roll: a name alone does not identify a
    // taxpayer.
    household(3, "Vale", "1", "POP ANA", "");
    db.exec(
        "INSERT INTO SoldCalc (IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR) "
        "VALUES (1, 'Impozit pe cladiri', 100, 100, 0, 0, 0, 0, 0)");
    localityChoice.setVillages({"Deleni", "Vale"});
    // Stands in for the program that would open the document. The path is recorded before the
    // answer is given, so opened grows even when opens is false and the opening counts as failed.
    platform::setDocumentCatcher([this](const QString& path) {
      opened << path;
      return opens;
    });
  }
  // The catcher captured this fixture, so it must be taken away before the fixture is destroyed; a
  // later opening would otherwise call into a dead object.
  void TearDown() override { platform::setDocumentCatcher({}); }
  void household(qint64 id, const char* village, const char* roll, const char* name, const char* code) {
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, TIP, NOTAX) VALUES (?, ?, ?, ?, ?, 'FIZICA', "
        "'NU')",
        {id, village, roll, name, code});
  }
  // Where a finished document is expected, as against dir, where its template is kept.
  QString programFile(const QString& name) const { return QDir(program.path()).filePath(name); }

  admin::AdministratorSettings townHall;
  test::ScriptedMessages messages;
  test::RecordedProgress progress;
  TPerSelect localityChoice;
  TAlegeROLF taxpayerChoice{db};
  QTemporaryDir program;
  // Members are built in the order they are declared, so the worker must stay below everything it
  // is given here.
  TFInstiintari worker{db,       settings,       townHall,       messages,
                       progress, localityChoice, taxpayerChoice, {dir.path(), program.path()}};
  QStringList opened;
  // What the catcher answers; a test sets it to false to play a machine where nothing opens the
  // document.
  bool opens = true;
};

// The first use goes through the refusals and then accepts; the second opens the same dialog
// object again and must find the accepted values, not the defaults.
TEST_F(DocumentsWindowsTest, TheLocalityDialogChecksItsFieldsInOrderAndKeepsThemForTheNextUse) {
  test::whenModal<TPerSelect>([&](TPerSelect& d) {
    EXPECT_EQ(d.windowTitle(), "Rapoarte");
    EXPECT_EQ(child<QComboBox>(d, "SATUL")->currentText(), "Deleni");
    EXPECT_EQ(child<QDateEdit>(d, "DataAzi")->date(), test::kToday);
    EXPECT_EQ(child<QDateEdit>(d, "DataInreg")->date(), test::kToday);
    EXPECT_EQ(child<QLineEdit>(d, "ROL1")->text(), "999999");  // the whole locality at first
    struct Case {
      int locality;
      const char *from, *to, *hint, *at;
    };
    // Each row mends what the one before was refused for. The first has no locality and also the
    // reversed interval 5 to 1, yet the locality is what is told; the second has a locality, so
    // the interval is told; 0 to 0 is not reversed but chooses nothing.
    for (const Case& c : {Case{-1, "5", "1", "Nu aveti nici o localitate selectata!", "SATUL"},
                          Case{0, "5", "1", "Interval incorect!", "ROL0"},
                          Case{0, "0", "0", "Nu ati ales intervalul!", "ROL1"}}) {
      child<QComboBox>(d, "SATUL")->setCurrentIndex(c.locality);
      child<QLineEdit>(d, "ROL0")->setText(c.from);
      child<QLineEdit>(d, "ROL1")->setText(c.to);
      child<QPushButton>(d, "RaporteazaButton")->click();
      EXPECT_TRUE(QToolTip::text().contains(c.hint)) << c.hint;
      // A refusal must leave the dialog open. The steps below need it, hence an ASSERT, which
      // leaves this lambda at once.
      ASSERT_TRUE(d.isVisible());
    }
    test::screenshot(d, "locality_documents_dialog");
    child<QComboBox>(d, "SATUL")->setCurrentIndex(1);
    child<QLineEdit>(d, "ROL0")->setText("2");
    child<QLineEdit>(d, "ROL1")->setText("40");
    child<QDateEdit>(d, "DataAzi")->setDate(QDate(2027, 4, 1));
    child<QLineEdit>(d, "NrInreg")->setText("120");
    child<QDateEdit>(d, "DataInreg")->setDate(QDate(2027, 3, 12));
    // The key goes to the line edit inside the date field, where a typing clerk has the focus.
    // Enter in this last field has to accept the dialog just as the button does, since nothing
    // else closes it here.
    QTest::keyClick(child<QDateEdit>(d, "DataInreg")->findChild<QLineEdit*>(), Qt::Key_Return);
  });
  const std::optional<documents::BulkRequest> chosen = localityChoice.choose("Somatie de plata");
  ASSERT_TRUE(chosen);
  EXPECT_EQ(chosen->locality, "Vale");
  EXPECT_EQ(chosen->rollFrom, 2);
  EXPECT_EQ(chosen->rollTo, 40);
  EXPECT_EQ(chosen->date, QDate(2027, 4, 1));
  EXPECT_EQ(chosen->firstNumber, 120);
  EXPECT_EQ(chosen->registrationDate, QDate(2027, 3, 12));

  // Queued anew, because each whenModal serves the one dialog that follows it.
  test::whenModal<TPerSelect>([&](TPerSelect& d) {
    EXPECT_EQ(child<QComboBox>(d, "SATUL")->currentText(), "Vale");
    EXPECT_EQ(child<QLineEdit>(d, "NrInreg")->text(), "120");
    EXPECT_EQ(child<QDateEdit>(d, "DataAzi")->date(), QDate(2027, 4, 1));
    QTest::keyClick(&d, Qt::Key_Escape);
  });
  // Escape gives no request at all, even though the fields still hold a complete and valid one.
  EXPECT_FALSE(localityChoice.choose("Somatie de plata"));
}

TEST_F(DocumentsWindowsTest, TheTaxpayerDialogListsALocalitysTaxpayersByNameAndRoll) {
  test::whenModal<TAlegeROLF>([&](TAlegeROLF& d) {
    EXPECT_EQ(d.windowTitle(), "Certificat Fiscal");
    auto* locality = child<QComboBox>(d, "SatulX");
    auto* taxpayer = child<QComboBox>(d, "TitularX");
    EXPECT_EQ(locality->count(), 2);
    locality->setCurrentText("Deleni");
    // Two of the three households: the one in Vale is left out. The order is by name, so roll 7
    // stands before roll 3.
    ASSERT_EQ(taxpayer->count(), 2);
    EXPECT_EQ(taxpayer->itemText(0), "POP ANA rol.7");
    EXPECT_EQ(taxpayer->itemText(1), "RUS ION rol.3");
    // Nobody is chosen beforehand, so the button pressed straight away is refused instead of
    // taking the first in the list.
    EXPECT_EQ(taxpayer->currentIndex(), -1);
    child<QPushButton>(d, "MemoBut")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu ati ales Titularul!"));
    // The field can be typed in, so its text may name a taxpayer who is not in the list. This one
    // exists, but in the other village, and must not be accepted for Deleni.
    taxpayer->setEditText("POP ANA rol.1");  // the one of Vale
    child<QPushButton>(d, "MemoBut")->click();
    EXPECT_TRUE(QToolTip::text().contains("Nu exista Titularul in satul ales!"));
    test::screenshot(d, "taxpayer_documents_dialog");
    taxpayer->setCurrentIndex(0);
    child<QPushButton>(d, "MemoBut")->click();
  });
  const std::optional<households::Household> chosen = taxpayerChoice.choose("Certificat Fiscal");
  ASSERT_TRUE(chosen);
  // The household of roll 7 in Deleni, not the namesake in Vale, whose id is 3.
  EXPECT_EQ(chosen->id, 1);
}

TEST_F(DocumentsWindowsTest, NoticesAreWrittenInTheProgramDirectoryAndOpened) {
  // The dialog is accepted as it opens: Deleni, with the interval reaching up to 999999, so both
  // of its households are within it.
  test::whenModal<TPerSelect>([&](TPerSelect& d) { child<QPushButton>(d, "RaporteazaButton")->click(); });
  worker.make(Model::Notice);
  ASSERT_EQ(opened, QStringList{programFile("Instiintare0.rtf")});
  EXPECT_TRUE(messages.shown.empty());
  EXPECT_EQ(progress.description, "Generare Formulare...");
  // Deleni has two households in the interval, and the progress counts to 2 although only one of
  // them gets a page.
  EXPECT_EQ(progress.maximum, 2);
  EXPECT_FALSE(progress.shown);
  // The program's own template, put in the data directory; the one page of the household that owes.
  EXPECT_EQ(test::readFile(QDir(dir.path()).filePath("Instiintare.rtf")),
            documents::shippedTemplate(Model::Notice));
  const QByteArray notice = test::readFile(opened[0]);
  EXPECT_TRUE(notice.contains("POP ANA"));
  EXPECT_FALSE(notice.contains("RUS ION"));
  // One household owes, so there is one page and no break; a break here would mean an empty page
  // or one for somebody who owes nothing.
  EXPECT_FALSE(notice.contains("\\page"));

  // When no program opens it, the clerk is told where it is.
  opens = false;
  // This document is made for one taxpayer, so the other dialog comes up. Index 1 is Rus Ion, who
  // owes nothing: unlike the notice, the annex is written for him all the same.
  test::whenModal<TAlegeROLF>([&](TAlegeROLF& d) {
    child<QComboBox>(d, "SatulX")->setCurrentText("Deleni");
    child<QComboBox>(d, "TitularX")->setCurrentIndex(1);
    child<QPushButton>(d, "MemoBut")->click();
  });
  worker.make(Model::GarnishmentAnnex);
  ASSERT_EQ(opened.size(), 2);
  EXPECT_EQ(opened[1], programFile("Cert0.rtf"));
  EXPECT_TRUE(test::readFile(opened[1]).contains("RUS ION"));
  // The notice above opened without a message, so this is the first one shown. The document itself
  // was written before the opening failed, which is why the message can give its path.
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Aferent adresa infiintare poprire");
  EXPECT_EQ(messages.shown[0].text, "Nu pot deschide editorul de texte.\r\nDocumentul este in " +
                                        QDir::toNativeSeparators(opened[1]));
}

TEST_F(DocumentsWindowsTest, NobodyToPrintAndATemplateThatCannotBeThereAreTold) {
  // Rolls 10 to 20 of Deleni: none.
  test::whenModal<TPerSelect>([&](TPerSelect& d) {
    child<QLineEdit>(d, "ROL0")->setText("10");
    child<QLineEdit>(d, "ROL1")->setText("20");
    child<QPushButton>(d, "RaporteazaButton")->click();
  });
  worker.make(Model::Summons);
  ASSERT_EQ(messages.titles(), QStringList{"Listare Formular"});
  EXPECT_EQ(messages.shown[0].text, "Nu exista nici un ROL in conditiile alese!");

  // A directory bearing the template's name: the template can neither be read from there nor be
  // put there, which a merely missing file would allow.
  ASSERT_TRUE(QDir(dir.path()).mkdir("Executoriu.rtf"));
  test::whenModal<TPerSelect>([&](TPerSelect& d) { child<QPushButton>(d, "RaporteazaButton")->click(); });
  worker.make(Model::EnforcementTitle);
  // Messages pile up over the whole test, so the second failure is the second title and is read at
  // index 1 below.
  ASSERT_EQ(messages.titles(), QStringList({"Listare Formular", "Listare"}));
  EXPECT_TRUE(messages.shown[1].text.startsWith(
      "Va lipseste fisierul " + QDir::toNativeSeparators(QDir(dir.path()).filePath("Executoriu.rtf"))));
  // Neither failure got as far as opening a document.
  EXPECT_TRUE(opened.isEmpty());
}

TEST_F(DocumentsWindowsTest, ATemplateIsEditedInTheDataDirectory) {
  // An edited template already in place must be opened as it is. The other one, AIP.rtf, is
  // absent, and has to be put there from the program's own before it can be opened.
  test::writeFile(QDir(dir.path()).filePath("CFisc.rtf"), "{\\rtf1 edited}");
  worker.editTemplate(Model::Certificate);
  worker.editTemplate(Model::Garnishment);
  EXPECT_EQ(opened,
            QStringList({QDir(dir.path()).filePath("CFisc.rtf"), QDir(dir.path()).filePath("AIP.rtf")}));
  // The clerk's text is still there: the program's template fills a gap and does not replace a
  // file.
  EXPECT_EQ(test::readFile(opened[0]), "{\\rtf1 edited}");
  EXPECT_EQ(test::readFile(opened[1]), documents::shippedTemplate(Model::Garnishment));
}

}  // namespace
}  // namespace ardeva
