/*
 * Fills a data directory with made-up but plausible data by drawing from one seeded generator.
 * generate() creates the tables first, then saves the rates, adds the localities and adds the
 * households one by one, filling the asset pages of each under the id it has just received. The
 * village list is written last, from the finished database. Since all draws share one sequence,
 * adding, removing or moving a draw changes everything generated after it for the same seed.
 */
#include "register/sample_commune.h"

#include "admin/administrator_settings.h"
#include "admin/localities.h"
#include "core/ansi_text.h"
#include "core/database_setup.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "store/database.h"
#include "register/households.h"

#include <QDir>
#include <random>

namespace ardeva::sample_commune {

namespace {

// The villages, zones and ranks are parallel lists: the same index describes one locality, so they
// must keep equal lengths.
const QStringList kVillages = {"Deleni", "Valea Mare", QString::fromUtf8("Poiana Ștefăneasa"), "Zorile", "Izvoru"};
const QStringList kZones = {"A", "B", "C", "D", "B"};
const QStringList kRanks = {"IV", "V", "V", "IV", "V"};
const QStringList kFirst = {"Ion", "Maria", "Vasile", "Elena", QString::fromUtf8("Ștefan"), "Ana", "Gheorghe",
                            QString::fromUtf8("Ioana"), "Mihai", QString::fromUtf8("Aurelia")};
const QStringList kLast = {"Popescu", "Ionescu", QString::fromUtf8("Țăranu"), "Munteanu", "Rusu", QString::fromUtf8("Bălan"),
                           "Lungu", "Ciobanu", QString::fromUtf8("Mărgineanu"), "Stan"};
const QStringList kFirms = {"SC Agro", "SC Lemnul", "SC Transcom", "SC Moara", "SC Livada"};

// A valid personal code for a birth date.
QString personalCode(std::mt19937& rng) {
  // The zero-padded pieces add up to 12 digits (1 + 2 + 2 + 2 + 2 + 3), which the weights below
  // rely on. Years run from 40 to 98, and days stop at 28 so that the date exists in every month.
  QString code = QStringLiteral("%1%2%3%4%5%6")
                     .arg(1 + int(rng() % 2))
                     .arg(int(40 + rng() % 59), 2, 10, QLatin1Char('0'))
                     .arg(int(1 + rng() % 12), 2, 10, QLatin1Char('0'))
                     .arg(int(1 + rng() % 28), 2, 10, QLatin1Char('0'))
                     .arg(int(4), 2, 10, QLatin1Char('0'))
                     .arg(int(rng() % 1000), 3, 10, QLatin1Char('0'));
  static constexpr int kKey[] = {2, 7, 9, 1, 4, 6, 3, 5, 8, 2, 7, 9};
  // The same weights and the same rule for remainder 10 as in personal_code::isValid(); the two
  // have to change together.
  int sum = 0;
  for (int i = 0; i < 12; ++i) sum += code.at(i).digitValue() * kKey[i];
  return code + QString::number(sum % 11 == 10 ? 1 : sum % 11);
}

}  // namespace

void generate(const QString& dataDirectory, int count, unsigned seed) {
  QDir().mkpath(dataDirectory);
  store::Database db(dataDirectory);
  SettingsFile settings(dataDirectory);
  createMissingTables(db, settings);
  std::mt19937 rng(seed);
  // Both ends are included, so between(0, 9) has ten outcomes; high must not be below low. The
  // plain modulo keeps results equal across standard libraries, whose distribution classes may
  // differ.
  auto between = [&](int low, int high) { return low + int(rng() % unsigned(high - low + 1)); };

  admin::AdministratorSettings rates;
  rates.load(db, settings);
  // Only number settings that are still 0 after loading get a random value from 1 to 60; the
  // others keep what they have.
  for (const SettingDefinition& d : settingDefinitions())
    if (d.kind == SettingDefinition::Kind::Number && rates.number(d.name) == Fixed())
      rates.setText(d.name, QString::number(between(1, 60)));
  const char* yards[] = {"0.35", "0.30", "0.25", "0.20", "0.15"};  // lei per mp of yard, zones A-E
  // Sets ICCA to ICCE after the loop above, so these falling prices replace anything it drew for
  // them.
  for (int z = 0; z < 5; ++z) rates.setText(QStringLiteral("ICC") + QChar(u'A' + z), QLatin1String(yards[z]));
  rates.setText("PrimariaLab", QString::fromUtf8("Primăria Comunei Exemplu"));
  rates.save(db, settings);

  for (int v = 0; v < kVillages.size(); ++v) admin::addLocality(db, settings, {0, kVillages[v], kZones[v], kRanks[v]});

  for (int i = 1; i <= count; ++i) {
    // Every tenth household is a legal person, without a personal code and with a different set of
    // buildings on Pag2.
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
    // Taking the zone and rank by the same index as the village gives the household those of its
    // own locality: number 7 has index 2, hence zone C and rank V. The id returned here is what
    // the updates below select by.
    h.id = households::add(db, settings, h, kZones[i % kZones.size()], kRanks[i % kRanks.size()]);

    // One transaction covers all page updates of a household, so its pages are committed together.
    store::Transaction t(db);
    // Values are bound by position, so they must follow the order of the columns; the id goes
    // last, for the WHERE. These are plain updates, so a page without a row for this id would stay
    // unfilled.
    auto update = [&](const char* table, const QStringList& columns, const QVariantList& values) {
      QStringList sets;
      for (const QString& c : columns) sets << c + QStringLiteral(" = ?");
      QVariantList parameters = values;
      parameters << h.id;
      db.exec(QStringLiteral("UPDATE %1 SET %2 WHERE IDGOS = ?").arg(QLatin1String(table), sets.join(u',')), parameters);
    };
    auto hectares = [&] { return QVariant::fromValue(Fixed::fromUnits(between(0, 30000))); };
    update("Pag1", {"L1A", "L2B", "L3C", "L7D", "L8A"}, {hectares(), hectares(), hectares(), hectares(), hectares()});
    if (legal)
      update("Pag2", {"V1", "V2", "INV2", "VA1", "AMA1"}, {between(20000, 60000), between(0, 30000), "DA", between(0, 9000), "DA"});
    else
      update("Pag2", {"C1S", "C1A", "C2S", "C2A", "CAS", "CAA"},
             {between(40, 260), between(1950, 2008), between(0, 1) * between(20, 120), between(1960, 2008), between(5, 60),
              between(1970, 2008)});
    update("Pag4", {"CCA", "CCB", "AL1A", "AL4B"},
           {between(100, 2500), between(0, 800), hectares(), QVariant::fromValue(Fixed::fromUnits(between(0, 5000)))});
    // A product with between(0, 1) leaves about half the households without that item. Both
    // factors are drawn even when the first is 0.
    update("Pag5", {"AUTO2", "AUTO11", "ALTE", "TRAC1", "TBUC1", "REM2", "G3A", "GC5B", "APA3"},
           {between(0, 2), between(0, 1), between(0, 1) * between(800, 2500), between(0, 1) * between(650, 4000),
            between(0, 1), between(0, 1), legal ? between(0, 2) : 0, legal ? between(0, 1) : 0, between(0, 1)});
    update("Pag6", {"LIN1", "LIN3"}, {between(0, 4), between(0, 30)});
    update("Pag7", {"LIN2", "LIN3", "LIN5"}, {between(1, 3), between(0, 40), 1});
    // About one household in four gets a LIN2 amount and one in five a SOLD1; the rest get 0.
    update("Pag8", {"LIN2", "LIN8", "SOLD1"}, {between(0, 3) == 0 ? between(10, 300) : 0, between(0, 50), between(0, 4) == 0 ? between(5, 60) : 0});
    t.commit();
  }
  writeAnsiLines(QDir(dataDirectory).filePath("Sate.lst"), buildVillageList(db));
}

}  // namespace ardeva::sample_commune
