// A tax added to one locality from two workstations at once, as separate processes.

#include "store/database.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>

namespace ardeva {
namespace {

TEST(ConcurrentLocalityObligationsTest, TwoWorkstationsAddingToOneLocalityLoseNoRowAndShareNoNumber) {
  QTemporaryDir dir;
  const QString data = dir.filePath("commune");
  ASSERT_EQ(test::run(ARDEVA_CLI, {"demo", data, "--households", "40", "--year", "2024"}).exitCode, 0);
  QString village;
  qint64 households = 0;
  {
    store::Database db(data);
    store::ResultSet largest = db.query(
        "SELECT SATUL, COUNT(*) AS N FROM Gospodar GROUP BY SATUL ORDER BY COUNT(*) DESC, SATUL LIMIT 1");
    village = largest.text("SATUL");
    households = largest.integer("N");
  }
  constexpr int kRounds = 3;
  for (int round = 0; round < kRounds; ++round) {
    auto a =
        test::start(ARDEVA_CLI, {"add-tax", data, "--locality", village, "--tax", "Paza", "--value", "10"});
    auto b =
        test::start(ARDEVA_CLI, {"add-tax", data, "--locality", village, "--tax", "Paza", "--value", "20"});
    test::finish(*a);
    test::finish(*b);
  }
  store::Database db(data);
  // Every household of the locality got each workstation's tax every round, and no other household any.
  store::ResultSet perHousehold = db.query(
      "SELECT g.IDGOS, g.SATUL, SUM(d.SUMA = 10) AS TEN, SUM(d.SUMA = 20) AS TWENTY FROM Gospodar g "
      "LEFT JOIN Datorii d ON d.IDGOS = g.IDGOS AND d.TIP = 'M' GROUP BY g.IDGOS, g.SATUL");
  int seen = 0;
  for (; !perHousehold.eof(); perHousehold.next()) {
    const qint64 expected = perHousehold.text("SATUL") == village ? kRounds : 0;
    EXPECT_EQ(perHousehold.integer("TEN"), expected) << perHousehold.integer("IDGOS");
    EXPECT_EQ(perHousehold.integer("TWENTY"), expected) << perHousehold.integer("IDGOS");
    seen += int(perHousehold.text("SATUL") == village);
  }
  EXPECT_EQ(seen, households);
  // No number given twice, among the assessed rows either.
  EXPECT_EQ(db.query("SELECT COUNT(*) - COUNT(DISTINCT IDDAT) AS N FROM Datorii").integer("N"), 0);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii WHERE TIP = 'M'").integer("N"),
            2 * kRounds * households);
}

}  // namespace
}  // namespace ardeva
