/*
 * Turns the amounts typed on the rows of a working set into document lines and new balances,
 * without touching the store. operationKind settles from the signs and sums of the amounts which
 * document they make; allocate then takes that kind through yearly taxes, claims and debits in
 * turn, adding to one vector of lines. A yearly tax goes through YearlySplit, which uses up the
 * payment step by step (arrears, the year's tax, deposit) while its balance moves along. Claims
 * and debits are settled in place by shorter rules. A positive amount is money in, a negative one
 * money given back.
 */
#include "collection/allocation.h"

#include "collection/document_kinds.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ardeva::collection {

namespace {

// Splits a payment on one yearly tax over the parts of what it owes; the row's balance moves with it.
class YearlySplit {
 public:
  // Members are initialised in the order they are declared, so due_ must stay declared before b_,
  // which starts as a copy of the balance inside it.
  YearlySplit(const YearlyTax& tax, const Terms& terms, DocumentLine blank, std::vector<DocumentLine>& lines)
      : date_(terms.date),
        year_(terms.year),
        due_(yearlyDue(tax, tax.reductionDue, terms)),
        blank_(std::move(blank)),
        lines_(lines),
        b_(due_.balance) {}

  // With a deposit on the balance the whole amount, of either sign, goes through the deposit.
  // Otherwise a positive amount pays arrears, then the year's tax, and what remains becomes
  // deposit. A negative amount with no deposit to draw on writes no line.
  YearlyBalance run(qint64 paid) {
    if (b_.deposit > 0 && paid != 0) {
      add([&](DocumentLine& l) { l.deposit = paid; });
      b_.deposit += paid;
    } else if (paid > 0) {
      paid = arrearsBlock(paid);
      // When the tax is exempt or nothing is unpaid, the instalments are skipped and the money
      // left goes to the deposit.
      if (paid > 0 && b_.unpaid > 0 && !due_.exempt) paid = currentYear(paid);
      if (paid > 0) {
        add([&](DocumentLine& l) { l.deposit = paid; });
        b_.deposit += paid;
      }
    }
    // Added after the split, so that these increases do not enter what arrearsBlock asks for now.
    // It happens with nothing paid too.
    b_.increases += due_.keptIncreases;
    return b_;
  }

 private:
  template <typename Fill>
  void add(Fill fill) {
    DocumentLine line = blank_;
    fill(line);
    if (line != blank_) lines_.push_back(line);  // a line of nothing is no line
  }

  // Arrears, recorded increases and this year's increase on the arrears; returns what is left.
  qint64 arrearsBlock(qint64 paid) {
    const qint64 onArrears = due_.onArrears.amount;
    // With arrears 100, recorded increases 20 and 10 for this year, 130 is owed: a payment of 150
    // clears the block and returns 20 for the next step, while one of 65 is shared among the three
    // parts and returns 0.
    qint64 owed = b_.arrears + b_.increases + onArrears;
    if (owed <= 0) return paid;
    if (paid >= owed) {
      add([&](DocumentLine& l) {
        l.arrears = b_.arrears, l.recordedIncreases = b_.increases, l.increases = onArrears;
      });
      b_.arrears = b_.increases = 0;
      return paid - owed;
    }
    std::vector<qint64> parts = spread(paid, {b_.arrears, b_.increases, onArrears});
    add([&](DocumentLine& l) {
      l.arrears = parts[0], l.recordedIncreases = parts[1], l.increases = parts[2];
    });
    b_.arrears -= parts[0];
    b_.increases -= parts[1];
    return 0;
  }

  // One instalment (or what is left of the year's tax) with its increase; returns what is left.
  qint64 instalment(qint64 paid, qint64 amount, qint64 increase) {
    qint64 owed = amount + increase;
    if (paid >= owed) {
      add([&](DocumentLine& l) { l.current = amount, l.increases = increase; });
      // Only the tax itself leaves the balance; the increase is written on the line and has no
      // part in unpaid.
      b_.unpaid -= amount;
      return paid - owed;
    }
    return partOfInstalment(paid, amount, increase);
  }

  // Less than an instalment and its increase: both in proportion; nothing is left.
  qint64 partOfInstalment(qint64 paid, qint64 amount, qint64 increase) {
    std::vector<qint64> parts = spread(paid, {amount, increase});
    add([&](DocumentLine& l) { l.current = parts[0], l.increases = parts[1]; });
    b_.unpaid -= parts[0];
    return 0;
  }

  // The year's tax by its instalments; returns what is left for the deposit.
  qint64 currentYear(qint64 paid) {
    const Instalments& unpaid = due_.instalments;
    if (date_ <= year_.firstDueDate()) {
      if (paid >= b_.unpaid - b_.reduction) {
        // With 200 unpaid and a reduction of 20, paying 180 settles the year. A payment of 190
        // gives current 200, reduction 20 and deposit 10, and the line still totals 190 because
        // the reduction is subtracted. A smaller payment earns no reduction.
        qint64 rest = paid - b_.unpaid + b_.reduction;
        add([&](DocumentLine& l) { l.current = b_.unpaid, l.reduction = b_.reduction, l.deposit = rest; });
        b_.deposit += rest;
        b_.unpaid = 0;
      } else {
        add([&](DocumentLine& l) { l.current = paid; });
        b_.unpaid -= paid;
      }
      return 0;
    }
    const qint64 onFirst = due_.onFirst.amount;
    if (date_ <= year_.secondDueDate()) {
      // Only the first instalment is late here. With instalments of 100 and 100 and an increase of
      // 5, 205 settles the year and anything above it is deposit; 150 pays the increase and 145 of
      // tax, leaving 55; 50 is below 105 and is shared between the first instalment and its
      // increase.
      qint64 owed = b_.unpaid + onFirst;
      if (paid >= owed) {
        add([&](DocumentLine& l) { l.current = b_.unpaid, l.increases = onFirst, l.deposit = paid - owed; });
        b_.deposit += paid - owed;
        b_.unpaid = 0;
        return 0;
      }
      // The increase whole when it covers the first instalment with it, else in proportion to it.
      if (paid < unpaid.first + onFirst) return partOfInstalment(paid, unpaid.first, onFirst);
      add([&](DocumentLine& l) { l.increases = onFirst, l.current = paid - onFirst; });
      b_.unpaid -= paid - onFirst;
      return 0;
    }
    // Both instalments are late and are paid in order, each with its own increase, so one payment
    // may write two lines here. What the second leaves goes back to run for the deposit.
    paid = instalment(paid, unpaid.first, onFirst);
    if (paid <= 0 || unpaid.second <= 0) return paid;
    return instalment(paid, unpaid.second, due_.onSecond.amount);
  }

