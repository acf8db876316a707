#include "transfer/ra_household.h"

#include <array>
#include <map>

namespace ardeva::ra_import {

namespace {

const Fixed kSquareMetresPerHectare = Fixed::fromLei(10000);

// Areas of one household by line (1-based) and zone A-D, as a land page holds them.
template <int Lines>
class Matrix {
 public:
  explicit Matrix(QChar zone) : zone_(int(kZones.indexOf(zone))) {}
  Fixed& at(int line) { return cells_[size_t(line)][size_t(zone_)]; }
  Fixed cell(int line, int zone) const { return cells_[size_t(line)][size_t(zone)]; }

 private:
  int zone_;
  std::array<std::array<Fixed, 4>, Lines + 1> cells_{};
};

// Extravilan land (Pag1): the area outside the built-up area of each row, and the yard area in m²
// that row 10 gives (its whole area: a yard counts as built-up land).
asset_pages::Values extravilan(const RaHousehold& ra, QChar zone, std::optional<Fixed>& yard) {
  Matrix<11> m(zone);
  for (const LandRow& r : ra.land) {
    Fixed outside = r.total - r.inside;
    switch (r.row) {
      case 1:  // arable land
        m.at(1) = outside;
        break;
      case 2:  // pastures
      case 3:  // hayfields
        m.at(2) = m.at(2) + outside;
        break;
      case 4:  // vines, of which row 5 are in production
        m.at(4) = m.at(4) + outside;
        break;
      case 5:
        m.at(3) = outside;
        m.at(4) = m.at(4) - outside;
        break;
      case 6:  // orchards, of which row 7 are in production
        m.at(6) = m.at(6) + outside;
        break;
      case 7:
        m.at(5) = outside;
        m.at(6) = m.at(6) - outside;
        break;
      case 9:  // forest
        m.at(7) = outside;
        break;
      case 10: {  // yards and buildings
        Fixed inside = outside > Fixed() ? r.inside + outside : r.inside;
        m.at(8) = Fixed();
        yard = inside * kSquareMetresPerHectare;
        break;
      }
      case 11:  // unproductive land
        m.at(9) = outside;
        break;
      default:  // rows 8 and 12 are parts of other rows
        break;
    }
  }
  asset_pages::Values page;
  for (int line = 1; line <= 11; ++line)
    for (int z = 0; z < 4; ++z)
      page.insert(QStringLiteral("L%1%2").arg(line).arg(kZones[z]),
                  QVariant::fromValue(line >= 10 ? Fixed() : m.cell(line, z)));
  return page;
}

// One of the five buildings a household declares: dwellings 1-4 and the annexes.
struct Building {
  Fixed surface;
  qint64 year = 0;
  qint64 material = 0;  // 1: walls of the materials 3, 4 or 5
};

// Buildings (Pag2) from chapter 10: rows 1-12 describe dwellings 1-4 in threes (surface, material,
// year), rows 13, 14, 15, 17 and 18 are annexes whose surfaces add up. Returns the page; `built` is
// the surface of all five.
asset_pages::Values buildings(const RaHousehold& ra, QChar zone, const QString& rank, Fixed& built) {
  std::array<Building, 5> held{};
  for (const ChapterRow& r : ra.buildings) {
    const qint64 row = r.row.wholeLei();
    if (row >= 1 && row <= 12) {
      Building& b = held[size_t((row - 1) / 3)];
      switch ((row - 1) % 3) {
        case 0:
          b.surface = r.value;
          break;
        case 1:
          b.material = r.value >= Fixed::fromLei(3) ? 1 : 0;
          break;
        default:
          b.year = r.value.wholeLei();
          break;
      }
    } else if (row == 13 || row == 14 || row == 15 || row == 17 || row == 18) {
      held[4].surface = held[4].surface + r.value;
    }
  }
  asset_pages::Values page;
  const QString zoneText(zone);
  for (int i = 1; i <= 4; ++i) {
    const Building& b = held[size_t(i - 1)];
    auto field = [i](const char* pattern) { return QString::fromLatin1(pattern).arg(i); };
    page.insert(field("C%1S"), QVariant::fromValue(b.surface));
    page.insert(field("C%1A"), b.year);
    page.insert(field("C%1C"), b.material);
    page.insert(field("C%1Z"), zoneText);
    page.insert(field("C%1R"), rank);
    page.insert(field("V%1"), 0);
    page.insert(field("AM%1"), QStringLiteral("NU"));
    page.insert(field("INV%1"), QStringLiteral("NU"));
    page.insert(field("NR%1"), i);
  }
  page.insert("CAS", QVariant::fromValue(held[4].surface));
  page.insert("CAA", 0);
  page.insert("CAC", 0);
  page.insert("CAZ", zoneText);
  page.insert("CAR", rank);
  for (const char* n : {"1", "2"}) {
    page.insert(QStringLiteral("VA") + QLatin1String(n), 0);
    page.insert(QStringLiteral("AMA") + QLatin1String(n), QStringLiteral("NU"));
    page.insert(QStringLiteral("INVA") + QLatin1String(n), QStringLiteral("NU"));
  }
  for (const char* f : {"CAS2", "CAA2", "CAC2"}) page.insert(QLatin1String(f), 0);
  page.insert("CAZ2", QString());
  page.insert("CAR2", QString());
  built = Fixed();
  for (const Building& b : held) built = built + b.surface;
  return page;
}

// Intravilan land (Pag4): the area inside the built-up area of each row, and the yard left free of
// buildings.
asset_pages::Values intravilan(const RaHousehold& ra, QChar zone, Fixed yard) {
  // The page's line of each RA row: 0 the yards, then arable, pasture, hayfield, vines, orchards,
  // unproductive land and forest; water (8) has no RA row.
  static const std::map<int, int> kLines = {{10, 0}, {1, 1}, {2, 2}, {3, 3}, {4, 4}, {6, 5}, {11, 6}, {9, 7}};
  Matrix<8> m(zone);
  for (const LandRow& r : ra.land)
    if (auto line = kLines.find(r.row); line != kLines.end())
      m.at(line->second) = r.row == 10 ? yard : r.inside;
  asset_pages::Values page;
  for (int z = 0; z < 4; ++z)
    page.insert(QStringLiteral("CC") + kZones[z], QVariant::fromValue(m.cell(0, z)));
  page.insert("CCE", QVariant::fromValue(Fixed()));
  for (int line = 1; line <= 8; ++line) {
    for (int z = 0; z < 4; ++z)
      page.insert(QStringLiteral("AL%1%2").arg(line).arg(kZones[z]), QVariant::fromValue(m.cell(line, z)));
    page.insert(QStringLiteral("AL%1E").arg(line), QVariant::fromValue(Fixed()));
  }
  return page;
}

// Pasture animals (Pag6) from the head counts of chapter 7, summed by the whole part of their row:
// adult cattle and horses, young cattle and horses, adult sheep and goats, young sheep and goats.
asset_pages::Values animals(const RaHousehold& ra) {
  std::map<qint64, Fixed> n;
  for (const ChapterRow& r : ra.animals) n[r.row.wholeLei()] = n[r.row.wholeLei()] + r.value;
  auto count = [&](qint64 row) { return n.contains(row) ? n[row] : Fixed(); };
  const Fixed young = count(6) + count(8);
  return {{"LIN1", QVariant::fromValue(count(1) - young + count(22))},
          {"LIN2", QVariant::fromValue(young + count(21) - count(22))},
          {"LIN3", QVariant::fromValue(count(11) + count(16) - count(14))},
          {"LIN4", QVariant::fromValue(count(14) + count(15) - count(16))}};
}

}  // namespace

QString addressOf(const QString& street, const QString& houseNumber) {
  QString address;
  if (!street.trimmed().isEmpty()) address = QStringLiteral("str. ") + street + u' ';
  if (!houseNumber.trimmed().isEmpty()) address += QStringLiteral("nr.") + houseNumber.trimmed();
  return address.trimmed();
}

households::Household householdOf(const RaHousehold& ra) {
  households::Household h;
  h.village = ra.locality;
  h.roll = ra.roll;
  h.name = ra.name;
  h.code = ra.personalCode;
  h.address = addressOf(ra.street, ra.houseNumber);
  h.type = ra.holderKind > 2 ? QStringLiteral("JURIDICA") : QStringLiteral("FIZICA");
  h.exempt = QStringLiteral("NU");
  h.observations = ra.remarks;
  h.noIncreases = QStringLiteral("NU");
  return h;
}

Pages pagesOf(const RaHousehold& ra, QChar zone, const QString& rank) {
  Pages pages;
  std::optional<Fixed> yard;
  bool outsideRows = false;
  for (const LandRow& r : ra.land) outsideRows = outsideRows || (r.row != 8 && r.row != 12);
  if (outsideRows) pages.extravilan = extravilan(ra, zone, yard);
  if (!ra.buildings.empty()) {
    Fixed built;
    pages.buildings = buildings(ra, zone, rank, built);
    if (yard) yard = std::max(*yard - built, Fixed());
  }
  if (!ra.land.empty()) pages.intravilan = intravilan(ra, zone, yard.value_or(Fixed()));
  if (!ra.animals.empty()) pages.animals = animals(ra);
  for (const ChapterRow& r : ra.vehicles)
    if (r.row == Fixed::fromLei(36)) pages.slowVehicles = r.value.wholeLei();
  return pages;
}

}  // namespace ardeva::ra_import
