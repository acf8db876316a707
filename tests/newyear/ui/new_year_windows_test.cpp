// The new year offered at login, its choice of what to take over, its dry run and its run, driven
// by their named controls over a small year of last year.

#include "core/edition.h"
#include "core/login.h"
#include "newyear/new_year.h"
#include "newyear/ui/dry_run_window.h"
#include "newyear/ui/import_select_dialog.h"
#include "newyear/ui/new_year_offer.h"
#include "newyear/ui/run_window.h"
#include "newyear/year_directory.h"
#include "platform/registry.h"
#include "store/database.h"
#include "support/helpers.h"
#include "support/screenshots.h"
#include "support/scripted.h"
#include "support/widgets.h"

#include <gtest/gtest.h>
#include <QCheckBox>
#include <QLabel>
#include <QPlainTextEdit>
#include <QProgressBar>
#include <QPushButton>
#include <QTableWidget>
#include <QTest>
#include <QTimer>

namespace ardeva {
namespace {

using test::child;

// Runs `inside` on the modal dialog of that kind once it is shown, after other modal windows.
template <typename Dialog>
void whenShown(std::function<void(Dialog&)> inside) {
  // Has to be called before the code that opens the dialog, since that code blocks in the dialog's
  // own event loop and only a timer still gets a turn there. While another modal window is on top
  // the cast gives null and the poll goes on, every 20 ms.
  auto* poll = new QTimer;
  QObject::connect(poll, &QTimer::timeout, [poll, inside] {
    auto* d = qobject_cast<Dialog*>(QApplication::activeModalWidget());
    if (!d) return;
    // Stopped before `inside` runs: it may click something that turns the event loop again, and
    // the poll would then enter it a second time. The timer is deleted later because it is still
    // emitting its signal here.
    poll->stop();
    poll->deleteLater();
    inside(*d);
  });
  poll->start(20);
}

// Two directories are made afresh for each test: last year's holds two households that owe
// something, this year's has none, so a household counted there can only have been taken over.
class NewYearWindowsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    {
      // The inner block closes this database before the offer reads the same directory.
      store::Database db(lastYear.path);
      db.exec(
          "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (1, 'Deleni', '1', 'POP ION', "
          "'FIZICA', 'NU'), (2, 'Deleni', '2', 'RUS ANA', 'FIZICA', 'NU')");
      db.exec(
          "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST) VALUES (1, 1, 'Impozit pe cladiri', 100, "
          "40)");
      // REST is 0 here, yet the dry run counts the whole 150.
      db.exec(
          "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DENUM, SUMA, REST, REDUC) VALUES (1, 2, 'Amenzi', "
          "'Amenda', 150, 0, 0)");
    }
    // The offer finds last year's data through this value; a test that wants none found overwrites
    // it.
    platform::Registry(edition::kPreviousRegistryKey).write("CALE", lastYear.root.path());
  }

  bool offer(int rank = rank::Administrator, bool empty = true) {
    // Whether this year's database is empty is told by the caller, not read from the directory, so
    // a test can claim either.
    return offerNewYear(
        messages, empty, rank, thisYear.path, [this] { ++letGo; }, nullptr);
  }
  qint64 households() {
    // Opened anew at each call, so that it counts what is stored once the offer has returned.
    store::Database db(thisYear.path);
    return db.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N");
  }

  test::RegistrySandbox registry;
  test::YearDirectory lastYear{2008};
  test::YearDirectory thisYear{2009};
  test::ScriptedMessages messages;
  int letGo = 0;
};

