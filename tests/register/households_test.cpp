/*
 * Exercises the life of a household record against a real database: input is normalized and
 * checked, then stored, changed and deleted along with the rows that hang on it in other tables.
 * The dialog check only reports a problem, while storing and changing refuse a taken roll by
 * throwing, which matters when two connections work on one directory. Obligations follow the pair
 * of village and roll, whereas deletion has to tell households apart even when they used the same
 * roll. The ordering of names and rolls and the village file are checked on their own.
 */
#include "register/households.h"
#include "core/database_setup.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace ardeva::households {
namespace {

class HouseholdsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  // The statement must name its result column N, as that is the column read back.
  qint64 count(const QString& sql, const QVariantList& p = {}) { return db.query(sql, p).integer("N"); }

  SilentProgress progress;
};

// The lists a clerk picks a taxpayer from: names in Romanian order, rolls by their number.
TEST(HouseholdOrder, NamesAreInRomanianOrderAndRollsByTheirNumber) {
  // Each pair is compared as names and as rolls. "3" and "12" show the difference: as text "3"
  // comes after "12", as a number before it. For "ana" and "Ana" both answers are false, so
  // neither comparison may put the lower-case form first.
  const struct {
    const char* a;
    const char* b;
    bool names, rolls;
  } cases[] = {{"3", "12", false, true},         {"12", "3", true, false},
               {"12", "12A", true, true},        {"Stan", "Ștefan", true, true},
               {"ștefan", "Sava", false, false}, {"ana", "Ana", false, false}};
  for (const auto& c : cases) {
    const QString a = QString::fromUtf8(c.a), b = QString::fromUtf8(c.b);
    EXPECT_EQ(nameBefore(a, b), c.names) << c.a << " " << c.b;
    EXPECT_EQ(rollBefore(a, b), c.rolls) << c.a << " " << c.b;
  }
}

