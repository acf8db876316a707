#include "collection/dues.h"

#include "base/fixed_point.h"

#include <algorithm>
#include <cstdlib>

namespace ardeva::collection {

namespace {

// A yearly tax from this amount on is paid in two instalments and earns the reduction.
constexpr qint64 kTwoInstalments = 50;

const QString kPurchase = QStringLiteral("Cumparare");

// The amount times days times 0.1 %, rounded to four decimals and then to whole lei.
qint64 perDay(qint64 amount, qint64 days) {
  return (Fixed::fromLei(amount) * Fixed::fromLei(days) * *Fixed::parse("0.001")).roundedLei();
}

}  // namespace

qint64 increase(qint64 amount, QDate from, QDate to) {
  if (amount <= 0 || !from.isValid() || !to.isValid() || to <= from) return 0;
  return perDay(amount, from.daysTo(to));
}

Instalments unpaidInstalments(qint64 yearly, qint64 unpaid) {
  qint64 second = yearly >= kTwoInstalments ? yearly - yearly / 2 : 0;
  if (unpaid >= second) return {unpaid - second, second};
  return {0, unpaid};
}

qint64 reductionThatApplies(const YearlyTax& tax, const Terms& terms) {
  bool applies = tax.exemption == 0 && terms.naturalPerson &&
                 (tax.yearly >= kTwoInstalments || terms.reductionUnder50) && terms.date <= terms.year.firstDueDate();
  return applies ? tax.reduction : 0;
}

void computeDue(YearlyTax& tax, const Terms& terms) {
  const QDate& d = terms.date;
  // Increases of the current year, none for a taxpayer without increases.
  auto increaseOf = [&](qint64 amount, QDate from) { return terms.withoutIncreases ? 0 : increase(amount, from, d); };

  tax.netArrears = std::max<qint64>(tax.arrears, 0) - std::max<qint64>(tax.deposit, 0);
  qint64 onArrears = tax.arrears > 0 && tax.netArrears > 0 ? increaseOf(tax.netArrears, terms.year.firstDay()) : 0;
  qint64 reduction = reductionThatApplies(tax, terms);
  qint64 onFirst = 0, onSecond = 0;
  if (tax.exemption != 0) {
    tax.current = 0;
  } else if (d <= terms.year.firstDueDate()) {
    tax.current = tax.unpaid > 0 ? tax.unpaid - reduction : tax.unpaid;
  } else {
    tax.current = tax.unpaid;
    reduction = 0;
    Instalments unpaid = unpaidInstalments(tax.yearly, tax.unpaid);
    // A credit pays the first instalment first, then what is left of it the second.
    qint64 first = unpaid.first + std::min<qint64>(tax.netArrears, 0);
    onFirst = increaseOf(first, terms.year.firstDueDate());
    if (d > terms.year.secondDueDate()) {
      qint64 second = first < 0 ? unpaid.second + first : unpaid.second;
      onSecond = increaseOf(second, terms.year.secondDueDate());
    }
  }
  qint64 recorded = terms.withoutIncreases ? 0 : tax.increases;
  tax.reductionDue = reduction;
  tax.exemptionDue = tax.exemption;
  tax.increasesDue = recorded + onArrears + onFirst + onSecond;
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
  if (debit.category == kPurchase && debit.unpaid >= 0 && debit.increasesFrom.isValid() &&
      debit.increasesFrom <= terms.date)
    debit.increasesDue = perDay(debit.unpaid, debit.increasesFrom.daysTo(terms.date));
  debit.due = debit.unpaid + debit.increasesDue;
  debit.paid = 0;
}

bool takesPayment(const Debit& debit) { return !debit.group.trimmed().isEmpty(); }

qint64 acceptedPayment(Grid grid, qint64 typed, qint64 due) {
  if (grid == Grid::Claims) return typed != 0 && std::llabs(due) < std::llabs(typed) ? due : typed;
  return typed < 0 && typed < due ? due : typed;
}

qint64 toggledPayment(qint64 paid, qint64 due) { return paid == due ? 0 : due; }

}  // namespace ardeva::collection
