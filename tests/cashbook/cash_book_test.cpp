// The cash register book: the daily centralizer lines of the receipts, the operations entered by
// hand, the balances brought forward and carried across days and cashiers, and who may change what.

#include "cashbook/cash_book.h"

#include "base/error.h"
#include "core/database_setup.h"
#include "core/login.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <optional>

namespace ardeva::cashbook {
namespace {

// The first two ranks may change and delete manual operations, the cashier may only add them. The
// name is what gets stored as INCANUME with an operation the user adds.
const LoggedInUser kAdministrator{"ADMIN", {}, rank::Administrator, {}};
const LoggedInUser kRollClerk{"ROL1", {}, rank::RollClerk, {}};
const LoggedInUser kCashier{"ANA", {}, rank::Cashier, {}};

// Works on a data directory of its own. The tests write rows straight into the tables and then
// call open(), because the book shows the tables as they were at its last opening. The base class
// is built before the members, so db and settings exist when book is made from them.
class CashBookTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  // One line of a stored document of the given kind.
  void document(qint64 id, QDate date, const QString& cashier, qint64 total, const QString& kind = "C") {
    // Calling this twice with one id gives one document of two lines. The kind decides what the
    // book makes of it: C and O move cash, N and V do not.
    db.exec(
        "INSERT INTO Chitante (IDCHIT, IDGOS, DATAI, GRUPA, INCANUME, TOTAL, TIP) VALUES (?, 1, ?, 'Amenda', "
        "?, ?, ?)",
        {id, date, cashier, total, kind});
  }
  // Goes round the book and straight into RegCasa, as another workstation's entry would, so an
  // open book does not show it until it is opened again. The paid amount comes before the received
  // one, as in Line.
  void manual(qint64 id, QDate date, const QString& text, qint64 paid, qint64 received,
              const QString& user = "ADMIN") {
    db.exec("INSERT INTO RegCasa (IDRC, DATAI, DOCJUS, INCANUME, PLATIT, INCASAT) VALUES (?, ?, ?, ?, ?, ?)",
            {id, date, text, user, paid, received});
  }
  // Called again later in a test, it rebuilds the book from the tables.
  bool open() {
    SilentProgress progress;
    return book.open(messages, progress);
  }
  QStringList rows(const QString& sql) { return test::rows(db, sql); }

