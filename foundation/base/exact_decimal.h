#pragma once

#include <QtGlobal>
#include <array>
#include <cmath>
#include <string_view>

namespace ardeva {

// 10^0 to 10^18; every one of them is a double exactly too.
inline constexpr auto kPowersOfTen = [] {
  std::array<qint64, 19> powers{};
  powers[0] = 1;
  for (size_t i = 1; i < powers.size(); ++i) powers[i] = powers[i - 1] * 10;
  return powers;
}();

// A double that is exactly a decimal of at most 15 digits at the scale, as units of 10^-scale:
// value * 10^scale is a whole r below 10^15 and r / 10^scale gives back the value. Division rounds
// to the nearest double, so the value is the nearest to that decimal, which "%.15g" prints and a
// parser reads back as r: the units its text would give, without the text. False for any other
// value, which goes through that text.
inline bool exactUnits(double value, int scale, qint64& units) {
  if (scale < 0 || scale > 14) return false;
  double power = double(kPowersOfTen[size_t(scale)]);
  double r = value * power;
  if (!(std::fabs(r) < 1e15) || r != std::floor(r) || r / power != value) return false;
  units = qint64(r);
  return true;
}

// The text of units of 10^-scale with exactly `scale` decimals ("-12.3400"), written backwards so
// that it ends just before `end`, without a string of its own: it takes at most
// kDecimalTextBesidesDecimals + scale characters.
inline constexpr int kDecimalTextBesidesDecimals = 24;  // the sign, the point and the whole digits
inline std::string_view decimalText(qint64 units, int scale, char* end) {
  quint64 magnitude = units < 0 ? quint64(0) - quint64(units) : quint64(units);
  char* p = end;
  for (int i = 0; i < scale; ++i, magnitude /= 10) *--p = char('0' + magnitude % 10);
  if (scale > 0) *--p = '.';
  do {
    *--p = char('0' + magnitude % 10);
    magnitude /= 10;
  } while (magnitude != 0);
  if (units < 0) *--p = '-';
  return {p, size_t(end - p)};
}

}  // namespace ardeva
