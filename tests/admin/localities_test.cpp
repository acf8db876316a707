/*
 * Checks the rules for locality names against a store on disk: when a name is refused, whether
 * adding and changing repeat that check, and in what order the list comes back. The tests fill the
 * store through the fixture's add, which fixes the zone and the rank so that the name alone
 * decides the outcome.
 */
#include "admin/localities.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::admin {
namespace {

class LocalitiesTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  qint64 add(const char* name) { return addLocality(db, settings, {0, QString::fromUtf8(name), "A", "IV"}); }
};

// A name is the same whatever the letter case, and a cedilla ş is the comma-below ș the store
// keeps; a letter without its accent is another letter.
TEST_F(LocalitiesTest, ANameIsComparedAsRomanianTextWithoutRegardToCase) {
  const qint64 stefanesti = add("Ștefănești");
  add("Valea Mare");
  const QString taken = QStringLiteral("Localitatea specificat exista deja!");
  // An id in editing exempts that row from the comparison; without one every stored name counts,
  // as for a new locality.
  struct Case {
    const char* name;
    std::optional<qint64> editing;
    QString problem;
  };
  const Case cases[] = {
      {"ștefănești", {}, taken},
      {"ȘTEFĂNEȘTI", {}, taken},
      {"\u015Etef\u0103ne\u015Fti", {}, taken},  // typed with the cedilla letters
      {"  ștefănești ", {}, taken},
      {"Stefanesti", {}, {}},
      {"Ștefănești Deal", {}, {}},
      {"ștefănești", stefanesti, {}},  // itself, only its letter case changed
      {"valea mare", stefanesti, taken},
      {"   ", {}, QStringLiteral("Nu ati specificat localitatea!")},
  };
  for (const Case& c : cases)
    EXPECT_EQ(localityProblem(db, QString::fromUtf8(c.name), c.editing), c.problem) << c.name;
}

TEST_F(LocalitiesTest, ANameAddedMeanwhileByAnotherWorkstationIsRefused) {
  // A second connection to the same directory plays the other workstation. Its check passes before
  // "Deleni" is stored, so the refusal below has to come from addLocality itself.
  store::Database other(dir.path());
  ASSERT_EQ(localityProblem(other, "Deleni"), "");
  add("Deleni");
  EXPECT_EQ(test::errorOf([&] {
              addLocality(other, settings, {0, "DELENI", "B", "III"});
            }),
            "Localitatea specificat exista deja!");
  // This row exists so that updateLocality has something to rename onto a taken name.
  qint64 valea = addLocality(other, settings, {0, "Valea", "B", "III"});
  EXPECT_EQ(test::errorOf([&] {
              updateLocality(db, {valea, "deleni", "B", "III"});
            }),
            "Localitatea specificat exista deja!");
  // Deleni and Valea: the refused calls left no extra row.
  EXPECT_EQ(localities(db).size(), 2u);
}

TEST_F(LocalitiesTest, TheListIsInRomanianOrder) {
  // "bucium" has to land between "Bâlca" and "Izvoru"; ordering by character codes would put it
  // after "Zorile".
  for (const char* name : {"Zorile", "Țânțăreni", "Ștefănești", "Însurăței", "Bâlca", "bucium", "Bălănești",
                           "Tudora", "Izvoru", "Slobozia", "Balta"})
    add(name);
  QStringList names;
  for (const Locality& l : localities(db)) names << l.name;
  const QStringList romanian = {"Balta",    "Bălănești",  "Bâlca",  "bucium",    "Izvoru", "Însurăței",
                                "Slobozia", "Ștefănești", "Tudora", "Țânțăreni", "Zorile"};
  EXPECT_EQ(names, romanian);
}

}  // namespace
}  // namespace ardeva::admin
