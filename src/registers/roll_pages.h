#pragma once

#include "core/report/page.h"
#include "registers/roll_page.h"

// The roll page on paper, A4 portrait: a taxpayer's heading, his assets and his lines under their
// groups; a page too long for one sheet goes on over the next under the same heading.
namespace ardeva::registers {

// The roll pages of the taxpayers one after the other, each from a new sheet.
report::Document rollDocument(const std::vector<RollPage>& pages);

}  // namespace ardeva::registers
