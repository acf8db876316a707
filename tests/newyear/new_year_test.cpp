// The new year's initialization from a fixture of last year: every household opens with what it
// owed on 31 December, tax by tax, the pages take last year's sales and purchases, and nothing is
// written before the run nor left half done by a failure.

#include "newyear/new_year.h"

#include "admin/administrator_settings.h"
#include "base/error.h"
#include "collection/working_set.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "newyear/year_directory.h"
#include "platform/temporary_name.h"
#include "store/database.h"
#include "support/helpers.h"
#include "support/scripted.h"
#include "support/sheet_reader.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>
#include <QFileInfo>
#include <QTemporaryDir>

namespace ardeva::newyear {
namespace {

// Every file under a folder, byte for byte, but the store's lock file.
QMap<QString, QByteArray> everyFile(const QString& folder) {
  QMap<QString, QByteArray> all;
  // Hidden files are asked for as well, so that something left behind under a hidden name makes
  // two snapshots differ.
  for (QDirIterator it(folder, QDir::Files | QDir::Hidden, QDirIterator::Subdirectories); it.hasNext();) {
    const QString path = it.next();
    // The keys are paths relative to the folder, so comparing two maps finds files added, removed
    // or renamed as well as changed contents.
    if (!path.endsWith("Ardeva.lck")) all.insert(QDir(folder).relativeFilePath(path), test::readFile(path));
  }
  return all;
}

// One household of last year: what it had, and what it opens the new year with.
struct Case {
  // Also the household's NUMEP, cut to 40 characters, and the key by which a test can find the
  // case's number.
  const char* name;
  // Goes into TIP: FIZICA for a person, JURIDICA for a company.
  const char* type;
  // Goes into NOTAX: DA for a household without increases, NU for the others.
  const char* noIncreases;
  std::vector<const char*> rows;      // %1 is the household's IDGOS
  QMap<QString, qint64> arrearsPage;  // the columns of Pag8 that are not 0
  QStringList obligations;            // new Datorii rows: GRUPA|DENUM|DOCJUS|DINDATA|SUMA|REST|RESTINI|TIP|UM
};

// The place in this list is the household's number: the first case is household 1. Tests name
// households 1, 6, 8 and 9 outright, so a new case belongs at the end. The increases expected
// agree with a tenth of a percent a day, rounded to whole lei: 40 lei for 92 days make 3.68, so 4,
// and 200 lei for 365 days make 73.
const std::vector<Case>& cases() {
  static const std::vector<Case> all = {
      {"a yearly tax paid in part, with the increase on the second instalment",
       "FIZICA",
       "NU",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST) VALUES (%1, %1, 'Impozit pe cladiri', 100, "
        "40)"},
       {{"LIN2", 40}, {"PEN2", 4}},  // 40 lei for 92 days from 30 September
       {}},
      {"paid more than its tax: a credit",
       "FIZICA",
       "NU",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, DEPOZ) VALUES (%1, %1, 'Impozit pe teren "
        "extravilan', 50, 0, 30)"},
       {{"SOLD1", 30}},
       {}},
      {"an exempt tax owes nothing, and opens no credit",
       "FIZICA",
       "NU",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, SCUTIRE) VALUES (%1, %1, 'Impozit pe "
        "cladiri', "
        "200, 200, 200)"},
       {},
       {}},
      {"a household without increases",
       "FIZICA",
       "DA",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, DATOR, MAJOR) VALUES (%1, %1, 'Impozit pe "
        "mijloace de transport', 100, 100, 50, 10)"},
       {{"LIN4", 150}},
       {}},
      {"arrears of earlier years with their increases",
       "JURIDICA",
       "NU",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DATOR, MAJOR) VALUES (%1, %1, 'Impozit pe teren "
        "intravilan', "
        "200, 5)"},
       {{"LIN3", 200}, {"PEN3", 78}},  // 5 recorded, 73 for the 365 days from 1 January
       {}},
      {"a purchase not yet paid, and its vehicle added",
       "FIZICA",
       "NU",
       {"INSERT INTO Pag5 (IDGOS, AUTO2) VALUES (%1, 2)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC, FISIER, CAMP1, VAL1) VALUES "
        "(%1, %1, 'Impozit pe mijloace de transport', 'Cumparare', '2008-11-15', 60, 60, 'PAG5', 'AUTO2', "
        "'1')"},
       {{"LIN4", 60}, {"PEN4", 3}},  // 60 lei for 46 days
       {}},
      {"a sale: a credit, and its vehicle taken away",
       "FIZICA",
       "NU",
       {"INSERT INTO Pag5 (IDGOS, AUTO2) VALUES (%1, 2)",
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC, FISIER, CAMP1, VAL1) VALUES "
        "(%1, %1, 'Impozit pe mijloace de transport', 'Vanzare', '2008-11-15', -40, -40, 'PAG5', 'AUTO2', "
        "'1')"},
       {{"SOLD4", 40}},
       {}},
      {"an unpaid fine becomes an obligation of the new year",
       "FIZICA",
       "NU",
       {"INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DENUM, DOCJUS, DINDATA, SUMA, REST, REDUC, TIP) VALUES "
        "(%1, "
        "%1, 'Amenzi', 'Amenda', 'PV 7', '2008-05-10', 150, 0, 0, 'M')"},
       {},
       {"Amenzi|Amenda|PV 7|2008-05-10|0|150|150|M|buc"}},
      {"two rows of one local tax add up",
       "FIZICA",
       "NU",
       {"INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (%1, %1, 'Taxa pe pasune', 30, "
        "0, 0)",
        "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA, REST, REDUC) VALUES (%1 + 1000, %1, 'Taxa pe "
        "pasune', 0, "
        "20, 0)"},
       {{"LIN6", 50}},
       {}},
      {"a credit beside recorded increases",
       "FIZICA",
       "NU",
       {"INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, DEPOZ, MAJOR) VALUES (%1, %1, 'Impozit pe cladiri', 100, "
        "30)"},
       {{"SOLD2", 100}, {"PEN2", 30}},
       {}},
      {"a debit of a local tax, with its increases",
       "FIZICA",
       "NU",
       {"INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC) VALUES (%1, %1, 'Paza', "
        "'Cumparare', '2008-06-01', 25, 25)"},
       {{"LIN11", 30}},  // 25 lei and 5 for 213 days
       {}},
      {"a debit of another tax becomes an obligation",
       "FIZICA",
       "NU",
       {"INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DENUM, DOCJUS, DINDATA, CATEG, SUMAINI, SUMAC) VALUES (%1, "
        "%1, "
        "'Taxa firma', 'Reclama', 'Decizia 3', '2008-03-01', 'Majorare', 45, 45)"},
       {},
       {"Taxa firma|Reclama|Decizia 3|2008-03-01|0|45|45|M|buc"}},
      {"last year's opening arrears do not open again",
       "FIZICA",
       "NU",
       {"INSERT INTO Pag8 (IDGOS, LIN2, PEN2, SOLD1, LIN7) VALUES (%1, 999, 99, 9, 9)"},
       {},
       {}},
      {"debits that name what is no asset page's change nothing",
       "FIZICA",
       "NU",
       {"INSERT INTO Pag5 (IDGOS, AUTO2) VALUES (%1, 2)",
        "INSERT INTO Debit (IDDEB, IDGOS, CATEG, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) VALUES (%1, %1, "
        "'Cumparare', 'PAG5', 'IDGOS', '1', 0, 0)",
        "INSERT INTO Debit (IDDEB, IDGOS, CATEG, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) VALUES (%1 + 1000, %1, "
        "'Cumparare', 'GOSPODAR', 'TIP', 'JURIDICA', 0, 0)",
        "INSERT INTO Debit (IDDEB, IDGOS, CATEG, FISIER, CAMP1, VAL1, CAMP2, VAL2, SUMAINI, SUMAC) VALUES "
        "(%1 + "
        "2000, %1, 'Vanzare', 'PAG5', 'AUTO1', '1', 'AUTO2', '1 OR 1=1', 0, 0)",
        "INSERT INTO Debit (IDDEB, IDGOS, CATEG, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) VALUES (%1 + 3000, %1, "
        "'Cumparare', 'PAG5', 'AUTO2\"', '1', 0, 0)"},
       {},
       {}},
      {"a household without increases owes its purchase's increases, as the cash desk asks them",
       "FIZICA",
       "DA",
       {"INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, PENDATA, SUMAINI, SUMAC) VALUES (%1, %1, 'Impozit pe "
        "mijloace de transport', 'Cumparare', '2008-06-15', 20, 20)"},
       {{"LIN4", 20}, {"PEN4", 4}},  // 20 lei for 199 days
       {}},
  };
  return all;
}

