/*
 * Works out the tax lines for land and buildings from a household's page values, its taxpayer
 * status and the rates. landAndBuildings() makes a Computation for one call, and all() gathers the
 * four parts, each line being filled inside a computing() callback. Buildings and annexes follow
 * two separate paths: a legal person is taxed on values in lei, anyone else on surface, zone, rank
 * and age. Lines keep the full amount, with reductions and exemptions noted beside it. The methods
 * are const and leave the pages and rates as they were.
 */
#include "register/land_and_buildings.h"

#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "register/rates.h"

#include <QStringList>

namespace ardeva::assessment {

namespace {

const QStringList& kZones = tax_lists::zones();
const QStringList& kRanks = tax_lists::ranks();

// For literals in this code only: the parse result is dereferenced unchecked, so the text must be
// a valid number.
Fixed fixed(const char* text) {
  return *Fixed::parse(text);
}

class Computation {
 public:
  Computation(const PageValues& pages, const Taxpayer& taxpayer, const Rates& rates, int year)
      : pages_(pages), taxpayer_(taxpayer), rates_(rates), year_(year) {}

  // The level of a building or annex by its zone and rank; a text that is not one of the list's
  // means the default. With no default zone either there is no level.
  Fixed level(bool annex, bool durable, const QString& zoneColumn, const QString& rankColumn) const {
    qsizetype zone = kZones.indexOf(pages_.text(zoneColumn));
    if (zone < 0) zone = kZones.indexOf(rates_.defaultZone());
    // A zero level makes the whole amount of that building or annex zero.
    if (zone < 0) return Fixed();
    qsizetype rank = kRanks.indexOf(pages_.text(rankColumn));
    // Unlike the zone, the rank always resolves: when the default is not in the list either,
    // indexOf() gives -1 and the first rank is taken.
    if (rank < 0) rank = std::max<qsizetype>(kRanks.indexOf(rates_.defaultRank()), 0);
    return annex ? rates_.annexLevel(durable, int(zone), int(rank))
                 : rates_.buildingLevel(durable, int(zone), int(rank));
  }

  // s increased for the surface above 150 mp: each pass adds 5 % of the rate times the whole
  // remaining excess, then the excess shrinks by 50 mp.
  static Fixed withLargeSurface(Fixed s, Fixed surface, Fixed rate) {
    // For 260 mp the excess runs 110, 60, 10 and adds 5.5 + 3 + 0.5 = 9 times the rate, so 260 mp
    // count as 269. At exactly 150 mp nothing is added.
    for (Fixed excess = surface - Fixed::fromLei(150); excess > Fixed(); excess = excess - Fixed::fromLei(50))
      s = s + fixed("0.05") * excess * rate;
    return s;
  }

  // Full value up to and including 30 years, 0.9 from 31 to 50, 0.8 above. With working year 2020,
  // a first use in 1990 is not cut, one in 1989 is. A first use after the working year gives a
  // negative age and no cut.
  Fixed withAge(Fixed s, qint64 firstUse) const {
    qint64 age = year_ - firstUse;
    if (age <= 30) return s;
    return s * (age <= 50 ? fixed("0.9") : fixed("0.8"));
  }

  // Leaves the amount whole and records the reduction beside it: 10 % of 200 gives a reduction of
  // 20 and an amount still of 200.
  static Line reduced(Line line, Fixed percent, bool applies) {
    if (applies) {
      line.reductionPercent = percent;
      line.reduction = (line.reductionPercent * line.amount).dividedBy(100);
    }
    return line;
  }

  std::vector<Line> landOutside() const {
    std::vector<Line> lines;
    // The category number counts from 1 in the page columns and in the rates, but the list of
    // names is indexed from 0.
    for (int i = 1; i <= int(tax_lists::outsideLand().size()); ++i) {
      Line line{tax_group::kLandOutside, tax_lists::outsideLand()[size_t(i - 1)].name, "ha"};
      lines.push_back(computing(line, [&] {
        for (int z = 0; z < kZones.size(); ++z) {
          Fixed area = pages_.quantity(QStringLiteral("L%1%2").arg(i).arg(kZones[z]));
          line.quantity = line.quantity + area;
          line.amount = line.amount + area * rates_.landOutside(i, z);
        }
        // Legal persons get no reduction on land.
        return reduced(line, rates_.landOutsideReduction(), !taxpayer_.juridical);
      }));
    }
    return lines;
  }

  Line buildings() const {
    Line line{tax_group::kBuildings, "Cladiri"};
    return computing(line, [&] {
      if (taxpayer_.juridical) {
        line.unit = "Lei-Val.";
        for (int k = 1; k <= 4; ++k) {
          Fixed value = pages_.quantity(QStringLiteral("V%1").arg(k));
          line.quantity = line.quantity + value;
          // For a legal person the quantity adds up values in lei, not surfaces.
          line.amount =
              line.amount + legalPersonTax(value, QStringLiteral("INV%1").arg(k),
                                           QStringLiteral("AM%1").arg(k), rates_.buildingValueQuota());
        }
      } else {
        line.unit = "mp";
        Fixed total;
        for (int k = 1; k <= 4; ++k) {
          QString n = QString::number(k);
          Fixed surface = pages_.quantity("C" + n + "S");
          line.quantity = line.quantity + surface;
          Fixed h = level(false, pages_.whole("C" + n + "C") <= 0, "C" + n + "Z", "C" + n + "R");
          // The order is level, large surface, age, then dwellings. For 170 mp at level 1000, used
          // for 40 years, with NR 2: 170000 + 1000 = 171000, times 0.9 = 153900, times 1.15 =
          // 176985, which makes 176.985 after the division below.
          Fixed s = withAge(withLargeSurface(surface * h, surface, h), pages_.whole("C" + n + "A"));
          static const QHash<qint64, const char*> kDwelling = {{2, "1.15"}, {3, "1.5"}, {4, "1.75"}};
          // Numbers not in the table leave the value unchanged.
          if (s > Fixed() && kDwelling.contains(pages_.whole("NR" + n)))
            s = s * fixed(kDwelling[pages_.whole("NR" + n)]);
          total = total + s;
        }
        line.amount = total.dividedBy(1000);  // the tax is 0.1 % of the taxable value
        line = reduced(line, rates_.buildingReduction(), true);
      }
      // The exemption covers the full amount, before any reduction.
      if (taxpayer_.exempt) line.exempt = line.amount;
      return line;
    });
  }

