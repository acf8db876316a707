#include "transfer/ra_fixture.h"

#include "admin/archive.h"
#include "base/error.h"
#include "store/database.h"

#include <QDir>
#include <QTemporaryDir>

namespace ardeva::test::ra {

namespace {

using store::Column;

Column number(const char* name, int digits, int decimals = 0) {
  return Column::decimal(QLatin1String(name), digits, decimals);
}
Column text(const char* name, int length) {
  return Column::text(QLatin1String(name), length);
}

struct Layout {
  const char* name;
  std::vector<Column> columns;
  std::vector<NamedValues> Tables::*rows;
};

// The RA's tables with the fields the import reads, and a few it does not.
const std::vector<Layout>& layouts() {
  static const std::vector<Layout> all = {
      {"Identificare",
       {number("CODID", 10), number("ANUL", 4), text("LOCALIT", 40), text("STRADA", 40), text("NR", 10),
        number("ROL", 10), number("TIPRA", 2)},
       &Tables::identificare},
      {"CAP1",
       {number("CODID", 10), number("ANUL", 4), number("COD", 2), text("NUMEP", 60), text("CNP", 13),
        text("MENTIUNI", 100)},
       &Tables::cap1},
      {"Cap2",
       {number("CODID", 10), number("ANUL", 4), number("RAND", 3), number("BHA", 8), number("BARI", 6, 2),
        number("IHA", 8), number("IARI", 6, 2)},
       &Tables::cap2},
      {"CAP10",
       {number("CODID", 10), number("RAND", 3), number("DETALII", 10, 2), text("UM", 10)},
       &Tables::cap10},
      {"Cap7",
       {number("CODID", 10), number("ANUL", 4), number("RAND", 5, 1), number("NR", 8)},
       &Tables::cap7},
      {"Cap9", {number("CODID", 10), number("RAND", 3), number("NR", 8)}, &Tables::cap9},
      {"Tarlale", {number("ANUL", 4), text("TARLA", 10)}, &Tables::tarlale},
      {"OmTarla", {number("ANUL", 4), number("CODID", 10)}, &Tables::omTarla},
  };
  return all;
}

}  // namespace

void Tables::household(qint64 code, int year, const QString& locality, const QVariant& roll,
                       const QString& head, int holderKind, const QString& street, const QString& number,
                       const QString& personalCode, const QString& remarks) {
  identificare.push_back({{"CODID", code},
                          {"ANUL", year},
                          {"LOCALIT", locality},
                          {"STRADA", street},
                          {"NR", number},
                          {"ROL", roll},
                          {"TIPRA", holderKind}});
  if (!head.isEmpty())
    cap1.push_back({{"CODID", code},
                    {"ANUL", year},
                    {"COD", 1},
                    {"NUMEP", head},
                    {"CNP", personalCode},
                    {"MENTIUNI", remarks}});
  // A member who is not the head is no household of his own.
  cap1.push_back({{"CODID", code}, {"ANUL", year}, {"COD", 2}, {"NUMEP", QStringLiteral("MEMBRU")}});
  omTarla.push_back({{"ANUL", year}, {"CODID", code}});
}

void Tables::land(qint64 code, int year, int row, int totalHa, double totalAres, int insideHa,
                  double insideAres) {
  cap2.push_back({{"CODID", code},
                  {"ANUL", year},
                  {"RAND", row},
                  {"BHA", totalHa},
                  {"BARI", totalAres},
                  {"IHA", insideHa},
                  {"IARI", insideAres}});
}

void Tables::building(qint64 code, int row, double value) {
  cap10.push_back({{"CODID", code}, {"RAND", row}, {"DETALII", value}, {"UM", QStringLiteral("mp")}});
}

void Tables::animals(qint64 code, int year, double row, int count) {
  cap7.push_back({{"CODID", code}, {"ANUL", year}, {"RAND", row}, {"NR", count}});
}

void Tables::vehicles(qint64 code, int row, int count) {
  cap9.push_back({{"CODID", code}, {"RAND", row}, {"NR", count}});
}

void writeTables(const QString& folder, const Tables& tables) {
  store::Database db(folder);
  for (const Layout& l : layouts()) {
    db.createTable(QLatin1String(l.name), l.columns);
    for (const NamedValues& row : tables.*l.rows) insertRow(db, QLatin1String(l.name), row);
  }
}

void pack(const Tables& tables, const QString& raFile) {
  QTemporaryDir folder;
  if (!folder.isValid()) throw Error(QStringLiteral("Nu se poate crea un director de lucru."));
  writeTables(folder.path(), tables);
  std::vector<archive::Source> sources;
  for (const Layout& l : layouts()) {
    const QString file = QLatin1String(l.name) + QStringLiteral(".dbf");
    sources.push_back({archive::kDataPrefix + file, QDir(folder.path()).filePath(file)});
  }
  archive::write(raFile, sources);
}

Tables sample(int year) {
  Tables t;
  // 1: a legal person in Deleni (zone A) with a yard of 0.05 ha, 0.04 ha of it inside the built-up
  // area, a dwelling of 80 m² and an annex of 20 m²; vines, arable land, animals, slow vehicles.
  t.household(1, year, "Deleni", 1, "POPESCU ION", 3, "Mare", "12", "1800101123456", "VETERAN");
  t.land(1, year, 1, 1, 50, 0, 20);
  t.land(1, year, 4, 0, 50);
  t.land(1, year, 5, 0, 30);
  t.land(1, year, 8, 9, 0);  // a part of another row
  t.land(1, year, 10, 0, 5, 0, 4);
  t.land(1, year - 1, 1, 99, 0);  // last year's
  t.building(1, 1, 80);
  t.building(1, 2, 4);
  t.building(1, 3, 1975.6);
  t.building(1, 13, 20);
  for (auto [row, count] : std::initializer_list<std::pair<double, int>>{
           {1, 5}, {1.1, 2}, {6, 2}, {8, 1}, {11, 10}, {14, 4}, {15, 5}, {16, 1}, {21, 4}, {22, 1}})
    t.animals(1, year, row, count);
  t.animals(1, year - 1, 1, 50);
  t.vehicles(1, 35, 9);
  t.vehicles(1, 36, 2);
  // 2: a natural person (kind 2) with a house number and no street; annexes only (rows 16 and 19
  // are no annexes), orchards, pastures and hayfields, forest, unproductive land, and a yard
  // whose part inside the built-up area is larger than the whole.
  t.household(2, year, "Deleni", 2, "IONESCU MARIA", 2, "", "5");
  for (auto [row, value] : std::initializer_list<std::pair<int, double>>{
           {13, 10}, {14, 5}, {15, 2.5}, {16, 100}, {17, 1}, {18, 1.5}, {19, 50}})
    t.building(2, row, value);
  t.land(2, year, 2, 0, 50, 0, 10);
  t.land(2, year, 3, 0, 25);
  t.land(2, year, 6, 1, 0);
  t.land(2, year, 7, 0, 40);
  t.land(2, year, 9, 2, 0);
  t.land(2, year, 10, 0, 2, 0, 3);
  t.land(2, year, 11, 0, 10, 0, 5);
  // 3: Valea Mare (zone B, rank V), no address; dwellings 2 and 4 of walls below material 3, and a
  // yard smaller than the buildings.
  t.household(3, year, "Valea Mare", 1, "STAN GHEORGHE");
  for (auto [row, value] : std::initializer_list<std::pair<int, double>>{
           {4, 60}, {5, 2.99}, {6, 2001}, {10, 45}, {11, 3}, {12, 1990}})
    t.building(3, row, value);
  t.land(3, year, 10, 0, 1, 0, 1);
  // 4: Poiana, whose zone E has no place in the land and building matrices.
  t.household(4, year, "Poiana", 7, "RADU ANA");
  t.land(4, year, 1, 1, 0);
  // 5: Lunca, which DefZone does not list: the default zone and rank.
  t.household(5, year, "Lunca", 3, "DUMITRU VASILE");
  t.land(5, year, 1, 0, 50);
  t.building(5, 1, 50);
  // 6, 7: roll numbers 0 and none; 8: a household of last year.
  t.household(6, year, "Deleni", 0, "FARA ROL");
  t.household(7, year, "Deleni", QVariant(), "FARA ROL");
  t.household(8, year - 1, "Deleni", 8, "ANUL TRECUT");
  // 9: a household without a head; 10: a name longer than the register's 40 characters.
  t.household(9, year, "Deleni", 9, QString());
  t.household(10, year, "Deleni", 10, QStringLiteral("NUME FOARTE LUNG DE GOSPODAR CARE NU INCAPE"));
  t.tarlale.push_back({{"ANUL", year}, {"TARLA", QStringLiteral("T1")}});
  return t;
}

}  // namespace ardeva::test::ra