// Puts the household's number wherever %1 stands. A case with several rows in one table writes %1
// + 1000 and so on, which stays clear of the other cases' keys because the household numbers are
// small.
QString rowsOf(const char* sql, qint64 household) {
  return QString::fromLatin1(sql).replace("%1", QString::number(household));
}

// SetUp writes the cases into last year's directory, plan() works out the new year from it, and
// initialize() carries the plan out in this year's directory. A test that needs other data changes
// last year before it calls plan(), since the plan is made from what is there at that moment.
class NewYearTest : public ::testing::Test {
 protected:
  void SetUp() override {
    // Local to SetUp, so the database is closed again before a test prepares the new year from the
    // same directory. The tests that add rows put their database in a block of its own for the
    // same effect.
    store::Database db(lastYear.path);
    for (size_t i = 0; i < cases().size(); ++i) {
      const Case& c = cases()[i];
      const qint64 id = qint64(i) + 1;
      db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, TIP, NOTAX) VALUES (?, 'Deleni', ?, ?, ?, ?)",
              {id, QString::number(id), QString::fromUtf8(c.name).left(40), QString::fromLatin1(c.type),
               QString::fromLatin1(c.noIncreases)});
      for (const char* sql : c.rows) db.exec(rowsOf(sql, id));
    }
    // A template with a text of its own, by which a copy can be told from the program's template.
    test::writeFile(QDir(lastYear.path).filePath("Instiintare.rtf"), "{\\rtf1 [NUME]}");
  }

  // What household `id` owed on 31 December of last year, as the cash desk computes it.
  qint64 closingOf(qint64 id) {
    store::Database db(lastYear.path);
    // Undoes the numbering of SetUp, so id must be between 1 and the number of cases.
    const Case& c = cases()[size_t(id - 1)];
    // Computed by the collection code from last year's data and not taken from the plan, so that
    // comparing it with what the new year opens with sets two separate calculations against each
    // other.
    return collection::workingSet(
               db, id,
               collection::Terms::of(c.type, c.noIncreases, QDate(2008, 12, 31), false, WorkingYear(2008)))
        .totalDue();
  }

  // Only works the year out; initialize() is a separate step, which lets a test look at the plan,
  // or break something, between the two.
  Plan plan(const Choices& choices = {}) { return prepare(lastYear.path, thisYear.path, choices, progress); }

  test::YearDirectory lastYear{2008};
  test::YearDirectory thisYear{2027};  // as a first start makes it
  test::RecordedProgress progress;
};

