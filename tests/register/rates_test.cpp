// Each rate is read from the settings value it is stored under.

#include "register/rates.h"
#include "core/setting_values.h"

#include <gtest/gtest.h>
#include <functional>
#include <stdexcept>

namespace ardeva::assessment {
namespace {

// The settings are made anew for each case and only one key is set, so an accessor that reads
// another key does not find the 123.5.
TEST(Rates, EachAccessorReadsItsOwnSetting) {
  struct Case {
    const char* key;
    std::function<Fixed(const Rates&)> rate;
  };
  // Zones count from 0 and become letters, while rows and vehicle numbers count from 1:
  // landOutside(11, 3) is EC11ZD. The flag picks the key's family for buildings and annexes (ICZ
  // or IC2Z, IA1Z or IA2Z) and the final A or B for lorries and combinations.
  const Case cases[] = {
      {"EC1ZA", [](const Rates& r) { return r.landOutside(1, 0); }},
      {"EC11ZD", [](const Rates& r) { return r.landOutside(11, 3); }},
      {"ERED", [](const Rates& r) { return r.landOutsideReduction(); }},
      {"ICZAR0", [](const Rates& r) { return r.buildingLevel(true, 0, 0); }},
      {"IC2ZCR4", [](const Rates& r) { return r.buildingLevel(false, 2, 4); }},
      {"NumericEdit1", [](const Rates& r) { return r.buildingValueQuota(); }},
      {"ICRED", [](const Rates& r) { return r.buildingReduction(); }},
      {"IA1ZDR5", [](const Rates& r) { return r.annexLevel(true, 3, 5); }},
      {"IA2ZBR1", [](const Rates& r) { return r.annexLevel(false, 1, 1); }},
      {"NumericEdit2", [](const Rates& r) { return r.annexValueQuota(); }},
      {"IARED", [](const Rates& r) { return r.annexReduction(); }},
      {"IIRED", [](const Rates& r) { return r.landInsideReduction(); }},
      {"AUTO1", [](const Rates& r) { return r.vehicle(1); }},
      {"AUTO23", [](const Rates& r) { return r.vehicle(23); }},
      {"G1A", [](const Rates& r) { return r.heavyLorry(1, true); }},
      {"G15B", [](const Rates& r) { return r.heavyLorry(15, false); }},
      {"GC24A", [](const Rates& r) { return r.combination(24, true); }},
      {"GC1B", [](const Rates& r) { return r.combination(1, false); }},
      {"APA10", [](const Rates& r) { return r.boat(10); }},
      {"NumericEdit3", [](const Rates& r) { return r.transportReduction(); }},
      {"PAS4", [](const Rates& r) { return r.pasture(4); }},
      {"Alte6", [](const Rates& r) { return r.localTax(6); }},
  };
  for (const Case& c : cases) {
    SettingValues values;
    values.setText(QLatin1String(c.key), "123.5");
    EXPECT_EQ(c.rate(Rates(values)).toString(), "123.5000") << c.key;
  }
}

TEST(Rates, ExactRatesDefaultsAndTheUnevaluatedBuildings) {
  SettingValues values;
  values.setText("ICCE", "0.123456789");
  values.setText("IA85", "12.5");
  values.setText("ComboBox2", "c");
  values.withoutIncreases = true;
  Rates rates(values);
  // Yard and inside-land rates keep ten decimals, so 0.123456789 is 1234567890 units. With the
  // four decimals of the other rates it would be cut to 0.1234.
  EXPECT_EQ(rates.yard(4).units, 1234567890);
  EXPECT_EQ(rates.yard(0).units, 0);
  // The second index counts from 0 but the key from 1, so (8, 4) reads IA85.
  EXPECT_EQ(rates.landInside(8, 4).units, 125000000000);
  EXPECT_EQ(rates.unevaluatedBuildingRate().units(), 500);  // 5 % as 0.0500
  EXPECT_EQ(rates.defaultZone(), "C");
  // Nothing is set for the rank here, so IV is the default; the zone was set as a small c and
  // comes back as a capital.
  EXPECT_EQ(rates.defaultRank(), "IV");
  EXPECT_TRUE(rates.withoutIncreases());
  EXPECT_EQ(rates.landOutside(1, 3).toString(), "30.0000");  // a level set by law
}

// The lookup ignores letter case and returns the name as the settings define it. An unknown name
// throws, so a mistyped key cannot pass for a rate of zero; ADD_FAILURE is reached only if nothing
// was thrown.
TEST(Rates, ANameTheSettingsDoNotDefineIsAFaultNamedAtOnce) {
  EXPECT_EQ(requireSetting("numericedit3").name, "NumericEdit3");
  try {
    requireSetting("NumericEdit9");
    ADD_FAILURE();
  } catch (const std::logic_error& e) {
    EXPECT_STREQ(e.what(), "the settings define no value NumericEdit9");
  }
}

}  // namespace
}  // namespace ardeva::assessment
