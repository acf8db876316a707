// How the amounts typed on a taxpayer's lines become the lines of a document and new balances.

#include "collection/allocation.h"

#include <gtest/gtest.h>

namespace ardeva::collection {

// Lines as failures show them.
void PrintTo(const DocumentLine& l, std::ostream* o) {
  *o << "{" << l.group.toStdString() << " R" << l.arrears << " MR" << l.recordedIncreases << " D" << l.deposit
     << " C" << l.current << " M" << l.increases << " Red" << l.reduction << "}";
}

void PrintTo(const YearlyBalance& b, std::ostream* o) {
  *o << "{REST " << b.unpaid << " REDUC " << b.reduction << " DATOR " << b.arrears << " DEPOZ " << b.deposit
     << " MAJOR " << b.increases << "}";
}

namespace {

// Every date built here falls in 2009, so the elapsed days that increases depend on are counted
// within one year. The one case that runs into 2010 builds its QDate directly.
QDate day(int month, int d) {
  return QDate(2009, month, d);
}

// Defaults of 0 let a case name just the amounts it expects. Designated initializers must follow
// the order of declaration, so reordering these fields breaks the cases below.
struct Amounts {
  qint64 arrears = 0, recordedIncreases = 0, deposit = 0, current = 0, increases = 0, reduction = 0;
};

// Document and kind are fixed to those of a receipt, so the result equals only lines allocated
// with OperationKind::Receipt. The test that allocates an accounting note checks 'N' and "NC"
// itself.
DocumentLine line(const QString& group, const QString& name, Amounts a) {
  DocumentLine l;
  l.group = group, l.name = name, l.document = "CHITANTA", l.kind = 'C';
  l.arrears = a.arrears, l.recordedIncreases = a.recordedIncreases, l.deposit = a.deposit;
  l.current = a.current, l.increases = a.increases, l.reduction = a.reduction;
  return l;
}

// Amounts all above 0 make a receipt and a lone negative one a payment order. Mixed signs make an
// accounting note only when they cancel out: 50 and -50 pass, while 50 and -30 leave 20 and are
// refused.
TEST(Allocation, TheKindOfDocumentFollowsTheSignsOfTheAmounts) {
  struct Case {
    std::vector<qint64> paid;
    std::optional<OperationKind> kind;
    const char* refusal;
  };
  const Case cases[] = {
      {{100, 50}, OperationKind::Receipt, ""},
      {{50, -50}, OperationKind::AccountingNote, ""},
      {{-40}, OperationKind::PaymentOrder, ""},
      {{50, -30}, std::nullopt, "Nota contabila nu se inchide cu 0!"},
      {{0, 0}, std::nullopt, "Nu aveti nimic operat!"},
  };
  for (const Case& c : cases) {
    WorkingSet set;
    // Only the paid amount is set, so the kind has to come from what was typed and not from what
    // is owed.
    for (qint64 p : c.paid) set.claims.push_back(Claim{.paid = p});
    QString refusal;
    EXPECT_EQ(operationKind(set, &refusal), c.kind) << c.refusal;
    // The text is compared for accepted sets too, so a success must leave the refusal empty.
    EXPECT_EQ(refusal, c.refusal);
  }
}

// Each case allocates one payment on a single yearly tax and compares both results: the lines
// written on the document and the balance left behind. The two can differ, because a deposit that
// settles a debt changes the balance without producing a line.
TEST(Allocation, APaymentOnAYearlyTaxSettlesArrearsThenInstalmentsThenTheDeposit) {
  struct Case {
    const char* what;
    YearlyTax tax;  // yearly, unpaid, reduction due, arrears, deposit, recorded increases
    QDate date;
    qint64 paid;
    std::vector<Amounts> lines;
    YearlyBalance after;  // unpaid, arrears, deposit, increases (the rest as before)
  };
  // The reduction goes straight into reductionDue, the amount already granted, because these cases
  // skip computeDue. Each case must therefore state a reduction that fits its date.
  auto tax = [](qint64 yearly, qint64 unpaid, qint64 reduction, qint64 arrears, qint64 deposit,
                qint64 increases) {
    YearlyTax t;
    t.id = 1, t.group = "Impozit pe cladiri", t.yearly = yearly, t.unpaid = unpaid,
    t.reductionDue = reduction;
    t.arrears = arrears, t.deposit = deposit, t.increases = increases;
    return t;
  };
  // The two zeros stand in for the yearly tax and the reduction. The loop overwrites them from the
  // case's own input, which is how the test checks that a payment leaves both alone.
  auto after = [](qint64 unpaid, qint64 arrears, qint64 deposit, qint64 increases) {
    return YearlyBalance{1, 0, unpaid, 0, arrears, deposit, increases};
  };
  // Splits are proportional. 30 paid on arrears of 100 and increases of 20 gives 30 * 100 / 120 =
  // 25 and 5. On 30 November, 500 paid on an instalment of 1000 with an increase of 244 gives 402
  // and 98, so 2000 - 402 = 1598 stays unpaid. A deposit of 200 covers arrears 50, increases 10
  // and tax 100, leaving 40; a deposit of 60 against 100 and 20 takes off 50 and 10.
  const Case cases[] = {
      {"all that is due by 31 March, the reduction granted",
       tax(100, 100, 10, 0, 0, 0),
       day(3, 31),
       90,
       {{.current = 100, .reduction = 10}},
       after(0, 0, 0, 0)},
      {"less than due by 31 March",
       tax(100, 100, 10, 0, 0, 0),
       day(3, 1),
       40,
       {{.current = 40}},
       after(60, 0, 0, 0)},
      {"more than due: the rest goes into the deposit",
       tax(100, 100, 0, 0, 0, 0),
       day(2, 15),
       150,
       {{.deposit = 50, .current = 100}},
       after(0, 0, 50, 0)},
      {"arrears and their increases in proportion",
       tax(0, 0, 0, 100, 0, 20),
       day(1, 1),
       30,
       {{.arrears = 25, .recordedIncreases = 5}},
       after(0, 75, 0, 15)},
      {"one leu on arrears and recorded increases alike: no increase of this year",
       tax(0, 0, 0, 5, 0, 5),
       day(1, 1),
       1,
       {{.arrears = 1}},
       after(0, 4, 0, 5)},
      {"three lei on them",
       tax(0, 0, 0, 5, 0, 5),
       day(1, 1),
       3,
       {{.arrears = 2, .recordedIncreases = 1}},
       after(0, 3, 0, 4)},
      {"arrears whole with this year's increase on them",
       tax(0, 0, 0, 1000, 0, 0),
       day(1, 31),
       1030,
       {{.arrears = 1000, .increases = 30}},
       after(0, 0, 0, 0)},
      {"the arrears first, then the year's tax",
       tax(100, 100, 0, 50, 0, 0),
       day(1, 1),
       120,
       {{.arrears = 50}, {.current = 70}},
       after(30, 0, 0, 0)},
      {"15 April: the first instalment with its increase, whole",
       tax(101, 101, 0, 0, 0, 0),
       day(4, 15),
       60,
       {{.current = 59, .increases = 1}},
       after(42, 0, 0, 0)},
      {"15 April: part of the first instalment",
       tax(101, 101, 0, 0, 0, 0),
       day(4, 15),
       30,
       {{.current = 29, .increases = 1}},
       after(72, 0, 0, 0)},
      {"15 April: all of it",
       tax(101, 101, 0, 0, 0, 0),
       day(4, 15),
       102,
       {{.current = 101, .increases = 1}},
       after(0, 0, 0, 0)},
      {"30 November: both instalments",
       tax(2000, 2000, 0, 0, 0, 0),
       day(11, 30),
       2305,
       {{.current = 1000, .increases = 244}, {.current = 1000, .increases = 61}},
       after(0, 0, 0, 0)},
      {"30 November: the first instalment alone",
       tax(2000, 2000, 0, 0, 0, 0),
       day(11, 30),
       1244,
       {{.current = 1000, .increases = 244}},
       after(1000, 0, 0, 0)},
      {"30 November: part of the first",
       tax(2000, 2000, 0, 0, 0, 0),
       day(11, 30),
       500,
       {{.current = 402, .increases = 98}},
       after(1598, 0, 0, 0)},
      {"the deposit settles what it can, with no line",
       tax(100, 100, 0, 50, 200, 10),
       day(2, 1),
       0,
       {},
       after(0, 0, 40, 0)},
      {"and what is paid then goes into it",
       tax(100, 100, 0, 50, 200, 10),
       day(2, 1),
       30,
       {{.deposit = 30}},
       after(0, 0, 70, 0)},
      {"a deposit below the arrears goes to both in proportion",
       tax(0, 0, 0, 100, 60, 20),
       day(1, 1),
       0,
       {},
       after(0, 50, 0, 10)},
      {"taken out of the deposit",
       tax(0, 0, 0, 0, 100, 0),
       day(5, 1),
       -40,
       {{.deposit = -40}},
       after(0, 0, 60, 0)},
      {"a negative amount without a deposit does nothing",
       tax(100, 100, 0, 0, 0, 0),
       day(5, 1),
       -40,
       {},
       after(100, 0, 0, 0)},
  };
  for (const Case& c : cases) {
    WorkingSet set;
    set.yearlyTaxes.push_back(c.tax);
    set.yearlyTaxes[0].paid = c.paid;
    // The terms hold only the date here; the other members keep their defaults, unlike in the test
    // of the taxpayer without increases.
    Allocation a = allocate(set, {c.date}, OperationKind::Receipt);
    std::vector<DocumentLine> expected;
    for (const Amounts& l : c.lines) expected.push_back(line("Impozit pe cladiri", "", l));
    EXPECT_EQ(a.lines, expected) << c.what;
    YearlyBalance b = c.after;
    b.yearly = c.tax.yearly, b.reduction = c.tax.reductionDue;
    // A balance is expected even where no line is, as when a negative amount meets an empty
    // deposit. The check stops the test before the element is read.
    ASSERT_EQ(a.yearlyTaxes.size(), 1u);
    EXPECT_EQ(a.yearlyTaxes[0], b) << c.what;
  }
}

// This ties computeDue to allocate: paying exactly the computed amount must bring unpaid tax,
// arrears, increases and deposit all to 0. No expected amounts are written out, so a change to one
// function that the other does not follow shows up here.
TEST(Allocation, PayingWhatIsDueOnAYearlyTaxSettlesItWhole) {
  struct Case {
    qint64 yearly, unpaid, reduction, arrears, deposit, increases;
    QDate date;
  };
  // In the first case the deposit of 49 covers arrears 30 and increases 10, and the remaining 9
  // goes to the tax of 200, so 191 of it is still to be paid, plus whatever increases the date
  // brings.
  const Case cases[] = {
      {200, 200, 0, 30, 49, 10, day(6, 30)},  // the deposit settles arrears and increases, then some tax
      {200, 200, 0, 30, 49, 10, day(10, 1)},        {200, 200, 0, 30, 49, 10, QDate(2010, 3, 31)},
      {2000, 2000, 0, 1000, 300, 500, day(11, 30)},  // a deposit below arrears and increases
      {2000, 2000, 200, 0, 500, 0, day(3, 15)},      // a deposit below the tax, the reduction on the rest
      {2000, 1200, 0, 100, 150, 0, day(12, 15)},     // the deposit reaches into the second instalment
      {101, 101, 0, 0, 0, 0, day(4, 15)},           {0, 0, 0, 1000, 0, 20, day(1, 31)},
  };
  for (const Case& c : cases) {
    YearlyTax t;
    t.id = 1, t.group = "Impozit pe cladiri", t.yearly = c.yearly, t.unpaid = c.unpaid,
    t.reduction = c.reduction;
    t.arrears = c.arrears, t.deposit = c.deposit, t.increases = c.increases;
    const Terms terms{c.date};
    // The due amount must exist before it is copied into paid, and the same terms go to allocate
    // below. With another date the increases would differ and the payment would no longer fit.
    computeDue(t, terms);
    t.paid = t.due;
    WorkingSet set;
    set.yearlyTaxes.push_back(t);
    Allocation a = allocate(set, terms, OperationKind::Receipt);
    qint64 total = 0;
    // Deposit money used up by the allocation writes no line, so the lines add up to what was paid
    // now and not to the whole debt.
    for (const DocumentLine& l : a.lines) total += l.total();
    const std::string what = std::to_string(c.deposit) + " on " + c.date.toString(Qt::ISODate).toStdString();
    EXPECT_EQ(total, t.due) << what;
    const YearlyBalance& b = a.yearlyTaxes.at(0);
    EXPECT_EQ(b.unpaid, 0) << what;
    EXPECT_EQ(b.arrears, 0) << what;
    EXPECT_EQ(b.increases, 0) << what;
    EXPECT_EQ(b.deposit, 0) << what;
  }
}

// The exemption equals the whole yearly tax, yet unpaid stays at 30 in the balance throughout: the
// exemption takes the tax out of what is due without writing it off.
TEST(Allocation, AnExemptTaxOwesNothingOfItsYear) {
  YearlyTax t;
  t.id = 2, t.group = "Impozit pe cladiri", t.yearly = 30, t.unpaid = 30, t.exemption = 30, t.deposit = 20;
  const Terms terms{day(6, 1)};
  computeDue(t, terms);
  // With nothing owed, the deposit of 20 appears as a negative due. The next allocation leaves
  // paid at 0, and that negative due must not draw the deposit out.
  ASSERT_EQ(t.due, -20);
  WorkingSet set;
  set.yearlyTaxes.push_back(t);
  // Another line is paid: the exempt tax keeps its deposit.
  EXPECT_EQ(allocate(set, terms, OperationKind::Receipt).yearlyTaxes.at(0),
            (YearlyBalance{2, 30, 30, 0, 0, 20, 0}));

  // More than its arrears goes into the deposit, never to the exempted tax.
  set.yearlyTaxes[0].deposit = 0, set.yearlyTaxes[0].arrears = 170, set.yearlyTaxes[0].paid = 200;
  // The due computed earlier no longer matches the changed arrears and deposit, which does not
  // matter here: the payment of 200 is split by the balances and the date.
  Allocation a = allocate(set, terms, OperationKind::Receipt);
  // The 200 paid covers the arrears of 170 and this year's increase on them, and the remaining 30
  // - onArrears becomes a deposit. Taking the increase from increase() keeps the test independent
  // of the rate.
  const qint64 onArrears = increase(170, day(1, 1), day(6, 1));
  EXPECT_EQ(a.lines, (std::vector<DocumentLine>{
                         line("Impozit pe cladiri", "", {.arrears = 170, .increases = onArrears}),
                         line("Impozit pe cladiri", "", {.deposit = 30 - onArrears})}));
  EXPECT_EQ(a.yearlyTaxes.at(0), (YearlyBalance{2, 30, 30, 0, 0, 30 - onArrears, 0}));
}

// Rounding must neither lose nor create money: the parts add up to the amount in each case.
TEST(Allocation, AnAmountSpreadInProportionKeepsEveryLeu) {
  struct Case {
    qint64 amount;
    std::vector<qint64> owed, parts;
  };
  // Three lei over 5 and 5 is 1.5 each, and the first part takes the odd leu: 2 and 1. With 3, -2
  // and 5 only 8 is owed, so 7 * 3 / 8 = 2.6 rounds to 3 and the last part gets the other 4.
  const Case cases[] = {
      {1, {5, 5, 0}, {1, 0, 0}},  // an even split: the first part takes the leu, none goes where nothing is
                                  // owed
      {3, {5, 5, 0}, {2, 1, 0}},
      {30, {100, 20, 0}, {25, 5, 0}},
      {500, {1000, 244}, {402, 98}},
      {20001, {60000, 0}, {20001, 0}},
      {7, {3, -2, 5}, {3, 0, 4}},  // a part below 0 is not owed
      {0, {10, 10}, {0, 0}},
  };
  for (const Case& c : cases) EXPECT_EQ(spread(c.amount, c.owed), c.parts) << c.amount;
}

TEST(Allocation, ATaxpayerWithoutIncreasesKeepsHisRecordedIncreasesUncollected) {
  WorkingSet set;
  YearlyTax t;
  t.id = 3, t.group = "Impozit pe cladiri", t.arrears = 100, t.increases = 20, t.paid = 100;
  set.yearlyTaxes.push_back(t);
  // With both flags set, the whole 100 goes to arrears. The usual proportion over 100 and 20 would
  // have sent about 17 of it to the recorded increases. No increase of this year is added either,
  // although the date is 1 June.
  Allocation a = allocate(set, {day(6, 1), true, true}, OperationKind::Receipt);
  EXPECT_EQ(a.lines, std::vector<DocumentLine>{line("Impozit pe cladiri", "", {.arrears = 100})});
  EXPECT_EQ(a.yearlyTaxes[0], (YearlyBalance{3, 0, 0, 0, 0, 0, 20}));
}

TEST(Allocation, TaxesFinesAndDebitsSettleArrearsFirstAndIncreasesInProportion) {
  struct ClaimCase {
    qint64 paid, reduction;
    Amounts line;
    qint64 current, arrears;
  };
  // Each claim starts with 100 current and 20 in arrears. Paying 10 touches arrears alone. Giving
  // back 50 raises arrears from 20 to 70 and leaves current at 100; the line shows it as -50
  // current, or as a reduction of 50 when the claim has a reduction.
  const ClaimCase claims[] = {
      {120, 0, {.arrears = 20, .current = 100}, 0, 0},
      {10, 0, {.arrears = 10}, 100, 10},
      {-50, 0, {.current = -50}, 100, 70},
      {-50, 10, {.reduction = 50}, 100, 70},
  };
  for (const ClaimCase& c : claims) {
    WorkingSet set;
    set.claims.push_back(Claim{.id = 5,
                               .group = "Amenda",
                               .document = "PV 12",
                               .current = 100,
                               .arrears = 20,
                               .reduction = c.reduction,
                               .paid = c.paid});
    Allocation a = allocate(set, {day(6, 1)}, OperationKind::Receipt);
    EXPECT_EQ(a.lines, std::vector<DocumentLine>{line("Amenda", "PV 12", c.line)}) << c.paid;
    EXPECT_EQ(a.claims, std::vector<ClaimBalance>{(ClaimBalance{5, c.current, c.arrears})}) << c.paid;
  }

  struct DebitCase {
    qint64 paid;
    Amounts line;
    qint64 unpaid;
  };
  // Each debit starts with 1000 unpaid and 30 of increases. 515 is half of 1030, so it splits into
  // 500 and 15. An overpayment has no deposit to go to: 1100 leaves -70 unpaid. A negative amount
  // carries no increases and raises the debt to 1020.
  const DebitCase debits[] = {
      {1030, {.current = 1000, .increases = 30}, 0},
      {1100, {.current = 1070, .increases = 30}, -70},
      {515, {.current = 500, .increases = 15}, 500},
      {-20, {.current = -20}, 1020},
  };
  for (const DebitCase& c : debits) {
    WorkingSet set;
    set.debits.push_back(Debit{.id = 8,
                               .group = "Impozit pe cladiri",
                               .document = "BD 3",
                               .unpaid = 1000,
                               .increasesDue = 30,
                               .paid = c.paid});
    Allocation a = allocate(set, {day(6, 1)}, OperationKind::Receipt);
    EXPECT_EQ(a.lines, std::vector<DocumentLine>{line("Impozit pe cladiri", "BD 3", c.line)}) << c.paid;
    EXPECT_EQ(a.debits, std::vector<DebitBalance>{(DebitBalance{8, c.unpaid})}) << c.paid;
  }
}

TEST(Allocation, LinesComeYearlyTaxesFirstThenTaxesAndFinesThenDebitsAndCarryTheKind) {
  WorkingSet set;
  // The set is filled in the reverse of the expected order, though each kind has its own list. The
  // amounts -40, 30 and 10 add up to 0, as an accounting note requires.
  set.debits.push_back(Debit{.id = 8, .group = "D", .unpaid = 40, .paid = -40});
  set.claims.push_back(Claim{.id = 5, .group = "C", .current = 30, .paid = 30});
  // Nothing is paid on this claim, so it must yield neither a line nor a balance.
  set.claims.push_back(Claim{.id = 6, .group = "Unpaid", .current = 30});
  YearlyTax t;
  t.id = 1, t.group = "Y", t.yearly = 10, t.unpaid = 10, t.paid = 10;
  set.yearlyTaxes.push_back(t);
  Allocation a = allocate(set, {day(2, 1)}, OperationKind::AccountingNote);
  ASSERT_EQ(a.lines.size(), 3u);
  QStringList groups;
  for (const DocumentLine& l : a.lines) {
    groups << l.group;
    EXPECT_EQ(l.kind, 'N');
    EXPECT_EQ(l.document, "NC");
  }
  EXPECT_EQ(groups, QStringList({"Y", "C", "D"}));
  EXPECT_EQ(a.claims.size(), 1u);  // only what was paid on
  EXPECT_EQ(a.lines[0].total() + a.lines[1].total() + a.lines[2].total(), 0);
}

}  // namespace
}  // namespace ardeva::collection
