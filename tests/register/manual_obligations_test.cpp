// Taxes and fines entered by hand: the claims they can be entered under, the one-amount rule and
// the obligation row they make.

#include "register/manual_obligations.h"

#include "core/database_setup.h"
#include "core/settings_file.h"
#include "register/households.h"
#include "store/database.h"
#include "support/data_directory.h"

#include <gtest/gtest.h>
#include <QTemporaryDir>

namespace ardeva::manual_obligations {
namespace {

// Gives the claim tests a CODCL table with known content. The database and the settings come from
// the inherited data directory. The rows are picked for the edges of claimGroups: a group listed
// twice, a blank group, a group without a kind, a yearly tax of kind I, and two names that differ
// only by a final 2.
class ManualObligationsTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // The tests compare whole lists, so a code left in the table from before would break them.
    db.exec("DELETE FROM CODCL");
    const std::pair<const char*, const char*> codes[] = {
        {"Taxa salubrizare", "T"},   {"Amenda circulatie", "T"},  {"Apa potabila", "T"},
        {"amenzi contraventii", ""}, {"Impozit pe cladiri", "I"}, {"  ", "T"},
        {"Taxa salubrizare", "T"},   {"Apa potabila 2", "T"},     {"Amenajare", "T"}};
    for (auto [group, kind] : codes) db.exec("INSERT INTO CODCL (GRUPA, TIP) VALUES (?, ?)", {group, kind});
  }
};

TEST_F(ManualObligationsTest, ClaimsAreTheGroupsThatAreNoYearlyTaxAtTheCashDeskOnlyWaterAndFines) {
  // In Romanian order, letter case ignored.
  EXPECT_EQ(claimGroups(db, Groups::All),
            QStringList({"Amenajare", "Amenda circulatie", "amenzi contraventii", "Apa potabila",
                         "Apa potabila 2", "Taxa salubrizare"}));
  // The cash desk loses Taxa salubrizare and also Apa potabila 2, so a name that merely begins
  // with the water group is not enough. Amenajare stays in its list.
  EXPECT_EQ(claimGroups(db, Groups::CashDesk),
            QStringList({"Amenajare", "Amenda circulatie", "amenzi contraventii", "Apa potabila"}));
}

TEST_F(ManualObligationsTest, AnEntryIsExactlyOneAmount) {
  struct Case {
    qint64 current, arrears, reduction;
    EntryProblem problem;
  };
  // Amounts are counted, not added up: -5 and 5 cancel out but are still two amounts. A single
  // negative amount is a valid entry.
  const Case cases[] = {{50, 20, 0, EntryProblem::SeveralAmounts},
                        {0, 20, 5, EntryProblem::SeveralAmounts},
                        {-5, 0, 5, EntryProblem::SeveralAmounts},
                        {0, 0, 0, EntryProblem::NoAmount},
                        {50, 0, 0, EntryProblem::None},
                        {0, -20, 0, EntryProblem::None},
                        {0, 0, 5, EntryProblem::None}};
  for (const Case& c : cases) {
    ClaimEntry entry{QDate(2009, 5, 1), "Amenda", "", 0, c.current, c.arrears, c.reduction};
    EXPECT_EQ(problem(entry), c.problem) << c.current << " " << c.arrears << " " << c.reduction;
  }
}

