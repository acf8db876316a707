/*
 * Gives each refusal as a text for the user, empty when the date passes; the check of a new date
 * ends in the closed-year check.
 */
#include "collection/document_dates.h"

#include "core/edition.h"
#include "core/settings_file.h"
#include "core/working_year.h"

namespace ardeva::collection {

QString closedYearRefusal(const SettingsFile& settings, QDate date) {
  bool isYear = false;
  const int closed =
      settings.read(QStringLiteral("VARIABILE"), QStringLiteral("ANINCHIS")).trimmed().toInt(&isYear);
  // A blank or non-numeric setting closes nothing; with 2008, a date in 2008 is refused and one in
  // 2009 passes.
  if (!isYear || closed < date.year()) return {};
  return QStringLiteral("Anul %1 este inchis!\r\nNu mai puteti lucra in el! Adios...").arg(date.year());
}

QString dateRefusal(const SettingsFile& settings, QDate date) {
  const WorkingYear year = WorkingYear::of(settings);
  if (!date.isValid() || date < year.firstDay())
    return QStringLiteral("Data %1 este inaintea anului de lucru %2.")
        .arg(date.toString(edition::kDateFormat))
        .arg(year.number());
  return closedYearRefusal(settings, date);
}

}  // namespace ardeva::collection
