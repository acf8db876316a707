#pragma once

#include <QDate>
#include <QString>

namespace ardeva {
class SettingsFile;
}

// The dates a document may bear: none before the working year, and none in a year closed to
// documents (VARIABILE/ANINCHIS closes that year and every one before it).
namespace ardeva::collection {

// Why a document dated `date` can no longer be stored, changed or cancelled: its year is closed.
// Empty while the year is open.
QString closedYearRefusal(const SettingsFile& settings, QDate date);
// Why a document cannot be stored dated `date`: a closed year, or a day before the working year.
// Empty when it can.
QString dateRefusal(const SettingsFile& settings, QDate date);

inline const QString kClosedYearTitle = QStringLiteral("Memorare chitanta");

}  // namespace ardeva::collection