TEST_F(ManualObligationsTest, AClaimIsStoredUnderTheNextIdentifierWithItsAmountsAsCharged) {
  households::Household h{7, "Deleni", "12", "Pop Ion"};
  // normalized trims the document and shrinks inner runs of spaces to one. The row is later
  // expected to hold this shortened text.
  ClaimEntry fine =
      normalized({QDate(2009, 5, 1), "Amenda circulatie", "  PV   12 din  mai ", 34, 0, 120, 0});
  EXPECT_EQ(fine.document, "PV 12 din mai");
  qint64 first = addClaim(db, settings, h, fine);
  qint64 second = addClaim(db, settings, h, {QDate(2009, 5, 2), "Apa potabila", "", 0, 0, 0, 15});
  EXPECT_EQ(second, first + 1);
  // The setting holds the next free identifier, not the last one used: after two claims it stands
  // at first + 2.
  EXPECT_EQ(settings.currentNumber("SERVER", "IDDAT").toLongLong(), second + 1);

  // Sorted by identifier, so the fine is the current row at first and next() moves on to the
  // reduction.
  store::ResultSet rows = db.query(
      "SELECT IDDAT, IDGOS, DINDATA, SATUL, ROL, GRUPA, DENUM, DOCJUS, NR, SUMA, REST, REDUC, UM, CANT, "
      "REDUCP, "
      "SCUTIT, TIP, SUMA2, RESTINI FROM Datorii ORDER BY IDDAT");
  ASSERT_EQ(rows.recordCount(), 2);
  EXPECT_EQ(rows.integer("IDDAT"), first);
  EXPECT_EQ(rows.integer("IDGOS"), 7);
  EXPECT_EQ(rows.date("DINDATA"), QDate(2009, 5, 1));
  EXPECT_EQ(rows.text("SATUL"), "Deleni");
  EXPECT_EQ(rows.text("ROL"), "12");
  EXPECT_EQ(rows.text("GRUPA"), "Amenda circulatie");
  EXPECT_EQ(rows.text("DENUM"), "Amenda circulatie");
  EXPECT_EQ(rows.text("DOCJUS"), "PV 12 din mai");
  EXPECT_EQ(rows.integer("NR"), 34);
  EXPECT_EQ(rows.integer("SUMA"), 0);
  EXPECT_EQ(rows.integer("REST"), 120);
  // Arrears go into both REST and RESTINI, so a new row starts with the two equal.
  EXPECT_EQ(rows.integer("RESTINI"), 120);
  EXPECT_EQ(rows.text("UM"), "buc");
  EXPECT_EQ(rows.fixed("CANT").toShortString(), "1");
  EXPECT_EQ(rows.integer("REDUCP"), 0);
  EXPECT_EQ(rows.integer("SCUTIT"), 0);
  // M marks a row entered by hand; the listing test below adds a row of kind A, which must stay
  // out.
  EXPECT_EQ(rows.text("TIP"), "M");
  rows.next();
  EXPECT_EQ(rows.integer("REDUC"), 15);  // a reduction alone is what the row holds
  EXPECT_EQ(rows.integer("SUMA2"), 0);
}

class StoredClaimsTest : public ManualObligationsTest {
 protected:
  // A row of the household as the payment window leaves it once it settled `paid` lei of SUMA.
  qint64 paidRow(qint64 suma, qint64 paid) {
    // The row is made by addClaim and then altered in SQL, because these tests run no payment.
    // With 100 charged and 40 paid, SUMA becomes 60 and SUMA2 100; a SUMA below SUMA2 is what
    // counts as a receipt.
    qint64 id = addClaim(db, settings, h, {QDate(2009, 2, 1), "Taxa salubrizare", "", 0, suma, 0, 0});
    db.exec("UPDATE Datorii SET SUMA = ?, SUMA2 = ? WHERE IDDAT = ?", {suma - paid, suma, id});
    return id;
  }
  std::pair<qint64, qint64> current(qint64 id) {
    store::ResultSet r = db.query("SELECT SUMA, SUMA2 FROM Datorii WHERE IDDAT = ?", {id});
    return {r.integer("SUMA"), r.integer("SUMA2")};
  }
  households::Household h{7, "Deleni", "12", "Pop Ion"};
};

// The June claim is stored before the February one, so the expected order cannot come from the
// identifiers. Of the five rows, the one of household 8 and the one of kind A are left out.
TEST_F(StoredClaimsTest, AreListedByGroupAndDateWithTheirReceipts) {
  addClaim(db, settings, h, {QDate(2009, 6, 1), "Taxa salubrizare", "", 0, 10, 0, 0});
  qint64 paid = paidRow(100, 40);
  addClaim(db, settings, h, {QDate(2009, 7, 1), "Amenda circulatie", "", 0, 0, 20, 0});
  addClaim(db, settings, {8, "Deleni", "13", "Alt"}, {QDate(2009, 7, 1), "Amenda", "", 0, 5, 0, 0});
  db.exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, TIP, SUMA) VALUES (900, 7, 'Impozit pe cladiri', 'A', 3)");
  std::vector<Claim> all = list(db, 7);
  ASSERT_EQ(all.size(), 3u);
  EXPECT_EQ(all[0].entry.group, "Amenda circulatie");
  EXPECT_EQ(all[1].id, paid);
  EXPECT_EQ(all[1].entry.date, QDate(2009, 2, 1));
  EXPECT_TRUE(all[1].hasReceipt());
  EXPECT_FALSE(all[2].hasReceipt());
}