  Line annexes() const {
    Line line{tax_group::kBuildings, "Cladiri-Anexe"};
    return computing(line, [&] {
      if (taxpayer_.juridical) {
        line.unit = "Lei-Val.";
        int counted = 0;
        for (int j = 1; j <= 2; ++j) {
          Fixed value = pages_.quantity(QStringLiteral("VA%1").arg(j));
          line.quantity = line.quantity + value;
          Fixed s = legalPersonTax(value, QStringLiteral("INVA%1").arg(j), QStringLiteral("AMA%1").arg(j),
                                   rates_.annexValueQuota());
          // The counter moves only when the amount is above zero, so a second annex standing alone
          // is not increased.
          if (s > Fixed() && ++counted == 2) s = s * fixed("1.15");  // the second annex with an amount
          line.amount = line.amount + s;
        }
      } else {
        line.unit = "mp";
        // The first annex's columns have no number, the second's end in 2: CAS and CAS2.
        for (const QString& n : {QString(), QStringLiteral("2")}) {
          Fixed surface = pages_.quantity("CAS" + n);
          line.quantity = line.quantity + surface;
          // Here the level is divided before the surface is applied, whereas buildings() divides
          // the finished total; moving the division could change the rounding.
          Fixed a = level(true, pages_.whole("CAC" + n) <= 0, "CAZ" + n, "CAR" + n)
                        .dividedBy(1000);  // the annex amount is the tax itself, at 0.1 % of the value
          line.amount =
              line.amount + withAge(withLargeSurface(surface * a, surface, a), pages_.whole("CAA" + n));
        }
        line = reduced(line, rates_.annexReduction(), true);
      }
      if (taxpayer_.exempt) line.exempt = line.amount;
      return line;
    });
  }

  // "Unevaluated" is tested first and wins over "depreciated". Its rate multiplies the value
  // directly, while the quota is a percentage: 10000 at 1.5 gives 150, or 127.5 when depreciated.
  Fixed legalPersonTax(Fixed value, const QString& unevaluated, const QString& depreciated,
                       Fixed quota) const {
    if (pages_.text(unevaluated) == u"DA") return value * rates_.unevaluatedBuildingRate();
    Fixed s = (quota * value).dividedBy(100);
    return pages_.text(depreciated) == u"DA" ? s * fixed("0.85") : s;
  }

  // Land inside the built-up area, summed without intermediate rounding: the yards' rates may have
  // more decimals than four.
  Line landInside(const QString& name, const QString& unit, const std::function<QString(QChar)>& areaColumn,
                  const std::function<ExactRate(int)>& rateOf) const {
    Line line{tax_group::kLandInside, name, unit};
    return computing(line, [&] {
      ExactSum sum;
      const QStringList& zones = tax_lists::insideLandZones();
      for (int z = 0; z < zones.size(); ++z) {
        // The column is built from the zone's first character, so a zone name must not be empty.
        Fixed area = pages_.quantity(areaColumn(zones[z].front()));
        line.quantity = line.quantity + area;
        sum.add(area, rateOf(z));
      }
      line.amount = sum.rounded();
      return reduced(line, rates_.landInsideReduction(), !taxpayer_.juridical);
    });
  }

  LandAndBuildings all() const {
    LandAndBuildings parts{landOutside(), buildings(), annexes(), {}};
    parts.landInside.push_back(landInside(
        "Curti-constructii", "mp", [](QChar zone) { return QStringLiteral("CC") + zone; },
        [&](int z) { return rates_.yard(z); }));
    // The category is captured by value in both callbacks and, as for land outside, counts from 1
    // in columns and rates but from 0 in the names.
    for (int i = 1; i <= int(tax_lists::insideLand().size()); ++i)
      parts.landInside.push_back(landInside(
          tax_lists::insideLand()[i - 1], "ha",
          [i](QChar zone) { return QStringLiteral("AL%1%2").arg(i).arg(zone); },
          [&, i](int z) { return rates_.landInside(i, z); }));
    return parts;
  }

 private:
  // Pages and rates are held by reference and must outlive the object; the taxpayer is a copy.
  const PageValues& pages_;
  Taxpayer taxpayer_;
  const Rates& rates_;
  int year_;
};

}  // namespace

LandAndBuildings landAndBuildings(const PageValues& pages, const Taxpayer& taxpayer, const Rates& rates,
                                  int workingYear) {
  return Computation(pages, taxpayer, rates, workingYear).all();
}

}  // namespace ardeva::assessment
