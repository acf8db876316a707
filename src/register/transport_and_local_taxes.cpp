#include "register/transport_and_local_taxes.h"

#include "admin/administrator_settings.h"
#include "core/tax_groups.h"

#include <QStringList>

namespace ardeva::assessment {

namespace {

// Cars, other vehicles and trailers: the rate key, the page field counted and the row name.
struct Band {
  const char* rate;
  const char* field;
  const char* name;
};
constexpr Band kBands[] = {
    {"AUTO1", "AUTO1", "Autoturisme cap.cil. 1201 - 1400 cmc"},
    {"AUTO2", "AUTO2", "Autoturisme cap.cil. 1401 - 1600 cmc"},
    {"AUTO3", "AUTO3", "Autoturisme cap.cil. 1601 - 1800 cmc"},
    {"AUTO4", "AUTO4", "Autoturisme cap.cil. 1801 - 2000 cmc"},
    {"AUTO5", "AUTO5", "Autoturisme cap.cil. 2001 - 2200 cmc"},
    {"AUTO6", "AUTO6", "Autoturisme cap.cil. 2201 - 2400 cmc"},
    {"AUTO7", "AUTO7", "Autoturisme cap.cil. 2401 - 2600 cmc"},
    {"AUTO8", "AUTO8", "Autoturisme cap.cil. 2601 - 2800 cmc"},
    {"AUTO9", "AUTO9", "Autoturisme cap.cil. 2801 - 3000 cmc"},
    {"AUTO10", "AUTO10", "Autoturisme cap.cil. peste 3000 cmc"},
    {"AUTO11", "ALTE", "Alte autovehicule"},  // counted in 200 cmc units
    {"AUTO14", "REM1", "Remorci, rulote pana la 1 tona inclusiv"},
    {"AUTO15", "REM2", "Remorci, rulote peste 1 tona - pana la 3 tone"},
    {"AUTO16", "REM3", "Remorci, rulote peste 3 tone - pana la 5 tone"},
    {"AUTO17", "REM4", "Remorci, rulote peste 5 tone"},
    {"AUTO18", "AUTO11", "Autoturisme cap.cil. 1001 - 1200 cmc"},
    {"AUTO19", "AUTO12", "Autoturisme cap.cil.   801 - 1000 cmc"},
    {"AUTO20", "AUTO13", "Autoturisme cap.cil.   601 -   800 cmc"},
    {"AUTO21", "AUTO14", "Autoturisme cap.cil.   401 -   600 cmc"},
    {"AUTO22", "AUTO15", "Autoturisme cap.cil.   201 -   400 cmc"},
    {"AUTO23", "AUTO16", "Autoturisme cap.cil. pana in  200 cmc"},
};

constexpr const char* kLorries[] = {
    "Vehicule 2 axe,12-13t,", "Vehicule 2 axe,13-14t,", "Vehicule 2 axe,14-15t,", "Vehicule 2 axe,peste 15t,",
    "Vehicule 3 axe,15-17t,", "Vehicule 3 axe,17-19t,", "Vehicule 3 axe,19-21t,", "Vehicule 3 axe,21-23t,",
    "Vehicule 3 axe,23-25t,", "Vehicule 3 axe,peste 25t,", "Vehicule 4 axe,23-25t,", "Vehicule 4 axe,25-27t,",
    "Vehicule 4 axe,27-29t,", "Vehicule 4 axe,29-31t,", "Vehicule 4 axe,peste 31t,"};

constexpr const char* kCombinations[] = {
    "Vehicule 2+1 axe,12-14t,", "Vehicule 2+1 axe,14-16t,", "Vehicule 2+1 axe,16-18t,", "Vehicule 2+1 axe,18-20t,",
    "Vehicule 2+1 axe,20-22t,", "Vehicule 2+1 axe,22-23t,", "Vehicule 2+1 axe,23-25t,", "Vehicule 2+1 axe,peste 25t,",
    "Vehicule 2+2 axe,23-25t,", "Vehicule 2+2 axe,25-26t,", "Vehicule 2+2 axe,26-28t,", "Vehicule 2+2 axe,28-29t,",
    "Vehicule 2+2 axe,29-31t,", "Vehicule 2+2 axe,31-33t,", "Vehicule 2+2 axe,33-36t,", "Vehicule 2+2 axe,peste 36t,",
    "Vehicule 2+3 axe,36-38t,", "Vehicule 2+3 axe,peste 38t,", "Vehicule 3+2 axe,36-38t,", "Vehicule 3+2 axe,38-40t,",
    "Vehicule 3+2 axe,peste 40t,", "Vehicule 3+3 axe,36-38t,", "Vehicule 3+3 axe,38-40t,", "Vehicule 3+3 axe,peste 40t,"};

constexpr const char* kBoats[] = {"Luntre,barca,scuter,uz personal", "Barca fara motor", "Barca cu motor",
                                  "Nave de sport si agrement",     "Scutere de apa",   "Remorcher pana la 500CP",
                                  "Remorcher pana la 2000CP",      "Remorcher pana la 4000CP",
                                  "Remorcher peste 4000CP",        "Vapoare",
                                  "Ceam,slep,barja pana la 1500to", "Ceam,slep,barja 1500-3000to",
                                  "Ceam,slep,barja peste 3000to"};

// The number of started units of `size` in a whole quantity (0 gives 0, size gives 1, size + 1 gives 2).
qint64 startedUnits(qint64 quantity, qint64 size) { return quantity <= 0 ? 0 : (quantity + size - 1) / size; }

class Transport {
 public:
  Transport(const PageValues& page, const Taxpayer& taxpayer, const admin::AdministratorSettings& rates)
      : page_(page), taxpayer_(taxpayer), rates_(rates) {}

