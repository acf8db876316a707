/*
 * Pairs the documents, in the order given, with the PrimariaLab setting, and formats a
 * cancellation time as text, which is empty when that time is not valid.
 */
#include "collection/cancelled_report.h"

#include "core/edition.h"
#include "core/setting_values.h"

namespace ardeva::collection {

CancelledReport cancelledReport(std::vector<CancelledEntry> documents, const SettingValues& values) {
  return {values.text(QStringLiteral("PrimariaLab")), std::move(documents)};
}

QString cancelledAtText(const CancelledEntry& document) {
  return document.cancelledAt.isValid()
             ? document.cancelledAt.toString(edition::kDateFormat + QStringLiteral(" hh:mm"))
             : QString();
}

}  // namespace ardeva::collection
