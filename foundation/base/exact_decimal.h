#pragma once

#include <QtGlobal>
#include <cmath>

namespace ardeva {

// A double that is exactly a decimal of at most 15 digits at the scale, as units of 10^-scale:
// value * 10^scale is a whole r below 10^15 and r / 10^scale gives back the value. Division rounds
// to the nearest double, so the value is the nearest to that decimal, which "%.15g" prints and a
// parser reads back as r: the units its text would give, without the text. False for any other
// value, which goes through that text.
inline bool exactUnits(double value, int scale, qint64& units) {
  static constexpr double kPowersOfTen[] = {1, 1e1, 1e2, 1e3, 1e4, 1e5, 1e6, 1e7, 1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14};
  if (scale < 0 || scale >= int(std::size(kPowersOfTen))) return false;
  double power = kPowersOfTen[scale];
  double r = value * power;
  if (!(std::fabs(r) < 1e15) || r != std::floor(r) || r / power != value) return false;
  units = qint64(r);
  return true;
}

}  // namespace ardeva
