#pragma once

#include "base/fixed_point.h"

#include <QString>
#include <QStringList>
#include <vector>

namespace ardeva {

// One value of the administrator window: the town hall's identity, the default zone and rank, a
// legal tax level or a percentage. It is kept in the table Ini under its owner and name, which are
// those of its control in the window; stored files rely on both.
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
// By name, letter case ignored; null for an unknown name.
const SettingDefinition* findSetting(const QString& name);
// The same for a name the program itself spells: an unknown one is a fault of the program,
// std::logic_error naming it.
const SettingDefinition& requireSetting(const QString& name);

// The administrator's values as the whole program reads them, and the options kept in the
// settings file; storing them is the administration's business.
class SettingValues {
 public:
  SettingValues();  // the defaults

  // By name (letter case ignored); an unknown name is a fault of the program (see requireSetting).
  QString text(const QString& name) const;
  // A numeric value; a text that is not a number reads 0.
  Fixed number(const QString& name) const;
  // A Choice takes the choice equal to the text, letter case ignored, or nothing.
  void setText(const QString& name, const QString& value);

  bool previewReceipt = false;    // PREVIEWL: show the receipt before printing
  bool reductionUnder50 = false;  // BONIF50: the advance-payment reduction also under 50 lei
  bool withoutIncreases = false;  // FARAMAJORARI: the "Fara majorari" controls are shown
  // "Zona implicita" and "Rangul implicit": where a building stands unless it says otherwise.
  QString defaultZone() const { return text(QStringLiteral("ComboBox2")); }
  QString defaultRank() const { return text(QStringLiteral("ComboBox3")); }

 protected:
  std::vector<QString> values_;  // in the order of settingDefinitions()
};

}  // namespace ardeva
