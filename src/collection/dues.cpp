#include "collection/dues.h"

#include "base/fixed_point.h"

#include <algorithm>
#include <cstdlib>
#include <utility>

namespace ardeva::collection {

namespace {

// A yearly tax from this amount on is paid in two instalments and earns the reduction.
constexpr qint64 kTwoInstalments = 50;

const QString kPurchase = QStringLiteral("Cumparare");

// The amount times days times 0.1 %, rounded to four decimals and then to whole lei.
qint64 perDay(qint64 amount, qint64 days) {
  // 200 lei over 30 days give 200 * 30 * 0.001 = 6 lei.
  return (Fixed::fromLei(amount) * Fixed::fromLei(days) * *Fixed::parse("0.001")).roundedLei();
}

}  // namespace

qint64 increase(qint64 amount, QDate from, QDate to) {
  if (amount <= 0 || !from.isValid() || !to.isValid() || to <= from) return 0;
  return perDay(amount, from.daysTo(to));
}

Instalments unpaidInstalments(qint64 yearly, qint64 unpaid) {
  // The odd leu goes to the second instalment, and payments cover the first one first. For a
  // yearly 101 the instalments are 50 and 51: 80 unpaid is split into 29 and 51, 40 unpaid into 0
  // and 40. Under 50 the whole tax is a first instalment.
  qint64 second = yearly >= kTwoInstalments ? yearly - yearly / 2 : 0;
  if (unpaid >= second) return {unpaid - second, second};
  return {0, unpaid};
}

qint64 reductionThatApplies(const YearlyTax& tax, const Terms& terms) {
  bool applies = tax.exemption == 0 && terms.naturalPerson &&
                 (tax.yearly >= kTwoInstalments || terms.reductionUnder50) &&
                 terms.date <= terms.year.firstDueDate();
  return applies ? tax.reduction : 0;
}

std::vector<qint64> spread(qint64 amount, const std::vector<qint64>& owed) {
  qint64 total = 0;
  for (qint64 o : owed) total += std::max<qint64>(o, 0);
  std::vector<qint64> parts(owed.size(), 0), remainders(owed.size(), 0);
  if (total <= 0) return parts;
  // Balances are six digits: amount times a part stays far inside 64 bits.
  qint64 given = 0;
  for (size_t i = 0; i < owed.size(); ++i) {
    if (owed[i] <= 0) continue;
    parts[i] = amount * owed[i] / total;
    remainders[i] = amount * owed[i] % total;
    given += parts[i];
  }
  for (; given < amount; ++given) {
    size_t largest = 0;
    for (size_t i = 1; i < owed.size(); ++i)
      if (remainders[i] > remainders[largest]) largest = i;
    ++parts[largest];
    remainders[largest] = -1;
  }
  return parts;
}

YearlyDue yearlyDue(const YearlyTax& tax, qint64 reduction, const Terms& terms) {
  YearlyDue due;
  YearlyBalance& b = due.balance;
  b = {tax.id, tax.yearly, tax.unpaid, reduction, tax.arrears, tax.deposit, tax.increases};
  // The recorded increases of a taxpayer without increases are not due: they stay as they were.
  if (terms.withoutIncreases) due.keptIncreases = std::exchange(b.increases, 0);

  qint64 owed = b.arrears + b.increases;
  if (b.deposit > 0 && owed > 0) {
    if (b.deposit >= owed) {
      b.deposit -= owed;
      b.arrears = b.increases = 0;
    } else {
      // In proportion, as a payment in the same position.
      std::vector<qint64> parts = spread(b.deposit, {b.arrears, b.increases});
      b.arrears -= parts[0];
      b.increases -= parts[1];
      b.deposit = 0;
    }
  }
  due.exempt = tax.exemption != 0;
  if (b.deposit > 0 && b.unpaid > 0 && !due.exempt) {
    if (b.deposit >= b.unpaid - reduction) {
      b.deposit -= b.unpaid - reduction;
      b.unpaid = 0;  // the reduction is granted
    } else {
      b.unpaid -= b.deposit;
      b.deposit = 0;
    }
  }

  due.reduction = reduction;
  due.instalments = unpaidInstalments(b.yearly, b.unpaid);
  auto increaseOn = [&](qint64 base, QDate from) {
    return Increase{base, from, terms.withoutIncreases ? 0 : increase(base, from, terms.date)};
  };
  due.onArrears = increaseOn(b.arrears, terms.year.firstDay());
  // An exempt tax owes nothing of the year, so no increase runs on it.
  if (!due.exempt) {
    due.onFirst = increaseOn(due.instalments.first, terms.year.firstDueDate());
    due.onSecond = increaseOn(due.instalments.second, terms.year.secondDueDate());
  }
  return due;
}

void computeDue(YearlyTax& tax, const Terms& terms) {
  const qint64 reduction = reductionThatApplies(tax, terms);
  const YearlyDue due = yearlyDue(tax, reduction, terms);
  tax.netArrears = std::max<qint64>(tax.arrears, 0) - std::max<qint64>(tax.deposit, 0);
  if (tax.exemption != 0)
    tax.current = 0;
  else
    tax.current = tax.unpaid > 0 ? tax.unpaid - reduction : tax.unpaid;
  tax.reductionDue = reduction;
  tax.exemptionDue = tax.exemption;
  // The deposit is netted in the arrears shown; the recorded increases it settled are shown whole.
  tax.increasesDue = (terms.withoutIncreases ? 0 : tax.increases) + due.increases();
  tax.due = tax.netArrears + tax.current + tax.increasesDue;
  tax.paid = 0;
}

void computeDue(Claim& claim) {
  claim.currentDue = claim.current;
  claim.arrearsDue = claim.arrears;
  claim.due = claim.arrears + claim.current - claim.reduction;
  claim.paid = 0;
}

void computeDue(Debit& debit, const Terms& terms) {
  debit.increasesDue = 0;
  // Only this category bears increases; a start date equal to the payment date gives 0 days and so
  // 0 lei.
  if (debit.category == kPurchase && debit.unpaid >= 0 && debit.increasesFrom.isValid() &&
      debit.increasesFrom <= terms.date)
    debit.increasesDue = perDay(debit.unpaid, debit.increasesFrom.daysTo(terms.date));
  debit.due = debit.unpaid + debit.increasesDue;
  debit.paid = 0;
}

bool takesPayment(const Debit& debit) {
  return !debit.group.trimmed().isEmpty();
}

qint64 acceptedPayment(Grid grid, qint64 typed, qint64 due) {
  // Claims are capped by size: 150 typed against 100 due becomes 100. Elsewhere 150 is kept, and
  // only a negative amount below the due is replaced: -80 against -50 becomes -50.
  if (grid == Grid::Claims) return typed != 0 && std::llabs(due) < std::llabs(typed) ? due : typed;
  return typed < 0 && typed < due ? due : typed;
}

qint64 toggledPayment(qint64 paid, qint64 due) {
  return paid == due ? 0 : due;
}

}  // namespace ardeva::collection
