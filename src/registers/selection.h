#pragma once

#include "core/refusal.h"
#include "register/households.h"

#include <QDate>
#include <QString>
#include <QVariantList>
#include <vector>

namespace ardeva::store {
class Database;
}

// What the register dialog chooses for the registers and lists: the locality, the roll bounds, the
// households without assets and the calculation date.
namespace ardeva::registers {

// The locality entry that stands for every locality.
inline const QString kAllLocalities = QStringLiteral(" * toate *");

inline const QString kNoRoll = QStringLiteral("Nu exista nici un ROL in intervalul specificat!");

// The titles of the registers and lists the register dialog chooses for.
inline const QString kRollRegisterTitle = QStringLiteral("Registrul de ROL");
inline const QString kMatriculationTitle = QStringLiteral("Registrul Matricol");
inline const QString kArrearsTitle = QStringLiteral("Lista cu ramasite");

struct Selection {
  QString locality = kAllLocalities;
  qint64 rollFrom = 0, rollTo = 0;
  bool withoutAssets = false;  // "Inclusiv gospodariile fara patrimoniu"
  QDate date;                  // of the arrears list

  bool allLocalities() const { return locality == kAllLocalities; }
};

// "Interval incorect!" at the lower bound when the upper one is below it; none otherwise.
enum class SelectionField { LowerBound };
Refusal<SelectionField> boundsRefusal(const Selection& selection);

// The condition on Gospodar (its columns SATUL and ROL, qualified by `table` when it is not empty)
// and its parameters, appended to `parameters`.
// The Registrul Matricol and the arrears list: the locality, and when the bounds add up to more than
// 0 a roll whose number lies between them, or a roll that is no number.
QString listCondition(const Selection& selection, QVariantList& parameters, const QString& table = {});
// The roll register: with an upper bound of 1 or more a roll whose number lies between the bounds
// or, being no number, is not below the lower bound as a text; with none, a roll not below it as a
// text.
QString registerCondition(const Selection& selection, QVariantList& parameters);

// The households that meet one of those conditions, in the registers' order: by locality, then by
// the roll as a number.
std::vector<households::Household> householdsWhere(store::Database& db, const QString& condition,
                                                   const QVariantList& parameters);

}  // namespace ardeva::registers
