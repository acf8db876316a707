#include "sample/sample_commune.h"

#include "admin/administrator_settings.h"
#include "core/settings_file.h"
#include "core/tax_lists.h"
#include "store/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// The sample shows what a real commune would see: each rate dearer where the law makes it dearer.
class SampleCommuneRatesTest : public ::testing::Test {
 protected:
  void SetUp() override {
    sample_commune::generate(dir.path(), 3);
    store::Database db(dir.path());
    SettingsFile settings(dir.path());
    rates.load(db, settings);
  }
  // Every rate of `keys` at least the one after it; strictly more when `strictly`.
  void expectDescending(const QStringList& keys, bool strictly) {
    for (qsizetype i = 0; i + 1 < keys.size(); ++i) {
      Fixed before = rates.number(keys[i]), after = rates.number(keys[i + 1]);
      EXPECT_TRUE(strictly ? before > after : before >= after)
          << keys[i].toStdString() << " " << before.toString().toStdString() << " then "
          << keys[i + 1].toStdString() << " " << after.toString().toStdString();
    }
  }

  QTemporaryDir dir;
  admin::AdministratorSettings rates;
};

TEST_F(SampleCommuneRatesTest, BuildingsAreDearestInZoneAAndRankZeroAndForAHouseOfBrick) {
  const QStringList& zones = tax_lists::zones();
  auto key = [](const char* prefix, const QString& zone, int rank) {
    return QStringLiteral("%1Z%2R%3").arg(QLatin1String(prefix), zone).arg(rank);
  };
  for (const char* prefix : {"IC", "IC2", "IA1", "IA2"})
    for (int rank = 0; rank < 6; ++rank) {
      QStringList byZone, byRank;
      for (const QString& zone : zones) byZone << key(prefix, zone, rank);
      expectDescending(byZone, true);
      for (const QString& zone : zones) {
        byRank.clear();
        for (int r = 0; r < 6; ++r) byRank << key(prefix, zone, r);
        expectDescending(byRank, true);
        // A house of brick, one of wood, an annex of brick, one of wood.
        expectDescending({key("IC", zone, rank), key("IC2", zone, rank), key("IA2", zone, rank)}, true);
        expectDescending({key("IC", zone, rank), key("IA1", zone, rank), key("IA2", zone, rank)}, true);
      }
    }
  // A house of 100 mp in a village pays tens of lei (0.1 percent of its value), not a few.
  for (const char* village : {"ICZAR4", "ICZDR5"}) {
    EXPECT_GE(rates.number(village), Fixed::fromLei(100)) << village;
    EXPECT_LE(rates.number(village), Fixed::fromLei(1000)) << village;
  }
}

TEST_F(SampleCommuneRatesTest, LandIsDearestInZoneA) {
  for (int k = 1; k <= int(tax_lists::outsideLand().size()); ++k) {
    QStringList byZone;
    for (const QString& zone : tax_lists::zones()) byZone << QStringLiteral("EC%1Z%2").arg(k).arg(zone);
    expectDescending(byZone, false);
  }
  for (int k = 1; k <= int(tax_lists::insideLand().size()); ++k) {
    QStringList byZone;
    for (int z = 1; z <= 5; ++z) byZone << QStringLiteral("IA%1%2").arg(k).arg(z);
    expectDescending(byZone, false);
  }
  expectDescending({"ICCA", "ICCB", "ICCC", "ICCD", "ICCE"}, true);
  EXPECT_LT(rates.number("ICCA"), Fixed::fromLei(1));  // a yard pays a fraction of a leu per mp
  EXPECT_GT(rates.number("ICCE"), Fixed());
  expectDescending({"EC1ZA", "EC2ZA"}, true);  // arable land before pasture
}

TEST_F(SampleCommuneRatesTest, VehiclesPayMoreTheLargerAndHeavierTheyAre) {
  QStringList cars;  // largest first
  for (const tax_lists::CarBand& car : tax_lists::cars())
    cars.prepend(QStringLiteral("AUTO%1").arg(car.band));
  expectDescending(cars, true);
  QStringList trailers;
  for (const tax_lists::TrailerBand& trailer : tax_lists::trailers())
    trailers.prepend(QStringLiteral("AUTO%1").arg(trailer.band));
  expectDescending(trailers, true);
  for (const tax_lists::HeavyVehicles* heavy : {&tax_lists::lorries(), &tax_lists::combinations()})
    for (const tax_lists::HeavyBand& band : tax_lists::bands(*heavy)) {
      // Without pneumatic suspension a vehicle pays more, and a heavier one of the same axles more.
      expectDescending(
          {tax_lists::field(*heavy, band.number, false), tax_lists::field(*heavy, band.number, true)}, false);
      if (band.toTonnes != 0)
        for (bool pneumatic : {true, false})
          expectDescending({tax_lists::field(*heavy, band.number + 1, pneumatic),
                            tax_lists::field(*heavy, band.number, pneumatic)},
                           false);
    }
  // A family car of 1400 cmc pays tens of lei a year.
  EXPECT_GE(rates.number("AUTO1"), Fixed::fromLei(20));
  EXPECT_LE(rates.number("AUTO1"), Fixed::fromLei(200));
  expectDescending({"APA9", "APA8", "APA7", "APA6"}, true);  // tugs by power
  expectDescending({"APA13", "APA12", "APA11"}, true);       // barges by tonnage
}

TEST_F(SampleCommuneRatesTest, AYoungAnimalPaysLessThanAnAdultAndASheepLessThanACow) {
  expectDescending({"PAS1", "PAS2"}, true);
  expectDescending({"PAS3", "PAS4"}, true);
  expectDescending({"PAS1", "PAS3"}, true);
  expectDescending({"PAS2", "PAS4"}, true);
  EXPECT_GT(rates.number("PAS4"), Fixed());
}

}  // namespace
}  // namespace ardeva