TEST_F(NewYearTest, EveryHouseholdOpensWithWhatItOwedOn31December) {
  Plan p = plan();
  // Asserted first, because a plan whose totals disagree is refused by initialize().
  ASSERT_TRUE(p.agrees());
  initialize(p, thisYear.path, progress);

  store::Database db(thisYear.path);
  for (size_t i = 0; i < cases().size(); ++i) {
    const Case& c = cases()[i];
    const qint64 id = qint64(i) + 1;
    SCOPED_TRACE(c.name);
    store::ResultSet page = db.query("SELECT * FROM Pag8 WHERE IDGOS = ?", {id});
    qint64 opening = 0;
    for (const QByteArray& column : arrearsPageColumns()) {
      // A household that opens with nothing may have no row in Pag8 at all; that counts the same
      // as a row of zeros.
      const qint64 amount = page.isEmpty() ? 0 : page.integer(QLatin1String(column));
      // A column the case does not list has the expected value 0, so an amount that lands in a
      // wrong column is caught too.
      EXPECT_EQ(amount, c.arrearsPage.value(QLatin1String(column))) << column.toStdString();
      // The SOLD columns are credits and count against what is owed. The case with a credit of 100
      // beside increases of 30 opens at -70.
      opening += column.startsWith("SOLD") ? -amount : amount;
    }
    EXPECT_EQ(
        test::rows(db,
                   "SELECT GRUPA, DENUM, DOCJUS, DINDATA, SUMA, REST, RESTINI, TIP, UM FROM Datorii WHERE "
                   "IDGOS = ? ORDER BY IDDAT",
                   {id}),
        c.obligations);
    // Taxes without a column of their own open as rows of Datorii, so they are added to the page's
    // amounts. TOTAL gives 0 for a household without such rows.
    opening += db.query("SELECT TOTAL(REST) AS R FROM Datorii WHERE IDGOS = ?", {id}).integer("R");
    // Household 5, for one, opens with 200 and 78, and must have closed last year at 278.
    EXPECT_EQ(opening, closingOf(id));
  }
}

