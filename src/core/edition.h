#pragma once

#include <QString>

// The fixed values of this edition of the program. The year a data directory works in is its own
// setting (core/working_year.h), not the edition's.
namespace ardeva::edition {

inline const QString kVersionText = QStringLiteral("Ardeva 2009 ver.1.90");
inline const QString kApplicationTitle = QStringLiteral("Ardeva 2009");
// The registry keys of this edition and of last year's, whose program directory it imports from.
inline const QString kRegistryKey = QStringLiteral("Ardeva 2009");
inline const QString kPreviousRegistryKey = QStringLiteral("Ardeva 2008");
inline const QString kDateFormat = QStringLiteral("dd.MM.yyyy");

}  // namespace ardeva::edition