TEST_F(HouseholdsTest, ANewHouseholdGetsItsNumberAndEmptyAssetRows) {
  // The fields are id, village, roll, name, code and address. Outer spaces go and inner runs
  // shrink to one, so "  Valea   Mare " becomes "Valea Mare".
  Household h = normalized({0, "  Valea   Mare ", " 12 ", "  Pop   Ion ", "", " Str.  Mare  1 "});
  EXPECT_EQ(h.village, "Valea Mare");
  EXPECT_EQ(h.name, "Pop Ion");
  qint64 id = add(db, settings, h, "B", "III");
  EXPECT_EQ(id, 1);
  Household stored = h;
  stored.id = id;
  EXPECT_EQ(find(db, id), stored);
  EXPECT_EQ(find(db, id + 1), std::nullopt);
  store::ResultSet row = db.query("SELECT * FROM Gospodar");
  EXPECT_EQ(row.text("ADRESA"), "Str. Mare 1");
  EXPECT_EQ(row.text("TIP"), "FIZICA");
  // Later pages are read and updated by IDGOS, so adding a household must create exactly one row
  // in each of these tables.
  for (const char* table : {"Pag1", "Pag2", "Pag4", "Pag5", "Pag6", "Pag7", "Pag8"})
    EXPECT_EQ(count(QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE IDGOS = 1").arg(QLatin1String(table))),
              1)
        << table;
  store::ResultSet buildings = db.query("SELECT * FROM Pag2");
  // The last two arguments of add, "B" and "III", are expected in the columns of the building
  // slots, here sampled in slots 2 and 3. The NR columns start with the slot's own number, so NR3
  // holds 3.
  EXPECT_EQ(buildings.integer("C1C"), 1);
  EXPECT_EQ(buildings.text("C3Z"), "B");
  EXPECT_EQ(buildings.text("CAR2"), "III");
  EXPECT_EQ(buildings.text("INVA2"), "NU");
  EXPECT_EQ(buildings.text("AM4"), "NU");
  EXPECT_EQ(buildings.integer("NR3"), 3);
  EXPECT_EQ(buildings.integer("CAC2"), 1);
  EXPECT_EQ(buildings.fixed("C1S").units(), 0);
  EXPECT_EQ(db.query("SELECT L11D FROM Pag1").fixed("L11D").units(), 0);
  // The column must hold a stored zero and not a null, which reading the value as zero does not
  // prove by itself.
  EXPECT_FALSE(db.query("SELECT L11D FROM Pag1").isNull("L11D"));
}

TEST_F(HouseholdsTest, TheDialogRulesInTheirOrder) {
  qint64 first = add(db, settings, {0, "Deleni", "12", "Pop Ion"}, "A", "IV");
  add(db, settings, {0, "Deleni", "13", "Ana"}, "A", "IV");
  using Field = HouseholdField;
  struct Case {
    Household h;
    std::optional<qint64> editing;
    std::optional<Field> field;  // none: not refused
    const char* text;
  };
  // Several rows break more than one rule, and the one reported shows the order. The first lacks
  // village and roll and has a bad code, yet the village is named; the third lacks a name, but its
  // bad code comes first. The code ending in 2 is refused and the same code ending in 1 is
  // accepted.
  const Case cases[] = {
      {{0, "", "", "x", "12"}, {}, Field::Village, "Lipseste Localitatea!"},
      {{0, "Deleni", "", ""}, {}, Field::Roll, "Numar de ROL incorect!"},
      {{0, "Deleni", "14", "", "1800101220012"}, {}, Field::Code, "CNP / CUI incorect!"},
      {{0, "Deleni", "14", ""}, {}, Field::Name, "Lipseste Capul de gospodarie!"},
      {{0, "Deleni", "12", "Altul"}, {}, Field::Roll, "Numarul de ROL exista deja in localitatea aleasa!"},
      {{0, "Deleni", "12", "Pop Ion", "18547290"}, first, std::nullopt, ""},  // itself, being changed
      {{0, "Deleni", "13", "Pop Ion"},
       first,
       Field::Roll,
       "Numarul de ROL exista deja in localitatea aleasa!"},
      {{0, "Valea", "12", "Pop Ion", "1800101220011"}, {}, std::nullopt, ""},  // another locality
  };
  for (const Case& c : cases) {
    Problem p = problem(db, c.h, c.editing);
    // The field means something only when there is a problem, so it is compared as an optional
    // that stays empty otherwise.
    EXPECT_EQ(p ? std::optional(p.where) : std::nullopt, c.field) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
}

// Two workstations adding the same roll number of a locality at once: the dialog of each found it
// free, and only the first to store gets it.
TEST_F(HouseholdsTest, ARollNumberTakenMeanwhileByAnotherWorkstationIsRefused) {
  // A second connection to the same directory plays the other workstation.
  store::Database other(dir.path());
  Household h{0, "Deleni", "12", "Pop Ion"};
  // Both checks pass before either side stores, so the later refusal has to come from add itself
  // and not from the dialog check.
  ASSERT_FALSE(problem(db, h));
  ASSERT_FALSE(problem(other, h));
  add(db, settings, h, "A", "IV");
  EXPECT_EQ(test::errorOf([&] {
              add(other, settings, {0, "Deleni", "12", "Ion Ana"}, "A", "IV");
            }),
            "Numarul de ROL exista deja in localitatea aleasa!");
  qint64 second = add(other, settings, {0, "Deleni", "13", "Ion Ana"}, "A", "IV");
  // Changing a household must repeat the check too: roll 13 was free and stored, but moving it to
  // 12 collides with the first household.
  EXPECT_EQ(test::errorOf([&] {
              modify(db, {second, "Deleni", "13", "Ion Ana"}, {second, "Deleni", "12", "Ion Ana"});
            }),
            "Numarul de ROL exista deja in localitatea aleasa!");
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Gospodar WHERE ROL = '12'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Pag1"), 2);  // the refused one left no asset rows
}

TEST_F(HouseholdsTest, ChangingTheRollMovesTheObligationsOfThePair) {
  // The apostrophe, double quotes and non-ASCII letter must come through the update unchanged,
  // which text pasted into a statement would not manage.
  Household pop{0, "Deleni", "12", "O'Brien \"Pop\" Ștefan"};
  pop.id = add(db, settings, pop, "A", "IV");
  // Row 1 belongs to this household, row 2 to household 99 under the same village and roll, and
  // row 3 to a different roll. The change goes by the pair and not by IDGOS, so rows 1 and 2 move
  // and row 3 stays.
  db.exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, SATUL, ROL) VALUES (1, ?, 'Deleni', '12'), (2, 99, 'Deleni', "
      "'12'), "
      "(3, 98, 'Deleni', '13')",
      {pop.id});
  db.exec("INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL) VALUES (1, ?, 'Deleni', '12')", {pop.id});
  Household moved = pop;
  moved.village = "Valea";
  moved.roll = "7";
  modify(db, pop, moved);
  EXPECT_EQ(db.query("SELECT NUMEP FROM Gospodar").text("NUMEP"),
            QString::fromUtf8("O'Brien \"Pop\" Ștefan"));
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Datorii WHERE SATUL = 'Valea' AND ROL = '7'"),
            2);  // another household's too
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM SoldCalc WHERE SATUL = 'Valea'"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Datorii WHERE ROL = '13'"), 1);
}

