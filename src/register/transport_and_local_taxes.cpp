/*
 * Turns the counts and capacities entered on the pages into obligation lines, each with a quantity
 * and an amount. transport() produces one line per vehicle row, in a fixed order and also for rows
 * with a zero count, while pastureAndLocalTaxes() adds the grazing animals into a single line and
 * gives each local tax its own. Every calculation runs inside computing(), which receives the
 * group and name of the line along with the work to do. Only transport lines can carry a reduction
 * here.
 */
#include "register/transport_and_local_taxes.h"

#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "register/rates.h"

#include <QStringList>
#include <algorithm>

namespace ardeva::assessment {

namespace {

// The number of started units of `size` in a whole quantity (0 gives 0, size gives 1, size + 1 gives 2).
qint64 startedUnits(qint64 quantity, qint64 size) {
  // Adding size - 1 before the integer division rounds up: 450 with size 200 is 649 / 200, so 3
  // units. Negative quantities count as 0.
  return quantity <= 0 ? 0 : (quantity + size - 1) / size;
}

// A row counted by vehicles: cars, other vehicles, trailers.
struct Counted {
  // The band is both the sort key and the index of the rate in Rates::vehicle().
  int band;
  QString field;
  QString name;
};

// In the order of their rate numbers, as the rows of earlier years were written.
std::vector<Counted> countedRows() {
  std::vector<Counted> rows;
  for (const tax_lists::CarBand& car : tax_lists::cars())
    rows.push_back({car.band, car.field, obligationName(car)});
  // Has no entry in the car or trailer lists, so it is added by hand; the sort then moves it to
  // its place by band.
  rows.push_back({tax_lists::kOtherVehiclesBand, "ALTE", "Alte autovehicule"});
  for (const tax_lists::TrailerBand& t : tax_lists::trailers())
    rows.push_back({t.band, t.field, obligationName(t)});
  std::sort(rows.begin(), rows.end(), [](const Counted& a, const Counted& b) { return a.band < b.band; });
  return rows;
}

// Builds the lines for one taxpayer. It keeps references to the page and the rates, so both must
// outlive it; transport() uses it only within a single expression.
class Transport {
 public:
  Transport(const PageValues& page, const Taxpayer& taxpayer, const Rates& rates)
      : page_(page), taxpayer_(taxpayer), rates_(rates) {}

  Line line(const QString& name, const char* unit, Fixed quantity, Fixed amount,
            bool reductionApplies) const {
    // The amount stays the full one and the reduction is recorded beside it: 10 % of 200 gives a
    // reduction of 20 with the amount still 200.
    Line l{tax_group::kTransport, name, QString::fromLatin1(unit), quantity, amount};
    if (reductionApplies) {
      l.reductionPercent = rates_.transportReduction();
      l.reduction = (l.reductionPercent * amount).dividedBy(100);
    }
    return l;
  }
  Line counted(const QString& name, Fixed rate, const QString& field) const {
    return computing({tax_group::kTransport, name}, [&] {
      // The entered count multiplies a flat rate, and legal persons get no reduction.
      Fixed count = Fixed::fromLei(page_.count(field));
      return line(name, "buc", count, rate * count, !taxpayer_.juridical);
    });
  }
  // Tractors and buses: the rate once for every started 200 cmc of each vehicle.
  Line perCapacity(const QString& name, const QString& capacityField, const QString& countField, int band,
                   bool reductionApplies) const {
    return computing({tax_group::kTransport, name}, [&] {
      qint64 capacity = page_.count(capacityField);
      Fixed count = Fixed::fromLei(page_.count(countField));
      // The rounding up is done per vehicle, before multiplying by the count. Two vehicles of 450
      // cmc owe 2 x 3 = 6 units; rounding their 900 cmc together would give 5. The line still
      // shows 900 as its quantity.
      Fixed perVehicle = rates_.vehicle(band) * Fixed::fromLei(startedUnits(capacity, 200));
      return line(name, "cmc", Fixed::fromLei(capacity) * count, perVehicle * count, reductionApplies);
    });
  }