  test::ScriptedMessages messages;
  CashBook book{db, settings};
};

// The line expected for one cashier's day. It has no row in RegCasa, so its id is -1, and all such
// lines bear the same document text.
Line centralizer(QDate day, const QString& cashier, qint64 paid, qint64 received) {
  return {-1, day, kCentralizerDocument, paid, received, cashier};
}

// Follows the cash over four days. For any cashier 200 is carried into d5, which adds 150, and d6
// takes in 30 and pays out 100, leaving 280. Kept by cashier, the same rows leave ANA 50, ION 60
// and ADMIN 170, which again make 280.
TEST_F(CashBookTest, BalancesAcrossDaysAndCashiers) {
  const QDate d4(2009, 1, 4), d5(2009, 1, 5), d6(2009, 1, 6), d7(2009, 1, 7);
  manual(1, d4, "Dispozitie de incasare 1", 0, 200);
  document(10, d5, "ANA", 60);  // one receipt of two lines
  document(10, d5, "ANA", 40);
  document(11, d5, "ION", 50);
  document(12, d5, "ANA", 30, "N");   // an accounting note moves no cash
  document(13, d5, "ION", 500, "V");  // nor does a bank transfer
  document(14, d6, "ANA", 20);
  document(15, d6, "ANA", -70, "O");  // a payment order paying out more than the day took in
  document(16, d6, "ION", 10);
  manual(2, d6, "Dispozitie de plata 2", 30, 0);
  ASSERT_TRUE(open());

  // The manual lines as the book must return them, with the number and the user they were stored
  // with.
  const Line incasare{1, d4, "Dispozitie de incasare 1", 0, 200, "ADMIN"};
  const Line plata{2, d6, "Dispozitie de plata 2", 30, 0, "ADMIN"};
  struct Case {
    QDate day;
    QString cashier;
    qint64 broughtForward;
    std::vector<Line> lines;
    qint64 received, paid, toCarry;
  };
  // An empty cashier means the same as kAnyCashier. After an opening the manual operations stand
  // before the centralizer lines, and those follow by cashier. A day without lines still has its
  // balance brought forward, as d7 shows.
  const Case cases[] = {
      {QDate(2009, 1, 1), kAnyCashier, 0, {}, 0, 0, 0},  // the first day of the year
      {d4, kAnyCashier, 0, {incasare}, 200, 0, 200},
      {d5, kAnyCashier, 200, {centralizer(d5, "ANA", 0, 100), centralizer(d5, "ION", 0, 50)}, 150, 0, 350},
      {d5, "ANA", 0, {centralizer(d5, "ANA", 0, 100)}, 100, 0, 100},
      {d5, "", 200, {centralizer(d5, "ANA", 0, 100), centralizer(d5, "ION", 0, 50)}, 150, 0, 350},
      {d6,
       kAnyCashier,
       350,
       {plata, centralizer(d6, "ANA", 70, 20), centralizer(d6, "ION", 0, 10)},
       30,
       100,
       280},
      {d6, "ANA", 100, {centralizer(d6, "ANA", 70, 20)}, 20, 70, 50},
      {d7, "ION", 60, {}, 0, 0, 60},
      {d7, "ADMIN", 170, {}, 0, 0, 170},
  };
  for (const Case& c : cases) {
    // Names the day and the cashier of the case in any failure below.
    SCOPED_TRACE(c.day.toString(Qt::ISODate).toStdString() + " " + c.cashier.toStdString());
    Page page = book.page({c.day, c.cashier});
    EXPECT_EQ(page.broughtForward, c.broughtForward);
    EXPECT_EQ(page.lines, c.lines);
    EXPECT_EQ(page.totalReceived, c.received);
    EXPECT_EQ(page.totalPaid, c.paid);
    // To carry is what was brought forward plus received less paid: for d6 it is 350 + 30 - 100 =
    // 280.
    EXPECT_EQ(page.toCarry(), c.toCarry);
  }
}

// Two receipts of 600000 make a line of 1200000, seven digits, which must be neither cut nor
// refused, and must reach the next day's balance whole.
TEST_F(CashBookTest, ADaysCentralizerLineHoldsMoreThanOneReceiptLineCan) {
  const QDate day(2009, 12, 28);
  document(1, day, "ANA", 600000);
  document(2, day, "ANA", 600000);
  ASSERT_TRUE(open());
  EXPECT_EQ(book.page({day, kAnyCashier}).lines, std::vector<Line>{centralizer(day, "ANA", 0, 1200000)});
  EXPECT_EQ(book.broughtForward({day.addDays(1), kAnyCashier}), 1200000);
}

// Received and paid are summed separately. Netting 30 against -30 would give 0 and hide both
// movements, though the balance carried is 0 either way.
TEST_F(CashBookTest, ADaysRefundAndCollectionStandApart) {
  const QDate day(2009, 5, 4);
  document(1, day, "ANA", -30, "O");  // a refund paid out by order
  document(2, day, "ANA", 30);
  ASSERT_TRUE(open());
  EXPECT_EQ(book.page({day, kAnyCashier}).lines, std::vector<Line>{centralizer(day, "ANA", 30, 30)});
  EXPECT_EQ(book.broughtForward({day.addDays(1), kAnyCashier}), 0);
}

TEST_F(CashBookTest, EachOpeningCentralizesTheReceiptsAsTheyAreThen) {
  const QDate day(2009, 3, 2);
  document(1, day, "ANA", 100);
  document(2, day, "ANA", 40);
  test::RecordedProgress progress;
  ASSERT_TRUE(book.open(messages, progress));
  EXPECT_EQ(progress.description, "Centralizez chitantele...");
  EXPECT_EQ(progress.maximum, 100);
  // The positions climb to the maximum, so the bar ends full, and it is no longer showing once
  // open() has returned.
  EXPECT_EQ(progress.positions, (std::vector<int>{5, 60, 100}));
  EXPECT_FALSE(progress.shown);
  EXPECT_EQ(book.page({day, kAnyCashier}).totalReceived, 140);

  // The second receipt is cancelled (its rows move to ChitAnul) and another workstation enters an
  // operation: the book shows neither until it is opened again.
  db.exec(
      "INSERT INTO ChitAnul (IDCHIT, IDGOS, DATAI, INCANUME, TOTAL, TIP) "
      "SELECT IDCHIT, IDGOS, DATAI, INCANUME, TOTAL, TIP FROM Chitante WHERE IDCHIT = 2");
  // With its row gone from Chitante the receipt stops counting at the next opening; its copy in
  // ChitAnul is not added to the takings.
  db.exec("DELETE FROM Chitante WHERE IDCHIT = 2");
  manual(5, day, "Dispozitie 5", 0, 7);
  // Still 140, with neither the 40 taken off nor the 7 added, since pages come from what the last
  // opening gathered.
  EXPECT_EQ(book.page({day, kAnyCashier}).totalReceived, 140);
  ASSERT_TRUE(open());
  EXPECT_EQ(book.page({day, kAnyCashier}).lines,
            (std::vector<Line>{{5, day, "Dispozitie 5", 0, 7, "ADMIN"}, centralizer(day, "ANA", 0, 100)}));
  EXPECT_TRUE(messages.shown.empty());
}

TEST_F(CashBookTest, ManualOperationsGoToRegCasaAndTheBookAlike) {
  const QDate day(2009, 4, 1);
  document(1, day, "ANA", 50);
  // IDRC holds the next free number: the operation added below takes 41 and leaves 42 behind.
  settings.write("SERVER", "IDRC", "41");
  ASSERT_TRUE(open());

  // Any user adds; the operation is his.
  Line added = book.add({day, "Chitanta CEC 7", Operation::Kind::Receipt, 100}, kCashier);
  EXPECT_EQ(added, (Line{41, day, "Chitanta CEC 7", 0, 100, "ANA"}));
  EXPECT_EQ(settings.read("SERVER", "IDRC"), "42");
  EXPECT_EQ(rows("SELECT IDRC, DATAI, DOCJUS, INCANUME, PLATIT, INCASAT FROM RegCasa"),
            QStringList{"41|2009-04-01|Chitanta CEC 7|ANA|0|100"});
  // The added operation counts at once, without a new opening: 50 from the receipt and 100 by
  // hand.
  EXPECT_EQ(book.page({day, kAnyCashier}).toCarry(), 150);

  // A receipt of 100 turned into a payment of 100 lowers the balance to carry by 200; the date moves
  // with it, the user who entered it stays.
  Line changed =
      book.change(added, {day, "Dispozitie de plata 3", Operation::Kind::Payment, 100}, kRollClerk);
  EXPECT_EQ(changed, (Line{41, day, "Dispozitie de plata 3", 100, 0, "ANA"}));
  Page page = book.page({day, kAnyCashier});
  // The balance may go below zero: 50 taken in less 100 paid.
  EXPECT_EQ(page.toCarry(), -50);
  EXPECT_EQ(page.totalPaid, 100);
  EXPECT_EQ(rows("SELECT DOCJUS, INCANUME, PLATIT, INCASAT FROM RegCasa"),
            QStringList{"Dispozitie de plata 3|ANA|100|0"});
  // operationOf turns a stored line back into what the dialog edits: the side that holds the
  // amount gives the kind.
  EXPECT_EQ(operationOf(changed).kind, Operation::Kind::Payment);
  EXPECT_EQ(operationOf(changed).amount, 100);

  // Moving the date takes the line off this day's page, while the balance two days on still counts
  // it: 50 - 100 = -50.
  book.change(changed, {day.addDays(1), "Dispozitie de plata 3", Operation::Kind::Payment, 100},
              kAdministrator);
  EXPECT_EQ(book.page({day, kAnyCashier}).lines, std::vector<Line>{centralizer(day, "ANA", 0, 50)});
  EXPECT_EQ(book.broughtForward({day.addDays(2), kAnyCashier}), -50);

  // The line is given with its new date, as the book now holds it.
  book.remove({41, day.addDays(1), "Dispozitie de plata 3", 100, 0, "ANA"}, kAdministrator);
  EXPECT_TRUE(rows("SELECT IDRC FROM RegCasa").isEmpty());
  EXPECT_EQ(book.broughtForward({day.addDays(2), kAnyCashier}), 50);
  // The choices are read from RegCasa, so they empty with the last operation.
  EXPECT_EQ(documentChoices(db), QStringList());
}

// The checks have an order: the rank first, then whether a line is selected, then whether it was
// entered by hand. A cashier therefore gets the same refusal whatever is selected, even nothing.
TEST(CashBookRights, OnlyTheAdministratorAndRollClerksChangeOrDeleteManualOperations) {
  const Line manualLine{3, QDate(2009, 1, 5), "Dispozitie 3", 0, 10, "ANA"};
  const Line centralizerLine = centralizer(QDate(2009, 1, 5), "ANA", 0, 10);
  const QString away = "Nu aveti ce cauta aici!";
  struct Case {
    int rank;
    // Null stands for no line selected in the grid.
    const Line* selected;
    QString change, remove;
  };
  const Case cases[] = {
      {rank::Administrator, &manualLine, "", ""},
      {rank::RollClerk, &manualLine, "", ""},
      {rank::Cashier, &manualLine, away, away},
      {rank::Nobody, &manualLine, away, away},
      {rank::Cashier, nullptr, away, away},  // the rank is asked first
      {rank::Administrator, nullptr, "Nu aveti ce modifica!", "Nu aveti ce sterge!"},
      {rank::RollClerk, &centralizerLine, "Nu puteti modifica decat operatiunile introduse manual!",
       "Nu puteti sterge linia selectata!"},
      {rank::Cashier, &centralizerLine, away, away},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.rank);
    // An empty text means that the edit is allowed.
    EXPECT_EQ(editRefusal(Edit::Change, c.rank, c.selected), c.change);
    EXPECT_EQ(editRefusal(Edit::Delete, c.rank, c.selected), c.remove);
  }
}

