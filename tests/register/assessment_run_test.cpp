// The assessment run on a real data directory: the rules of repeated runs, payments kept, arrears.

#include "register/assessment_run.h"
#include "admin/administrator_settings.h"
#include "base/error.h"
#include "core/database_setup.h"
#include "core/messages.h"
#include "core/settings_file.h"
#include "core/working_year.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::assessment {
namespace {

// Gives each test one household, Pop Ion with roll 12 in Deleni, with a few page fields set and
// rates held in memory. A test changes pages with set() or rates with setText, calls run(), and
// reads the result back through row() and balance(). The round figures chosen in SetUp let the
// expected taxes be worked out by hand.
class AssessmentRunTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // Loaded before the two setText calls, which then replace single rates in memory. Nothing here
    // writes them back, so the run has to take them from the context.
    rates.load(db, settings);
    rates.setText("Alte2", "10");       // lighting, lei per unit
    rates.setText("IA1ZAR4", "15000");  // annexes: 15 lei per mp of tax
    household = {0, "Deleni", "12", "Pop Ion"};
    // The id must be known before the first set(), which addresses its row by household.id.
    household.id = households::add(db, settings, household, "A", "IV");
    set("Pag7", "LIN2", 10);
    set("Pag2", "CAS", 10);
    set("Pag2", "CAC", 0);
    set("Pag2", "CAA", 2009);  // new: no reduction for age
  }
  // Table and column names cannot be bound as parameters, so they go into the statement text,
  // while the value and the id are bound. The page row must exist already: an UPDATE that matches
  // no row changes nothing and reports nothing here.
  void set(const char* table, const char* column, const QVariant& value) {
    db.exec(QStringLiteral("UPDATE %1 SET %2 = ? WHERE IDGOS = ?")
                .arg(QLatin1String(table), QLatin1String(column)),
            {value, household.id});
  }
  // Returns the run's own answer. A household whose tax is out of range comes out as a thrown
  // error instead, which tests catch with test::errorOf.
  bool run() { return assessHousehold(context, household); }
  store::ResultSet row(const char* group, const char* name) {
    return db.query("SELECT * FROM Datorii WHERE IDGOS = ? AND GRUPA = ? AND DENUM = ?",
                    {household.id, group, name});
  }
  store::ResultSet balance(const char* group) {
    return db.query("SELECT * FROM SoldCalc WHERE IDGOS = ? AND GRUPA = ?", {household.id, group});
  }
  // Every obligation row and balance of a household, field by field.
  QStringList everything(qint64 id) {
    // Rows are ordered by their identifiers and the identifiers are among the fields, so two lists
    // are equal only if the rows kept both their values and their numbers. A row deleted and
    // written again under a new number would show.
    QStringList lines;
    for (const char* select : {"SELECT * FROM Datorii WHERE IDGOS = ? ORDER BY IDDAT",
                               "SELECT * FROM SoldCalc WHERE IDGOS = ? ORDER BY IDRES"}) {
      for (store::ResultSet r = db.query(select, {id}); !r.eof(); r.next()) {
        QStringList fields;
        for (int i = 0; i < r.columnCount(); ++i) fields << r.text(r.columnName(i));
        lines << fields.join(u'|');
      }
    }
    return lines;
  }

  admin::AdministratorSettings rates;
  test::ScriptedMessages messages;
  // Whether the progress is on show, which no way out of a run may leave it.
  struct : SilentProgress {
    void show() override { shown = true; }
    void hide() override { shown = false; }
    bool shown = false;
  } progress;
  // Members are initialized in the order they are declared, so this must stay below rates,
  // messages and progress. Tests change rates after this point and expect the next run to use the
  // new ones.
  Context context{db, settings, rates, messages, progress};
  households::Household household;
};

TEST_F(AssessmentRunTest, TheFirstRunWritesEveryRowAndARepeatedRunChangesNothing) {
  ASSERT_TRUE(run());
  // The terms add up to 147, the number of rows per household that the other tests rely on. The
  // distinct count that follows shows that no two rows share an IDDAT.
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 11 + 2 + 9 + 118 + 1 + 6);
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT IDDAT) AS N FROM Datorii").integer("N"), 147);
  store::ResultSet lighting = row("Iluminat", "Iluminat");
  // LIN2 holds 10 units at 10 lei each, so 100. SUMA is what is still to pay and SUMA2 the whole
  // amount assessed; they are equal while nothing is paid.
  EXPECT_EQ(lighting.integer("SUMA"), 100);
  EXPECT_EQ(lighting.integer("SUMA2"), 100);
  EXPECT_EQ(lighting.text("TIP"), "A");
  EXPECT_EQ(lighting.text("UM"), " -");  // the arrears step sets " - "; trailing blanks do not count
  EXPECT_EQ(lighting.date("DINDATA"), QDate(2009, 1, 1));
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM SoldCalc").integer("N"), 4);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("SUMA"), 150);  // the annex: 10 mp x 15 lei
  EXPECT_EQ(balance("Impozit pe cladiri").integer("REST"), 150);

  QString before = db.query("SELECT SUM(SUMA) AS S, SUM(SUMA2) AS T, SUM(REST) AS R FROM Datorii").text("S");
  // A second run over unchanged pages must find the rows of the first and update them. If it added
  // its own, the count would be 294 and the sum would double.
  ASSERT_TRUE(run());
  EXPECT_EQ(db.query("SELECT SUM(SUMA) AS S FROM Datorii").text("S"), before);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 147);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM SoldCalc").integer("N"), 4);
}