TEST_F(NewYearTest, ThePagesTakeLastYearsSalesAndPurchasesAndNothingElse) {
  Plan p = plan();
  initialize(p, thisYear.path, progress);
  store::Database db(thisYear.path);
  // Finds the household by its case's name. An unknown name gives a text that matches no expected
  // row, so a renamed case shows itself in the failure.
  auto vehicles = [&](const char* caseName) {
    for (size_t i = 0; i < cases().size(); ++i)
      if (QByteArray(cases()[i].name) == caseName)
        return test::rows(db, "SELECT AUTO1, AUTO2 FROM Pag5 WHERE IDGOS = ?", {qint64(i) + 1});
    return QStringList{"no such case"};
  };
  // 2 vehicles and 1 bought make 3; the sale below takes 1 from 2. The empty part before the bar
  // is AUTO1, which those cases leave unset.
  EXPECT_EQ(vehicles("a purchase not yet paid, and its vehicle added"), QStringList{"|3"});
  EXPECT_EQ(vehicles("a sale: a credit, and its vehicle taken away"), QStringList{"|1"});
  EXPECT_EQ(vehicles("debits that name what is no asset page's change nothing"), QStringList{"|2"});
  // Every household stays in its own rows, with what it was.
  EXPECT_EQ(test::rows(db, "SELECT COUNT(*), COUNT(DISTINCT IDGOS), MIN(TIP), MAX(TIP) FROM Gospodar"),
            QStringList{QString("%1|%1|FIZICA|JURIDICA").arg(cases().size())});
  // One purchase and one sale in the cases name a page and a column that can be changed. Debits
  // that name no page are not counted here.
  EXPECT_EQ(p.salesAndPurchasesApplied, 2);
  int refused = 0;
  // Each debit that cannot be applied gets a line in the summary. The 4 expected are those of the
  // single case that names a key column, a table that is no asset page, a value that is no number
  // and a column name with a quote in it.
  for (const QString& line : p.summary) refused += line.startsWith("Debitul ") ? 1 : 0;
  EXPECT_EQ(refused, 4) << p.summary.join('\n').toStdString();
}

// A page that holds two rows of a household, as no page should: a purchase adds to each of them,
// and neither takes the other's number.
TEST_F(NewYearTest, APurchaseOnAPageWithTwoRowsOfTheHouseholdAddsToEach) {
  {
    store::Database db(lastYear.path);
    // None of the cases gives household 1 a Pag5, so these two are its only rows. They differ in
    // AUTO2, to show whether each keeps its own number.
    db.exec("INSERT INTO Pag5 (IDGOS, AUTO2, AUTO3) VALUES (1, 2, 1), (1, 5, 1)");
    // The amounts are 0, so the debit changes the page without changing what the household owes.
    db.exec(
        "INSERT INTO Debit (IDDEB, IDGOS, CATEG, FISIER, CAMP1, VAL1, SUMAINI, SUMAC) VALUES (7001, 1, "
        "'Cumparare', 'PAG5', 'AUTO2', '1', 0, 0)");
  }
  initialize(plan(), thisYear.path, progress);
  store::Database db(thisYear.path);
  // 2 and 5 become 3 and 6; one result written to both rows would show as two equal numbers.
  // AUTO3, which the debit does not name, stays at 1.
  EXPECT_EQ(test::rows(db, "SELECT AUTO2, AUTO3 FROM Pag5 WHERE IDGOS = 1 ORDER BY AUTO2"),
            (QStringList{"3|1", "6|1"}));
}

