#pragma once

#include <QDate>

namespace ardeva {

class SettingsFile;

// The fiscal year a data directory belongs to, and the dates every rule of the year follows: the
// earliest calculation date 1 January, the first instalment on 31 March, the second on 30 September.
// It is a setting of the data directory (VARIABILE/ANLUCRU), so that one program serves year after
// year; the new-year initialization moves it on.
class WorkingYear {
 public:
  // A data directory kept before the year was a setting holds the year of the edition's data.
  static constexpr int kWithoutSetting = 2009;

  constexpr WorkingYear() = default;
  constexpr explicit WorkingYear(int year) : year_(year) {}

  // The year of the data directory's settings; kWithoutSetting when it has none (or none that is a
  // year, 1900 to 9999).
  static WorkingYear of(const SettingsFile& settings);
  // Whether a number is a year the setting may hold.
  static constexpr bool isYear(qint64 year) { return year >= 1900 && year <= 9999; }
  // Stores the year in the settings (its first start, the new year).
  void storeIn(SettingsFile& settings) const;
  // A directory's first start: a new one (no tables yet) takes the calendar year `today` is in, one
  // kept before the setting existed its meaning, kWithoutSetting. A year already set stays.
  static WorkingYear settle(SettingsFile& settings, bool newDirectory, QDate today);

  int number() const { return year_; }
  QDate firstDay() const { return QDate(year_, 1, 1); }
  QDate firstDueDate() const { return QDate(year_, 3, 31); }
  QDate secondDueDate() const { return QDate(year_, 9, 30); }
  QDate lastDay() const { return QDate(year_, 12, 31); }
  QDate lastDayOfPreviousYear() const { return QDate(year_ - 1, 12, 31); }
  bool contains(QDate date) const { return date.isValid() && date.year() == year_; }

  bool operator==(const WorkingYear&) const = default;

 private:
  int year_ = kWithoutSetting;
};

}  // namespace ardeva
