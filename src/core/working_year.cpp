/*
 * Reads and writes the working year as a text setting, falling back to kWithoutSetting when the
 * text is no usable year.
 */
#include "core/working_year.h"

#include "core/settings_file.h"

namespace ardeva {

namespace {

const QString kSection = QStringLiteral("VARIABILE");
const QString kKey = QStringLiteral("ANLUCRU");

}  // namespace

WorkingYear WorkingYear::of(const SettingsFile& settings) {
  bool ok = false;
  int year = settings.read(kSection, kKey).trimmed().toInt(&ok);
  return WorkingYear(ok && isYear(year) ? year : kWithoutSetting);
}

void WorkingYear::storeIn(SettingsFile& settings) const {
  settings.write(kSection, kKey, QString::number(year_));
}

WorkingYear WorkingYear::settle(SettingsFile& settings, bool newDirectory, QDate today) {
  // Only a blank value is filled in: "abc" stays in the settings, and of() reads it as 2009.
  if (!settings.read(kSection, kKey).trimmed().isEmpty()) return of(settings);
  WorkingYear year(newDirectory ? today.year() : kWithoutSetting);
  year.storeIn(settings);
  return year;
}

}  // namespace ardeva