// Without "Preia Matricola actualizata de anul trecut" the pages come as last year left them.
TEST_F(NewYearTest, ThePagesComeWithoutTheSalesAndPurchasesWhenSoChosen) {
  for (bool applied : {true, false}) {
    SCOPED_TRACE(applied);
    // A new directory for each pass, since one that already holds households is refused.
    test::YearDirectory target(2027);
    Choices choices;
    choices.salesAndPurchases = applied;
    Plan p = prepare(lastYear.path, target.path, choices, progress);
    // The summary says so when the sales and purchases are left out, and must not say it when they
    // are applied.
    EXPECT_EQ(p.summary.contains("Paginile au fost preluate fara vanzarile si cumpararile de anul trecut."),
              !applied);
    initialize(p, target.path, progress);
    store::Database db(target.path);
    // Household 6 is the case with a purchase: 2 vehicles last year, 3 with the one bought.
    EXPECT_EQ(test::rows(db, "SELECT AUTO2 FROM Pag5 WHERE IDGOS = 6"), QStringList{applied ? "3" : "2"});
  }
}

TEST_F(NewYearTest, TheNewDirectoryWorksInTheNextYearWithLastYearsCountersAndTemplates) {
  {
    SettingsFile settings(lastYear.path);
    // Last year's counter, set far from the small keys used by the cases, so that numbers taken
    // from it can be recognised.
    settings.write(SettingsFile::kCounters, "IDDAT", "5000");
  }
  initialize(plan(), thisYear.path, progress);
  SettingsFile settings(thisYear.path);
  // The year after last year's 2008, though this directory was made for 2027: the working year
  // follows the data it was opened from.
  EXPECT_EQ(WorkingYear::of(settings), WorkingYear(2009));
  store::Database db(thisYear.path);
  EXPECT_EQ(test::rows(db, "SELECT MIN(IDDAT) FROM Datorii"), QStringList{"5000"});
  // The counter holds the next free number. Two obligations are carried over, the fine and the
  // Reclama debit; they take 5000 and 5001, which leaves 5002.
  EXPECT_EQ(settings.currentNumber(SettingsFile::kCounters, "IDDAT"), "5002");
  EXPECT_EQ(test::readFile(QDir(thisYear.path).filePath("Instiintare.rtf")), "{\\rtf1 [NUME]}");
}

TEST_F(NewYearTest, WhatIsCarriedOverFollowsTheChoices) {
  // Household numbers, which follow from the order of cases(): the unpaid fine is the eighth, the
  // pasture tax the ninth, the tax paid in part the first.
  const qint64 fine = 8, pasture = 9, partlyPaid = 1;
  struct Choice {
    Choices choices;
    qint64 partlyPaidArrears, pastureArrears;
    size_t fineObligations;
  };
  // With the third value off, the pasture tax and the fine stay behind. The second makes no
  // difference while the third is on, as the third row shows; with both off nothing is carried
  // over.
  const Choice all[] = {
      {{true, true, true}, 40, 50, 1},
      {{true, true, false}, 40, 0, 0},
      {{true, false, true}, 40, 50, 1},  // the fees bring the yearly taxes along
      {{false, false, false}, 0, 0, 0},
  };
  for (const Choice& c : all) {
    SCOPED_TRACE(testing::Message() << c.choices.yearlyArrears << c.choices.fees);
    Plan p = plan(c.choices);
    // What is left out by choice must not count as a disagreement, or such a plan could not be
    // carried out.
    EXPECT_TRUE(p.agrees());
    // A household missing from the plan reads as an empty opening, so its expected amounts are 0
    // and not an error.
    auto household = [&](qint64 id) {
      for (const HouseholdOpening& h : p.households)
        if (h.id == id) return h.opening;
      return Opening();
    };
    // The arrears are counted from 0 and the columns from 1: index 1 is what goes to LIN2, and
    // index 5 to LIN6.
    EXPECT_EQ(household(partlyPaid).arrears[1], c.partlyPaidArrears);
    EXPECT_EQ(household(pasture).arrears[5], c.pastureArrears);
    EXPECT_EQ(household(fine).obligations.size(), c.fineObligations);
  }
}