// The book itself refuses, by throwing the same texts that editRefusal gives, so the rule holds
// even if a caller did not ask first.
TEST_F(CashBookTest, ARefusedChangeOrDeletionChangesNothing) {
  const QDate day(2009, 1, 5);
  document(1, day, "ANA", 80);
  document(2, day, "ION", 20);
  manual(3, day, "Dispozitie 3", 0, 10, "ANA");
  ASSERT_TRUE(open());
  const Page before = book.page({day, kAnyCashier});
  const Line centralizerLine = centralizer(day, "ANA", 0, 80);
  const Operation payment{day, "Alta", Operation::Kind::Payment, 5};

  EXPECT_EQ(test::errorOf([&] { book.change(centralizerLine, payment, kAdministrator); }),
            "Nu puteti modifica decat operatiunile introduse manual!");
  EXPECT_EQ(test::errorOf([&] { book.remove(centralizerLine, kAdministrator); }),
            "Nu puteti sterge linia selectata!");
  // The cashier's rank is refused before the line is looked at, hence the text about the rank.
  EXPECT_EQ(test::errorOf([&] { book.change(before.lines[1], payment, kCashier); }),
            "Nu aveti ce cauta aici!");
  EXPECT_EQ(test::errorOf([&] { book.remove(before.lines[1], kCashier); }), "Nu aveti ce cauta aici!");
  // Both copies are compared, the book's page and RegCasa, since an edit writes to the two of
  // them.
  EXPECT_EQ(book.page({day, kAnyCashier}).lines, before.lines);
  EXPECT_EQ(rows("SELECT DOCJUS, INCASAT FROM RegCasa"), QStringList{"Dispozitie 3|10"});
}

