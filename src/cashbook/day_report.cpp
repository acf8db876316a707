/*
 * Gathers what the printed day needs, the town hall and accountant from the settings, the rest
 * from the filter and its page.
 */
#include "cashbook/day_report.h"

#include "core/setting_values.h"

namespace ardeva::cashbook {

DayReport dayReport(const Filter& filter, const Page& page, const SettingValues& values) {
  return {values.text(QStringLiteral("PrimariaLab")), filter.day, page,
          values.text(QStringLiteral("ContabilLab")), filter.chosenCashier()};
}

}  // namespace ardeva::cashbook