TEST_F(NewYearTest, TheTotalsOfEveryTaxAgreeAndAreSavedBesideTheData) {
  Plan p = plan();
  qint64 closing = 0;
  for (const TaxTotal& t : p.totals) {
    // Compared tax by tax, since two mistakes in different taxes could cancel out in the grand
    // total.
    EXPECT_EQ(t.closing, t.opening) << t.group.toStdString();
    closing += t.closing;
  }
  qint64 owed = 0;
  // The same grand total reached the other way, household by household through the collection
  // code, so that a tax missing from the totals is noticed.
  for (size_t i = 0; i < cases().size(); ++i) owed += closingOf(qint64(i) + 1);
  EXPECT_EQ(closing, owed);
  // Asserted, because the lines below read the first total.
  ASSERT_GE(p.totals.size(), 4u);
  EXPECT_EQ(p.totals[0].group, "Impozit pe cladiri");
  const QString sheet = saveTotals(p, thisYear.path);
  // The sheet lies beside the data directory, in the folder that holds it, so the data itself
  // gains no file.
  EXPECT_EQ(QFileInfo(sheet).absolutePath(), QFileInfo(thisYear.root.path()).absoluteFilePath());
  const QJsonObject cells = test::readSheet(sheet)["cells"].toObject();
  auto cell = [&](const QString& at) { return cells[at].toObject()["value"].toVariant().toString(); };
  EXPECT_EQ(cell("A1"), "Grupa");
  EXPECT_EQ(cell("B1"), "Situatia la 31.12.2008");
  EXPECT_EQ(cell("C1"), "Ramasite la 01.01.2009");
  EXPECT_EQ(cell("A2"), p.totals[0].group);
  EXPECT_EQ(cell("C2"), QString::number(p.totals[0].opening));
  // Row 1 has the headings and the taxes start on row 2, so n taxes end on row n + 1 and the total
  // stands on n + 2: with 4 taxes, on row 6.
  const QString last = QString::number(p.totals.size() + 2);
  EXPECT_EQ(cell("A" + last), "TOTAL");
  EXPECT_EQ(cell("B" + last), QString::number(closing));
}

// Two arrears pages of one household would each take its arrears, and the new year would ask for
// them twice: the totals show it, and nothing is written.
TEST_F(NewYearTest, AHouseholdWithTwoArrearsPagesMakesTheTotalsDisagree) {
  {
    store::Database db(lastYear.path);
    // Household 1 has no Pag8 from its case, so these are its only two. The 44 lei are 40 of tax
    // and 4 of increases.
    db.exec("INSERT INTO Pag8 (IDGOS) VALUES (1), (1)");
  }
  Plan p = plan();
  EXPECT_FALSE(p.agrees());
  // Household 1 owes 44 lei of its building tax, taken twice.
  for (const TaxTotal& t : p.totals)
    EXPECT_EQ(t.opening - t.closing, t.group == "Impozit pe cladiri" ? 44 : 0) << t.group.toStdString();
  const auto before = everyFile(thisYear.path);
  // Refused with a message, and before the first write, as the unchanged files below show.
  EXPECT_FALSE(test::errorOf([&] { initialize(p, thisYear.path, progress); }).isEmpty());
  EXPECT_EQ(everyFile(thisYear.path), before);
}

TEST_F(NewYearTest, TheDryRunWritesNothing) {
  // Taken from the folder above last year's data, because something written beside the data would
  // count as well.
  const auto before = everyFile(lastYear.root.path());
  const auto target = everyFile(thisYear.path);
  Plan p = plan();
  // Without this the test would also pass for a plan that had done no work.
  EXPECT_FALSE(p.households.empty());
  EXPECT_EQ(everyFile(lastYear.root.path()), before);
  EXPECT_EQ(everyFile(thisYear.path), target);
}

// Last year's data with a commit left halfway by a process that died are not taken half done.
TEST_F(NewYearTest, LastYearWithACommitLeftHalfwayIsRefused) {
  // Done in a process of its own, which dies during the commit; a commit left halfway cannot be
  // had from a test that lives on.
  test::run(WORKER, {"dying", lastYear.path, "2", "UPDATE SoldCalc SET REST = 0"});
  // The journal is the condition being tested: without it the data would be whole and the refusal
  // below would prove nothing.
  ASSERT_TRUE(test::journalLeft(lastYear.path));
  const auto before = everyFile(lastYear.root.path());
  EXPECT_TRUE(test::errorOf([&] { plan(); }).contains("au o modificare neterminata"));
  // The refusal must not finish or undo the commit on its own: last year's files, the journal
  // among them, stay as they were found.
  EXPECT_EQ(everyFile(lastYear.root.path()), before);
}

