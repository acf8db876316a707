#pragma once

#include "register/assessment_lines.h"

namespace ardeva::assessment {

class Rates;

// The 118 rows of the transport tax (cars, other vehicles, trailers, tractors, buses, lorries and
// combinations over 12 t, water transport), from the vehicles page (Pag5).
std::vector<Line> transport(const PageValues& vehicles, const Taxpayer& taxpayer, const Rates& rates);

struct PastureAndLocalTaxes {
  Line pasture;                  // from Pag6
  std::vector<Line> localTaxes;  // the six other local taxes, from Pag7
};
PastureAndLocalTaxes pastureAndLocalTaxes(const PageValues& pasture, const PageValues& localTaxes,
                                          const Rates& rates);

}  // namespace ardeva::assessment
