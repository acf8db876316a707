#pragma once

#include "register/assessment_lines.h"

namespace ardeva::assessment {

class Rates;

struct LandAndBuildings {
  std::vector<Line> landOutside;  // the 11 categories of land outside the built-up area
  Line buildings;                 // "Cladiri"
  Line annexes;                   // "Cladiri-Anexe"
  std::vector<Line> landInside;   // "Curti-constructii", then the 8 other categories inside it
};

LandAndBuildings landAndBuildings(const PageValues& pages, const Taxpayer& taxpayer, const Rates& rates,
                                  int workingYear);

}  // namespace ardeva::assessment
