#include "collection/allocation.h"

#include "base/fixed_point.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ardeva::collection {

namespace {

// The share of a payment in a total, to four decimals, and the part of an amount it gives.
Fixed share(qint64 paid, qint64 total) { return Fixed::fromLei(paid) / Fixed::fromLei(total); }
qint64 part(Fixed share, qint64 amount) { return (Fixed::fromLei(amount) * share).roundedLei(); }

QString documentOf(OperationKind kind) {
  switch (kind) {
    case OperationKind::Receipt: return QStringLiteral("CHITANTA");
    case OperationKind::AccountingNote: return QStringLiteral("NC");
    case OperationKind::PaymentOrder: return QStringLiteral("OP");
  }
  return {};
}

// Splits a payment on one yearly tax; the row's balance moves with it.
class YearlySplit {
 public:
  YearlySplit(const YearlyTax& tax, const Terms& terms, DocumentLine blank, std::vector<DocumentLine>& lines)
      : terms_(terms), blank_(std::move(blank)), lines_(lines) {
    b_ = {tax.id, tax.yearly, tax.unpaid, tax.reductionDue, tax.arrears, tax.deposit, tax.increases};
    // The recorded increases of a taxpayer without increases are shown as nothing due and are
    // not collected either: they stay as they were.
    if (terms.withoutIncreases) keptIncreases_ = std::exchange(b_.increases, 0);
  }

  YearlyBalance run(qint64 paid) {
    depositFirst();
    if (b_.deposit > 0 && paid != 0) {
      add([&](DocumentLine& l) { l.deposit = paid; });
      b_.deposit += paid;
    } else if (paid > 0) {
      paid = arrearsBlock(paid);
      if (paid > 0 && b_.unpaid > 0) paid = currentYear(paid);
      if (paid > 0) {
        add([&](DocumentLine& l) { l.deposit = paid; });
        b_.deposit += paid;
      }
    }
    b_.increases += keptIncreases_;
    return b_;
  }

 private:
  qint64 increaseOf(qint64 amount, QDate from) const {
    return terms_.withoutIncreases ? 0 : increase(amount, from, terms_.date);
  }

  template <typename Fill>
  void add(Fill fill) {
    DocumentLine line = blank_;
    fill(line);
    if (line != blank_) lines_.push_back(line);  // a line of nothing is no line
  }

  // The deposit settles the arrears and recorded increases, then the year's tax, with no line.
  void depositFirst() {
    qint64 owed = b_.arrears + b_.increases;
    if (b_.deposit > 0 && owed > 0) {
      if (b_.deposit >= owed) {
        b_.deposit -= owed;
        b_.arrears = b_.increases = 0;
      } else {
        // In proportion, as a payment in the same position, kept within what each one owes.
        qint64 onIncreases = std::clamp(part(share(b_.deposit, owed), b_.increases),
                                        b_.deposit - b_.arrears, b_.increases);
        b_.increases -= onIncreases;
        b_.arrears -= b_.deposit - onIncreases;
        b_.deposit = 0;
      }
    }
    if (b_.deposit > 0 && b_.unpaid > 0) {
      qint64 due = b_.unpaid - b_.reduction;
      if (b_.deposit >= due) {
        b_.deposit -= due;
        b_.unpaid = 0;  // the reduction is granted
      } else {
        b_.unpaid -= b_.deposit;
        b_.deposit = 0;
      }
    }
  }

  // Arrears, recorded increases and this year's increase on the arrears; returns what is left.
  qint64 arrearsBlock(qint64 paid) {
    qint64 onArrears = b_.arrears > 0 ? increaseOf(b_.arrears, terms_.year.firstDay()) : 0;
    qint64 owed = b_.arrears + b_.increases + onArrears;
    if (owed <= 0) return paid;
    if (paid >= owed) {
      add([&](DocumentLine& l) {
        l.arrears = b_.arrears, l.recordedIncreases = b_.increases, l.increases = onArrears;
      });
      b_.arrears = b_.increases = 0;
      return paid - owed;
    }
    Fixed r = share(paid, owed);
    qint64 recorded = part(r, b_.increases), arrears = part(r, b_.arrears);
    add([&](DocumentLine& l) {
      l.recordedIncreases = recorded, l.arrears = arrears, l.increases = paid - recorded - arrears;
    });
    b_.increases -= recorded;
    b_.arrears -= arrears;
    return 0;
  }