TEST_F(NewYearWindowsTest, TheAdministratorChoosesSeesTheDryRunAndStartsTheYear) {
  messages.answer(answer::Da);
  // Only sets the poll; the dialog appears inside offer() below, which returns when all the
  // windows are done.
  whenShown<TImportSelect>([](TImportSelect& d) {
    EXPECT_EQ(d.windowTitle(), "Initializare An Nou");
    EXPECT_EQ(child<QLabel>(d, "TitleLabel")->text(), "Alegeti datele de preluat din 2008");
    for (const char* box : {"MatricolaCheck", "RamasiteCheck", "TaxeCheck"})
      EXPECT_TRUE(child<QCheckBox>(d, box)->isChecked()) << box;
    EXPECT_EQ(child<QCheckBox>(d, "TaxeCheck")->text(), "Preia taxele restante din anul trecut");
    EXPECT_EQ(child<QLabel>(d, "StatusLabel")->text(), "ESC - Iesire");
    test::screenshot(d, "new_year_choice");
    child<QPushButton>(d, "AmAlesButton")->click();
    // Set after the click, so the click must return without waiting for the dry run; that window
    // opens once this handler has ended.
    whenShown<TFVerificareAnNou>([](TFVerificareAnNou& v) {
      QTableWidget* totals = child<QTableWidget>(v, "TotalsGrid");
      EXPECT_EQ(totals->horizontalHeaderItem(1)->text(), "Situatia la 31.12.2008");
      EXPECT_EQ(totals->horizontalHeaderItem(2)->text(), "Ramasite la 01.01.2009");
      // Stops here if rows are lacking, since item() gives null for a cell outside the table and
      // is dereferenced below. At least a group and the TOTAL row are needed.
      ASSERT_GT(totals->rowCount(), 1);
      EXPECT_EQ(totals->item(0, 0)->text(), "Impozit pe cladiri");
      EXPECT_EQ(totals->item(0, 1)->text(), "44");  // 40 lei and 4 of increases
      EXPECT_EQ(totals->item(0, 2)->text(), "44");
      const int last = totals->rowCount() - 1;
      EXPECT_EQ(totals->item(last, 0)->text(), "TOTAL");
      // 44 for the tax on buildings and 150 for the fine.
      EXPECT_EQ(totals->item(last, 1)->text(), "194");
      EXPECT_EQ(child<QTableWidget>(v, "HouseholdsGrid")->rowCount(), 2);
      EXPECT_TRUE(child<QPushButton>(v, "InitializeazaButton")->isEnabled());
      EXPECT_TRUE(child<QPlainTextEdit>(v, "SummaryText")->toPlainText().contains("Initializare 2009.xlsx"));
      test::screenshot(v, "new_year_dry_run");
      child<QPushButton>(v, "InitializeazaButton")->click();
    });
  });
  EXPECT_TRUE(offer());
  EXPECT_EQ(letGo, 1);
  // The exact list also shows that no other message came between the question and the end.
  EXPECT_EQ(messages.titles(), (QStringList{"Import date 2008", "Import date"}));
  EXPECT_EQ(messages.shown.at(0).text, "Doriti importarea datelor din anul 2008?");
  EXPECT_EQ(messages.shown.at(1).text, "Importul s-a incheiat cu succes!\r\nPorniti programul din nou!");
  EXPECT_EQ(households(), 2);
}

TEST_F(NewYearWindowsTest, GivingUpAnywhereBeforeTheRunChangesNothing) {
  struct Step {
    const char* where;
    std::function<void()> giveUp;
  };
  // Each step is a function called just before its own offer. Were the polls all set at once, one
  // meant for a later step could act on an earlier step's dialog.
  const Step steps[] = {
      {"at the question", [this] { messages.answer(answer::Nu); }},
      {"at the choice",
       [this] {
         messages.answer(answer::Da);
         whenShown<TImportSelect>([](TImportSelect& d) { QTest::keyClick(&d, Qt::Key_Escape); });
       }},
      {"at the dry run",
       [this] {
         messages.answer(answer::Da);
         whenShown<TImportSelect>([](TImportSelect& d) {
           child<QPushButton>(d, "AmAlesButton")->click();
           whenShown<TFVerificareAnNou>(
               [](TFVerificareAnNou& v) { child<QPushButton>(v, "RenuntButton")->click(); });
         });
       }},
  };
  for (const Step& s : steps) {
    SCOPED_TRACE(s.where);
    s.giveUp();
    EXPECT_FALSE(offer());
    // Checked after every step, as the steps share one directory and a household left by one would
    // be counted in the next.
    EXPECT_EQ(households(), 0);
    EXPECT_EQ(letGo, 0);
  }
}

TEST_F(NewYearWindowsTest, IsOfferedOnlyToTheAdministratorOfAnEmptyDatabaseWithLastYearFound) {
  EXPECT_FALSE(offer(rank::RollClerk));
  EXPECT_FALSE(offer(rank::Administrator, false));
  // Comes last because it replaces the path for the rest of the test; the folder "nowhere" is
  // never made.
  platform::Registry(edition::kPreviousRegistryKey).write("CALE", thisYear.root.filePath("nowhere"));
  EXPECT_FALSE(offer());
  // No answer was scripted: in these three cases not even the question may appear.
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(NewYearWindowsTest, TheRunWindowStartsItsBarAgainAtEveryDescription) {
  TImportRun run;
  EXPECT_EQ(run.size(), QSize(329, 80));
  EXPECT_TRUE(run.windowFlags().testFlag(Qt::WindowStaysOnTopHint));
  EXPECT_TRUE(run.windowFlags().testFlag(Qt::FramelessWindowHint));
  QStringList seen;
  run.run([&](Progress& p) {
    seen << child<QLabel>(run, "DescriptionLabel")->text();
    // Moves the bar to 3 of 4 first, so that the 0 read after the new description can only come
    // from a restart.
    p.setMaximum(4);
    p.setPosition(3);
    p.setDescription("Calculez ramasitele...");
    EXPECT_EQ(child<QProgressBar>(run, "ProgressBar")->value(), 0);
    test::screenshot(run, "new_year_run");
  });
  // One entry also proves that the work ran exactly once, with this text already shown before it
  // set any description.
  EXPECT_EQ(seen, QStringList{"Initializare..."});
  EXPECT_FALSE(run.isVisible());
  // An error thrown by the work must reach the caller of run(), here on a window that has already
  // run once.
  EXPECT_EQ(test::errorOf([&] { run.run([](Progress&) { throw Error("oprit"); }); }), "oprit");
}

}  // namespace
}  // namespace ardeva
