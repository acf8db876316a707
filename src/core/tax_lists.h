#pragma once

#include <QString>
#include <QStringList>
#include <vector>

// The lists that the rates, the asset pages and the obligation rows share: zones and ranks, land
// categories, vehicle bands. Each is written here once; every window caption and every obligation
// name is formatted from it, one formatter per style.
namespace ardeva::tax_lists {

// The zones of buildings and of land outside the built-up area; land inside it has a fifth.
const QStringList& zones();                // A .. D
const QStringList& insideLandZones();      // A .. E
const QStringList& ranks();                // 0, I .. V
QString zoneCaption(const QString& zone);  // "Zona A"
QString rankCaption(const QString& rank);  // "Rang IV"

// A category of land. Its name names the obligation row; a window shows `more` after it.
struct LandCategory {
  QString name;
  QString more;
};
const std::vector<LandCategory>& outsideLand();  // 11 categories, rates EC<k>Z<zone>
const QStringList& insideLand();                 // 8 categories, rates IA<k><zone number>
QString caption(const LandCategory& category, QChar separator);

// Cars and motorcycles by cylinder capacity, counted on the vehicles page in `field`; the rate is
// AUTO<band>. The last band is open (`toCmc` 0).
struct CarBand {
  int band;
  QString field;
  int fromCmc;
  int toCmc;
};
const std::vector<CarBand>& cars();          // smallest first
QString windowCaption(const CarBand& car);   // "Autoturisme si motociclete 201 - 400 cmc"
QString pageCaption(const CarBand& car);     // "  201 -   400 cmc": a missing digit is two blanks
QString obligationName(const CarBand& car);  // "Autoturisme cap.cil.   201 -   400 cmc"

// Trailers and caravans by mass, counted in `field`; the rate is AUTO<band>.
struct TrailerBand {
  int band;
  QString field;
  QString windowRange;
  QString pageRange;
};
const std::vector<TrailerBand>& trailers();
QString windowCaption(const TrailerBand& trailer);   // "Remorci, semiremorci, rulote 1 - 3 t"
QString obligationName(const TrailerBand& trailer);  // "Remorci, rulote peste 1 tona - pana la 3 tone"

// The water transport means, counted in APA1..APA13; the tenth, "Vapoare", by their total tdw.
const QStringList& boats();

// The rates of the other vehicles.
inline constexpr int kOtherVehiclesBand = 11;  // per started 200 cmc
inline constexpr int kBusesBand = 12;          // per started 200 cmc of each bus
inline constexpr int kTractorsBand = 13;       // per started 200 cmc of each tractor

// Every AUTO<band> rate with its caption, in the order of the administrator's page and of the
// stored settings.
struct VehicleRate {
  int band;
  QString caption;
};
const std::vector<VehicleRate>& vehicleRates();

// Goods vehicles and vehicle combinations over 12 tonnes: groups by axles, each group's mass bands
// between its bounds in tonnes, the last band open. Rates and page fields are <prefix><n>A (with
// pneumatic suspension) and <prefix><n>B, n counted over all groups; the rates belong to `owner`.
struct AxleGroup {
  QString axles;  // "2", "2+1"
  QString title;  // "Vehicule cu doua axe"
  std::vector<int> bounds;
  QString firstBandInWindow;  // the administrator's caption of the first band, where it reads otherwise
};
struct HeavyVehicles {
  QString owner;
  QString prefix;
  std::vector<AxleGroup> groups;
};
const HeavyVehicles& lorries();       // FR12, G1A .. G15B
const HeavyVehicles& combinations();  // FRCOMB, GC1A .. GC24B

struct HeavyBand {
  const AxleGroup* group;
  int number;    // 1.. over the whole list
  int position;  // 1.. within the group
  int fromTonnes;
  int toTonnes;  // 0: open
};
std::vector<HeavyBand> bands(const HeavyVehicles& vehicles);
QString field(const HeavyVehicles& vehicles, int number, bool pneumatic);  // "G3A"
QString pageCaption(const HeavyBand& band);    // "2. Masa peste 13 tone, dar nu mai mult de 14 tone"
QString windowCaption(const HeavyBand& band);  // "2 axe: 13 - 14 t"
QString obligationName(const HeavyBand& band, bool pneumatic);  // "Vehicule 2 axe,13-14t,susp.pneum."

}  // namespace ardeva::tax_lists