  // One instalment (or what is left of the year's tax) with its increase; returns what is left.
  qint64 instalment(qint64 paid, qint64 amount, qint64 increase) {
    qint64 owed = amount + increase;
    if (paid >= owed) {
      add([&](DocumentLine& l) { l.current = amount, l.increases = increase; });
      b_.unpaid -= amount;
      return paid - owed;
    }
    qint64 onIncrease = part(share(paid, owed), increase);
    add([&](DocumentLine& l) { l.increases = onIncrease, l.current = paid - onIncrease; });
    b_.unpaid -= paid - onIncrease;
    return 0;
  }

  // The year's tax by its instalments; returns what is left for the deposit.
  qint64 currentYear(qint64 paid) {
    const QDate& d = terms_.date;
    Instalments unpaid = unpaidInstalments(b_.yearly, b_.unpaid);
    if (d <= terms_.year.firstDueDate()) {
      if (paid >= b_.unpaid - b_.reduction) {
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
    qint64 onFirst = unpaid.first > 0 ? increaseOf(unpaid.first, terms_.year.firstDueDate()) : 0;
    if (d <= terms_.year.secondDueDate()) {
      qint64 owed = b_.unpaid + onFirst;
      if (paid >= owed) {
        add([&](DocumentLine& l) { l.current = b_.unpaid, l.increases = onFirst, l.deposit = paid - owed; });
        b_.deposit += paid - owed;
        b_.unpaid = 0;
        return 0;
      }
      // Whole when it covers the first instalment with its increase, else in proportion to it.
      qint64 firstOwed = unpaid.first + onFirst;
      qint64 onIncrease = paid >= firstOwed ? onFirst : part(share(paid, firstOwed), onFirst);
      add([&](DocumentLine& l) { l.increases = onIncrease, l.current = paid - onIncrease; });
      b_.unpaid -= paid - onIncrease;
      return 0;
    }
    paid = instalment(paid, unpaid.first, onFirst);
    if (paid <= 0 || unpaid.second <= 0) return paid;
    return instalment(paid, unpaid.second, increaseOf(unpaid.second, terms_.year.secondDueDate()));
  }

  const Terms& terms_;
  DocumentLine blank_;
  std::vector<DocumentLine>& lines_;
  YearlyBalance b_;
  qint64 keptIncreases_ = 0;
};

}  // namespace

char letterOf(OperationKind kind) {
  switch (kind) {
    case OperationKind::Receipt: return 'C';
    case OperationKind::AccountingNote: return 'N';
    case OperationKind::PaymentOrder: return 'O';
  }
  return 'C';
}

std::optional<OperationKind> operationKind(const WorkingSet& set, QString* refusal) {
  qint64 in = 0, out = 0;
  auto count = [&](qint64 paid) { (paid > 0 ? in : out) += std::llabs(paid); };
  for (const YearlyTax& t : set.yearlyTaxes) count(t.paid);
  for (const Claim& c : set.claims) count(c.paid);
  for (const Debit& d : set.debits) count(d.paid);
  auto refuse = [&](const char* why) {
    if (refusal) *refusal = QString::fromLatin1(why);
    return std::nullopt;
  };
  if (in + out == 0) return refuse("Nu aveti nimic operat!");
  if (in != 0 && out != 0) {
    if (in != out) return refuse("Nota contabila nu se inchide cu 0!");
    return OperationKind::AccountingNote;
  }
  return in != 0 ? OperationKind::Receipt : OperationKind::PaymentOrder;
}

Allocation allocate(const WorkingSet& set, const Terms& terms, OperationKind kind) {
  Allocation a;
  DocumentLine blank;
  blank.document = documentOf(kind);
  blank.kind = letterOf(kind);

  for (const YearlyTax& t : set.yearlyTaxes) {
    DocumentLine line = blank;
    line.group = t.group;
    a.yearlyTaxes.push_back(YearlySplit(t, terms, line, a.lines).run(t.paid));
  }

  for (const Claim& c : set.claims) {
    const qint64 paid = c.paid;
    if (paid == 0) continue;
    DocumentLine line = blank;
    line.group = c.group;
    line.name = c.document;
    ClaimBalance b{c.id, c.current, c.arrears};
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
    qint64 beyond = paid - d.unpaid - d.increasesDue;
    if (beyond >= 0) {
      line.increases = d.increasesDue;
      line.current = paid - d.increasesDue;
      b.unpaid = -beyond;  // more paid than due stays as a credit on the debit
    } else if (paid >= 0) {
      line.current = part(share(paid, d.unpaid + d.increasesDue), d.unpaid);
      line.increases = paid - line.current;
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
