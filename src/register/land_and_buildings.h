#pragma once

#include "register/assessment_lines.h"

namespace ardeva::admin {
class AdministratorSettings;
}

namespace ardeva::assessment {

// The rows of land outside the built-up area (11), "Cladiri", "Cladiri-Anexe", "Curti-constructii"
// and the 8 rows of other land inside the built-up area, in that order.
std::vector<Line> landAndBuildings(const PageValues& pages, const Taxpayer& taxpayer,
                                   const admin::AdministratorSettings& rates, int workingYear);

}  // namespace ardeva::assessment