// The document is looked at before the amount, so with both missing only the document is reported.
// A negative amount counts as missing.
TEST(CashBookOperation, TheDialogWantsADocumentAndAnAmount) {
  using Field = OperationField;
  struct Case {
    QString document;
    qint64 amount;
    std::optional<Field> field;  // none: not refused
    QString squeezed;
  };
  const Case cases[] = {
      {"  Dispozitie   de plata  4 ", 5, std::nullopt, "Dispozitie de plata 4"},
      {"   ", 5, Field::Document, ""},
      {"", 0, Field::Document, ""},
      {"Dispozitie", 0, Field::Amount, "Dispozitie"},
      {"Dispozitie", -3, Field::Amount, "Dispozitie"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.document.toStdString());
    Operation o{QDate(2009, 1, 1), c.document, Operation::Kind::Payment, c.amount};
    // Also tidies the operation it is given: spaces at the ends go and runs of spaces become one,
    // which is why o is not const.
    OperationProblem problem = operationProblem(o);
    EXPECT_EQ(problem ? std::optional(problem.where) : std::nullopt, c.field);
    // An empty optional equals neither field, so an accepted operation falls through to the empty
    // text.
    EXPECT_EQ(problem.text, c.field == Field::Document ? "Lipseste Documentul justificativ!"
                            : c.field == Field::Amount ? "Lipseste Suma!"
                                                       : "");
    EXPECT_EQ(o.document, c.squeezed);
  }
}

