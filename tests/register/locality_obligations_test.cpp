// A tax added to, and a page-7 quantity set on, every household of a locality: the rows written,
// a transaction a household, a household that fails named while the others go on.

#include "register/locality_obligations.h"

#include "core/classification_codes.h"
#include "core/row_insert.h"
#include "core/tax_groups.h"
#include "core/working_year.h"
#include "register/households.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QDirIterator>

namespace ardeva::locality_obligations {
namespace {

// Each test starts with three households in two localities and a single classification code.
// Messages and progress go to recording doubles, so what a clerk would have seen can be checked
// afterwards.
class LocalityObligationsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // The obligation rows take their date from the working year, hence the 2026-01-01 expected
    // below.
    WorkingYear(2026).storeIn(settings);
    // Clearing the table first leaves just the codes a test adds, so the list of taxes can be
    // compared whole.
    db.exec("DELETE FROM CODCL");
    addCode(db, settings, {0, "Taxa salubrizare", "", ""});
    // Pop Ion and Vasile Pop share roll 12 in different localities, so a selection by roll alone
    // would touch the wrong household.
    for (const households::Household& h : {households::Household{0, "Deleni", "12", "Pop Ion"},
                                           households::Household{0, "Deleni", "3", "Ana Lungu"},
                                           households::Household{0, "Valea", "12", "Vasile Pop"}})
      ids << households::add(db, settings, h, "A", "IV");
  }
  // The household's obligation rows, every column but the identifiers.
  QStringList obligations(qint64 household) {
    QStringList rows;
    // Rows come in the order of their numbers, with fields joined by a bar in the order selected.
    // An empty column shows as two bars side by side.
    for (store::ResultSet r = db.query(
             "SELECT DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, REDUCP, "
             "SCUTIT, TIP, SUMA2, RESTINI FROM Datorii WHERE IDGOS = ? ORDER BY IDDAT",
             {household});
         !r.eof(); r.next()) {
      QStringList fields;
      for (int i = 0; i < r.columnCount(); ++i) fields << r.text(r.columnName(i));
      rows << fields.join(u'|');
    }
    return rows;
  }
  Result add(const QString& village, qint64 value) {
    return addTax(db, settings, messages, progress, village, "Taxa salubrizare", value);
  }
  qint64 pageSeven(qint64 household, int line) {
    // The line is part of the column name, LIN1 to LIN6, so it cannot be bound as a parameter the
    // way the household is.
    return db.query(QStringLiteral("SELECT LIN%1 AS N FROM Pag7 WHERE IDGOS = ?").arg(line), {household})
        .integer("N");
  }

  QList<qint64> ids;  // Pop Ion and Ana Lungu of Deleni, Vasile Pop of Valea
  test::ScriptedMessages messages;
  test::RecordedProgress progress;
};

TEST_F(LocalityObligationsTest, ATaxIsOneManualRowForEveryHouseholdOfTheLocalityUnderNewNumbers) {
  // The counter holds the next number to hand out and not the last one used: the first row gets
  // this value, and after two rows the counter stands at first + 2.
  const qint64 first = settings.currentNumber(SettingsFile::kCounters, "IDDAT").toLongLong();
  Result result = add("Deleni", 15);
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(result.failed, 0);
  // With the column list above, the amount 15 lands in SUMA and SUMA2, the unit is "buc" with a
  // quantity of 1, and TIP is M. REST, REDUC and RESTINI stay 0.
  EXPECT_EQ(obligations(ids[0]).join(u'/').toStdString(),
            "2026-01-01|Deleni|12|Taxa salubrizare|Taxa salubrizare||0|15|0|0|buc|1.0000|0|0|M|15|0");
  EXPECT_EQ(obligations(ids[1]).join(u'/').toStdString(),
            "2026-01-01|Deleni|3|Taxa salubrizare|Taxa salubrizare||0|15|0|0|buc|1.0000|0|0|M|15|0");
  EXPECT_TRUE(obligations(ids[2]).isEmpty());
  // Ana Lungu comes first in the register's order.
  store::ResultSet numbers = db.query("SELECT IDDAT, IDGOS FROM Datorii ORDER BY IDDAT");
  EXPECT_EQ(numbers.integer("IDDAT"), first);
  EXPECT_EQ(numbers.integer("IDGOS"), ids[1]);
  numbers.next();
  EXPECT_EQ(numbers.integer("IDDAT"), first + 1);
  EXPECT_EQ(settings.currentNumber(SettingsFile::kCounters, "IDDAT").toLongLong(), first + 2);
  EXPECT_EQ(progress.description, "Adaug taxa...");
  EXPECT_EQ(progress.maximum, 2);
  // Progress starts at 0 and moves on after each household, so two households give three
  // positions.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2}));
  EXPECT_FALSE(progress.shown);
  EXPECT_TRUE(messages.shown.empty());

  // A second tax: a row more each, under numbers not handed out before.
  add("Deleni", 7);
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT IDDAT) AS N FROM Datorii").integer("N"), 4);
  EXPECT_EQ(obligations(ids[0]).size(), 2);
}

