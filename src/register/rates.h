#pragma once

#include "base/fixed_point.h"

#include <QString>
#include <vector>

namespace ardeva {
class SettingValues;
}

// The rates the assessment computes with, read once from the administrator's values. Each is named
// for what it prices; the settings' keys are spelled only in rates.cpp.
namespace ardeva::assessment {

class Rates {
 public:
  // Throws std::logic_error naming a key that the settings do not define.
  explicit Rates(const SettingValues& values);

  // Zones and ranks are indexes into tax_lists::zones(), insideLandZones() and ranks().
  Fixed landOutside(int category, int zone) const;                      // lei / ha, category 1..11
  Fixed landOutsideReduction() const { return landOutsideReduction_; }  // %

  // The taxable value of buildings without utilities, lei / mp; `durable`: reinforced concrete,
  // fired brick or treated materials.
  Fixed buildingLevel(bool durable, int zone, int rank) const;
  Fixed buildingValueQuota() const { return buildingValueQuota_; }  // legal persons, % of the value
  // Legal persons' buildings not re-evaluated for three years, as a fraction of the value.
  Fixed unevaluatedBuildingRate() const { return unevaluatedBuildingRate_; }
  Fixed buildingReduction() const { return buildingReduction_; }  // %

  Fixed annexLevel(bool durable, int zone, int rank) const;
  Fixed annexValueQuota() const { return annexValueQuota_; }
  Fixed annexReduction() const { return annexReduction_; }

  ExactRate yard(int zone) const;                      // lei / mp, zones A..E
  ExactRate landInside(int category, int zone) const;  // lei / ha, category 1..8, zones A..E
  Fixed landInsideReduction() const { return landInsideReduction_; }

  Fixed vehicle(int band) const;  // AUTO<band>, 1..23
  Fixed heavyLorry(int number, bool pneumatic) const;
  Fixed combination(int number, bool pneumatic) const;
  Fixed boat(int row) const;  // 1..13
  Fixed transportReduction() const { return transportReduction_; }

  Fixed pasture(int kind) const;  // per head, 1..4
  Fixed localTax(int tax) const;  // 1..6

  // Where a building stands unless it says otherwise; empty when the stored choice is none of the list.
  const QString& defaultZone() const { return defaultZone_; }
  const QString& defaultRank() const { return defaultRank_; }
  bool withoutIncreases() const { return withoutIncreases_; }

 private:
  std::vector<Fixed> landOutside_;
  std::vector<Fixed> buildings_[2], annexes_[2];  // [durable ? 0 : 1][zone * ranks + rank]
  std::vector<ExactRate> yards_, landInside_;
  std::vector<Fixed> vehicles_;                           // by band, [0] unused
  std::vector<Fixed> heavyLorries_[2], combinations_[2];  // [pneumatic ? 0 : 1][number - 1]
  std::vector<Fixed> boats_, pasture_, localTaxes_;
  Fixed landOutsideReduction_, buildingValueQuota_, unevaluatedBuildingRate_, buildingReduction_;
  Fixed annexValueQuota_, annexReduction_, landInsideReduction_, transportReduction_;
  QString defaultZone_, defaultRank_;
  bool withoutIncreases_ = false;
};

}  // namespace ardeva::assessment
