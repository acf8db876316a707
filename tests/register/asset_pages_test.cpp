/*
 * Checks the numbered pages on which a household's assets are entered: which table and columns
 * each one covers, and how its values are loaded and saved. load creates a missing row and
 * replaces an unknown zone or rank by the default passed in; save then stores the replaced value.
 * The four vehicle pages edit one Pag5 row, so a save must write the columns of its own page and
 * no others. The database tests work on the single household that the fixture adds.
 */
#include "register/asset_pages.h"
#include "core/database_setup.h"
#include "core/schema.h"
#include "core/settings_file.h"
#include "register/households.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QSet>
#include <QTemporaryDir>

namespace ardeva::asset_pages {
namespace {

class AssetPagesTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override { id = households::add(db, settings, {0, "Deleni", "1", "Pop"}, "B", "V"); }
  qint64 id = 0;
};

TEST(AssetPages, EachPageShowsItsOwnFieldsAndTheVehiclePagesShareOneRow) {
  EXPECT_EQ(page(2).fields.size(), 36);
  EXPECT_EQ(page(2).fields.first(), "C1S");
  EXPECT_EQ(page(2).fields.last(), "NR4");
  EXPECT_EQ(page(3).fields, QStringList({"CAS", "CAA", "CAC", "CAZ", "CAR", "CAS2", "CAA2", "CAC2", "CAZ2",
                                         "CAR2", "VA1", "AMA1", "INVA1", "VA2", "AMA2", "INVA2"}));
  EXPECT_EQ(page(11).table, "Pag8");
  EXPECT_EQ(page(11).fields.size(), 19);
  // A set drops repeats, so it is as large as the summed field counts only if no column is on two
  // pages.
  QSet<QString> vehicles;
  int total = 0;
  for (int p : {5, 8, 9, 10}) {
    EXPECT_EQ(page(p).table, "Pag5");
    for (const QString& f : page(p).fields) vehicles.insert(f);
    total += int(page(p).fields.size());
  }
  EXPECT_EQ(total, int(vehicles.size()));                           // disjoint
  EXPECT_EQ(total, int(schema::table("Pag5").columns.size()) - 1);  // and together every field but IDGOS
}

TEST_F(AssetPagesTest, AMissingRowIsCreatedEmptyAndUnknownZonesReadAsTheDefault) {
  db.exec("DELETE FROM Pag2 WHERE IDGOS = ?", {id});
  Values buildings = load(db, 2, id, "C", "III");
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Pag2 WHERE IDGOS = ?", {id}).integer("N"), 1);
  EXPECT_EQ(buildings.value("C1Z").toString(), "C");
  EXPECT_EQ(buildings.value("C4R").toString(), "III");
  EXPECT_EQ(buildings.value("NR3").toInt(), 3);
  EXPECT_EQ(buildings.value("C1S").toDouble(), 0.0);

  db.exec("UPDATE Pag2 SET C2Z = 'X', CAR = '' WHERE IDGOS = ?", {id});
  buildings = load(db, 2, id, "C", "III");
  EXPECT_EQ(buildings.value("C2Z").toString(), "C");
  save(db, 2, id, buildings);
  EXPECT_EQ(db.query("SELECT C2Z FROM Pag2 WHERE IDGOS = ?", {id}).text("C2Z"), "C");
  // CAR was stored as an empty text, and it too reads as the default rank.
  EXPECT_EQ(load(db, 3, id, "C", "III").value("CAR").toString(), "III");
}

TEST_F(AssetPagesTest, SavingOneVehiclePageNeverChangesAnother) {
  Values cars = load(db, 5, id, "A", "IV");
  Values lorries = load(db, 8, id, "A", "IV");  // read before the cars are saved
  cars["AUTO1"] = 3;
  save(db, 5, id, cars);
  lorries["G1A"] = 2;
  save(db, 8, id, lorries);
  // The lorries' values were read before AUTO1 became 3. Had their save written the whole row, it
  // would have put the old AUTO1 back.
  store::ResultSet row = db.query("SELECT AUTO1, G1A, APA1 FROM Pag5 WHERE IDGOS = ?", {id});
  EXPECT_EQ(row.integer("AUTO1"), 3);
  EXPECT_EQ(row.integer("G1A"), 2);
}

// Returns the number of the offending row, or 0 for none. Penalties count as arrears, and amounts
// may come as numbers or as text: SOLD3 "10" with PEN3 "0.5" gives 3.
TEST(AssetPages, PageElevenRefusesACreditWithArrearsOnTheSameRow) {
  EXPECT_EQ(creditWithArrears({{"SOLD1", 10}, {"LIN1", 5}}), 1);
  EXPECT_EQ(creditWithArrears({{"SOLD1", 10}, {"LIN2", 5}}), 0);  // different rows
  EXPECT_EQ(creditWithArrears({{"SOLD3", "10"}, {"PEN3", "0.5"}}), 3);
  EXPECT_EQ(creditWithArrears({{"SOLD2", 0}, {"LIN2", 5}}), 0);
  EXPECT_EQ(kCreditWithArrears, "Nu puteti avea si sold si restanta!");
}

}  // namespace
}  // namespace ardeva::asset_pages