// The totals and the new directory's making go beside the data directory: one inside last year's
// would have them written there.
TEST_F(NewYearTest, ADataDirectoryInsideLastYearsIsRefused) {
  const QString inside = QDir(lastYear.path).filePath("Nou");
  ASSERT_TRUE(QDir().mkpath(inside));
  // Taken after the inner directory is made, so that only what prepare() does can make a
  // difference.
  const auto before = everyFile(lastYear.root.path());
  EXPECT_TRUE(test::errorOf([&] { prepare(lastYear.path, inside, {}, progress); }).contains("anului trecut"));
  EXPECT_EQ(everyFile(lastYear.root.path()), before);
}

TEST_F(NewYearTest, ADirectoryThatHoldsHouseholdsIsRefused) {
  {
    store::Database db(thisYear.path);
    // One household is enough for the directory to count as in use, and it is refused while the
    // plan is made, before there is anything to carry out.
    db.exec("INSERT INTO Gospodar (IDGOS, SATUL, ROL) VALUES (1, 'Deleni', '1')");
  }
  const auto before = everyFile(thisYear.path);
  EXPECT_EQ(test::errorOf([&] { plan(); }), notEmptyMessage(thisYear.path));
  EXPECT_EQ(everyFile(thisYear.path), before);
}

TEST_F(NewYearTest, AFailureMidwayLeavesTheDirectoryAsItsBackup) {
  struct Failure {
    const char* where;
    std::function<void()> arm;
    // Handed to initialize(), which calls it once the backup is made. An empty one means that this
    // failure comes from somewhere else.
    std::function<void()> letGo;
  };
  const Failure failures[] = {
      {"writing the new rows", [] { test::failTableWrite(1); }, {}},
      {"once the backup is made", [] {}, [] { throw Error("stop"); }},
  };
  for (const Failure& f : failures) {
    SCOPED_TRACE(f.where);
    // Taken anew in each pass, as both failures use the same directory and the second finds the
    // first one's archives there, if any.
    const auto before = everyFile(thisYear.path);
    Plan p = plan();
    // Armed only after plan(), so that the failure strikes initialize() and not the preparation.
    f.arm();
    EXPECT_ANY_THROW(initialize(p, thisYear.path, progress, f.letGo));
    // The setting outlives the call it was meant for, and would otherwise fail writes in the next
    // pass or in another test.
    test::failTableWrite(0);
    auto after = everyFile(thisYear.path);
    QStringList archives;
    // Backup archives are set aside before the comparison: they are meant to stay, and their
    // number is checked separately.
    for (const QString& name : after.keys())
      if (name.endsWith(".a09")) archives << name;
    for (const QString& name : archives) after.remove(name);
    EXPECT_EQ(after, before);
    // The first failure comes before there is a backup and leaves none; the second comes just
    // after it and leaves one.
    EXPECT_EQ(archives.size(), f.letGo ? 1 : 0);  // the backup, made before the directory changes
    // Nothing of the work is left beside the directory.
    EXPECT_EQ(QDir(thisYear.root.path()).entryList(QDir::AllEntries | QDir::NoDotAndDotDot),
              QStringList{"Data"});
  }
}

// A process killed at any of its writes leaves the data directory as it was, and the new year can
// then be made; or it had finished, and the new year is there whole.
TEST_F(NewYearTest, AProcessKilledAtAnyWriteLeavesTheYearUnmadeOrWhole) {
  // A killed process cannot clean up after itself, so a backup and the temporary files that were
  // to replace others may stay. They are put aside here, and only the data itself is compared.
  auto data = [](const QMap<QString, QByteArray>& files) {
    QMap<QString, QByteArray> kept;
    for (auto f = files.begin(); f != files.end(); ++f)
      if (!f.key().endsWith(".a09") && platform::fileReplacedBy(f.key()).isEmpty())
        kept.insert(f.key(), f.value());
    return kept;
  };
  // k is the write at which the process is killed. It goes up by 1 as far as 16, then by an eighth
  // of itself: 18, 20, 22, 24, 27. The loop ends with the first k beyond the last write, when the
  // process finishes by itself.
  for (int k = 1;; k += std::max(1, k / 8)) {
    SCOPED_TRACE(k);
    test::YearDirectory target(2027);
    const auto before = everyFile(target.path);
    const test::ProcessResult r =
        test::run(WORKER, {"new-year", lastYear.path, target.path, QString::number(k)});
    const qint64 households =
        store::Database(target.path).query("SELECT COUNT(*) AS N FROM Gospodar").integer("N");
    if (r.exitCode == 0) {
      // The process got to its end, so the year must be there with all its households; larger
      // values of k would show nothing new.
      EXPECT_EQ(households, qint64(cases().size()));
      break;
    }
    // 9 is how the killed process ends. Another code means that the run failed for some other
    // reason, and stopping here also keeps the loop from going on without end.
    ASSERT_EQ(r.exitCode, 9) << r.err.toStdString();
    EXPECT_EQ(households, 0);
    EXPECT_EQ(data(everyFile(target.path)), data(before));
    // Tried at some of the kills, k = 1, 6, 11 and 16 among them: what was left behind must not
    // stand in the way of a second attempt.
    if (k % 5 == 1) {  // and the year is made afterwards
      Plan p = prepare(lastYear.path, target.path, {}, progress);
      EXPECT_NO_THROW(initialize(p, target.path, progress));
    }
  }
}