// Names and documents come once each and sorted, after the entry for any cashier. The cashiers
// come from the receipts: ANA is listed though her one document moves no cash, and ADMIN, who has
// only manual operations, is not.
TEST_F(CashBookTest, TheChoicesAreTheCashiersAndTheDocumentsAlreadyWritten) {
  document(1, QDate(2009, 1, 5), "ION", 10);
  document(2, QDate(2009, 1, 5), "ANA", 10, "V");
  document(3, QDate(2009, 1, 6), "ION", 10);
  manual(1, QDate(2009, 1, 5), "Dispozitie 2", 0, 1);
  manual(2, QDate(2009, 1, 5), "Chitanta CEC", 0, 1);
  manual(3, QDate(2009, 1, 6), "Dispozitie 2", 0, 1);
  EXPECT_EQ(cashierChoices(db), QStringList({" * indiferent *", "ANA", "ION"}));
  EXPECT_EQ(documentChoices(db), QStringList({"Chitanta CEC", "Dispozitie 2"}));
}

// Makes every write of each edit fail in turn: write 1, then 2, and so on, until the edit gets
// through. After each failure both tables must be as they were before the edit, which holds only
// if all its writes are undone together.
TEST_F(CashBookTest, AFailureAtAnyWriteKeepsRegCasaAndTheBookInStep) {
  const QDate day(2009, 5, 5);
  manual(1, day, "Dispozitie 1", 0, 10);
  settings.write("SERVER", "IDRC", "2");
  ASSERT_TRUE(open());
  // Joins the rows of RegCasa and of the book's own table into one text, so that one comparison
  // covers both.
  auto state = [&] {
    return rows("SELECT IDRC, DATAI, DOCJUS, PLATIT, INCASAT FROM RegCasa ORDER BY IDRC").join(u';') + " / " +
           rows(QStringLiteral("SELECT IDRC, DATAI, DOCJUS, PLATIT, INCASAT FROM %1 ORDER BY IDRC")
                    .arg(CashBook::kTable))
               .join(u';');
  };
  const Line first{1, day, "Dispozitie 1", 0, 10, "ADMIN"};
  // The edits build on each other: the last one removes the operation that the second has changed,
  // though it is given the line as it was before that change.
  const std::function<void()> edits[] = {
      [&] {
        book.add({day, "Dispozitie 2", Operation::Kind::Payment, 4}, kCashier);
      },
      [&] {
        book.change(first, {day.addDays(1), "Dispozitie 1 bis", Operation::Kind::Payment, 9}, kAdministrator);
      },
      [&] { book.remove(first, kAdministrator); },
  };
  for (const auto& edit : edits) {
    const QString before = state();
    for (int k = 1;; ++k) {
      // Ends the loop should an edit go on failing even when k is past its last write.
      ASSERT_LT(k, 100);
      test::failTableWrite(k);
      bool done = false;
      try {
        edit();
        done = true;
      } catch (const Error&) {
      }
      // Lifts the failure before anything else runs, so that it cannot strike a later step.
      test::failTableWrite(0);
      if (done) break;
      ASSERT_EQ(state(), before) << "write " << k;
    }
    // Once the edit is through, the two tables must hold the same rows.
    QStringList halves = state().split(" / ");
    EXPECT_EQ(halves[0], halves[1]);
  }
  // Numbers taken by the attempts that failed are left unused.
  EXPECT_EQ(rows("SELECT DATAI, DOCJUS, PLATIT, INCASAT FROM RegCasa"),
            QStringList{"2009-05-05|Dispozitie 2|4|0"});
}

// A second connection to the same directory stands for the other workstation. Both books are
// opened before either adds, so neither can know the other's number from its own rows; what keeps
// them apart is the counter in the settings they share.
TEST_F(CashBookTest, TwoWorkstationsNeverShareAnOperationsNumber) {
  store::Database other(dir.path());
  CashBook otherBook(other, settings);
  const QDate day(2009, 6, 1);
  ASSERT_TRUE(open());
  SilentProgress progress;
  ASSERT_TRUE(otherBook.open(messages, progress));
  Line here = book.add({day, "Dispozitie A", Operation::Kind::Receipt, 10}, kCashier);
  Line there = otherBook.add({day, "Dispozitie B", Operation::Kind::Receipt, 20}, kCashier);
  EXPECT_NE(here.id, there.id);
  // Each book is its own workstation's: the other's operation shows at the next opening.
  EXPECT_EQ(book.page({day, kAnyCashier}).totalReceived, 10);
  // Opening again reads RegCasa, where both operations are: 10 + 20.
  ASSERT_TRUE(open());
  EXPECT_EQ(book.page({day, kAnyCashier}).totalReceived, 30);
}

}  // namespace
}  // namespace ardeva::cashbook
