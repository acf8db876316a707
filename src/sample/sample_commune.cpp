#include "sample/sample_commune.h"

#include "admin/administrator_settings.h"
#include "admin/localities.h"
#include "admin/users.h"
#include "base/error.h"
#include "core/ansi_text.h"
#include "core/classification_codes.h"
#include "core/database_setup.h"
#include "core/distinct_values.h"
#include "core/messages.h"
#include "core/password.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/tax_groups.h"
#include "core/tax_lists.h"
#include "register/assessment_run.h"
#include "register/households.h"
#include "store/database.h"

#include <QDir>
#include <QRandomGenerator>
#include <random>

namespace ardeva::sample_commune {

namespace {

const QStringList kVillages = {"Deleni", "Valea Mare", QString::fromUtf8("Poiana Ștefăneasa"), "Zorile",
                               "Izvoru"};
const QStringList kZones = {"A", "B", "C", "D", "B"};
const QStringList kRanks = {"IV", "V", "V", "IV", "V"};
const QStringList kFirst = {"Ion",
                            "Maria",
                            "Vasile",
                            "Elena",
                            QString::fromUtf8("Ștefan"),
                            "Ana",
                            "Gheorghe",
                            QString::fromUtf8("Ioana"),
                            "Mihai",
                            QString::fromUtf8("Aurelia")};
const QStringList kLast = {
    "Popescu", "Ionescu", QString::fromUtf8("Țăranu"),     "Munteanu", "Rusu", QString::fromUtf8("Bălan"),
    "Lungu",   "Ciobanu", QString::fromUtf8("Mărgineanu"), "Stan"};
const QStringList kFirms = {"SC Agro", "SC Lemnul", "SC Transcom", "SC Moara", "SC Livada"};

// Taxable values of buildings without utilities, lei / mp: houses of reinforced concrete or brick,
// of wood or unfired brick, then annexes of the same two kinds.
struct BuildingValue {
  const char* prefix;
  int leiPerMp;
};
constexpr BuildingValue kBuildingValues[] = {{"IC", 478}, {"IC2", 137}, {"IA1", 123}, {"IA2", 54}};
// The correction of a building's place, in hundredths: rows rank 0, I .. V, columns zone A .. D.
// Towns (ranks 0 to III) are dearer than villages, and zone A is the centre of each.
constexpr int kPlaceCorrection[6][4] = {{260, 250, 240, 230}, {250, 240, 230, 220}, {240, 230, 220, 210},
                                        {230, 220, 210, 200}, {110, 105, 100, 95},  {105, 100, 95, 90}};

// Yards and buildings inside the built-up area, lei / mp, zones A .. E.
const char* const kYards[] = {"0.0711", "0.0569", "0.0427", "0.0278", "0.0142"};
// Other land inside it, lei / ha, zones A .. E, in the order of the categories.
constexpr int kInsideLand[8][5] = {{27, 20, 18, 14, 12}, {20, 18, 14, 12, 10}, {20, 18, 14, 12, 10},
                                   {44, 33, 26, 18, 14}, {51, 38, 33, 26, 20}, {0, 0, 0, 0, 0},
                                   {26, 20, 18, 14, 12}, {14, 12, 9, 5, 3}};
// Land outside it beyond the levels every database starts with, lei / ha, zones A .. D: water
// without and with fish farming.
constexpr int kOutsideWater[2][4] = {{5, 4, 2, 1}, {28, 26, 24, 22}};

// Cars pay per started 200 cmc, more the larger the engine: up to 1600 cmc, 2000, 2600, 3000, above.
int carTaxPer200Cmc(int cmc) {
  return cmc <= 1600 ? 8 : cmc <= 2000 ? 18 : cmc <= 2600 ? 72 : cmc <= 3000 ? 144 : 290;
}
constexpr int kOtherVehicles = 30, kBuses = 24, kTractors = 18;  // lei per started 200 cmc
constexpr int kTrailers[] = {8, 29, 45, 55};                     // up to 1 t, 3 t, 5 t, over 5 t

// Lorries over 12 t, lei per vehicle, with pneumatic suspension (A) and without (B), by axles and mass.
constexpr int kLorries[2][15] = {
    {0, 133, 367, 517, 133, 231, 474, 615, 947, 947, 615, 623, 973, 1545, 1545},
    {133, 367, 517, 1169, 231, 474, 615, 947, 1472, 1472, 623, 973, 1545, 2291, 2291}};
constexpr int kCombinations[2][24] = {
    {0,   0,    0,    60,   137,  320,  414,  747,  134,  218, 320,  386,
     621, 1003, 1003, 1003, 1318, 1835, 1166, 1617, 2236, 663, 1023, 1622},
    {0,    0,    60,   137,  320,  414,  747,  1310, 311,  512, 752,  866,
     1020, 1640, 2463, 2463, 1834, 2492, 1618, 2244, 3103, 807, 1202, 2132}};
// Boats and vessels, lei each (the ships per 1000 tdw).
constexpr int kBoats[] = {20, 53, 200, 500, 200, 530, 866, 1335, 2138, 173, 173, 267, 468};

// Pasture per head: adult cattle and horses, young ones, adult sheep and goats, young ones.
constexpr int kPasture[] = {30, 15, 6, 3};
// Concession per mp, lighting, drinking water per unit, fire service, guard, slow vehicles.
const char* const kOtherTaxes[] = {"2", "20", "3", "10", "25", "34"};

// What a commune of villages would set, beside the levels and percentages every database starts with.
void setSampleRates(admin::AdministratorSettings& rates) {
  auto set = [&](const QString& key, auto value) { rates.setText(key, QStringLiteral("%1").arg(value)); };
  const QStringList& zones = tax_lists::zones();
  for (const BuildingValue& b : kBuildingValues)
    for (int rank = 0; rank < 6; ++rank)
      for (int z = 0; z < zones.size(); ++z)
        set(QStringLiteral("%1Z%2R%3").arg(QLatin1String(b.prefix), zones[z]).arg(rank),
            (b.leiPerMp * kPlaceCorrection[rank][z] + 50) / 100);
  for (int z = 0; z < zones.size(); ++z) {
    set(QStringLiteral("EC10Z") + zones[z], kOutsideWater[0][z]);
    set(QStringLiteral("EC11Z") + zones[z], kOutsideWater[1][z]);
  }
  for (int z = 0; z < int(tax_lists::insideLandZones().size()); ++z) {
    set(QStringLiteral("ICC") + tax_lists::insideLandZones()[z], QLatin1String(kYards[z]));
    for (int k = 0; k < 8; ++k) set(QStringLiteral("IA%1%2").arg(k + 1).arg(z + 1), kInsideLand[k][z]);
  }
  for (const tax_lists::CarBand& car : tax_lists::cars()) {
    const int top = car.toCmc ? car.toCmc : car.fromCmc + 200;
    set(QStringLiteral("AUTO%1").arg(car.band), carTaxPer200Cmc(top) * ((top + 199) / 200));
  }
  set(QStringLiteral("AUTO%1").arg(tax_lists::kOtherVehiclesBand), kOtherVehicles);
  set(QStringLiteral("AUTO%1").arg(tax_lists::kBusesBand), kBuses);
  set(QStringLiteral("AUTO%1").arg(tax_lists::kTractorsBand), kTractors);
  for (size_t i = 0; i < tax_lists::trailers().size(); ++i)
    set(QStringLiteral("AUTO%1").arg(tax_lists::trailers()[i].band), kTrailers[i]);
  for (int pneumatic = 0; pneumatic < 2; ++pneumatic) {
    for (int n = 1; n <= 15; ++n)
      set(tax_lists::field(tax_lists::lorries(), n, pneumatic == 0), kLorries[pneumatic][n - 1]);
    for (int n = 1; n <= 24; ++n)
      set(tax_lists::field(tax_lists::combinations(), n, pneumatic == 0), kCombinations[pneumatic][n - 1]);
  }
  for (int i = 0; i < 13; ++i) set(QStringLiteral("APA%1").arg(i + 1), kBoats[i]);
  for (int i = 0; i < 4; ++i) set(QStringLiteral("PAS%1").arg(i + 1), kPasture[i]);
  for (int i = 0; i < 6; ++i) set(QStringLiteral("Alte%1").arg(i + 1), QLatin1String(kOtherTaxes[i]));
}

// A valid personal code for a birth date.
QString personalCode(std::mt19937& rng) {
  QString code = QStringLiteral("%1%2%3%4%5%6")
                     .arg(1 + int(rng() % 2))
                     .arg(int(40 + rng() % 59), 2, 10, QLatin1Char('0'))
                     .arg(int(1 + rng() % 12), 2, 10, QLatin1Char('0'))
                     .arg(int(1 + rng() % 28), 2, 10, QLatin1Char('0'))
                     .arg(int(4), 2, 10, QLatin1Char('0'))
                     .arg(int(rng() % 1000), 3, 10, QLatin1Char('0'));
  static constexpr int kKey[] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += code.at(i).digitValue() * kKey[i];
  return code + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

// Budget classification codes of the claims, for natural and for legal persons; a claim not named
// here is a local fee of the budget's other revenue.
struct Codes {
  const QString& group;
  const char* natural;
  const char* legal;
};
const Codes kCodes[] = {
    {tax_group::kBuildings, "07.02.01.01", "07.02.01.02"},
    {tax_group::kLandInside, "07.02.02.01", "07.02.02.02"},
    {tax_group::kLandOutside, "07.02.02.03", "07.02.02.03"},
    {tax_group::kTransport, "16.02.02.01", "16.02.02.02"},
    {tax_group::kConcessions, "30.02.05.30", "30.02.05.30"},
    {tax_group::kPasture, "36.02.50", "36.02.50"},
};
const Codes kOtherRevenue{QString(), "36.02.50", "36.02.50"};

const Codes& codesOf(const QString& group) {
  for (const Codes& c : kCodes)
    if (c.group == group) return c;
  return kOtherRevenue;
}

// Every claim the obligations name gets its codes: the rows it has in CodCL, or a new one.
void setClassificationCodes(store::Database& db, SettingsFile& settings) {
  const std::vector<ClassificationCode> known = classificationCodes(db, CodeOrder::KindAndGroup);
  for (const QString& group : distinctValues(db, QStringLiteral("Datorii"), QStringLiteral("GRUPA"))) {
    const Codes& codes = codesOf(group);
    ClassificationCode coded{0, group, QLatin1String(codes.natural), QLatin1String(codes.legal)};
    bool found = false;
    for (const ClassificationCode& code : known) {
      if (code.group != group) continue;
      coded.id = code.id;
      changeCode(db, code, coded);
      found = true;
    }
    if (!found) addCode(db, settings, coded);
  }
}

// Letters and digits none of which is taken for another, in upper case as the login types them.
QString newPassword() {
  static const QString kSigns = QStringLiteral("ABCDEFGHJKLMNPQRSTUVWXYZ23456789");
  QString password;
  for (int i = 0; i < 8; ++i) password += kSigns.at(QRandomGenerator::system()->bounded(int(kSigns.size())));
  return password;
}

}  // namespace

void generate(const QString& dataDirectory, int count, WorkingYear year, unsigned seed) {
  QDir().mkpath(dataDirectory);
  store::Database db(dataDirectory);
  SettingsFile settings(dataDirectory);
  createMissingTables(db, settings);
  year.storeIn(settings);
  std::mt19937 rng(seed);
  auto between = [&](int low, int high) { return low + int(rng() % unsigned(high - low + 1)); };
  // Built in a year since `from`, before the working year.
  const int lastYear = year.number() - 1;
  auto builtSince = [&](int from) { return between(std::min(from, lastYear), lastYear); };

  admin::AdministratorSettings rates;
  rates.load(db, settings);
  setSampleRates(rates);
  rates.setText("PrimariaLab", QString::fromUtf8("Primăria Comunei Exemplu"));
  rates.save(db, settings);

  for (int v = 0; v < kVillages.size(); ++v)
    admin::addLocality(db, settings, {0, kVillages[v], kZones[v], kRanks[v]});

  for (int i = 1; i <= count; ++i) {
    bool legal = i % 10 == 0;
    households::Household h;
    h.village = kVillages[i % kVillages.size()];
    h.roll = QString::number(i);
    h.name = legal ? kFirms[i % kFirms.size()] + QStringLiteral(" %1 SRL").arg(i)
                   : kLast[between(0, 9)] + u' ' + kFirst[between(0, 9)];
    h.code = legal ? QString() : personalCode(rng);
    h.address = QStringLiteral("Str. %1 nr. %2").arg(kLast[between(0, 9)]).arg(between(1, 120));
    h.type = legal ? "JURIDICA" : "FIZICA";
    h.exempt = i % 37 == 0 ? "DA" : "NU";
    h.id = households::add(db, settings, h, kZones[i % kZones.size()], kRanks[i % kRanks.size()]);

    store::Transaction t(db);
    auto update = [&](const char* table, const QStringList& columns, const QVariantList& values) {
      QStringList sets;
      for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
      QVariantList parameters = values;
      parameters << h.id;
      db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ?").arg(QLatin1String(table), sets.join(u',')),
              parameters);
    };
    auto hectares = [&] { return QVariant::fromValue(Fixed::fromUnits(between(0, 30000))); };
    update("Pag1", {"L1A", "L2B", "L3C", "L7D", "L8A"},
           {hectares(), hectares(), hectares(), hectares(), hectares()});
    if (legal)
      update("Pag2", {"V1", "V2", "INV2", "VA1", "AMA1"},
             {between(20000, 60000), between(0, 30000), "DA", between(0, 9000), "DA"});
    else
      update("Pag2", {"C1S", "C1A", "C2S", "C2A", "CAS", "CAA"},
             {between(40, 260), builtSince(1950), between(0, 1) * between(20, 120), builtSince(1960),
              between(5, 60), builtSince(1970)});
    update("Pag4", {"CCA", "CCB", "AL1A", "AL4B"},
           {between(100, 2500), between(0, 800), hectares(),
            QVariant::fromValue(Fixed::fromUnits(between(0, 5000)))});
    update(
        "Pag5", {"AUTO2", "AUTO11", "ALTE", "TRAC1", "TBUC1", "REM2", "G3A", "GC5B", "APA3"},
        {between(0, 2), between(0, 1), between(0, 1) * between(800, 2500), between(0, 1) * between(650, 4000),
         between(0, 1), between(0, 1), legal ? between(0, 2) : 0, legal ? between(0, 1) : 0, between(0, 1)});
    update("Pag6", {"LIN1", "LIN3"}, {between(0, 4), between(0, 30)});
    update("Pag7", {"LIN2", "LIN3", "LIN5"}, {between(1, 3), between(0, 40), 1});
    update(
        "Pag8", {"LIN2", "LIN8", "SOLD1"},
        {between(0, 3) == 0 ? between(10, 300) : 0, between(0, 50), between(0, 4) == 0 ? between(5, 60) : 0});
    t.commit();
  }
  writeAnsiLines(QDir(dataDirectory).filePath(kVillageListFile), buildVillageList(db));
}

std::vector<User> prepareCashDesk(const QString& dataDirectory, Messages& messages) {
  store::Database db(dataDirectory);
  SettingsFile settings(dataDirectory);
  admin::AdministratorSettings rates;
  rates.load(db, settings);
  SilentProgress progress;
  assessment::Context context{db, settings, rates, messages, progress};
  assessment::LocalityResult assessed = assessment::assessHouseholds(context, households::list(db));
  if (assessed.failed > 0 || assessed.rejected > 0) throw Error(assessment::summary(assessed));
  setClassificationCodes(db, settings);

  const std::vector<User> users = {{QStringLiteral("ADMIN"), newPassword()},
                                   {QStringLiteral("CASIER1"), newPassword()}};
  const QString userFile = QDir(dataDirectory).filePath(user_file::kFileName);
  const LoggedInUser administrator{users[0].name, password::hash(users[0].password), rank::Administrator, {}};
  const std::vector<admin::ListedUser> listed = admin::buildUserList(db, settings, userFile, administrator);
  admin::addUser(db,
                 {users[1].name, rankText(rank::Cashier), QStringLiteral("CI EX 123456"),
                  QStringLiteral("EX"), QStringLiteral("1")},
                 users[1].password);
  admin::writeUserFile(db, settings, userFile, administrator, listed);
  admin::dropUserList(db);
  return users;
}

}  // namespace ardeva::sample_commune
