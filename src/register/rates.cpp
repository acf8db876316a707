/*
 * Loads the assessment rates from the settings into flat vectors once, in the constructor, and
 * afterwards answers lookups by index arithmetic. The order in which the constructor pushes values
 * is therefore a contract with the accessors below: changing a loop means changing the matching
 * index formula. Lookups go through vector::at(), which throws std::out_of_range for an index
 * outside the table.
 */
#include "register/rates.h"

#include "core/setting_values.h"
#include "core/tax_lists.h"

namespace ardeva::assessment {

namespace {

// Reads the values by key; a key the settings do not define is a fault of this program, found the
// first time rates are read.
class Reader {
 public:
  explicit Reader(const SettingValues& values) : values_(values) {}

  QString text(const QString& key) const { return values_.text(requireSetting(key).name); }
  Fixed number(const QString& key) const {
    // A value that does not parse as a number counts as 0 rather than stopping the load.
    return Fixed::parse(text(key).trimmed().toStdString()).value_or(Fixed());
  }
  ExactRate exact(const QString& key) const { return ExactRate::parse(text(key).toStdString()); }
  // The levels per zone and rank: prefix + "Z" + zone + "R" + rank number, zone by zone.
  std::vector<Fixed> zonesAndRanks(const QString& prefix) const {
    // The key carries the rank's position, not its label: prefix "IC", zone "A" and the fourth
    // rank give "ICZAR3".
    std::vector<Fixed> levels;
    for (const QString& zone : tax_lists::zones())
      for (qsizetype rank = 0; rank < tax_lists::ranks().size(); ++rank)
        levels.push_back(number(prefix + "Z" + zone + "R" + QString::number(rank)));
    return levels;
  }
  std::vector<Fixed> numbered(const QString& prefix, int count) const {
    std::vector<Fixed> rates;
    for (int i = 1; i <= count; ++i) rates.push_back(number(prefix + QString::number(i)));
    return rates;
  }
  std::vector<Fixed> heavy(const tax_lists::HeavyVehicles& vehicles, bool pneumatic) const {
    // The accessors look up by number - 1, so bands() has to list its bands numbered from 1
    // without gaps.
    std::vector<Fixed> rates;
    for (const tax_lists::HeavyBand& band : tax_lists::bands(vehicles))
      rates.push_back(number(tax_lists::field(vehicles, band.number, pneumatic)));
    return rates;
  }

 private:
  const SettingValues& values_;
};

size_t zoneAndRank(int zone, int rank) {
  // Mirrors the order of Reader::zonesAndRanks(): zone 1, rank 2 lies at ranks().size() + 2. The
  // rank must stay below ranks().size(), or the index falls into the next zone.
  return size_t(zone * tax_lists::ranks().size() + rank);
}

}  // namespace

Rates::Rates(const SettingValues& values) {
  Reader r(values);
  const QStringList& zones = tax_lists::zones();
  const QStringList& insideZones = tax_lists::insideLandZones();
  // Category outside, zone inside, as landOutside() expects; the first keys are EC1ZA, then EC1Z
  // with the next zone.
  for (int k = 1; k <= int(tax_lists::outsideLand().size()); ++k)
    for (const QString& zone : zones)
      landOutside_.push_back(r.number(QStringLiteral("EC%1Z%2").arg(k).arg(zone)));
  landOutsideReduction_ = r.number("ERED");
  buildings_[0] = r.zonesAndRanks("IC");
  buildings_[1] = r.zonesAndRanks("IC2");
  buildingValueQuota_ = r.number("NumericEdit1");
  // Stored as a percentage but kept as a fraction, 5 becoming 0.05; the other quotas and the
  // reductions stay percentages.
  unevaluatedBuildingRate_ = r.number("CoefPJ3").dividedBy(100);
  buildingReduction_ = r.number("ICRED");
  annexes_[0] = r.zonesAndRanks("IA1");
  annexes_[1] = r.zonesAndRanks("IA2");
  annexValueQuota_ = r.number("NumericEdit2");
  annexReduction_ = r.number("IARED");
  for (const QString& zone : insideZones) yards_.push_back(r.exact(QStringLiteral("ICC") + zone));
  // Here the zone enters the key as a number from 1, not as its letter as for the yards: category
  // 2 in the first zone is "IA21".
  for (int k = 1; k <= int(tax_lists::insideLand().size()); ++k)
    for (int z = 1; z <= int(insideZones.size()); ++z)
      landInside_.push_back(r.exact(QStringLiteral("IA%1%2").arg(k).arg(z)));
  landInsideReduction_ = r.number("IIRED");
  // A placeholder at index 0 lets vehicle() use the band number directly as the index.
  vehicles_.resize(1);
  for (int band = 1; band <= int(tax_lists::vehicleRates().size()); ++band)
    vehicles_.push_back(r.number(QStringLiteral("AUTO%1").arg(band)));
  // Slot 0 holds the pneumatic rates and slot 1 the others, matching heavyLorry() and
  // combination().
  for (int s = 0; s < 2; ++s) {
    heavyLorries_[s] = r.heavy(tax_lists::lorries(), s == 0);
    combinations_[s] = r.heavy(tax_lists::combinations(), s == 0);
  }
  boats_ = r.numbered("APA", 13);
  transportReduction_ = r.number("NumericEdit3");
  pasture_ = r.numbered("PAS", 4);
  localTaxes_ = r.numbered("Alte", 6);
  defaultZone_ = r.text("ComboBox2");
  defaultRank_ = r.text("ComboBox3");
  withoutIncreases_ = values.withoutIncreases;
}

Fixed Rates::landOutside(int category, int zone) const {
  // Categories count from 1 and zones from 0, so category 2 in zone 0 is at index zones().size().
  return landOutside_.at(size_t((category - 1) * tax_lists::zones().size() + zone));
}
Fixed Rates::buildingLevel(bool durable, int zone, int rank) const {
  return buildings_[durable ? 0 : 1].at(zoneAndRank(zone, rank));
}
Fixed Rates::annexLevel(bool durable, int zone, int rank) const {
  return annexes_[durable ? 0 : 1].at(zoneAndRank(zone, rank));
}
ExactRate Rates::yard(int zone) const {
  return yards_.at(size_t(zone));
}
ExactRate Rates::landInside(int category, int zone) const {
  // The row length is the number of inside-land zones, which is the inner loop of the constructor,
  // not the length of zones().
  return landInside_.at(size_t((category - 1) * tax_lists::insideLandZones().size() + zone));
}
Fixed Rates::vehicle(int band) const {
  return vehicles_.at(size_t(band));
}
Fixed Rates::heavyLorry(int number, bool pneumatic) const {
  // Band numbers start at 1; a 0 wraps to a huge size_t and makes at() throw.
  return heavyLorries_[pneumatic ? 0 : 1].at(size_t(number - 1));
}
Fixed Rates::combination(int number, bool pneumatic) const {
  return combinations_[pneumatic ? 0 : 1].at(size_t(number - 1));
}
Fixed Rates::boat(int row) const {
  return boats_.at(size_t(row - 1));
}
Fixed Rates::pasture(int kind) const {
  return pasture_.at(size_t(kind - 1));
}
Fixed Rates::localTax(int tax) const {
  return localTaxes_.at(size_t(tax - 1));
}

}  // namespace ardeva::assessment
