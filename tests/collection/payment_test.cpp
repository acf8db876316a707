// The amounts a cashier types on the lines of a taxpayer's working set, with the rule of each grid,
// kept in step with the working tables that the payment reads.

#include "collection/payment.h"

#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::collection {
namespace {

// Types amounts on the lines of a payment and checks that three things agree afterwards: what post
// or toggle returns, what paid reports, and ACHITAT in the working tables Impozite, Taxe and
// Debite. SetUp inserts the stored rows first, because build makes the working set of taxpayer 7
// from them. Amounts carry a sign, and a line with a negative due is a credit or a reduction.
class PaymentTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // A claim is due at SUMA + REST - REDUC: 100 + 20 - 0 = 120 for the first and 0 + 0 - 30 = -30
    // for the second. The DEPOZ of 40 with nothing owed makes a yearly tax of -40.
    const char* rows[] = {
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST) VALUES (11, 7, 'Impozit pe cladiri', 120, "
        "120)",
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DEPOZ) VALUES (12, 7, 'Impozit pe teren intravilan', 40)",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (1, 7, 'Amenda', 100, 20, 0)",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (2, 7, 'Apa potabila', 0, 0, "
        "30)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) "
        "VALUES (21, 7, 'Impozit pe cladiri', 'Vanzare', 120, 120)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) VALUES (22, 7, NULL, 'Cumparare', "
        "30, 30)",
    };
    for (const char* sql : rows) db.exec(sql);
    payment.build(7, beforeMarch);
  }
  // ACHITAT of a working table's rows, in their order.
  std::vector<qint64> stored(const char* table) {
    std::vector<qint64> paid;
    for (auto r = db.query(QStringLiteral("SELECT ACHITAT FROM %1 ORDER BY rowid").arg(table)); !r.eof();
         r.next())
      paid.push_back(r.integer("ACHITAT"));
    return paid;
  }

  const Terms beforeMarch{QDate(2009, 3, 1)};
  // db belongs to the base class, so it is constructed before this member and outlives it.
  Payment payment{db};
};

TEST_F(PaymentTest, EachGridHasItsRuleForAnAmountTyped) {
  ASSERT_EQ(payment.due(Grid::YearlyTaxes, 0), 120);
  ASSERT_EQ(payment.due(Grid::YearlyTaxes, 1), -40);  // a credit
  ASSERT_EQ(payment.due(Grid::Claims, 0), 120);
  ASSERT_EQ(payment.due(Grid::Claims, 1), -30);  // a reduction alone
  ASSERT_EQ(payment.due(Grid::Debits, 0), 120);
  struct Case {
    Grid grid;
    int row;
    qint64 typed;
    qint64 stands;
  };
  // On Claims, an amount larger than the due, of either sign, falls back to the due: 150 and -150
  // both become 120, while -50 stands. YearlyTaxes and Debits let a positive due be overpaid, so
  // 150 and 500 stand, but a negative amount there becomes the whole due, 120. On the credit of
  // -40, -60 is cut to -40 and -30 stands.
  const Case cases[] = {
      {Grid::Claims, 0, 150, 120},      {Grid::Claims, 0, -150, 120},     {Grid::Claims, 0, 50, 50},
      {Grid::Claims, 0, -50, -50},      {Grid::Claims, 1, -60, -30},      {Grid::Claims, 1, 20, 20},
      {Grid::YearlyTaxes, 0, 150, 150}, {Grid::YearlyTaxes, 0, -10, 120}, {Grid::YearlyTaxes, 0, 0, 0},
      {Grid::YearlyTaxes, 1, -60, -40}, {Grid::YearlyTaxes, 1, -30, -30}, {Grid::Debits, 0, 500, 500},
      {Grid::Debits, 0, -10, 120},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(payment.post(c.grid, c.row, c.typed), c.stands)
        << int(c.grid) << " " << c.row << " " << c.typed;
    EXPECT_EQ(payment.paid(c.grid, c.row), c.stands);
  }
  // What stands last on each line is in the working tables, and in the total entered.
  EXPECT_EQ(stored("Impozite"), (std::vector<qint64>{0, -30}));
  EXPECT_EQ(stored("Taxe"), (std::vector<qint64>{-50, 20}));
  EXPECT_EQ(stored("Debite"), (std::vector<qint64>{120, 0}));
  EXPECT_EQ(payment.totalPaid(), -30 - 50 + 20 + 120);
}

// toggle looks at what stands on the line: the whole due goes back to 0, and anything else becomes
// the whole due, so 50 out of 120 turns into 120 and not into 0.
TEST_F(PaymentTest, ADoubleClickPaysTheLineWholeAndASecondTakesItBack) {
  EXPECT_EQ(payment.toggle(Grid::Claims, 0), 120);
  EXPECT_EQ(stored("Taxe"), (std::vector<qint64>{120, 0}));
  EXPECT_EQ(payment.toggle(Grid::Claims, 0), 0);
  payment.post(Grid::YearlyTaxes, 0, 50);
  EXPECT_EQ(payment.toggle(Grid::YearlyTaxes, 0), 120);  // part paid: now the whole line
  EXPECT_EQ(payment.toggle(Grid::YearlyTaxes, 1), -40);
  EXPECT_EQ(stored("Impozite"), (std::vector<qint64>{120, -40}));
  // The claim is back at 0, so the total is 120 - 40.
  EXPECT_EQ(payment.totalPaid(), 80);
}

// Debit 22 is seeded with a NULL GRUPA. Its 30 lei show as due, yet both post and toggle leave it
// at 0.
TEST_F(PaymentTest, ADebitWithoutATaxNameTakesNoAmount) {
  ASSERT_EQ(payment.due(Grid::Debits, 1), 30);
  EXPECT_EQ(payment.post(Grid::Debits, 1, 30), 0);
  EXPECT_EQ(payment.toggle(Grid::Debits, 1), 0);
  EXPECT_EQ(stored("Debite"), (std::vector<qint64>{0, 0}));
}

TEST_F(PaymentTest, ARebuildDiscardsWhatWasTypedAndClosingDropsTheTables) {
  payment.post(Grid::Claims, 0, 100);
  payment.build(7, {QDate(2009, 4, 1)});
  EXPECT_EQ(payment.paid(Grid::Claims, 0), 0);
  EXPECT_EQ(stored("Taxe"), (std::vector<qint64>{0, 0}));
  EXPECT_EQ(payment.due(Grid::YearlyTaxes, 0), 120);  // one day late on 60 lei: 0.06, no increase yet

  payment.build(99, beforeMarch);  // nothing owed
  EXPECT_TRUE(payment.set().isEmpty());
  EXPECT_EQ(payment.totalDue(), 0);
  // The working tables still exist here, emptied of the lines of taxpayer 7; only close removes
  // them.
  EXPECT_TRUE(stored("Impozite").empty());

  payment.close();
  for (const char* table : kWorkingTables) EXPECT_TRUE(db.tablePath(table).isEmpty()) << table;
  EXPECT_EQ(payment.rowCount(Grid::YearlyTaxes), 0);
}

}  // namespace
}  // namespace ardeva::collection
