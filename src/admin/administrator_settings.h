#pragma once

#include "base/fixed_point.h"

#include <QHash>
#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

namespace ardeva::admin {

// One value of the administrator window: the town hall's identity, the default zone and rank, a
// legal tax level or a percentage. It is kept in the table Ini under its owner and name, which are
// those of its control in the window, and the assessment reads it by that name.
struct SettingDefinition {
  enum class Kind { Text, Number, Choice };
  QString owner;  // "FORM4" the window, "FR12" goods vehicles over 12 t, "FRCOMB" vehicle combinations
  QString name;
  QString defaultValue;
  Kind kind = Kind::Number;
  bool legalLevel = true;  // set by law: shown read-only
  QStringList choices;     // of a Choice
};

// Every value, in the order of the window's controls: the window's own, then those of the two frames.
const std::vector<SettingDefinition>& settingDefinitions();
const SettingDefinition* findSetting(const QString& name);

// The values of the administrator window as the whole program reads them, and the options kept in
// the settings file.
class AdministratorSettings {
 public:
  static inline const QString kTable = QStringLiteral("Ini");
  static inline const QString kLegacyFile = QStringLiteral("Ardeva.bin");

  AdministratorSettings();  // the defaults

  // By name (letter case ignored); an unknown name reads empty.
  QString text(const QString& name) const;
  // A numeric value; a text that is not a number reads 0.
  Fixed number(const QString& name) const;
  // A Choice takes the choice equal to the text, letter case ignored, or nothing.
  void setText(const QString& name, const QString& value);

  bool previewReceipt = false;    // PREVIEWL: show the receipt before printing
  bool reductionUnder50 = false;  // BONIF50: the advance-payment reduction also under 50 lei
  bool withoutIncreases = false;  // FARAMAJORARI: the "Fara majorari" controls are shown
  // The rate for legal persons' buildings not re-evaluated for three years, as a fraction.
  Fixed unevaluatedBuildingRate() const { return number(QStringLiteral("CoefPJ3")).dividedBy(100); }
  // "Zona implicita" and "Rangul implicit": where a building stands unless it says otherwise.
  QString defaultZone() const { return text(QStringLiteral("ComboBox2")); }
  QString defaultRank() const { return text(QStringLiteral("ComboBox3")); }

  // From Ini and the settings file. An absent or empty Ini is made from the legacy file
  // Ardeva.bin when there is one, else from the current values.
  void load(store::Database& db, SettingsFile& settings);
  // Writes every value and both options; makes Ini first when it is absent.
  void save(store::Database& db, SettingsFile& settings) const;
  // Makes Ini anew with one row per value, in their order.
  void createTable(store::Database& db) const;

 private:
  void readLegacyFile(const QString& path);

  std::vector<QString> values_;  // in the order of settingDefinitions()
};

}  // namespace ardeva::admin