TEST_F(LocalityObligationsTest, AHouseholdThatFailsIsNamedAndLeftAsItWasWhileTheOthersGoOn) {
  // A register kept with longer roll numbers than an obligation row holds, one household using them.
  db.alterTable("Gospodar", {{store::ColumnChange::Kind::Retype, store::Column::text("ROL", 12)}});
  // Inserted directly and not through households::add, so this household has no page rows; adding
  // a tax does not need them.
  insertRow(db, "Gospodar",
            {{"IDGOS", 90}, {"SATUL", "Deleni"}, {"ROL", "123456789012"}, {"NUMEP", "Marin Ene"}});
  Result result = add("Deleni", 15);
  EXPECT_EQ(result.changed, 2);
  EXPECT_EQ(result.failed, 1);
  EXPECT_TRUE(obligations(90).isEmpty());
  // Ana Lungu before Marin Ene, Pop Ion after him.
  EXPECT_EQ(obligations(ids[0]).size(), 1);
  EXPECT_EQ(obligations(ids[1]).size(), 1);
  ASSERT_EQ(messages.shown.size(), 1u);
  EXPECT_EQ(messages.shown[0].title, "Adaugare taxa la toti");
  EXPECT_EQ(messages.shown[0].kind, MessageKind::Error);
  // Only the part naming the household is compared; the cause after the colon is left open.
  EXPECT_TRUE(messages.shown[0].text.startsWith("Gospodaria Marin Ene, rol 123456789012, Deleni: "))
      << messages.shown[0].text.toStdString();
  // The failed household counts as a step too, so three households end at position 3.
  EXPECT_EQ(progress.positions, (std::vector<int>{0, 1, 2, 3}));
  // A failed count above zero selects the wording for a partial result and adds the number of
  // failures.
  EXPECT_EQ(taxSummary("Deleni", "Taxa salubrizare", "15", result),
            "Taxa Taxa salubrizare, in valoare de 15 lei\r\nnu a putut fi adaugata la toata localitatea "
            "Deleni.\r\nAdaugata la 2 gospodarii. Nu a putut fi adaugata la 1 gospodarii.");
}

TEST_F(LocalityObligationsTest, ALocalityWithoutHouseholdsGetsNothingAndTakesNoNumber) {
  // The counter is compared before and after, because a number taken for a locality without
  // households would leave a gap.
  const QString before = settings.currentNumber(SettingsFile::kCounters, "IDDAT");
  Result result = add("Nicaieri", 10);
  EXPECT_EQ(result.changed, 0);
  EXPECT_EQ(result.failed, 0);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 0);
  EXPECT_EQ(settings.currentNumber(SettingsFile::kCounters, "IDDAT"), before);
  EXPECT_EQ(taxSummary("Nicaieri", "Taxa salubrizare", "10", result),
            "Taxa Taxa salubrizare, in valoare de 10 lei\r\na fost adaugata la toata localitatea "
            "Nicaieri.\r\nAdaugata la 0 gospodarii.");
}

