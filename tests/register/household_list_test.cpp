/*
 * Puts four households into a temporary database, loads them into a household list, and checks
 * what is listed and which row is current after each move. Filtering narrows the rows, while
 * locating, positioning by name and moving change only the position. The fixture stores the rows
 * before it reloads the list, because the list answers from what it has loaded.
 */
#include "register/household_list.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::households {
namespace {

class HouseholdListTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // Roll 12 exists in both localities and is also the start of 120, so a filter by prefix or by
    // roll alone gives a wrong list.
    const Household rows[] = {{0, "Deleni", "12", "Popescu Ion"},
                              {0, "Deleni", "3", "Ionescu Ana"},
                              {0, "Deleni", "120", "Popa Vasile"},
                              {0, "Valea", "12", "Popa Maria"}};
    for (const Household& h : rows) ids[h.name] = add(db, settings, h, "A", "IV");
    list.reload(db);
  }
  QStringList names() const {
    QStringList n;
    for (const Household& h : list.listed()) n << h.name;
    return n;
  }
  QString currentName() const { return list.current() ? list.current()->name : QStringLiteral("(none)"); }

  QHash<QString, qint64> ids;
  HouseholdList list;
};

TEST_F(HouseholdListTest, FiltersByLocalityAndWholeRollNumberStandingOnTheFirst) {
  EXPECT_EQ(names(), QStringList({"Ionescu Ana", "Popa Vasile", "Popescu Ion", "Popa Maria"}));
  list.filter("Deleni", "");
  EXPECT_EQ(names(), QStringList({"Ionescu Ana", "Popa Vasile", "Popescu Ion"}));
  EXPECT_EQ(list.currentRow(), 0);
  list.filter("Deleni", "12");  // "120" is another roll number
  EXPECT_EQ(names(), QStringList{"Popescu Ion"});
  list.filter("", "12");
  EXPECT_EQ(names(), QStringList({"Popescu Ion", "Popa Maria"}));
  list.filter("Deleni", "7");
  EXPECT_TRUE(list.isEmpty());
  EXPECT_EQ(list.currentRow(), -1);
  EXPECT_FALSE(list.current());
  EXPECT_FALSE(list.neighbourOfCurrent());
}

TEST_F(HouseholdListTest, LocatesOnlyAListedHousehold) {
  list.filter("Deleni", "");
  list.moveTo(2);
  // A failed locate must leave the position alone, so row 2, Popescu Ion, is still current
  // afterwards.
  EXPECT_FALSE(list.locate(ids["Popa Maria"]));  // in Valea
  EXPECT_EQ(currentName(), "Popescu Ion");
  EXPECT_TRUE(list.locate(ids["Popa Vasile"]));
  EXPECT_EQ(list.currentRow(), 1);
}

TEST_F(HouseholdListTest, APrefixOfTheNamePositionsWithoutFiltering) {
  list.filter("Deleni", "");
  const std::pair<const char*, const char*> cases[] = {
      {"P", "Popa Vasile"},
      {"Pope", "Popescu Ion"},
      {"Popescu Ion", "Popescu Ion"},
      {"popa", "Ionescu Ana"},  // letter case counts: nobody, so the first
      {"Z", "Ionescu Ana"}};
  for (auto [prefix, expected] : cases) {
    // Starting from the last row makes the fallback visible: "Z" has to move from row 2 back to
    // row 0.
    list.moveTo(2);
    list.positionByName(QString::fromUtf8(prefix));
    EXPECT_EQ(currentName(), expected) << prefix;
    EXPECT_EQ(list.count(), 3) << prefix;
  }
}

TEST_F(HouseholdListTest, AfterADeletionTheListStandsOnTheOneBeforeOrAtTheTopTheOneAfter) {
  list.filter("Deleni", "");
  // From row 0 the answer is row 1, from row 1 it is row 0, and from row 2 it is row 1.
  const std::pair<int, const char*> cases[] = {{0, "Popa Vasile"}, {1, "Ionescu Ana"}, {2, "Popa Vasile"}};
  for (auto [row, expected] : cases) {
    list.moveTo(row);
    EXPECT_EQ(list.neighbourOfCurrent(), ids[expected]) << row;
  }
  list.filter("Valea", "");
  EXPECT_FALSE(list.neighbourOfCurrent());  // alone in its locality
}

}  // namespace
}  // namespace ardeva::households
