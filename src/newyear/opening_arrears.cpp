/*
 * Turns a household's working set into its opening arrears and sums both sides by tax group, so
 * that closing and opening can be compared. `openingOf` and `addClosing` take their lines from the
 * same walk over yearly taxes, claims and debits, and so start from the same amounts. The four
 * yearly taxes share one index across `arrears`, `increases` and `credits`; the seven local taxes
 * follow from slot 4 of `arrears`. The page conversions at the end rely on one fixed column order.
 */
#include "newyear/opening_arrears.h"

#include "core/tax_groups.h"

#include <algorithm>
#include <numeric>

namespace ardeva::newyear {

namespace {

using namespace tax_group;

// The order the totals are shown in: the yearly taxes, then the local taxes, as everywhere else.
const QStringList kShownOrder = {kBuildings,      kLandInside,  kLandOutside, kTransport,
                                 kPasture,        kConcessions, kLighting,    kDrinkingWater,
                                 kFireProtection, kGuarding,    kSlowVehicles};

// Any group that is not a yearly one of the arrears page follows `fees`, even when its line stands
// among the set's yearly taxes.
bool isCarried(const QString& group, const Carried& carried) {
  return kArrearsPageYearly.contains(group) ? carried.yearlyTaxes : carried.fees;
}

// Every line of the working set that is carried over, with what it owes: `yearly` gets the lines of
// the yearly taxes (their arrears with the year's tax, and their increases), `other` the rest.
template <typename Yearly, typename Other>
void eachCarriedLine(const collection::WorkingSet& set, const Carried& carried, Yearly yearly, Other other) {
  for (const collection::YearlyTax& t : set.yearlyTaxes) {
    if (!isCarried(t.group, carried)) continue;
    // Arrears and increases are passed apart because a yearly tax has a column for each; other
    // groups have a single amount.
    if (kArrearsPageYearly.contains(t.group))
      yearly(t.group, t.netArrears + t.current, t.increasesDue);
    else
      other(CarriedObligation{t.group, t.group, {}, {}, t.due});
  }
  for (const collection::Claim& c : set.claims)
    if (isCarried(c.group, carried)) other(CarriedObligation{c.group, c.name, c.document, c.since, c.due});
  for (const collection::Debit& d : set.debits) {
    if (!isCarried(d.group, carried)) continue;
    if (kArrearsPageYearly.contains(d.group))
      yearly(d.group, d.unpaid, d.increasesDue);
    else
      other(CarriedObligation{d.group, d.name, d.document, d.since, d.due});
  }
}

}  // namespace

qint64 Opening::total() const {
  qint64 sum = std::accumulate(arrears.begin(), arrears.end(), qint64(0)) +
               std::accumulate(increases.begin(), increases.end(), qint64(0)) -
               std::accumulate(credits.begin(), credits.end(), qint64(0));
  for (const CarriedObligation& o : obligations) sum += o.amount;
  return sum;
}

// Credits are split off only after all lines are added, since lines of one tax offset each other:
// a tax at -50 and a debit of 30 open as a credit of 20. Increases stay outside this: with 10 of
// them the total is 10 - 20 = -10, just as `addClosing` counts it.
Opening openingOf(const collection::WorkingSet& set, const Carried& carried) {
  Opening o;
  eachCarriedLine(
      set, carried,
      [&](const QString& group, qint64 owed, qint64 increases) {
        const qsizetype k = kArrearsPageYearly.indexOf(group);
        o.arrears[size_t(k)] += owed;
        o.increases[size_t(k)] += increases;
      },
      [&](const CarriedObligation& line) {
        // A zero obligation makes no row, but a negative one is kept, as dropping it would change
        // the total.
        if (const qsizetype l = kArrearsPageLocal.indexOf(line.group); l >= 0)
          o.arrears[size_t(4 + l)] += line.amount;  // every line of a local tax adds to its arrears
        else if (line.amount != 0)
          o.obligations.push_back(line);
      });
  // What a yearly tax was overpaid by opens as its credit.
  for (size_t k = 0; k < 4; ++k)
    if (o.arrears[k] < 0) o.credits[k] = -std::exchange(o.arrears[k], 0);
  return o;
}

qint64 GroupTotals::of(const QString& group) const {
  auto found = amounts_.find(group);
  return found == amounts_.end() ? 0 : found->second;
}

QStringList GroupTotals::groups() const {
  QStringList all;
  for (const auto& [group, amount] : amounts_) all << group;
  auto rank = [](const QString& g) {
    qsizetype i = kShownOrder.indexOf(g);
    return i < 0 ? kShownOrder.size() : i;
  };
  // Groups missing from `kShownOrder` share the last rank; the stable sort keeps them in the map's
  // name order.
  std::stable_sort(all.begin(), all.end(),
                   [&](const QString& a, const QString& b) { return rank(a) < rank(b); });
  return all;
}

void addClosing(GroupTotals& totals, const collection::WorkingSet& set, const Carried& carried) {
  eachCarriedLine(
      set, carried,
      [&](const QString& group, qint64 owed, qint64 increases) { totals.add(group, owed + increases); },
      [&](const CarriedObligation& line) { totals.add(line.group, line.amount); });
}

// Credits are subtracted because `addClosing` counts an overpayment as a negative amount. The
// page's groups get an entry even at 0.
void addOpening(GroupTotals& totals, const Opening& opening) {
  for (size_t k = 0; k < 4; ++k)
    totals.add(kArrearsPageYearly[qsizetype(k)],
               opening.arrears[k] + opening.increases[k] - opening.credits[k]);
  for (size_t l = 0; l < 7; ++l) totals.add(kArrearsPageLocal[qsizetype(l)], opening.arrears[4 + l]);
  for (const CarriedObligation& o : opening.obligations) totals.add(o.group, o.amount);
}

// Index 0 is LIN1, 11 is PEN1 and 15 is SOLD1; `arrearsPageAmounts` must keep the same order.
const std::vector<QByteArray>& arrearsPageColumns() {
  static const std::vector<QByteArray> all = [] {
    std::vector<QByteArray> c;
    for (int i = 1; i <= 11; ++i) c.push_back("LIN" + QByteArray::number(i));
    for (int i = 1; i <= 4; ++i) c.push_back("PEN" + QByteArray::number(i));
    for (int i = 1; i <= 4; ++i) c.push_back("SOLD" + QByteArray::number(i));
    return c;
  }();
  return all;
}

std::vector<qint64> arrearsPageAmounts(const Opening& opening) {
  std::vector<qint64> amounts(opening.arrears.begin(), opening.arrears.end());
  amounts.insert(amounts.end(), opening.increases.begin(), opening.increases.end());
  amounts.insert(amounts.end(), opening.credits.begin(), opening.credits.end());
  return amounts;
}

// Needs at least 19 amounts (11 + 4 + 4), as the count is not checked here. `obligations` stays
// empty, having no column on the page.
Opening fromArrearsPage(const std::vector<qint64>& amounts) {
  Opening o;
  auto a = amounts.begin();
  for (qint64& x : o.arrears) x = *a++;
  for (qint64& x : o.increases) x = *a++;
  for (qint64& x : o.credits) x = *a++;
  return o;
}

}  // namespace ardeva::newyear