// In a directory of another year every row is of its 1 January, and a building's age is counted to it.
TEST_F(AssessmentRunTest, RowsAreDatedAndBuildingsAgedInTheWorkingYear) {
  WorkingYear(2049).storeIn(settings);  // the annex of 2009 is 40 years old: 90 % of 150 lei
  ASSERT_TRUE(run());
  // Counts across the whole table, so 147 means that the full set of rows carries that day.
  auto datedIn = [&](QDate day) {
    return db.query("SELECT COUNT(*) AS N FROM Datorii WHERE DINDATA = ?", {day}).integer("N");
  };
  EXPECT_EQ(datedIn(QDate(2049, 1, 1)), 147);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("SUMA"), 135);

  WorkingYear(2060).storeIn(settings);  // 51 years: 80 %, and the locality run reads the year too
  // The same rows are dated anew, from 2049 to 2060, and the tax falls from 135 to 150 x 80 % =
  // 120. The household counts as added although its rows existed before.
  EXPECT_EQ(assessHouseholds(context, {household}).added, 1);
  EXPECT_EQ(datedIn(QDate(2060, 1, 1)), 147);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("SUMA"), 120);
}

// The two tables record a payment differently. In Datorii SUMA shrinks while SUMA2 keeps the
// whole, so the paid part is SUMA2 - SUMA = 60. In SoldCalc SUMA keeps the whole and REST shrinks,
// so it is SUMA - REST = 30.
TEST_F(AssessmentRunTest, WhatWasPaidIsKept) {
  ASSERT_TRUE(run());
  db.exec("UPDATE Datorii SET SUMA = 40 WHERE GRUPA = 'Iluminat'");                         // 60 of 100 paid
  db.exec("UPDATE SoldCalc SET SUMA = 100, REST = 70 WHERE GRUPA = 'Impozit pe cladiri'");  // 30 paid
  set("Pag7", "LIN2", 12);
  ASSERT_TRUE(run());
  // The new tax is 12 x 10 = 120, less the 60 already paid leaves 60. A run that wrote the amount
  // afresh would ask for the 60 again.
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("SUMA"), 60);
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("SUMA2"), 120);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("SUMA"), 150);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("REST"), 120);
}

TEST_F(AssessmentRunTest, AReductionTheReceiptsGrantedIsNotGrantedAgain) {
  ASSERT_TRUE(run());
  const qint64 granted = balance("Impozit pe cladiri").integer("REDUC");
  // With a reduction of 0 the last check would hold whether or not the run took the receipt into
  // account.
  ASSERT_GT(granted, 0);
  // Paid whole by 31 March with its reduction, as the receipt leaves it.
  db.exec("UPDATE SoldCalc SET REST = 0 WHERE GRUPA = 'Impozit pe cladiri'");
  // CURENT is the full tax of 150 and TOTAL the money handed over, which is less by REDUCERE. REST
  // is 0 all the same, because the reduction settles its part of the tax.
  db.exec(
      "INSERT INTO Chitante (IDCHIT, IDGOS, GRUPA, CURENT, REDUCERE, TOTAL, TIP) "
      "VALUES (1, ?, 'Impozit pe cladiri', 150, ?, ?, 'C')",
      {household.id, granted, 150 - granted});
  set("Pag2", "CAS", 12);  // two square metres more: 30 lei
  ASSERT_TRUE(run());
  const qint64 reduction =
      db.query("SELECT SUM(REDUC) AS R FROM Datorii WHERE IDGOS = ? AND GRUPA = 'Impozit pe cladiri'",
               {household.id})
          .integer("R");
  // The annex is now taxed 12 x 15 = 180 lei, of which 150 are settled, so 30 remain. The rows
  // carry the reduction on the whole 180, but the balance may offer only what exceeds the part
  // already granted.
  EXPECT_EQ(balance("Impozit pe cladiri").integer("REST"), 30);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("REDUC"), reduction - granted);
}

