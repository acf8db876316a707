#pragma once

#include "cashbook/day_report.h"
#include "core/report/page.h"

// The day's page of the cash book (PRegCasa), A4 portrait.
namespace ardeva::cashbook {

// The lines one sheet holds; a longer day goes on over further sheets, its totals on the last.
constexpr int kDayPageLines = 30;

report::Document dayPageDocument(const DayReport& report);

}  // namespace ardeva::cashbook
