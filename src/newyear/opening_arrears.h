#pragma once

#include "collection/working_set.h"

#include <QByteArray>
#include <QDate>
#include <QString>
#include <QStringList>
#include <array>
#include <map>
#include <vector>

// What a household still owed on 31 December, carried into the new year as its opening arrears:
// the yearly taxes and the local taxes onto its arrears page (Pag8), anything else as new
// obligation rows (Datorii). The amounts are those of the cash desk's due computation at that day,
// line by line, so that the new year opens with exactly what the household owed.
namespace ardeva::newyear {

// What is carried over: the yearly taxes' arrears, and the fees and other obligations.
struct Carried {
  bool yearlyTaxes = true;
  bool fees = true;
};

// An obligation carried over as a new obligation row of the new year, all of it arrears.
struct CarriedObligation {
  QString group, name, document;
  QDate since;
  qint64 amount = 0;
};

// The household's opening arrears.
struct Opening {
  std::array<qint64, 11> arrears{};   // LIN1..LIN11
  std::array<qint64, 4> increases{};  // PEN1..PEN4
  std::array<qint64, 4> credits{};    // SOLD1..SOLD4
  std::vector<CarriedObligation> obligations;

  // What the household owes once the credits are set against the rest.
  qint64 total() const;
};

// The opening arrears from the household's working set at 31 December of last year.
Opening openingOf(const collection::WorkingSet& set, const Carried& carried);

// Amounts by tax group, the yearly taxes first in their fixed order, then the local taxes, then the
// other groups by name.
class GroupTotals {
 public:
  void add(const QString& group, qint64 amount) { amounts_[group] += amount; }
  qint64 of(const QString& group) const;
  QStringList groups() const;

 private:
  std::map<QString, qint64> amounts_;
};

// What the carried lines of the working set owe, by group: last year's closing situation.
void addClosing(GroupTotals& totals, const collection::WorkingSet& set, const Carried& carried);
// What the opening arrears hold, by group.
void addOpening(GroupTotals& totals, const Opening& opening);

// The arrears page's (Pag8) amount columns in its order: LIN1..LIN11, PEN1..PEN4, SOLD1..SOLD4.
const std::vector<QByteArray>& arrearsPageColumns();
// The opening arrears in the order of those columns, and back.
std::vector<qint64> arrearsPageAmounts(const Opening& opening);
Opening fromArrearsPage(const std::vector<qint64>& amounts);

}  // namespace ardeva::newyear