  const QDate date_;
  const WorkingYear year_;
  const YearlyDue due_;
  DocumentLine blank_;
  std::vector<DocumentLine>& lines_;
  YearlyBalance b_;
};

}  // namespace

char letterOf(OperationKind kind) {
  switch (kind) {
    case OperationKind::Receipt:
      return 'C';
    case OperationKind::AccountingNote:
      return 'N';
    case OperationKind::PaymentOrder:
      return 'O';
  }
  return 'C';
}

// Sums money in and money out separately, so 100 on one row and -100 on another make a note, while
// 100 and -60 are refused. `refusal` may be null when the caller does not need the reason.
std::optional<OperationKind> operationKind(const WorkingSet& set, QString* refusal) {
  qint64 in = 0, out = 0;
  auto count = [&](qint64 paid) { (paid > 0 ? in : out) += std::llabs(paid); };
  for (const YearlyTax& t : set.yearlyTaxes) count(t.paid);
  for (const Claim& c : set.claims) count(c.paid);
  for (const Debit& d : set.debits) count(d.paid);
  auto refuse = [&](const QString& why) {
    if (refusal) *refusal = why;
    return std::nullopt;
  };
  if (in + out == 0) return refuse(QStringLiteral("Nu aveti nimic operat!"));
  if (in != 0 && out != 0) {
    if (in != out) return refuse(kNoteDoesNotBalance);
    return OperationKind::AccountingNote;
  }
  return in != 0 ? OperationKind::Receipt : OperationKind::PaymentOrder;
}

Allocation allocate(const WorkingSet& set, const Terms& terms, OperationKind kind) {
  Allocation a;
  DocumentLine blank;
  blank.document = QString::fromLatin1(documentKind(letterOf(kind)).justification);
  blank.kind = letterOf(kind);

  for (const YearlyTax& t : set.yearlyTaxes) {
    DocumentLine line = blank;
    line.group = t.group;
    // Runs for rows with nothing paid too, so the balances match set.yearlyTaxes one for one and
    // in the same order; yearlyBalancesOf in document.cpp indexes them by that position.
    a.yearlyTaxes.push_back(YearlySplit(t, terms, line, a.lines).run(t.paid));
  }

  for (const Claim& c : set.claims) {
    const qint64 paid = c.paid;
    if (paid == 0) continue;
    DocumentLine line = blank;
    line.group = c.group;
    line.name = c.document;
    ClaimBalance b{c.id, c.current, c.arrears};
    // Arrears come before the current amount: with arrears 50 and current 80, a payment of 100
    // clears the arrears and leaves 30 current.
    qint64 beyondArrears = paid - b.arrears;
    if (beyondArrears >= 0) {
      line.arrears = b.arrears;
      b.arrears = 0;
      if (beyondArrears > 0) {
        line.current = std::min(beyondArrears, b.current);
        b.current -= line.current;
      }
    } else if (paid >= 0) {
      line.arrears = paid;
      b.arrears -= paid;
    } else {
      // Money taken back: a reduction given back, or the current amount.
      if (c.reduction > 0)
        line.reduction = -paid;
      else
        line.current = paid;
      // Subtracting a negative amount raises the arrears: 50 with -30 becomes 80. The line totals
      // -30 in both cases above, since a reduction counts against the total.
      b.arrears -= paid;
    }
    a.lines.push_back(line);
    a.claims.push_back(b);
  }

  for (const Debit& d : set.debits) {
    const qint64 paid = d.paid;
    if (paid == 0) continue;
    DocumentLine line = blank;
    line.group = d.group;
    line.name = d.document;
    DebitBalance b{d.id, d.unpaid};
    // With 100 unpaid and 10 of increases, paying 120 gives 10 beyond: the line holds current 110
    // and increases 10, and the debit ends at -10. Taking 5 back from such a credit, with no
    // increases due, also comes this way and leaves -5.
    qint64 beyond = paid - d.unpaid - d.increasesDue;
    if (beyond >= 0) {
      line.increases = d.increasesDue;
      line.current = paid - d.increasesDue;
      b.unpaid = -beyond;  // more paid than due stays as a credit on the debit
    } else if (paid >= 0) {
      std::vector<qint64> parts = spread(paid, {d.unpaid, d.increasesDue});
      line.current = parts[0];
      line.increases = parts[1];
      // The share that went to increases does not lower the debit.
      b.unpaid -= line.current;
    } else {
      line.current = paid;
      b.unpaid -= paid;
    }
    a.lines.push_back(line);
    a.debits.push_back(b);
  }
  return a;
}

}  // namespace ardeva::collection
