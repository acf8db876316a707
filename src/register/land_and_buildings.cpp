#include "register/land_and_buildings.h"

#include "admin/administrator_settings.h"
#include "core/tax_groups.h"
#include "register/asset_pages.h"

#include <QStringList>

namespace ardeva::assessment {

namespace {

using asset_pages::Kind;
const QStringList& kZones = asset_pages::choices(Kind::Zone);
const QStringList& kRanks = asset_pages::choices(Kind::Rank);

Fixed fixed(const char* text) { return *Fixed::parse(text); }

class Computation {
 public:
  Computation(const PageValues& pages, const Taxpayer& taxpayer, const admin::AdministratorSettings& rates, int year)
      : pages_(pages), taxpayer_(taxpayer), rates_(rates), year_(year) {}

  Fixed rate(const QString& key) const { return rates_.number(key); }

  // The zone and rank of a building as a rate key names them ("ZAR4"); a text that is not one of
  // the list's means the default.
  QString zoneAndRank(const QString& zoneColumn, const QString& rankColumn) const {
    QString zone = pages_.text(zoneColumn);
    if (!kZones.contains(zone)) zone = rates_.defaultZone();
    qsizetype rank = kRanks.indexOf(pages_.text(rankColumn));
    if (rank < 0) rank = kRanks.indexOf(rates_.defaultRank());
    return QStringLiteral("Z%1R%2").arg(zone).arg(std::max<qsizetype>(rank, 0));
  }

  // s increased for the surface above 150 mp: each pass adds 5 % of the rate times the whole
  // remaining excess, then the excess shrinks by 50 mp.
  static Fixed withLargeSurface(Fixed s, Fixed surface, Fixed rate) {
    for (Fixed excess = surface - Fixed::fromLei(150); excess > Fixed(); excess = excess - Fixed::fromLei(50))
      s = s + fixed("0.05") * excess * rate;
    return s;
  }

  Fixed withAge(Fixed s, qint64 firstUse) const {
    qint64 age = year_ - firstUse;
    if (age <= 30) return s;
    return s * (age <= 50 ? fixed("0.9") : fixed("0.8"));
  }

  Line reduced(Line line, const char* percentKey, bool applies) const {
    if (applies) {
      line.reductionPercent = rate(QLatin1String(percentKey));
      line.reduction = (line.reductionPercent * line.amount).dividedBy(100);
    }
    return line;
  }

  std::vector<Line> landOutside() const {
    std::vector<Line> lines;
    for (int i = 1; i <= 11; ++i) {
      Line line{tax_group::kLandOutside, asset_pages::outsideLandRows()[i - 1], "ha"};
      lines.push_back(computing(line, [&] {
        for (const QString& zone : kZones) {
          Fixed area = pages_.quantity(QStringLiteral("L%1%2").arg(i).arg(zone));
          line.quantity = line.quantity + area;
          line.amount = line.amount + area * rate(QStringLiteral("EC%1Z%2").arg(i).arg(zone));
        }
        return reduced(line, "ERED", !taxpayer_.juridical);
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
          line.amount = line.amount + legalPersonTax(value, QStringLiteral("INV%1").arg(k),
                                                     QStringLiteral("AM%1").arg(k), "NumericEdit1");
        }
      } else {
        line.unit = "mp";
        Fixed total;
        for (int k = 1; k <= 4; ++k) {
          QString n = QString::number(k);
          Fixed surface = pages_.quantity("C" + n + "S");
          line.quantity = line.quantity + surface;
          QString key = QStringLiteral("IC") + (pages_.whole("C" + n + "C") > 0 ? "2" : "") +
                        zoneAndRank("C" + n + "Z", "C" + n + "R");
          Fixed h = rate(key);
          Fixed s = withAge(withLargeSurface(surface * h, surface, h), pages_.whole("C" + n + "A"));
          static const QHash<qint64, const char*> kDwelling = {{2, "1.15"}, {3, "1.5"}, {4, "1.75"}};
          if (s > Fixed() && kDwelling.contains(pages_.whole("NR" + n)))
            s = s * fixed(kDwelling[pages_.whole("NR" + n)]);
          total = total + s;
        }
        line.amount = total.dividedBy(1000);  // the tax is 0.1 % of the taxable value
        line = reduced(line, "ICRED", true);
      }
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
                                   "NumericEdit2");
          if (s > Fixed() && ++counted == 2) s = s * fixed("1.15");  // the second annex with an amount
          line.amount = line.amount + s;
        }
      } else {
        line.unit = "mp";
        for (const QString& n : {QString(), QStringLiteral("2")}) {
          Fixed surface = pages_.quantity("CAS" + n);
          line.quantity = line.quantity + surface;
          QString key = QStringLiteral("IA") + (pages_.whole("CAC" + n) > 0 ? "2" : "1") +
                        zoneAndRank("CAZ" + n, "CAR" + n);
          Fixed a = rate(key).dividedBy(1000);  // the annex amount is the tax itself, at 0.1 % of the value
          line.amount =
              line.amount + withAge(withLargeSurface(surface * a, surface, a), pages_.whole("CAA" + n));
        }
        line = reduced(line, "IARED", true);
      }
      if (taxpayer_.exempt) line.exempt = line.amount;
      return line;
    });
  }

  Fixed legalPersonTax(Fixed value, const QString& unevaluated, const QString& depreciated,
                       const char* quota) const {
    if (pages_.text(unevaluated) == u"DA") return value * rates_.unevaluatedBuildingRate();
    Fixed s = (rate(QLatin1String(quota)) * value).dividedBy(100);
    return pages_.text(depreciated) == u"DA" ? s * fixed("0.85") : s;
  }

  // Land inside the built-up area, summed without intermediate rounding: the yards' rates may have
  // more decimals than four.
  Line landInside(const QString& name, const QString& unit, const std::function<QString(QChar)>& areaColumn,
                  const std::function<QString(int)>& rateKey) const {
    Line line{tax_group::kLandInside, name, unit};
    return computing(line, [&] {
      ExactSum sum;
      int z = 0;
      for (QChar zone : QStringLiteral("ABCDE")) {
        Fixed area = pages_.quantity(areaColumn(zone));
        line.quantity = line.quantity + area;
        sum.add(area, rates_.text(rateKey(z++)).toStdString());
      }
      line.amount = sum.rounded();
      return reduced(line, "IIRED", !taxpayer_.juridical);
    });
  }

  std::vector<Line> all() const {
    std::vector<Line> lines = landOutside();
    lines.push_back(buildings());
    lines.push_back(annexes());
    const QString zones = QStringLiteral("ABCDE");
    lines.push_back(landInside(
        "Curti-constructii", "mp", [](QChar zone) { return QStringLiteral("CC") + zone; },
        [&](int z) { return QStringLiteral("ICC") + zones[z]; }));
    for (int i = 1; i <= 8; ++i)
      lines.push_back(landInside(
          asset_pages::insideLandRows()[i - 1], "ha", [i](QChar zone) { return QStringLiteral("AL%1%2").arg(i).arg(zone); },
          [i](int z) { return QStringLiteral("IA%1%2").arg(i).arg(z + 1); }));
    return lines;
  }

 private:
  const PageValues& pages_;
  Taxpayer taxpayer_;
  const admin::AdministratorSettings& rates_;
  int year_;
};

}  // namespace

std::vector<Line> landAndBuildings(const PageValues& pages, const Taxpayer& taxpayer,
                                   const admin::AdministratorSettings& rates, int workingYear) {
  return Computation(pages, taxpayer, rates, workingYear).all();
}

}  // namespace ardeva::assessment
