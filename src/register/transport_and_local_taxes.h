#pragma once

#include "register/assessment_lines.h"

namespace ardeva::admin {
class AdministratorSettings;
}

namespace ardeva::assessment {

// The 118 rows of the transport tax (cars, other vehicles, trailers, tractors, buses, lorries and
// combinations over 12 t, water transport), from the vehicles page (Pag5).
std::vector<Line> transport(const PageValues& vehicles, const Taxpayer& taxpayer, const admin::AdministratorSettings& rates);

// The pasture row (from Pag6) and the six other local taxes (from Pag7).
std::vector<Line> pastureAndLocalTaxes(const PageValues& pasture, const PageValues& localTaxes,
                                       const admin::AdministratorSettings& rates);

}  // namespace ardeva::assessment
