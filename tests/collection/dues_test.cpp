// The money rules of the cash desk: increases, instalments, the reduction, what is due on each
// kind of line, and the amounts a cashier may type.

#include "collection/dues.h"

#include <gtest/gtest.h>

namespace ardeva::collection {
namespace {

// The year is fixed because the expected day counts depend on it: 1 January to 11 April is 100
// days in 2009 and would be 101 in a leap year.
QDate day(int month, int d) {
  return QDate(2009, month, d);
}

// The increase is amount × days / 1000, in whole lei. The starting day is not counted, so 500 from
// 1 to 6 January runs 5 days and gives 2.5, which becomes 2. Amounts of 0 or below bear no
// increase.
TEST(Dues, AnIncreaseIsOneTenthPercentADayRoundedHalfToEven) {
  struct Case {
    qint64 amount;
    QDate from, to;
    qint64 increase;
  };
  const Case cases[] = {
      {1000, day(3, 31), day(4, 30), 30},  // 30 days
      {10, day(3, 31), day(4, 5), 0},      // 0.05
      {5, day(1, 1), day(4, 11), 0},       // 100 days: 0.5 goes to the even 0
      {5, day(1, 1), day(10, 28), 2},      // 300 days: 1.5 goes to the even 2
      {500, day(1, 1), day(1, 6), 2},      // 2.5 goes to the even 2
      {1000, day(3, 31), day(3, 31), 0},   // the due day itself is no delay
      {1000, day(3, 31), day(3, 1), 0},    // before the due day
      {0, day(1, 1), day(12, 31), 0},     {-1000, day(1, 1), day(12, 31), 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(increase(c.amount, c.from, c.to), c.increase)
        << c.amount << " from " << c.from.toString().toStdString();
}

// The yearly sum is halved with the odd leu in the second part, 101 giving 50 and 51, while a sum
// under 50 falls entirely in the first. Of 200 with 120 unpaid, the 80 already paid comes off the
// first 100, leaving 20 and 100. A negative balance is carried whole by the second part.
TEST(Dues, PaymentsCoverTheFirstInstalmentFirst) {
  struct Case {
    qint64 yearly, unpaid, first, second;
  };
  const Case cases[] = {
      {101, 101, 50, 51}, {49, 49, 49, 0}, {50, 50, 25, 25},   {200, 120, 20, 100},
      {200, 60, 0, 60},   {200, 0, 0, 0},  {-50, -50, 0, -50},  // a row from elsewhere, below 0
  };
  for (const Case& c : cases) {
    Instalments i = unpaidInstalments(c.yearly, c.unpaid);
    EXPECT_EQ(i.first, c.first) << c.yearly << "/" << c.unpaid;
    EXPECT_EQ(i.second, c.second) << c.yearly << "/" << c.unpaid;
  }
}

TEST(Dues, AYearlyTaxOwesItsInstalmentsArrearsAndIncreasesAtTheDate) {
  struct Case {
    const char* what;
    YearlyTax row;  // SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR
    // After the date come three flags, in this order: whether the taxpayer is a natural person,
    // whether he is free of increases, and whether the reduction is granted under 50 lei. A case
    // that gives the date alone relies on the defaults.
    Terms terms;
    qint64 arrears, current, increases, reduction, due;  // RAM1, CUR1, MAJOR1, RED1, DEPLATA
  };
  // The arguments follow the column order noted at the row field. All are plain integers, so two
  // swapped ones would compile without complaint.
  auto tax = [](qint64 yearly, qint64 unpaid, qint64 reduction, qint64 exemption, qint64 arrears,
                qint64 deposit, qint64 increases) {
    YearlyTax t;
    t.yearly = yearly, t.unpaid = unpaid, t.reduction = reduction, t.exemption = exemption;
    t.arrears = arrears, t.deposit = deposit, t.increases = increases;
    return t;
  };
  // The amount due is net arrears plus current plus increases. The current amount already has the
  // reduction taken off, 2000 - 200 = 1800, so it must not be subtracted again. The first
  // instalment runs from 31 March and the second from 30 September: on 30 November that is 244 and
  // 61 days on 1000 each. A deposit lowers the arrears before increases are reckoned, so 1000 -
  // 400 bears 18 over 30 days.
  const Case cases[] = {
      {"101 lei on 15 April: 0.75 on the first instalment of 50",
       tax(101, 101, 0, 0, 0, 0, 0),
       {day(4, 15)},
       0,
       101,
       1,
       0,
       102},
      {"on 31 March the reduction applies",
       tax(2000, 2000, 200, 0, 0, 0, 0),
       {day(3, 31)},
       0,
       1800,
       0,
       200,
       1800},
      {"on 1 April it is gone and a day runs on 1000",
       tax(2000, 2000, 200, 0, 0, 0, 0),
       {day(4, 1)},
       0,
       2000,
       1,
       0,
       2001},
      {"after 30 September both instalments run",
       tax(2000, 2000, 0, 0, 0, 0, 0),
       {day(11, 30)},
       0,
       2000,
       244 + 61,
       0,
       2305},
      {"49 lei: no reduction", tax(49, 49, 5, 0, 0, 0, 0), {day(3, 1)}, 0, 49, 0, 0, 49},
      {"49 lei: the reduction when granted under 50",
       tax(49, 49, 5, 0, 0, 0, 0),
       {day(3, 1), true, false, true},
       0,
       44,
       0,
       5,
       44},
      {"49 lei on 30 April: all of it from 31 March",
       tax(49, 49, 5, 0, 0, 0, 0),
       {day(4, 30)},
       0,
       49,
       1,
       0,
       50},
      {"a legal person has no reduction",
       tax(2000, 2000, 200, 0, 0, 0, 0),
       {day(3, 1), false},
       0,
       2000,
       0,
       0,
       2000},
      {"an exempt tax owes nothing of the year",
       tax(2000, 2000, 200, 2000, 0, 0, 0),
       {day(11, 30)},
       0,
       0,
       0,
       0,
       0},
      {"arrears run from 1 January, recorded increases add",
       tax(0, 0, 0, 0, 1000, 0, 20),
       {day(1, 31)},
       1000,
       0,
       50,
       0,
       1050},
      {"without increases: none, recorded ones neither",
       tax(2000, 2000, 0, 0, 1000, 0, 20),
       {day(11, 30), true, true},
       1000,
       2000,
       0,
       0,
       3000},
      {"a credit alone", tax(0, 0, 0, 0, 0, 40, 0), {day(5, 1)}, -40, 0, 0, 0, -40},
      {"a credit pays the first instalment, then part of the second",
       tax(200, 200, 0, 0, 0, 150, 0),
       {day(11, 30)},
       -150,
       200,
       3,
       0,
       53},
      {"a deposit below the arrears", tax(0, 0, 0, 0, 1000, 400, 0), {day(1, 31)}, 600, 0, 18, 0, 618},
      {"a row from elsewhere, below 0", tax(-50, -50, 0, 0, -10, -5, 0), {day(4, 30)}, 0, -50, 0, 0, -50},
  };
  for (const Case& c : cases) {
    // computeDue() writes its results into the row it is given, so it works on a copy of the
    // constant case.
    YearlyTax t = c.row;
    computeDue(t, c.terms);
    EXPECT_EQ(t.netArrears, c.arrears) << c.what;
    EXPECT_EQ(t.current, c.current) << c.what;
    EXPECT_EQ(t.increasesDue, c.increases) << c.what;
    EXPECT_EQ(t.reductionDue, c.reduction) << c.what;
    EXPECT_EQ(t.exemptionDue, t.exemption) << c.what;
    EXPECT_EQ(t.due, c.due) << c.what;
    // Working out what is due must not propose a payment by itself.
    EXPECT_EQ(t.paid, 0) << c.what;
  }
}

TEST(Dues, TaxesAndFinesCarryNoIncreasesAndDebitsOnlyPurchases) {
  Claim fine;
  // The fine owes 100 + 20 - 10 = 110. Unlike a yearly tax, its current amount stays at the full
  // 100 and the reduction comes off the total.
  fine.current = 100, fine.arrears = 20, fine.reduction = 10;
  computeDue(fine);
  EXPECT_EQ(fine.currentDue, 100);
  EXPECT_EQ(fine.arrearsDue, 20);
  EXPECT_EQ(fine.due, 110);

  struct Case {
    const char* category;
    QDate increasesFrom;
    qint64 unpaid, increases;
  };
  // From 1 to 31 March is 30 days, hence 30 on 1000. A start on or after the payment date, a
  // missing start date or a negative balance gives 0, and so do the other two categories.
  const Case cases[] = {
      {"Cumparare", day(3, 1), 1000, 30}, {"Cumparare", day(3, 31), 1000, 0},
      {"Cumparare", day(4, 1), 1000, 0},  {"Cumparare", QDate(), 1000, 0},
      {"Cumparare", day(3, 1), -1000, 0}, {"Vanzare", day(3, 1), 1000, 0},
      {"Majorare", day(3, 1), 1000, 0},
  };
  for (const Case& c : cases) {
    Debit d;
    d.category = c.category, d.increasesFrom = c.increasesFrom, d.unpaid = c.unpaid;
    // The taxpayer's being without increases does not touch debits.
    computeDue(d, {day(3, 31), true, true});
    EXPECT_EQ(d.increasesDue, c.increases) << c.category << " " << c.increasesFrom.toString().toStdString();
    EXPECT_EQ(d.due, c.unpaid + c.increases);
  }
}

TEST(Dues, ATypedAmountIsHeldToWhatTheLineAllows) {
  struct Case {
    Grid grid;
    qint64 typed, due, accepted;
  };
  // On a claim the size is limited both ways: beyond what is due, with either sign, the amount
  // becomes the due one, while -100 on 120 stands because a note may move money out. The other two
  // grids accept more than is due but replace a negative amount with the due one. On a tax in
  // credit by 40, up to -40 may be taken out, so -30 stands and -60 becomes -40.
  const Case cases[] = {
      {Grid::Claims, 150, 120, 120},
      {Grid::Claims, -150, 120, 120},
      {Grid::Claims, 100, 120, 100},
      {Grid::Claims, -100, 120, -100},
      {Grid::Claims, 0, 120, 0},
      {Grid::YearlyTaxes, 150, 120, 150},  // the rest goes into the deposit
      {Grid::YearlyTaxes, -10, 120, 120},
      {Grid::YearlyTaxes, -60, -40, -40},
      {Grid::YearlyTaxes, -30, -40, -30},
      {Grid::Debits, -10, 120, 120},
      {Grid::Debits, 200, 120, 200},
  };
  for (const Case& c : cases)
    EXPECT_EQ(acceptedPayment(c.grid, c.typed, c.due), c.accepted)
        << int(c.grid) << ": " << c.typed << " on " << c.due;

  // The payment is cleared solely when it equals the amount due; a partial one, such as 50 of 120,
  // is first raised to the full amount.
  EXPECT_EQ(toggledPayment(0, 120), 120);
  EXPECT_EQ(toggledPayment(120, 120), 0);  // a second double click takes it back
  EXPECT_EQ(toggledPayment(50, 120), 120);
}

}  // namespace
}  // namespace ardeva::collection
