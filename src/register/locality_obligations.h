#pragma once

#include <QString>
#include <QStringList>

namespace ardeva {
class Messages;
class Progress;
class SettingsFile;
namespace store {
class Database;
}
}  // namespace ardeva

// Changes made to every household of a locality at once: a tax added to each of them (a manual
// obligation row), or the quantity of a page-7 tax set on each. Every household is changed in a
// transaction of its own, so that one that fails is left as it was and the others go on.
namespace ardeva::locality_obligations {

inline const QString kNoLocality = QStringLiteral("Alegeti mai intai o localitate!");
inline const QString kTaxTitle = QStringLiteral("Adaugare taxa la toti");
inline const QString kQuantityTitle = QStringLiteral("Adaugare taxa fixa");
// The number typed for a value or a quantity: at most six characters, its whole part taken.
constexpr int kNumberLength = 6;
qint64 wholePart(const QString& typed);

// The taxes a locality can be given: the groups of the classification codes kept for local fees ("T").
QStringList localityTaxes(store::Database& db);

struct Result {
  int changed = 0;  // households given the tax or the quantity
  int failed = 0;   // households left as they were, each named in a message
};

// The questions asked before the change, with the value or the quantity as typed.
QString taxQuestion(const QString& village, const QString& tax, const QString& value);
QString quantityQuestion(const QString& village, const QString& tax, qint64 quantity);
// The messages that end the change, counting the households.
QString taxSummary(const QString& village, const QString& tax, const QString& value, const Result& result);
QString quantitySummary(const QString& village, const Result& result);

// Adds to every household of the village a manual obligation row of the tax, `value` lei, dated
// the first day of the working year, under a new IDDAT each; the progress steps once a household.
Result addTax(store::Database& db, SettingsFile& settings, Messages& messages, Progress& progress,
              const QString& village, const QString& tax, qint64 value);
// Sets the quantity of one of the page-7 taxes (tax_group::kPageSevenTaxes) on the page-7 row of
// every household of the village; one without that row is not changed and not counted.
Result setQuantity(store::Database& db, Messages& messages, const QString& village, const QString& tax,
                   qint64 quantity);

}  // namespace ardeva::locality_obligations
