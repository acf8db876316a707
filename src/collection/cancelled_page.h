#pragma once

#include "collection/cancelled_report.h"
#include "core/report/page.h"

// The list of cancelled documents on paper, A4 landscape.
namespace ardeva::collection {

// The documents one sheet holds; a longer list goes on over further sheets under the same heading.
constexpr int kCancelledPageLines = 21;

report::Document cancelledDocument(const CancelledReport& report);

}  // namespace ardeva::collection
