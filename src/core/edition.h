#pragma once

#include <QDate>
#include <QString>

// The fixed values of this yearly edition of the program.
namespace ardeva::edition {

inline const QString kYear = QStringLiteral("2009");
inline const QString kVersionText = QStringLiteral("Ardeva 2009 ver.1.90");
inline const QString kApplicationTitle = QStringLiteral("Ardeva 2009");
// The registry keys of this edition and of last year's, whose program directory it imports from.
inline const QString kRegistryKey = QStringLiteral("Ardeva 2009");
inline const QString kPreviousRegistryKey = QStringLiteral("Ardeva 2008");
inline const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

inline int year() { return kYear.toInt(); }
inline QDate firstDay() { return QDate(year(), 1, 1); }
inline QDate firstDueDate() { return QDate(year(), 3, 31); }
inline QDate secondDueDate() { return QDate(year(), 9, 30); }
inline QDate lastDayOfPreviousYear() { return QDate(year() - 1, 12, 31); }

}  // namespace ardeva::edition
