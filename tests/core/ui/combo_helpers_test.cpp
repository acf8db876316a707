/*
 * Checks how combo boxes are filled from a table column and positioned on an item, and how a path
 * is deleted from disk. Both tests work in temporary directories, so they leave nothing behind for
 * each other.
 */
#include "core/ui/combo_helpers.h"
#include "platform/shell.h"
#include "store/database.h"

#include <gtest/gtest.h>
#include <QComboBox>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

namespace ardeva {
namespace {

QStringList items(const QComboBox& combo) {
  QStringList all;
  for (int i = 0; i < combo.count(); ++i) all << combo.itemText(i);
  return all;
}

TEST(ComboHelpers, FillDistinctAndSelectItem) {
  QTemporaryDir dir;
  store::Database db(dir.path());
  db.exec("CREATE TABLE Gospodar (SATUL CHAR(32), ADRESA CHAR(40))");
  // The repeated address must be listed once and the NULL one not at all.
  db.exec(
      "INSERT INTO Gospodar VALUES ('Valea', 'Str. Mare 1'), ('Deleni', 'Str. Mica'), ('Valea', 'Str. Mare "
      "1'), "
      "('Valea', NULL), ('Deleni', 'Cale')");
  QComboBox combo;
  fillDistinct(&combo, db, "Gospodar", "ADRESA");
  EXPECT_EQ(items(combo), QStringList({"Cale", "Str. Mare 1", "Str. Mica"}));
  EXPECT_EQ(combo.currentIndex(), 0);
  fillDistinct(&combo, db, "Gospodar", "ADRESA", "SATUL = ?", {"Deleni"});
  EXPECT_EQ(items(combo), QStringList({"Cale", "Str. Mica"}));
  // Filling replaces the earlier items, so a filter that matches no row leaves the list empty,
  // with no current item.
  fillDistinct(&combo, db, "Gospodar", "ADRESA", "SATUL = ?", {"Nicaieri"});
  EXPECT_EQ(combo.currentIndex(), -1);

  combo.addItems({"Deleni", "Valea"});
  // The match ignores case. A text not in the list clears the selection instead of keeping the old
  // one.
  selectItem(&combo, "VALEA");
  EXPECT_EQ(combo.currentText(), "Valea");
  selectItem(&combo, "Zorile");
  EXPECT_EQ(combo.currentIndex(), -1);
}

TEST(Shell, DeletePathRemovesAFileOrADirectoryWithItsContents) {
  QTemporaryDir dir;
  QString tree = QDir(dir.path()).filePath("Data");
  QDir().mkpath(tree + "/sub");
  // The temporary QFile closes at the end of the statement, so no open handle stands in the way of
  // the deletion.
  QFile(tree + "/sub/a.dbf").open(QIODevice::WriteOnly);
  QString file = QDir(dir.path()).filePath("x.txt");
  QFile(file).open(QIODevice::WriteOnly);
  EXPECT_TRUE(platform::deletePath(tree));
  EXPECT_TRUE(platform::deletePath(file));
  EXPECT_FALSE(QFile::exists(tree));
  EXPECT_FALSE(QFile::exists(file));
  EXPECT_TRUE(platform::deletePath(file));  // nothing left to delete
}

}  // namespace
}  // namespace ardeva
