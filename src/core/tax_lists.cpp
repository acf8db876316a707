/*
 * Holds the fixed tables of zones, ranks, land, vehicles and boats, and turns their rows into
 * captions, field names and obligation names. The tables are static locals built on the first call
 * and handed out by const reference, so pointers into them stay valid while the program runs and
 * no table depends on the order in which source files are initialised. Longer lists are derived
 * from the basic ones: vehicleRates() runs over cars() and trailers(), bands() unrolls the axle
 * groups. In car and heavy vehicle bands an upper limit of 0 means none, so the formatters test
 * for it before printing a range.
 */
#include "core/tax_lists.h"

namespace ardeva::tax_lists {

const QStringList& zones() {
  static const QStringList all = {"A", "B", "C", "D"};
  return all;
}

// Extends zones() instead of repeating it, so a change there reaches this list too.
const QStringList& insideLandZones() {
  static const QStringList all = zones() + QStringList{"E"};
  return all;
}

const QStringList& ranks() {
  static const QStringList all = {"0", "I", "II", "III", "IV", "V"};
  return all;
}

QString zoneCaption(const QString& zone) {
  return QStringLiteral("Zona ") + zone;
}
QString rankCaption(const QString& rank) {
  return QStringLiteral("Rang ") + rank;
}

// The seventh row alone has a second part; for the others caption() gives the bare name.
const std::vector<LandCategory>& outsideLand() {
  static const std::vector<LandCategory> all = {{"Teren arabil", {}},
                                                {"Pasuni - fanete", {}},
                                                {"Vie pe rod", {}},
                                                {"Vie pana la intrarea pe rod", {}},
                                                {"Livada pe rod", {}},
                                                {"Livada pana la intrarea pe rod", {}},
                                                {"Fond forestier sau alt teren", "cu vegetatie forestiera"},
                                                {"Teren de constructii", {}},
                                                {"Teren neproductiv", {}},
                                                {"Teren cu apa, fara amenajari piscicole", {}},
                                                {"Teren cu amenajari piscicole", {}}};
  return all;
}

const QStringList& insideLand() {
  static const QStringList all = {"Teren arabil", "Pasune",      "Faneata", "Vie",
                                  "Livada",       "Neproductiv", "Padure",  "Teren cu ape"};
  return all;
}

// The separator appears just when there is a second part: with a blank, "Fond forestier sau alt
// teren cu vegetatie forestiera", while "Teren arabil" stays as it is.
QString caption(const LandCategory& category, QChar separator) {
  return category.more.isEmpty() ? category.name : category.name + separator + category.more;
}

// The band number does not follow the capacity: the six smallest rows are 23 down to 18, then come
// 1 to 10. Take it from the row, never from the index.
const std::vector<CarBand>& cars() {
  static const std::vector<CarBand> all = {
      {23, "AUTO16", 0, 200},   {22, "AUTO15", 201, 400},  {21, "AUTO14", 401, 600},
      {20, "AUTO13", 601, 800}, {19, "AUTO12", 801, 1000}, {18, "AUTO11", 1001, 1200},
      {1, "AUTO1", 1201, 1400}, {2, "AUTO2", 1401, 1600},  {3, "AUTO3", 1601, 1800},
      {4, "AUTO4", 1801, 2000}, {5, "AUTO5", 2001, 2200},  {6, "AUTO6", 2201, 2400},
      {7, "AUTO7", 2401, 2600}, {8, "AUTO8", 2601, 2800},  {9, "AUTO9", 2801, 3000},
      {10, "AUTO10", 3000, 0}};
  return all;
}

namespace {

// A capacity as the page and the obligation rows align it: two blanks for a missing thousands digit.
QString aligned(int cmc) {
  // The same two blanks go before any number under 1000, which aligns the table because its limits
  // there have three digits.
  return (cmc < 1000 ? QStringLiteral("  ") : QString()) + QString::number(cmc);
}

}  // namespace

// The open ends are tested first, or their 0 would be printed as a limit: the first row reads
// "pana la 200 cmc", the last "peste 3000 cmc".
QString windowCaption(const CarBand& car) {
  QString range = car.fromCmc == 0 ? QStringLiteral("pana la %1 cmc").arg(car.toCmc)
                  : car.toCmc == 0 ? QStringLiteral("peste %1 cmc").arg(car.fromCmc)
                                   : QStringLiteral("%1 - %2 cmc").arg(car.fromCmc).arg(car.toCmc);
  return QStringLiteral("Autoturisme si motociclete ") + range;
}

QString pageCaption(const CarBand& car) {
  // No blank follows "pana in": the two that aligned() puts before 200 separate them. A first
  // limit of 1000 or more would run into the word.
  if (car.fromCmc == 0) return QStringLiteral("pana in") + aligned(car.toCmc) + QStringLiteral(" cmc");
  if (car.toCmc == 0) return QStringLiteral("peste %1 cmc").arg(car.fromCmc);
  return aligned(car.fromCmc) + QStringLiteral(" - ") + aligned(car.toCmc) + QStringLiteral(" cmc");
}

// Built on the page caption, blanks included, so a change of alignment there changes the
// obligation's name as well.
QString obligationName(const CarBand& car) {
  return QStringLiteral("Autoturisme cap.cil. ") + pageCaption(car);
}

const std::vector<TrailerBand>& trailers() {
  static const std::vector<TrailerBand> all = {{14, "REM1", "pana la 1 t", "pana la 1 tona inclusiv"},
                                               {15, "REM2", "1 - 3 t", "peste 1 tona - pana la 3 tone"},
                                               {16, "REM3", "3 - 5 t", "peste 3 tone - pana la 5 tone"},
                                               {17, "REM4", "peste 5 t", "peste 5 tone"}};
  return all;
}

QString windowCaption(const TrailerBand& trailer) {
  return QStringLiteral("Remorci, semiremorci, rulote ") + trailer.windowRange;
}

QString obligationName(const TrailerBand& trailer) {
  return QStringLiteral("Remorci, rulote ") + trailer.pageRange;
}

const std::vector<VehicleRate>& vehicleRates() {
  // Sixteen car bands, three single rates and four trailer bands make 23 rows, in which bands 1 to
  // 23 occur once each. A row moved in cars() or trailers() moves here too.
  static const std::vector<VehicleRate> all = [] {
    std::vector<VehicleRate> rates;
    for (const CarBand& car : cars()) rates.push_back({car.band, windowCaption(car)});
    rates.push_back({kOtherVehiclesBand,
                     "Alte vehicule pana la 12 tone si autoturisme de teren din productie interna - "
                     "impozit lei/200cmc"});
    rates.push_back({kBusesBand, "Autobuze, autocare, microbuze - impozit lei/200cmc"});
    rates.push_back({kTractorsBand, "Tractoare inmatriculate - impozit lei/200cmc"});
    for (const TrailerBand& trailer : trailers()) rates.push_back({trailer.band, windowCaption(trailer)});
    return rates;
  }();
  return all;
}

// Each bound opens a band, so 4 + 6 + 5 bounds give the 15 numbers of the fields.
const HeavyVehicles& lorries() {
  static const HeavyVehicles all = {
      "FR12",
      "G",
      {{"2", "Vehicule cu doua axe", {12, 13, 14, 15}, "peste 12 t, pana la 13 t"},
       {"3", "Vehicule cu trei axe", {15, 17, 19, 21, 23, 25}, {}},
       {"4", "Vehicule cu patru axe", {23, 25, 27, 29, 31}, {}}}};
  return all;
}

// 8 + 8 + 2 + 3 + 3 bounds give 24 bands. The groups overlap in mass (36 opens a band in four of
// them), so a mass tells the band only together with the axles.
const HeavyVehicles& combinations() {
  static const HeavyVehicles all = {"FRCOMB",
                                    "GC",
                                    {{"2+1", "Vehicule cu 2+1 axe", {12, 14, 16, 18, 20, 22, 23, 25}, {}},
                                     {"2+2", "Vehicule cu 2+2 axe", {23, 25, 26, 28, 29, 31, 33, 36}, {}},
                                     {"2+3", "Vehicule cu 2+3 axe", {36, 38}, {}},
                                     {"3+2", "Vehicule cu 3+2 axe", {36, 38, 40}, {}},
                                     {"3+3", "Vehicule cu 3+3 axe", {36, 38, 40}, {}}}};
  return all;
}

// A band runs from its bound to the next, the last one to 0. The two-axle lorries' 12, 13, 14, 15
// give numbers 1 to 4, the last over 15 t; the three-axle group goes on with number 5 at position
// 1, from 15 to 17. The bands point into `vehicles.groups`, so `vehicles` must outlive them: the
// static lists do, a temporary would not.
std::vector<HeavyBand> bands(const HeavyVehicles& vehicles) {
  std::vector<HeavyBand> all;
  for (const AxleGroup& group : vehicles.groups) {
    const std::vector<int>& b = group.bounds;
    for (size_t i = 0; i < b.size(); ++i)
      all.push_back({&group, int(all.size()) + 1, int(i) + 1, b[i], i + 1 < b.size() ? b[i + 1] : 0});
  }
  return all;
}

// Takes HeavyBand::number, not the position, and does not check it: the first three-axle lorry
// band is G5A, while its position 1 would name a two-axle field.
QString field(const HeavyVehicles& vehicles, int number, bool pneumatic) {
  return vehicles.prefix + QString::number(number) + (pneumatic ? u'A' : u'B');
}

QString pageCaption(const HeavyBand& band) {
  if (band.toTonnes == 0)
    return QStringLiteral("%1. Masa peste %2 tone").arg(band.position).arg(band.fromTonnes);
  return QStringLiteral("%1. Masa peste %2 tone, dar nu mai mult de %3 tone")
      .arg(band.position)
      .arg(band.fromTonnes)
      .arg(band.toTonnes);
}

// The group's own wording replaces the range of its first band: "2 axe: peste 12 t, pana la 13 t",
// against "3 axe: 15 - 17 t" where it is empty.
QString windowCaption(const HeavyBand& band) {
  QString range = band.position == 1 && !band.group->firstBandInWindow.isEmpty()
                      ? band.group->firstBandInWindow
                  : band.toTonnes == 0 ? QStringLiteral("peste %1 t").arg(band.fromTonnes)
                                       : QStringLiteral("%1 - %2 t").arg(band.fromTonnes).arg(band.toTonnes);
  return band.group->axles + QStringLiteral(" axe: ") + range;
}

QString obligationName(const HeavyBand& band, bool pneumatic) {
  QString range = band.toTonnes == 0 ? QStringLiteral("peste %1t").arg(band.fromTonnes)
                                     : QStringLiteral("%1-%2t").arg(band.fromTonnes).arg(band.toTonnes);
  // Both values go in with one call, so the text put in for the first is not searched for the
  // second's marker.
  return QStringLiteral("Vehicule %1 axe,%2,").arg(band.group->axles, range) +
         (pneumatic ? QStringLiteral("susp.pneum.") : QStringLiteral("fara susp.pneum."));
}

// The place in the list is the number in APA<n>, so a type inserted before the end would shift the
// fields of those after it.
const QStringList& boats() {
  static const QStringList all = {"Luntre,barca,scuter,uz personal",
                                  "Barca fara motor",
                                  "Barca cu motor",
                                  "Nave de sport si agrement",
                                  "Scutere de apa",
                                  "Remorcher pana la 500CP",
                                  "Remorcher pana la 2000CP",
                                  "Remorcher pana la 4000CP",
                                  "Remorcher peste 4000CP",
                                  "Vapoare",
                                  "Ceam,slep,barja pana la 1500to",
                                  "Ceam,slep,barja 1500-3000to",
                                  "Ceam,slep,barja peste 3000to"};
  return all;
}

}  // namespace ardeva::tax_lists