TEST_F(LocalityObligationsTest, OnlyALocalityAndATaxOfTheLocalFeesAreTaken) {
  addCode(db, settings, {0, "Amenda", "", ""});
  // Neither row may be offered: the first has another TIP, the second a blank name. "Amenda" was
  // added last but is listed first, so the list is sorted.
  db.exec("INSERT INTO CODCL (GRUPA, TIP) VALUES ('Impozit pe cladiri', 'I'), ('  ', 'T')");
  EXPECT_EQ(localityTaxes(db), QStringList({"Amenda", "Taxa salubrizare"}));
  // An empty name would otherwise select every household.
  EXPECT_EQ(test::errorOf([&] { add(" ", 10); }), kNoLocality);
  EXPECT_EQ(test::errorOf([&] { setQuantity(db, messages, "", tax_group::kGuarding, 1); }), kNoLocality);
  // The name exists in the table of codes, yet its type rules it out, so finding the name there is
  // not enough.
  EXPECT_EQ(
      test::errorOf([&] { addTax(db, settings, messages, progress, "Deleni", "Impozit pe cladiri", 1); }),
      "Taxa \"Impozit pe cladiri\" nu este o taxa a codurilor de clasificare.");
  // The two functions accept different taxes: this one can be added as an obligation but has no
  // line on page 7.
  EXPECT_EQ(test::errorOf([&] { setQuantity(db, messages, "Deleni", "Taxa salubrizare", 1); }),
            "Taxa \"Taxa salubrizare\" nu este una din taxele paginii Alte taxe.");
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 0);
}

TEST_F(LocalityObligationsTest, AQuantityIsSetOnTheLineOfItsTaxOfEveryPageSevenOfTheLocality) {
  // A household without page 7 is passed over: it counts neither as changed nor as failed, and no
  // page is created for it.
  db.exec("DELETE FROM Pag7 WHERE IDGOS = ?", {ids[1]});  // Ana Lungu has no page 7
  // Lines are numbered from 1 and the array from 0, hence line - 1. The quantity is 2 + line, 3
  // for the first and 8 for the sixth, so a value written to a neighbouring line would not match.
  for (int line = 1; line <= 6; ++line) {
    const QString tax = tax_group::kPageSevenTaxes[line - 1];
    Result result = setQuantity(db, messages, "Deleni", tax, wholePart("2.7") + line);
    EXPECT_EQ(result.changed, 1) << tax.toStdString();
    EXPECT_EQ(result.failed, 0);
    EXPECT_EQ(pageSeven(ids[0], line), 2 + line) << tax.toStdString();
    EXPECT_EQ(pageSeven(ids[2], line), 0) << tax.toStdString();  // another locality
  }
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM Pag7 WHERE IDGOS = ?", {ids[1]}).integer("N"), 0);
  EXPECT_TRUE(messages.shown.empty());
  // The households set aside are no table any more, nor a file anywhere in the data directory.
  EXPECT_TRUE(db.tablePath("FixTaxa").isEmpty());
  for (QDirIterator files(dir.path(), QDirIterator::Subdirectories); files.hasNext();)
    EXPECT_FALSE(files.next().contains("fixtaxa", Qt::CaseInsensitive));
  // The result holds the changed count, then the failed count. The locality is named only in the
  // wording for a partial result.
  EXPECT_EQ(quantitySummary("Deleni", {1, 0}),
            "Taxa a fost stabilita la toata localitatea.\r\nStabilita la 1 gospodarii.");
  EXPECT_EQ(quantitySummary("Deleni", {1, 2}),
            "Taxa nu a putut fi stabilita la toata localitatea Deleni.\r\nStabilita la 1 gospodarii. Nu a "
            "putut fi stabilita la 2 gospodarii.");
}

TEST_F(LocalityObligationsTest, TheQuestionsAndTheNumbersAreAsTyped) {
  // The amount is passed as text, so "12.50" keeps its last zero in the question.
  EXPECT_EQ(taxQuestion("Deleni", "Taxa salubrizare", "12.50"),
            "Adaugam la toata localitatea Deleni taxa Taxa salubrizare\r\n in valoare de 12.50 lei ?");
  EXPECT_EQ(quantityQuestion("Deleni", "Paza", 2),
            "Punem la toata localitatea Deleni la taxa Paza\r\n cantitatea 2 ?");
  // The fraction is cut off and not rounded, so 12.99 gives 12, and an empty field gives 0.
  const std::pair<const char*, qint64> numbers[] = {
      {"2.7", 2}, {"12.99", 12}, {"999999", 999999}, {"", 0}, {"7", 7}};
  for (auto [typed, whole] : numbers) EXPECT_EQ(wholePart(typed), whole) << typed;
}

}  // namespace
}  // namespace ardeva::locality_obligations
