#pragma once

#include "core/setting_values.h"

#include <QString>

namespace ardeva {
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

namespace ardeva::admin {

// The administrator's values kept in the table Ini, and the options in the settings file.
class AdministratorSettings : public SettingValues {
 public:
  static inline const QString kTable = QStringLiteral("Ini");
  static inline const QString kLegacyFile = QStringLiteral("Ardeva.bin");

  // From Ini and the settings file. An absent or empty Ini is made from the legacy file
  // Ardeva.bin when there is one, else from the current values.
  void load(store::Database& db, SettingsFile& settings);
  // Writes every value and both options; makes Ini first when it is absent.
  void save(store::Database& db, SettingsFile& settings) const;
  // Makes Ini anew with one row per value, in their order.
  void createTable(store::Database& db) const;

 private:
  void readLegacyFile(const QString& path);
};

}  // namespace ardeva::admin
