#include "admin/administrator_settings.h"

#include "core/ansi_text.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "store/database.h"

#include <QDir>
#include <QFile>

namespace ardeva::admin {

namespace {

using Kind = SettingDefinition::Kind;

const QString kWindow = QStringLiteral("FORM4");
const QString kHeavyVehicles = QStringLiteral("FR12");
const QString kCombinations = QStringLiteral("FRCOMB");
const QString kZones = QStringLiteral("ABCD");
const QString kOptions = QStringLiteral("Server");

// The extravilan levels set by law, lei / ha in zones A-D; the other categories start at 0.
const QHash<int, QStringList>& extravilanLevels() {
  static const QHash<int, QStringList> levels = {{1, {"40", "37", "35", "30"}}, {2, {"22", "20", "18", "14"}},
                                                 {3, {"44", "42", "40", "34"}}, {5, {"44", "42", "40", "34"}},
                                                 {7, {"13", "11", "9", "6"}},   {8, {"24", "22", "20", "16"}}};
  return levels;
}

std::vector<SettingDefinition> build() {
  std::vector<SettingDefinition> d;
  auto text = [&](const QString& name) { d.push_back({kWindow, name, {}, Kind::Text, false, {}}); };
  auto number = [&](const QString& owner, const QString& name, const QString& value = "0", bool legal = true) {
    d.push_back({owner, name, value, Kind::Number, legal, {}});
  };
  // Levels per zone A-D and rank 0-V: prefix + "Z" + zone + "R" + rank digit.
  auto zoneRank = [&](const QString& prefix) {
    for (QChar zone : kZones)
      for (int rank = 0; rank <= 5; ++rank) number(kWindow, prefix + "Z" + zone + "R" + QString::number(rank));
  };

  for (const char* n : {"PrimariaLab", "LocalitateaLab", "CUILab", "JudetulLab", "PrimarLab", "ContabilLab"})
    text(QLatin1String(n));
  d.push_back({kWindow, "ComboBox2", "A", Kind::Choice, false, {"A", "B", "C", "D"}});
  d.push_back({kWindow, "ComboBox3", "IV", Kind::Choice, false, {"0", "I", "II", "III", "IV", "V"}});
  for (int k = 1; k <= 11; ++k)
    for (int z = 0; z < 4; ++z)
      number(kWindow, QStringLiteral("EC%1Z%2").arg(k).arg(kZones[z]),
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
  for (QChar zone : QStringLiteral("ABCDE")) number(kWindow, QStringLiteral("ICC") + zone, "0", false);
  for (int k = 1; k <= 8; ++k)
    for (int z = 1; z <= 5; ++z) number(kWindow, QStringLiteral("IA%1%2").arg(k).arg(z));
  number(kWindow, "IIRED", "7");
  for (int band : {23, 22, 21, 20, 19, 18, 1, 2, 3, 4, 5, 6, 7, 8, 9, 10, 11, 12, 13, 14, 15, 16, 17})
    number(kWindow, QStringLiteral("AUTO%1").arg(band));
  number(kWindow, "NumericEdit3", "7");
  for (int i = 1; i <= 4; ++i) number(kWindow, QStringLiteral("PAS%1").arg(i));
  for (int i = 1; i <= 6; ++i) number(kWindow, QStringLiteral("Alte%1").arg(i));
  for (int i = 1; i <= 13; ++i) number(kWindow, QStringLiteral("APA%1").arg(i));
  for (const char* suspension : {"A", "B"})
    for (int row = 1; row <= 15; ++row) number(kHeavyVehicles, QStringLiteral("G%1%2").arg(row).arg(QLatin1String(suspension)));
  for (const char* suspension : {"A", "B"})
    for (int row = 1; row <= 24; ++row) number(kCombinations, QStringLiteral("GC%1%2").arg(row).arg(QLatin1String(suspension)));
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
  static const std::vector<SettingDefinition> all = build();
  return all;
}

const SettingDefinition* findSetting(const QString& name) {
  int i = indexOf(name);
  return i < 0 ? nullptr : &settingDefinitions()[size_t(i)];
}

AdministratorSettings::AdministratorSettings() {
  for (const SettingDefinition& d : settingDefinitions()) values_.push_back(d.defaultValue);
}

QString AdministratorSettings::text(const QString& name) const {
  int i = indexOf(name);
  return i < 0 ? QString() : values_[size_t(i)];
}

Fixed AdministratorSettings::number(const QString& name) const {
  return Fixed::parse(text(name).trimmed().toStdString()).value_or(Fixed());
}

void AdministratorSettings::setText(const QString& name, const QString& value) {
  int i = indexOf(name);
  if (i < 0) return;
  const SettingDefinition& d = settingDefinitions()[size_t(i)];
  QString stored = d.kind == Kind::Number ? value.trimmed() : value;
  if (d.kind == Kind::Choice) {
    stored.clear();
    for (const QString& choice : d.choices)
      if (choice.compare(value.trimmed(), Qt::CaseInsensitive) == 0) stored = choice;
  }
  values_[size_t(i)] = stored;
}

void AdministratorSettings::createTable(store::Database& db) const {
  if (db.hasTable(kTable)) db.dropTable(kTable);
  const schema::TableLayout& layout = schema::table(kTable);
  db.createTableFile(layout.fileName(), layout.columns);
  store::Transaction t(db);
  const auto& all = settingDefinitions();
  for (size_t i = 0; i < all.size(); ++i)
    db.exec("INSERT INTO Ini (FORMA, NUME, VALOARE) VALUES (?, ?, ?)", {all[i].owner, all[i].name, values_[i]});
  t.commit();
}

void AdministratorSettings::load(store::Database& db, SettingsFile& settings) {
  bool stored = db.hasTable(kTable) && db.query("SELECT COUNT(*) AS N FROM Ini").integer("N") > 0;
  if (stored) {
    store::ResultSet rows = db.query("SELECT FORMA, NUME, VALOARE FROM Ini ORDER BY FORMA, NUME");
    for (; !rows.eof(); rows.next()) {
      const SettingDefinition* d = findSetting(rows.text("NUME"));
      if (d && d->owner.compare(rows.text("FORMA"), Qt::CaseInsensitive) == 0)
        setText(d->name, rows.text("VALOARE"));
    }
  }
  previewReceipt = settings.read(kOptions, "PREVIEWL") == u"DA";
  reductionUnder50 = settings.read(kOptions, "BONIF50") == u"DA";
  if (settings.read(kOptions, "FARAMAJORARI").isEmpty()) settings.write(kOptions, "FARAMAJORARI", "NU");
  withoutIncreases = settings.read(kOptions, "FARAMAJORARI") == u"DA";
  if (stored) return;
  QString legacy = QDir(db.directory()).filePath(kLegacyFile);
  if (QFile::exists(legacy)) readLegacyFile(legacy);
  save(db, settings);
}

void AdministratorSettings::readLegacyFile(const QString& path) {
  // Town hall, county, mayor, accountant, zone, rank, the window's numbers (without the yard levels),
  // those of the two frames, then locality and fiscal code.
  QStringList order = {"PrimariaLab", "JudetulLab", "PrimarLab", "ContabilLab", "ComboBox2", "ComboBox3"};
  for (const SettingDefinition& d : settingDefinitions())
    if (d.kind == Kind::Number && !d.name.startsWith(QStringLiteral("ICC"))) order << d.name;
  order << "LocalitateaLab" << "CUILab";
  QStringList lines = readAnsiLines(path);
  for (qsizetype i = 0; i < order.size() && i < lines.size(); ++i) setText(order[i], lines[i]);
}

void AdministratorSettings::save(store::Database& db, SettingsFile& settings) const {
  settings.write(kOptions, "PREVIEWL", previewReceipt ? "DA" : "NU");
  settings.write(kOptions, "BONIF50", reductionUnder50 ? "DA" : "NU");
  if (!db.hasTable(kTable) || db.query("SELECT COUNT(*) AS N FROM Ini").integer("N") == 0) return createTable(db);
  store::Transaction t(db);
  const auto& all = settingDefinitions();
  for (size_t i = 0; i < all.size(); ++i)
    db.exec("UPDATE Ini SET VALOARE = ? WHERE FORMA = ? AND NUME = ?", {values_[i], all[i].owner, all[i].name});
  t.commit();
}

}  // namespace ardeva::admin