TEST_F(HouseholdsTest, DeletingRemovesTheHouseholdItsPagesAndItsOwnRowsButNoReceipt) {
  // Pop had roll 12 and moved to 13; Ana took roll 12 after him. Pop's receipts carry roll 12 still.
  Household pop{0, "Deleni", "12", "Pop"};
  pop.id = add(db, settings, pop, "A", "IV");
  // Writes roll 12 whichever household is given, so both households get a receipt under the same
  // village and roll.
  auto addRows = [&](qint64 household) {
    for (const char* table : {"Datorii", "SoldCalc", "Chitante"})
      db.exec(QStringLiteral("INSERT INTO %1 (IDGOS, SATUL, ROL) VALUES (?, 'Deleni', '12')")
                  .arg(QLatin1String(table)),
              {household});
  };
  addRows(pop.id);
  Household moved = pop;
  moved.roll = "13";
  modify(db, pop, moved);
  Household ana{0, "Deleni", "12", "Ana"};
  ana.id = add(db, settings, ana, "A", "IV");
  addRows(ana.id);
  db.exec("INSERT INTO Debit (IDDEB, IDGOS) VALUES (1, ?)", {ana.id});

  // Pop's receipt still has the roll that Ana holds now, so a deletion going by village and roll
  // would reach rows that are not hers.
  remove(db, ana, progress);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Gospodar"), 1);
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Pag2"), 1);
  for (const char* table : {"Datorii", "SoldCalc"}) {
    QString rows = QStringLiteral("SELECT COUNT(*) AS N FROM %1 WHERE IDGOS = ?").arg(QLatin1String(table));
    EXPECT_EQ(count(rows, {ana.id}), 0) << table;
    EXPECT_EQ(count(rows, {pop.id}), 1) << table;
  }
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Chitante"), 2);  // issued receipts stay, both households'
  EXPECT_EQ(count("SELECT COUNT(*) AS N FROM Debit"), 1);     // debits stay
}

TEST_F(HouseholdsTest, ANewVillageIsAppendedToTheVillageFile) {
  test::writeFile(QDir(dir.path()).filePath("Sate.lst"), "Deleni\r\nValea\r\n");
  QStringList list = villages(dir.path());
  EXPECT_EQ(list, QStringList({"Deleni", "Valea"}));
  // "Valea" is already in the list passed in, so nothing is written for it. The new name is
  // appended, and reading the file again proves that its non-ASCII letters survive.
  appendVillage(dir.path(), list, "Valea");
  appendVillage(dir.path(), list, QString::fromUtf8("Mărăști"));
  EXPECT_EQ(villages(dir.path()), QStringList({"Deleni", "Valea", QString::fromUtf8("Mărăști")}));
}

}  // namespace
}  // namespace ardeva::households