TEST_F(StoredClaimsTest, AChangeKeepsWhatWasSettled) {
  qint64 id = paidRow(100, 40);  // SUMA 60, SUMA2 100
  ClaimEntry entry = list(db, 7).at(0).entry;
  entry.current = 80;
  entry.document = "rectificare";
  EXPECT_EQ(change(db, 7, id, entry), Outcome::Done);
  // What was settled is SUMA2 less SUMA, 100 - 60 = 40. The new amount goes into SUMA and the
  // settled part is added again for SUMA2: 80 + 40 = 120.
  EXPECT_EQ(current(id), std::make_pair(qint64(80), qint64(120)));
  // Reading back 80 shows that the entry's current amount is SUMA, what is still owed, and not
  // SUMA2.
  EXPECT_EQ(list(db, 7).at(0).entry, entry);
}

// A receipt blocks a new group and the deletion, while the test above shows that amount and
// document may still change.
TEST_F(StoredClaimsTest, ARowWithAReceiptKeepsItsGroupAndCannotBeDeleted) {
  qint64 id = paidRow(100, 40);
  ClaimEntry entry = list(db, 7).at(0).entry;
  entry.group = "Apa potabila";
  EXPECT_EQ(change(db, 7, id, entry), Outcome::HasReceipt);
  EXPECT_EQ(remove(db, 7, id), Outcome::HasReceipt);
  EXPECT_EQ(list(db, 7).at(0).entry.group, "Taxa salubrizare");
}

TEST_F(StoredClaimsTest, AReceiptCutOnAnotherWorkstationMeanwhileIsSeenAtTheChange) {
  qint64 id = addClaim(db, settings, h, {QDate(2009, 2, 1), "Taxa salubrizare", "", 0, 100, 0, 0});
  ClaimEntry shown = list(db, 7).at(0).entry;
  // A second connection to the same directory plays the other workstation. The entry in `shown` is
  // out of date from here on, so change and remove must judge by the stored row.
  store::Database cashDesk(dir.path());
  cashDesk.exec("UPDATE Datorii SET SUMA = 70 WHERE IDDAT = ?", {id});  // 30 lei paid there
  ClaimEntry changed = shown;
  changed.group = "Apa potabila";
  EXPECT_EQ(change(db, 7, id, changed), Outcome::HasReceipt);
  EXPECT_EQ(remove(db, 7, id), Outcome::HasReceipt);
  changed = shown;
  changed.current = 150;  // read anew: the 30 lei paid stay paid
  EXPECT_EQ(change(db, 7, id, changed), Outcome::Done);
  // 100 - 70 = 30 lei were paid, so SUMA2 is 150 + 30 = 180. Working from the list read earlier
  // would find nothing paid and give 150.
  EXPECT_EQ(current(id), std::make_pair(qint64(150), qint64(180)));
  cashDesk.exec("DELETE FROM Datorii WHERE IDDAT = ?", {id});
  EXPECT_EQ(change(db, 7, id, changed), Outcome::Gone);
  EXPECT_EQ(remove(db, 7, id), Outcome::Gone);
}

TEST_F(StoredClaimsTest, ARowWithoutReceiptIsDeleted) {
  qint64 id = addClaim(db, settings, h, {QDate(2009, 2, 1), "Taxa salubrizare", "", 0, 100, 0, 0});
  // The household is part of the match: a wrong one gets the same answer as a missing row and
  // deletes nothing, as the Done that follows shows.
  EXPECT_EQ(remove(db, 8, id), Outcome::Gone);  // of another household
  EXPECT_EQ(remove(db, 7, id), Outcome::Done);
  EXPECT_TRUE(list(db, 7).empty());
}

}  // namespace
}  // namespace ardeva::manual_obligations
