// Data directories of earlier versions brought to the current layouts, row by row.

#include "core/database_setup.h"
#include "core/schema.h"
#include "core/schema_upgrades.h"
#include "core/settings_file.h"
#include "core/startup.h"
#include "core/store/database.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <QDir>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ardeva {
namespace {

using store::Column;

QStringList layoutOf(const std::vector<store::Field>& fields) {
  QStringList names;
  for (const store::Field& f : fields) names << f.name + u' ' + f.sqlType();
  names.sort();
  return names;
}

QStringList layoutOf(const std::vector<Column>& columns) {
  std::vector<store::Field> fields;
  for (const Column& c : columns) fields.push_back(store::Field::fromColumn(c));
  return layoutOf(fields);
}

class SchemaUpgradesTest : public ::testing::Test {
 protected:
  QString data(const QString& file = {}) const { return QDir(dir.path()).filePath("Data/" + file); }
  store::Database& db() {
    if (!db_) {
      QDir().mkpath(data());
      db_ = std::make_unique<store::Database>(data());
    }
    return *db_;
  }
  void close() { db_.reset(); }

  // A table as an earlier version made it: today's columns without those added since, narrower
  // where the layout has grown, and with the columns dropped since.
  void createOld(const QString& table, const QStringList& addedSince, const std::vector<Column>& changedSince) {
    std::vector<Column> columns;
    for (const Column& c : schema::table(table).columns)
      if (!addedSince.contains(c.name)) columns.push_back(c);
    for (const Column& old : changedSince) {
      auto same = std::find_if(columns.begin(), columns.end(), [&](const Column& c) { return c.name == old.name; });
      if (same != columns.end())
        *same = old;
      else
        columns.push_back(old);
    }
    db().createTableFile(schema::table(table).fileName(), columns);
  }

  // Every file of the data directory, by name.
  QHash<QString, QByteArray> files() const {
    QHash<QString, QByteArray> all;
    for (const QString& f : QDir(data()).entryList(QDir::Files)) all.insert(f, test::readFile(data(f)));
    return all;
  }

  test::RegistrySandbox sandbox;
  QTemporaryDir dir;
  test::RecordingObserver observer;
  std::unique_ptr<store::Database> db_;
};

// A database of this version is never altered, even with a column missing.
TEST_F(SchemaUpgradesTest, ADatabaseOfTheCurrentLayoutIsLeftAsItIs) {
  createOld("Gospodar", {"NOTAX"}, {});
  SettingsFile settings(data());
  createMissingTables(db(), settings);
  db().exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '12')");
  db().exec("INSERT INTO Datorii (IDDAT, IDGOS, CANT, RESTINI) VALUES (1, 1, 123456789.5, 7)");
  db().exec("INSERT INTO Pag4 (IDGOS, CCA) VALUES (1, 50000)");
  close();
  QHash<QString, QByteArray> before = files();
  upgradeSchema(db(), observer);
  close();
  EXPECT_EQ(files(), before);
  EXPECT_TRUE(observer.statuses.isEmpty());
}

// The layouts of the last version, with the quantity and the yards narrower: they are widened,
// every value and every other table kept.
TEST_F(SchemaUpgradesTest, NarrowerColumnsAreWidenedKeepingTheirValues) {
  std::vector<Column> narrowYards;
  for (const char* c : {"CCA", "CCB", "CCC", "CCD", "CCE"}) narrowYards.push_back(Column::decimal(c, 8, 4));
  createOld("Pag4", {}, narrowYards);
  createOld("Datorii", {}, {Column::decimal("CANT", 9, 4)});
  SettingsFile settings(data());
  createMissingTables(db(), settings);
  db().exec("INSERT INTO Pag4 (IDGOS, CCA, CCE, AL3B) VALUES (1, 9999.9999, -12.5, 7)");
  db().exec("INSERT INTO Pag4 (IDGOS, CCA) VALUES (2, 1)");
  db().exec("DELETE FROM Pag4 WHERE IDGOS = 2");
  for (int i = 1; i <= 3; ++i)
    db().exec("INSERT INTO Datorii (IDDAT, IDGOS, DENUM, CANT) VALUES (?, 1, 'Vapoare', ?)",
              {i, QVariant::fromValue(*Fixed::parse(i == 2 ? "99999.9999" : "0.0001"))});
  close();
  QHash<QString, QByteArray> before = files();

  upgradeSchema(db(), observer);

  EXPECT_EQ(observer.statuses,
            QStringList({"Largirea coloanelor tabelei Pag4...", "Largirea coloanelor tabelei Datorii..."}));
  for (const char* table : {"Pag4", "Datorii"})
    EXPECT_EQ(layoutOf(db().fields(table)), layoutOf(schema::table(table).columns)) << table;
  EXPECT_EQ(db().fields("Datorii").back().name, "RESTINI");  // the columns keep their places
  store::ResultSet yards = db().query("SELECT * FROM Pag4");
  EXPECT_EQ(yards.fixed("CCA").toShortString(), "9999.9999");
  EXPECT_EQ(yards.fixed("CCE").toShortString(), "-12.5");
  EXPECT_EQ(yards.integer("AL3B"), 7);
  EXPECT_EQ(quint8(test::readFile(data("Pag4.dbf"))[4]), 2);  // the deleted row is left to packing
  db().exec("UPDATE Pag4 SET CCA = 35000.5");
  db().exec("UPDATE Datorii SET CANT = 999998000001 WHERE IDDAT = 3");
  close();
  EXPECT_EQ(test::runDbfread("import sys, dbfread\nprint([float(r['CANT']) for r in dbfread.DBF(sys.argv[1])])",
                             data("Datorii.dbf")),
            QByteArray("[0.0001, 99999.9999, 999998000001.0]\n"));
  QHash<QString, QByteArray> after = files();
  for (const QString& file : before.keys())
    if (file != u"Pag4.dbf" && file != u"Datorii.dbf") EXPECT_EQ(after.value(file), before.value(file)) << file.toStdString();
}

}  // namespace
}  // namespace ardeva
