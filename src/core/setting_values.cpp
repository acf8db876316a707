/*
 * Builds one fixed list of setting definitions and keeps a current text value for each of them.
 * The list is made on first use. A hash of upper-cased names then turns a name into its position,
 * and that position finds both the definition and its value in SettingValues. Everything is stored
 * as text: numbers are parsed when they are read, and choices are matched against their list when
 * they are set.
 */
#include "core/setting_values.h"

#include "core/tax_lists.h"

#include <QHash>
#include <stdexcept>

namespace ardeva {

namespace {

using Kind = SettingDefinition::Kind;

const QString kWindow = QStringLiteral("FORM4");

// The extravilan levels set by law, lei / ha in zones A-D; the other categories start at 0.
const QHash<int, QStringList>& extravilanLevels() {
  // The key is the land category counted from 1; each list is read by the zone's position, so it
  // must have an entry for every zone that build() loops over.
  static const QHash<int, QStringList> levels = {
      {1, {"40", "37", "35", "30"}}, {2, {"22", "20", "18", "14"}}, {3, {"44", "42", "40", "34"}},
      {5, {"44", "42", "40", "34"}}, {7, {"13", "11", "9", "6"}},   {8, {"24", "22", "20", "16"}}};
  return levels;
}

// The order of the entries is the order of values_ in SettingValues. Names must be unique whatever
// their letter case or owner, because indexOf() looks them up by name alone and a later duplicate
// would hide the earlier one.
std::vector<SettingDefinition> build() {
  std::vector<SettingDefinition> d;
  auto text = [&](const QString& name) { d.push_back({kWindow, name, {}, Kind::Text, false, {}}); };
  auto number = [&](const QString& owner, const QString& name, const QString& value = "0",
                    bool legal = true) {
    d.push_back({owner, name, value, Kind::Number, legal, {}});
  };
  const QStringList& zones = tax_lists::zones();
  // Levels per zone and rank: prefix + "Z" + zone + "R" + rank number.
  auto zoneRank = [&](const QString& prefix) {
    // The rank part of the name is its position in ranks() from 0, not its text: prefix IC with
    // zone A and the first rank gives ICZAR0.
    for (const QString& zone : zones)
      for (qsizetype rank = 0; rank < tax_lists::ranks().size(); ++rank)
        number(kWindow, prefix + "Z" + zone + "R" + QString::number(rank));
  };

  for (const char* n : {"PrimariaLab", "LocalitateaLab", "CUILab", "JudetulLab", "PrimarLab", "ContabilLab"})
    text(QLatin1String(n));
  d.push_back({kWindow, "ComboBox2", "A", Kind::Choice, false, zones});
  d.push_back({kWindow, "ComboBox3", "IV", Kind::Choice, false, tax_lists::ranks()});
  // Category 1 in the first zone starts at 40; category 4 has no entry in the table, so it starts
  // at 0 in each zone.
  for (int k = 1; k <= int(tax_lists::outsideLand().size()); ++k)
    for (int z = 0; z < zones.size(); ++z)
      number(kWindow, QStringLiteral("EC%1Z%2").arg(k).arg(zones[z]),
             extravilanLevels().contains(k) ? extravilanLevels()[k][z] : QStringLiteral("0"));
  number(kWindow, "ERED", "7");
  zoneRank("IC");
  zoneRank("IC2");
  number(kWindow, "NumericEdit1", "1");
  number(kWindow, "CoefPJ3", "5");
  number(kWindow, "ICRED", "7");
  zoneRank("IA1");
  zoneRank("IA2");
  number(kWindow, "NumericEdit2", "1");
  number(kWindow, "IARED", "7");
  // These are the only numbers defined with legalLevel false.
  for (const QString& zone : tax_lists::insideLandZones())
    number(kWindow, QStringLiteral("ICC") + zone, "0", false);
  for (int k = 1; k <= int(tax_lists::insideLand().size()); ++k)
    for (int z = 1; z <= int(tax_lists::insideLandZones().size()); ++z)
      number(kWindow, QStringLiteral("IA%1%2").arg(k).arg(z));
  number(kWindow, "IIRED", "7");
  for (const tax_lists::VehicleRate& rate : tax_lists::vehicleRates())
    number(kWindow, QStringLiteral("AUTO%1").arg(rate.band));
  number(kWindow, "NumericEdit3", "7");
  for (int i = 1; i <= 4; ++i) number(kWindow, QStringLiteral("PAS%1").arg(i));
  for (int i = 1; i <= 6; ++i) number(kWindow, QStringLiteral("Alte%1").arg(i));
  for (int i = 1; i <= 13; ++i) number(kWindow, QStringLiteral("APA%1").arg(i));
  for (const tax_lists::HeavyVehicles* heavy : {&tax_lists::lorries(), &tax_lists::combinations()}) {
    const int count = int(tax_lists::bands(*heavy).size());
    for (bool pneumatic : {true, false})
      for (int n = 1; n <= count; ++n) number(heavy->owner, tax_lists::field(*heavy, n, pneumatic));
  }
  return d;
}

int indexOf(const QString& name) {
  static const QHash<QString, int> index = [] {
    QHash<QString, int> h;
    const auto& all = settingDefinitions();
    for (int i = 0; i < int(all.size()); ++i) h.insert(all[size_t(i)].name.toUpper(), i);
    return h;
  }();
  return index.value(name.toUpper(), -1);
}

}  // namespace

const std::vector<SettingDefinition>& settingDefinitions() {
  // Built once and never changed, so pointers and references to its elements stay valid.
  static const std::vector<SettingDefinition> all = build();
  return all;
}

const SettingDefinition* findSetting(const QString& name) {
  int i = indexOf(name);
  return i < 0 ? nullptr : &settingDefinitions()[size_t(i)];
}

const SettingDefinition& requireSetting(const QString& name) {
  const SettingDefinition* d = findSetting(name);
  if (!d) throw std::logic_error("the settings define no value " + name.toStdString());
  return *d;
}

SettingValues::SettingValues() {
  for (const SettingDefinition& d : settingDefinitions()) values_.push_back(d.defaultValue);
}

QString SettingValues::text(const QString& name) const {
  // The definition is an element of the shared list, so its distance from the start is the index
  // of its value.
  return values_[size_t(&requireSetting(name) - settingDefinitions().data())];
}

Fixed SettingValues::number(const QString& name) const {
  return Fixed::parse(text(name).trimmed().toStdString()).value_or(Fixed());
}

void SettingValues::setText(const QString& name, const QString& value) {
  int i = indexOf(name);
  // An unknown name is ignored here, while text() throws for it.
  if (i < 0) return;
  const SettingDefinition& d = settingDefinitions()[size_t(i)];
  // A number is trimmed but not checked: "abc" is kept as text and number() reads it as 0.
  QString stored = d.kind == Kind::Number ? value.trimmed() : value;
  if (d.kind == Kind::Choice) {
    // With the choice "IV", the text " iv " is stored as "IV"; a text that matches no choice
    // leaves the value empty, not at its default.
    stored.clear();
    for (const QString& choice : d.choices)
      if (choice.compare(value.trimmed(), Qt::CaseInsensitive) == 0) stored = choice;
  }
  values_[size_t(i)] = stored;
}

}  // namespace ardeva