  Line line(const QString& name, const char* unit, Fixed quantity, Fixed amount, bool reductionApplies) const {
    Line l{tax_group::kTransport, name, QString::fromLatin1(unit), quantity, amount};
    if (reductionApplies) {
      l.reductionPercent = rates_.number("NumericEdit3");
      l.reduction = (l.reductionPercent * amount).dividedBy(100);
    }
    return l;
  }
  Line counted(const QString& name, const QString& rate, const QString& field) const {
    return computing({tax_group::kTransport, name}, [&] {
      Fixed count = Fixed::fromLei(page_.count(field));
      return line(name, "buc", count, rates_.number(rate) * count, !taxpayer_.juridical);
    });
  }
  // Tractors and buses: the rate once for every started 200 cmc of each vehicle.
  Line perCapacity(const QString& name, const QString& capacityField, const QString& countField, const char* rate,
                   bool reductionApplies) const {
    return computing({tax_group::kTransport, name}, [&] {
      qint64 capacity = page_.count(capacityField);
      Fixed count = Fixed::fromLei(page_.count(countField));
      Fixed perVehicle = rates_.number(QLatin1String(rate)) * Fixed::fromLei(startedUnits(capacity, 200));
      return line(name, "cmc", Fixed::fromLei(capacity) * count, perVehicle * count, reductionApplies);
    });
  }

  std::vector<Line> all() const {
    std::vector<Line> lines;
    for (const Band& b : kBands) {
      if (QLatin1String(b.field) != u"ALTE") {
        lines.push_back(counted(QLatin1String(b.name), QLatin1String(b.rate), QLatin1String(b.field)));
        continue;
      }
      // Other vehicles: the 200 cmc units, a fraction counting as a whole unit.
      lines.push_back(computing({tax_group::kTransport, QLatin1String(b.name)}, [&] {
        Fixed units = Fixed::fromLei(page_.count("ALTE")).dividedBy(200).ceiling();
        return line(QLatin1String(b.name), "unit", units, rates_.number(QLatin1String(b.rate)) * units,
                    !taxpayer_.juridical);
      }));
    }
    for (int k = 1; k <= 4; ++k)  // tractors keep the reduction for legal persons too
      lines.push_back(perCapacity(QStringLiteral("Tractoare inmatriculate %1").arg(k), QStringLiteral("TRAC%1").arg(k),
                                  QStringLiteral("TBUC%1").arg(k), "AUTO13", true));
    for (int k = 1; k <= 2; ++k)
      lines.push_back(perCapacity(QStringLiteral("Autobuze,autocare,microbuze %1").arg(k), QStringLiteral("ATB%1").arg(k),
                                  QStringLiteral("ATBNR%1").arg(k), "AUTO12", !taxpayer_.juridical));
    auto heavy = [&](const auto& prefixes, const QString& key) {
      for (const char* suspension : {"A", "B"})
        for (size_t n = 0; n < std::size(prefixes); ++n) {
          QString field = key + QString::number(n + 1) + QLatin1String(suspension);
          QString name = QLatin1String(prefixes[n]) + (suspension[0] == 'A' ? "susp.pneum." : "fara susp.pneum.");
          lines.push_back(counted(name, field, field));
        }
    };
    heavy(kLorries, QStringLiteral("G"));
    heavy(kCombinations, QStringLiteral("GC"));
    for (int n = 1; n <= 13; ++n) {
      QString key = QStringLiteral("APA%1").arg(n);
      if (n != 10) {
        lines.push_back(counted(QLatin1String(kBoats[n - 1]), key, key));
        continue;
      }
      lines.push_back(computing({tax_group::kTransport, QLatin1String(kBoats[n - 1])}, [&] {
        qint64 tdw = page_.count(key);  // ships: the rate once for every started 1000 tdw
        return line(QLatin1String(kBoats[n - 1]), "tdw", Fixed::fromLei(tdw),
                    rates_.number(key) * Fixed::fromLei(startedUnits(tdw, 1000)), !taxpayer_.juridical);
      }));
    }
    return lines;
  }

 private:
  const PageValues& page_;
  Taxpayer taxpayer_;
  const admin::AdministratorSettings& rates_;
};

}  // namespace

std::vector<Line> transport(const PageValues& vehicles, const Taxpayer& taxpayer, const admin::AdministratorSettings& rates) {
  return Transport(vehicles, taxpayer, rates).all();
}

std::vector<Line> pastureAndLocalTaxes(const PageValues& pasture, const PageValues& localTaxes,
                                       const admin::AdministratorSettings& rates) {
  Line grazing{tax_group::kPasture, tax_group::kPasture, "capete"};
  std::vector<Line> lines = {computing(grazing, [&] {
    for (int i = 1; i <= 4; ++i) {
      Fixed heads = Fixed::fromLei(pasture.count(QStringLiteral("LIN%1").arg(i)));
      grazing.quantity = grazing.quantity + heads;
      grazing.amount = grazing.amount + rates.number(QStringLiteral("PAS%1").arg(i)) * heads;
    }
    return grazing;
  })};
  using namespace tax_group;
  const QString taxes[] = {kConcessions, kLighting, kDrinkingWater, kFireProtection, kGuarding, kSlowVehicles};
  for (int k = 1; k <= 6; ++k) {
    Line tax{taxes[k - 1], taxes[k - 1], "buc"};
    lines.push_back(computing(tax, [&] {
      tax.quantity = localTaxes.quantity(QStringLiteral("LIN%1").arg(k));  // as entered, not cut
      tax.amount = rates.number(QStringLiteral("Alte%1").arg(k)) * tax.quantity;
      return tax;
    }));
  }
  return lines;
}

}  // namespace ardeva::assessment