  std::vector<Line> all() const {
    std::vector<Line> lines;
    for (const Counted& c : countedRows()) {
      // This row holds a total capacity instead of a number of vehicles, so it cannot go through
      // counted().
      if (c.band != tax_lists::kOtherVehiclesBand) {
        lines.push_back(counted(c.name, rates_.vehicle(c.band), c.field));
        continue;
      }
      // Other vehicles: the 200 cmc units, a fraction counting as a whole unit.
      lines.push_back(computing({tax_group::kTransport, c.name}, [&] {
        // An entry of 500 gives 2.5 and is charged as 3 units. The rounded units, not the entered
        // figure, become the quantity of the line.
        Fixed units = Fixed::fromLei(page_.count(c.field)).dividedBy(200).ceiling();
        return line(c.name, "unit", units, rates_.vehicle(c.band) * units, !taxpayer_.juridical);
      }));
    }
    for (int k = 1; k <= 4; ++k)  // tractors keep the reduction for legal persons too
      lines.push_back(perCapacity(QStringLiteral("Tractoare inmatriculate %1").arg(k),
                                  QStringLiteral("TRAC%1").arg(k), QStringLiteral("TBUC%1").arg(k),
                                  tax_lists::kTractorsBand, true));
    for (int k = 1; k <= 2; ++k)
      lines.push_back(perCapacity(QStringLiteral("Autobuze,autocare,microbuze %1").arg(k),
                                  QStringLiteral("ATB%1").arg(k), QStringLiteral("ATBNR%1").arg(k),
                                  tax_lists::kBusesBand, !taxpayer_.juridical));
    // The same loop serves both tables; comparing addresses tells which one is at hand and so
    // which rate accessor to use.
    for (const tax_lists::HeavyVehicles* heavy : {&tax_lists::lorries(), &tax_lists::combinations()}) {
      const bool lorry = heavy == &tax_lists::lorries();
      // Pneumatic rows come first for each table. The flag has to agree in the rate, the name and
      // the field, or a count would be priced at the other suspension's rate.
      for (bool pneumatic : {true, false})
        for (const tax_lists::HeavyBand& band : tax_lists::bands(*heavy)) {
          Fixed rate =
              lorry ? rates_.heavyLorry(band.number, pneumatic) : rates_.combination(band.number, pneumatic);
          lines.push_back(counted(obligationName(band, pneumatic), rate,
                                  tax_lists::field(*heavy, band.number, pneumatic)));
        }
    }
    for (int n = 1; n <= 13; ++n) {
      QString field = QStringLiteral("APA%1").arg(n);
      // Row 10 is charged by tonnage, the other rows by number of boats.
      if (n != 10) {
        lines.push_back(counted(tax_lists::boats()[n - 1], rates_.boat(n), field));
        continue;
      }
      lines.push_back(computing({tax_group::kTransport, tax_lists::boats()[n - 1]}, [&] {
        qint64 tdw = page_.count(field);  // ships: the rate once for every started 1000 tdw
        // 1500 tdw is charged as 2 units, while the quantity shown remains 1500.
        return line(tax_lists::boats()[n - 1], "tdw", Fixed::fromLei(tdw),
                    rates_.boat(n) * Fixed::fromLei(startedUnits(tdw, 1000)), !taxpayer_.juridical);
      }));
    }
    return lines;
  }

 private:
  const PageValues& page_;
  Taxpayer taxpayer_;
  const Rates& rates_;
};

}  // namespace

std::vector<Line> transport(const PageValues& vehicles, const Taxpayer& taxpayer, const Rates& rates) {
  return Transport(vehicles, taxpayer, rates).all();
}

PastureAndLocalTaxes pastureAndLocalTaxes(const PageValues& pasture, const PageValues& localTaxes,
                                          const Rates& rates) {
  // Declared outside the lambda because it serves twice: it identifies the line for computing()
  // and then accumulates the totals.
  Line grazing{tax_group::kPasture, tax_group::kPasture, "capete"};
  PastureAndLocalTaxes lines{computing(grazing,
                                       [&] {
                                         for (int i = 1; i <= 4; ++i) {
                                           Fixed heads =
                                               Fixed::fromLei(pasture.count(QStringLiteral("LIN%1").arg(i)));
                                           // Heads of all four kinds share one quantity, but each
                                           // kind is priced at its own rate: 2 of kind 1 and 30 of
                                           // kind 3 give 32 heads and 2 x rate 1 + 30 x rate 3.
                                           grazing.quantity = grazing.quantity + heads;
                                           grazing.amount = grazing.amount + rates.pasture(i) * heads;
                                         }
                                         return grazing;
                                       }),
                             {}};
  for (int k = 1; k <= 6; ++k) {
    // Position k ties together the tax name, the field LINk and the rate localTax(k), so the order
    // of kPageSevenTaxes matters.
    const QString& name = tax_group::kPageSevenTaxes[k - 1];
    Line tax{name, name, "buc"};
    lines.localTaxes.push_back(computing(tax, [&] {
      tax.quantity = localTaxes.quantity(QStringLiteral("LIN%1").arg(k));  // as entered, not cut
      tax.amount = rates.localTax(k) * tax.quantity;
      return tax;
    }));
  }
  return lines;
}

}  // namespace ardeva::assessment