// A table the opening arrears are worked out from, missing from last year's data, is told: without
// it the year would open owing less, the totals agreeing all the same.
TEST_F(NewYearTest, ATableOfWhatWasOwedMissingFromLastYearIsTold) {
  for (const char* file : {"SoldCalc.dbf", "Datorii.dbf", "Debit.dbf"}) {
    SCOPED_TRACE(file);
    // Directories of its own for each table, since removing a file spoils the source for the next
    // pass. There are no households in it: the warning depends on the file alone.
    test::YearDirectory source(2008);
    ASSERT_TRUE(QFile::remove(QDir(source.path).filePath(file)));
    test::YearDirectory target(2009);
    Plan p = prepare(source.path, target.path, {}, progress);
    int told = 0;
    for (const QString& line : p.summary) told += line.startsWith(QString("Fisierul %1 lipseste").arg(file));
    // Exactly one line for the file, neither missing nor repeated.
    EXPECT_EQ(told, 1) << p.summary.join('\n').toStdString();
  }
}

// An asset page missing from last year's data is told, and so are the sales and purchases that
// name it; the rest of the year is made.
TEST_F(NewYearTest, AnAssetPageMissingFromLastYearIsToldWithTheDebitsOnIt) {
  ASSERT_TRUE(QFile::remove(QDir(lastYear.path).filePath("Pag5.dbf")));
  Plan p = plan();
  // Asset pages carry no amounts owed, so the totals still agree and the year can be made without
  // this one.
  EXPECT_TRUE(p.agrees());
  EXPECT_TRUE(p.summary.contains("Fisierul PAG5.dbf lipseste din datele anului trecut si nu a fost preluat."))
      << p.summary.join('\n').toStdString();
  int onThePage = 0;
  // Only the purchase and the sale that could have been applied end this way. The debits that name
  // a wrong column or value are turned down for that, page or no page.
  for (const QString& line : p.summary) onThePage += line.endsWith("gospodaria nu are pagina Pag5.") ? 1 : 0;
  EXPECT_EQ(onThePage, 2) << p.summary.join('\n').toStdString();
  initialize(p, thisYear.path, progress);
  store::Database db(thisYear.path);
  // The new year still has the table, with no rows in it, so the query works and counts 0.
  EXPECT_EQ(test::rows(db, "SELECT COUNT(*) FROM Pag5"), QStringList{"0"});
}

TEST_F(NewYearTest, LastYearWithoutHouseholdsOnlyGivesItsSettingsAndPages) {
  {
    store::Database db(lastYear.path);
    // Only the households go; the rows that the cases put in the other tables stay behind without
    // an owner.
    db.exec("DELETE FROM Gospodar");
  }
  Plan p = plan();
  EXPECT_TRUE(p.households.empty());
  EXPECT_TRUE(p.totals.empty());
  initialize(p, thisYear.path, progress);
  store::Database db(thisYear.path);
  // The page with 999 in LIN2 belonged to household 13. While that household exists its old
  // arrears are cleared, as its case expects; a page whose household is gone comes over as it was.
  EXPECT_EQ(test::rows(db, "SELECT LIN2 FROM Pag8 WHERE LIN2 <> 0"), QStringList{"999"});
}

}  // namespace
}  // namespace ardeva::newyear
