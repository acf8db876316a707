// The functions and the collation the connection adds to SQLite's own.

#include "store/sql_functions.h"
#include "store/database.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>
#include <algorithm>

namespace ardeva::store {
namespace {

// Names as a clerk reads them in a list: ă after a, â after ă, î after i, ș after s (in either form),
// ț after t, letter case ignored; a shorter name before the longer one it begins.
TEST(RomanianOrder, SortsNamesAsTheyAreReadInRomanian) {
  const QStringList sorted =
      QString::fromUtf8(
          "Ana|anca|Ăla|Âna|Bran|Emil|Éva|Fane|Iacob|Ilie|Îndrei|Jiu|Mărgineanu Elena|"
          "Moldovan Ion|Munteanu Ștefan|Sava|Sârbu|Stan|Şerban|Ștefan|ștefănești|Tudor|"
          "Țurcanu|Valea|Valea Mare|Zorile")
          .split(u'|');
  QTemporaryDir dir;
  Database db(dir.path());
  db.exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), NUMEP CHAR(40))");
  QStringList shuffled = sorted;
  std::reverse(shuffled.begin(), shuffled.end());
  std::rotate(shuffled.begin(), shuffled.begin() + 7, shuffled.end());
  for (const QString& name : shuffled) db.exec("INSERT INTO Gospodar VALUES (1, ?)", {name});

  QStringList read;
  for (ResultSet rows = db.query("SELECT NUMEP FROM Gospodar ORDER BY NUMEP COLLATE ROMANIAN"); !rows.eof();
       rows.next())
    read << rows.text("NUMEP");
  QStringList expected;
  for (const QString& name : sorted) expected << normalizedText(name);  // Ş read back as Ș
  EXPECT_EQ(read, expected);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Gospodar WHERE NUMEP = 'ana' COLLATE ROMANIAN").integer("N"),
            1);

  // Texts ordered in memory follow the same order.
  std::stable_sort(shuffled.begin(), shuffled.end(),
                   [](const QString& a, const QString& b) { return compareRomanian(a, b) < 0; });
  EXPECT_EQ(shuffled, sorted);
  EXPECT_EQ(compareRomanian("ana", "ANA"), 0);
}

}  // namespace
}  // namespace ardeva::store