TEST_F(AssessmentRunTest, DeclaredArrearsAreCorrectedKeepingWhatWasSettled) {
  set("Pag8", "LIN8", 50);  // lighting arrears
  ASSERT_TRUE(run());
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("REST"), 50);
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("CANT"), 1);
  db.exec("UPDATE Datorii SET REST = 30 WHERE GRUPA = 'Iluminat'");  // 20 paid
  set("Pag8", "LIN8", 80);
  ASSERT_TRUE(run());
  // What was settled is RESTINI - REST = 50 - 30 = 20, so the corrected arrears of 80 leave 60
  // open. RESTINI then takes the new declared figure, ready for the next correction.
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("REST"), 60);
  EXPECT_EQ(row("Iluminat", "Iluminat").integer("RESTINI"), 80);

  set("Pag8", "SOLD2", 100);  // a credit on the building tax, no arrears
  ASSERT_TRUE(run());
  EXPECT_EQ(balance("Impozit pe cladiri").integer("DEPOZ"), 100);
  db.exec("UPDATE SoldCalc SET DEPOZ = 70 WHERE GRUPA = 'Impozit pe cladiri'");  // 30 of it used
  set("Pag8", "SOLD2", 20);
  ASSERT_TRUE(run());
  // Of the declared credit of 100, 30 were used. Corrected to 20, the credit was overdrawn by 10,
  // which becomes a debt in DATOR, since DEPOZ does not go below 0.
  EXPECT_EQ(balance("Impozit pe cladiri").integer("DEPOZ"), 0);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("DATOR"), 10);
  EXPECT_EQ(balance("Impozit pe cladiri").integer("DEPOZI"), 20);
}

TEST_F(AssessmentRunTest, ABalanceOfKindAIsNotReconciledButStillSummed) {
  db.exec(
      "INSERT INTO SoldCalc (IDRES, IDGOS, SATUL, ROL, GRUPA, SUMA, REST, DATOR, DEPOZ, MAJOR, DATORI, "
      "DEPOZI, "
      "MAJORI, TIP) VALUES (900, ?, 'Deleni', '12', 'Impozit pe cladiri', 0, 0, 5, 6, 7, 5, 6, 7, 'A')",
      {household.id});
  set("Pag8", "LIN2", 99);
  // The 99 declared in Pag8 would change DATOR if this balance were reconciled with the page.
  ASSERT_TRUE(run());
  store::ResultSet b = balance("Impozit pe cladiri");
  EXPECT_EQ(b.recordCount(), 1);
  // Packs three one-digit fields into one number, so that 567 stands for DATOR 5, DEPOZ 6 and
  // MAJOR 7, all as inserted.
  EXPECT_EQ(b.integer("DATOR") * 100 + b.integer("DEPOZ") * 10 + b.integer("MAJOR"), 567);
  EXPECT_EQ(b.integer("SUMA"), 150);
}

TEST_F(AssessmentRunTest, AnOlderManualRowIsFoundFirstAndARollIsNeeded) {
  db.exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, SATUL, ROL, GRUPA, DENUM, SUMA, SUMA2, TIP) "
      "VALUES (500, ?, 'Deleni', '12', 'Iluminat', 'Iluminat', 0, 0, 'M')",
      {household.id});
  ASSERT_TRUE(run());
  // The run takes over the existing row of the same group and name, although it is of kind M, and
  // writes the 10 x 10 = 100 lei into row 500 instead of adding a second one.
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii WHERE GRUPA = 'Iluminat'").integer("N"), 1);
  EXPECT_EQ(db.query("SELECT SUMA FROM Datorii WHERE IDDAT = 500").integer("SUMA"), 100);

  // An empty roll and one holding just a blank are refused alike.
  households::Household nameless{0, "Deleni", "", "Ion Fara Rol"};
  households::Household also{0, "Deleni", " ", "Ana Fara Rol"};
  LocalityResult result = assessHouseholds(context, {nameless, also});
  EXPECT_EQ(result.added, 0);
  EXPECT_EQ(result.rejected, 2);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Adaugare la plata");
  EXPECT_EQ(messages.shown[0].text, "Ion Fara Rol nu are trecut ROL-ul si a fost respins.");
}

