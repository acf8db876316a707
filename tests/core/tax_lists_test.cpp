// The shared lists and the captions formatted from them, as each window and each obligation row
// shows them.

#include "core/tax_lists.h"

#include <gtest/gtest.h>
#include <QStringList>

namespace ardeva::tax_lists {
namespace {

// Runs a whole list through one formatter in list order, so a single comparison catches a missing,
// extra or swapped entry. The formatter has to return something a QStringList can take.
template <typename Item, typename Format>
QStringList formatted(const std::vector<Item>& items, Format format) {
  QStringList texts;
  for (const Item& item : items) texts << format(item);
  return texts;
}

TEST(TaxLists, ZonesRanksAndLandCaptions) {
  EXPECT_EQ(zones().join(','), "A,B,C,D");
  EXPECT_EQ(insideLandZones().join(','), "A,B,C,D,E");
  EXPECT_EQ(ranks().join(','), "0,I,II,III,IV,V");
  // Zone E is in insideLandZones() but not in zones(), so the caption must not depend on the
  // shorter list.
  EXPECT_EQ(zoneCaption("E"), "Zona E");
  EXPECT_EQ(rankCaption("III"), "Rang III");
  // ASSERT rather than EXPECT: the lines below index up to 10, the last of 11 entries, and would
  // read past the end of a shorter list.
  ASSERT_EQ(outsideLand().size(), 11u);
  EXPECT_EQ(outsideLand()[6].name, "Fond forestier sau alt teren");
  // The second argument is the character put between the name and the rest of the caption: a blank
  // for one line, a line break for two.
  EXPECT_EQ(caption(outsideLand()[6], u' '), "Fond forestier sau alt teren cu vegetatie forestiera");
  EXPECT_EQ(caption(outsideLand()[6], u'\n'), "Fond forestier sau alt teren\ncu vegetatie forestiera");
  // An entry whose name is the whole caption gets no separator, so no line break trails after it.
  EXPECT_EQ(caption(outsideLand()[10], u'\n'), "Teren cu amenajari piscicole");
  EXPECT_EQ(insideLand().size(), 8);
}

TEST(TaxLists, CarCaptionsInEachStyle) {
  struct Case {
    size_t at;
    const char* window;
    const char* page;
    const char* obligation;
  };
  // Blanks count in the page and obligation texts: a three-digit bound in a range gets two leading
  // blanks and a four-digit one none, as in "  801 - 1000 cmc". The window caption has no such
  // padding. The obligation name is "Autoturisme cap.cil. " followed by the page caption.
  const Case cases[] = {
      {0, "Autoturisme si motociclete pana la 200 cmc", "pana in  200 cmc",
       "Autoturisme cap.cil. pana in  200 cmc"},
      {1, "Autoturisme si motociclete 201 - 400 cmc", "  201 -   400 cmc",
       "Autoturisme cap.cil.   201 -   400 cmc"},
      {4, "Autoturisme si motociclete 801 - 1000 cmc", "  801 - 1000 cmc",
       "Autoturisme cap.cil.   801 - 1000 cmc"},
      {5, "Autoturisme si motociclete 1001 - 1200 cmc", "1001 - 1200 cmc",
       "Autoturisme cap.cil. 1001 - 1200 cmc"},
      {6, "Autoturisme si motociclete 1201 - 1400 cmc", "1201 - 1400 cmc",
       "Autoturisme cap.cil. 1201 - 1400 cmc"},
      {15, "Autoturisme si motociclete peste 3000 cmc", "peste 3000 cmc",
       "Autoturisme cap.cil. peste 3000 cmc"},
  };
  ASSERT_EQ(cars().size(), 16u);
  for (const Case& c : cases) {
    const CarBand& car = cars()[c.at];
    EXPECT_EQ(windowCaption(car), c.window) << c.at;
    EXPECT_EQ(pageCaption(car), c.page) << c.at;
    EXPECT_EQ(obligationName(car), c.obligation) << c.at;
  }
  // The field number does not follow the position: positions 0 to 5 hold AUTO16 down to AUTO11,
  // and positions 6 to 15 hold AUTO1 to AUTO10. It must be read from the band, never computed from
  // the index.
  EXPECT_EQ(formatted(cars(), [](const CarBand& c) { return c.field; }).join(','),
            "AUTO16,AUTO15,AUTO14,AUTO13,AUTO12,AUTO11,AUTO1,AUTO2,AUTO3,AUTO4,AUTO5,AUTO6,AUTO7,AUTO8,AUTO9,"
            "AUTO10");
}

TEST(TaxLists, TrailersAndTheOrderOfTheVehicleRates) {
  EXPECT_EQ(formatted(trailers(), [](const TrailerBand& t) { return windowCaption(t); }),
            QStringList({"Remorci, semiremorci, rulote pana la 1 t", "Remorci, semiremorci, rulote 1 - 3 t",
                         "Remorci, semiremorci, rulote 3 - 5 t", "Remorci, semiremorci, rulote peste 5 t"}));
  EXPECT_EQ(
      formatted(trailers(), [](const TrailerBand& t) { return obligationName(t); }),
      QStringList({"Remorci, rulote pana la 1 tona inclusiv", "Remorci, rulote peste 1 tona - pana la 3 tone",
                   "Remorci, rulote peste 3 tone - pana la 5 tone", "Remorci, rulote peste 5 tone"}));
  // The administrator's page and the stored settings: every band once, in this order.
  EXPECT_EQ(formatted(vehicleRates(), [](const VehicleRate& r) { return QString::number(r.band); }).join(','),
            "23,22,21,20,19,18,1,2,3,4,5,6,7,8,9,10,11,12,13,14,15,16,17");
  // A position is not a band number here either. Bands 23 down to 18 take the first six places, so
  // position 16 holds band 16 - 6 + 1 = 11, and the next two hold bands 12 and 13.
  EXPECT_EQ(
      vehicleRates()[16].caption,
      "Alte vehicule pana la 12 tone si autoturisme de teren din productie interna - impozit lei/200cmc");
  EXPECT_EQ(vehicleRates()[17].caption, "Autobuze, autocare, microbuze - impozit lei/200cmc");
  EXPECT_EQ(vehicleRates()[18].caption, "Tractoare inmatriculate - impozit lei/200cmc");
}

TEST(TaxLists, HeavyVehicleCaptionsInEachStyle) {
  // These vectors must stay alive and unchanged in size while the cases are used, because each
  // Case keeps a reference to one of their elements.
  std::vector<HeavyBand> lorryBands = bands(lorries()), combinationBands = bands(combinations());
  ASSERT_EQ(lorryBands.size(), 15u);
  ASSERT_EQ(combinationBands.size(), 24u);
  struct Case {
    const HeavyBand& band;
    const char* page;
    const char* window;
    const char* obligation;  // with pneumatic suspension
  };
  // The page numbers its bands afresh within each axle group: position 4 of the lorries is "1."
  // again because the two-axle group ends at position 3. The window and obligation captions name
  // the axles instead. The first lorry band spells out both limits in its window caption, where
  // the other closed bands here use a range such as "15 - 17 t".
  const Case cases[] = {
      {lorryBands[0], "1. Masa peste 12 tone, dar nu mai mult de 13 tone", "2 axe: peste 12 t, pana la 13 t",
       "Vehicule 2 axe,12-13t,susp.pneum."},
      {lorryBands[3], "4. Masa peste 15 tone", "2 axe: peste 15 t", "Vehicule 2 axe,peste 15t,susp.pneum."},
      {lorryBands[4], "1. Masa peste 15 tone, dar nu mai mult de 17 tone", "3 axe: 15 - 17 t",
       "Vehicule 3 axe,15-17t,susp.pneum."},
      {lorryBands[14], "5. Masa peste 31 tone", "4 axe: peste 31 t", "Vehicule 4 axe,peste 31t,susp.pneum."},
      {combinationBands[0], "1. Masa peste 12 tone, dar nu mai mult de 14 tone", "2+1 axe: 12 - 14 t",
       "Vehicule 2+1 axe,12-14t,susp.pneum."},
      {combinationBands[17], "2. Masa peste 38 tone", "2+3 axe: peste 38 t",
       "Vehicule 2+3 axe,peste 38t,susp.pneum."},
      {combinationBands[23], "3. Masa peste 40 tone", "3+3 axe: peste 40 t",
       "Vehicule 3+3 axe,peste 40t,susp.pneum."},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(pageCaption(c.band), c.page);
    EXPECT_EQ(windowCaption(c.band), c.window);
    EXPECT_EQ(obligationName(c.band, true), c.obligation);
  }
  EXPECT_EQ(obligationName(lorryBands[0], false), "Vehicule 2 axe,12-13t,fara susp.pneum.");
  // The band number goes into the field name as given and counts from 1, so 15 is the last lorry
  // band, at position 14 of the vector. The flag picks the last letter: A for true, B for false.
  EXPECT_EQ(field(lorries(), 15, false), "G15B");
  EXPECT_EQ(field(combinations(), 1, true), "GC1A");
  // The group is reached through a pointer after bands() has returned, so it has to outlive that
  // call.
  EXPECT_EQ(lorryBands[14].group->title, "Vehicule cu patru axe");
}

}  // namespace
}  // namespace ardeva::tax_lists