TEST_F(AssessmentRunTest, ANegativeRateNeverWritesANegativeTaxOrReduction) {
  set("Pag1", "L1A", 2);
  struct Case {
    const char* rate;
    const char* value;
    const char* group;
    const char* name;
    qint64 amount, reduction;
  };
  // Lighting would be 10 x -10 = -100 and land 2 x -40 = -80; both are written as 0. A negative
  // ERED leaves the land tax at 80 and holds its reduction at 0.
  const Case cases[] = {
      {"Alte2", "-10", "Iluminat", "Iluminat", 0, 0},
      {"EC1ZA", "-40", "Impozit pe teren extravilan", "Teren arabil", 0, 0},
      {"ERED", "-7", "Impozit pe teren extravilan", "Teren arabil", 80, 0},  // 2 ha x 40 lei
  };
  for (const Case& c : cases) {
    // Put back at the end of the loop, so that each case differs from the rates of SetUp in one
    // rate only.
    admin::AdministratorSettings saved = rates;
    rates.setText(QLatin1String(c.rate), QLatin1String(c.value));
    ASSERT_TRUE(run());
    store::ResultSet r = row(c.group, c.name);
    EXPECT_EQ(r.integer("SUMA"), c.amount) << c.rate;
    EXPECT_EQ(r.integer("SUMA2"), c.amount) << c.rate;
    EXPECT_EQ(r.integer("REDUC"), c.reduction) << c.rate;
    rates = saved;
  }
}

// An error must undo the whole run of the household, not just the row that failed. Pages are
// therefore changed for taxes written both before and after the failing one, and the rows are
// compared with those of the last good run.
TEST_F(AssessmentRunTest, AHouseholdThatCannotBeAssessedIsNamedAndLeftAsItWas) {
  ASSERT_TRUE(run());
  QStringList before = everything(household.id);
  set("Pag2", "CAS", 20);   // the annexes, written early in the run
  set("Pag7", "LIN2", 12);  // lighting, written late
  rates.setText("AUTO1", "999999");
  set("Pag5", "AUTO1", 2);  // between them the transport tax, too large for its column
  QString error = test::errorOf([&] { run(); });
  EXPECT_TRUE(error.startsWith("Gospodaria Pop Ion, rol 12, Deleni: ")) << error.toStdString();
  // The refused amount, 2 x 999999, must be named in the message.
  EXPECT_TRUE(error.contains("1999998")) << error.toStdString();
  EXPECT_EQ(everything(household.id), before);
  // Would still be true if the error had left the run without hide() being called.
  EXPECT_FALSE(progress.shown);

  set("Pag5", "AUTO1", 0);
  rates.setText("EC1ZA", "99999999999999");
  set("Pag1", "L1A", 9999);
  EXPECT_EQ(test::errorOf([&] { run(); }),
            "Gospodaria Pop Ion, rol 12, Deleni: Impozit pe teren extravilan - Teren arabil: "
            "Rezultatul calculului 9999 x 99999999999999 este prea mare.");
  EXPECT_EQ(everything(household.id), before);
}

TEST_F(AssessmentRunTest, ALocalityRunGoesOnPastAHouseholdItCannotAssess) {
  households::Household second{0, "Deleni", "13", "Lungu Ana"};
  second.id = households::add(db, settings, second, "A", "IV");
  households::Household withoutRoll{0, "Deleni", "", "Ion Fara Rol"};
  ASSERT_TRUE(run());
  QStringList before = everything(household.id);
  rates.setText("EC1ZA", "99999999999999");
  set("Pag1", "L1A", 9999);  // the first household's land tax is out of range
  // The household that fails comes first, so the other two are reached only if the run goes on
  // after an error. The huge rate does not touch the second one, whose L1A was not set.
  LocalityResult result = assessHouseholds(context, {household, withoutRoll, second});
  EXPECT_EQ(result.added, 1);
  EXPECT_EQ(result.rejected, 1);
  EXPECT_EQ(result.failed, 1);
  EXPECT_EQ(everything(household.id), before);
  // 147 obligations and 4 balances, a complete first assessment.
  EXPECT_EQ(everything(second.id).size(), 147 + 4);
  ASSERT_EQ(messages.shown.size(), 2u);
  EXPECT_EQ(messages.shown[0].title, "Adaugare la plata");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  EXPECT_TRUE(
      messages.shown[0].text.startsWith("Gospodaria Pop Ion, rol 12, Deleni: Impozit pe teren extravilan"));
  EXPECT_EQ(messages.shown[1].text, "Ion Fara Rol nu are trecut ROL-ul si a fost respins.");
  EXPECT_EQ(summary(result),
            "Au fost adaugate la plata 1 ROL-uri si respinse 1 ROL-uri. Nu au putut fi adaugate 1 "
            "ROL-uri din cauza erorilor.");
  // The sentence about errors appears only when some household failed.
  EXPECT_EQ(summary({3, 0, 0}), "Au fost adaugate la plata 3 ROL-uri si respinse 0 ROL-uri.");
}

}  // namespace
}  // namespace ardeva::assessment
