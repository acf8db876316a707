// The stored receipt as its printed form reads it.

#include "collection/receipt.h"

#include "collection/receipt_rows.h"

#include <gtest/gtest.h>

namespace ardeva::collection {
namespace {

// Stores rows in Chitante and reads them back as one Receipt, the way a document kept row by row
// becomes the heading, lines and totals of a printed form. The town hall's data comes from the
// administrator settings, the rest from the rows that share an IDCHIT. Rows of TIP C make up the
// receipt, and the tests check that an identifier with rows of other kinds alone gives none.
class ReceiptTest : public ::testing::Test, protected test::StoredReceipts {};

TEST_F(ReceiptTest, ReadsTheTownHallTheTaxpayerAndTheCashierFromTheDocument) {
  store({});
  std::optional<Receipt> r = readReceipt(db, townHall, 1);

  // An ASSERT, because the checks below dereference the optional.
  ASSERT_TRUE(r);
  EXPECT_EQ(r->county, QString::fromUtf8("Vâlcea"));
  EXPECT_EQ(r->municipality, QString::fromUtf8("Primăria Comunei Ștefănești"));
  EXPECT_EQ(r->fiscalCode, "4567890");
  // The setting holds "Ștefănești"; the receipt has it in capitals, the Romanian letters included.
  EXPECT_EQ(r->locality, QString::fromUtf8("ȘTEFĂNEȘTI"));
  EXPECT_EQ(r->series, "AB");
  EXPECT_EQ(r->number, 1234);
  EXPECT_EQ(r->date, QDate(2009, 4, 15));
  EXPECT_EQ(r->taxpayer, QString::fromUtf8("Țurcanu Ștefan"));
  EXPECT_EQ(r->address, QString::fromUtf8("Str. Școlii nr. 5"));
  EXPECT_EQ(r->payer, QString::fromUtf8("ȚURCANU ȘTEFAN"));
  EXPECT_EQ(r->roll, "12");
  EXPECT_EQ(r->cashierIdentity, "CI VL 123456");
  EXPECT_EQ(r->cashierName, "ADMIN");
}

TEST_F(ReceiptTest, ThePersonalCodeStandsUnderTheTaxpayersKind) {
  struct Case {
    const char* personKind;
    const char* shownKind;
    const char* personalCode;
    const char* companyCode;
  };
  // The row keeps a single CNP whoever the taxpayer is, and TIPF chooses the field it is shown in,
  // with " - " in the other. F alone gives PF; the other two cases give PJ.
  const Case cases[] = {{"F", "PF", "1800101123456", " - "},
                        {"J", "PJ", " - ", "1800101123456"},
                        {"", "PJ", " - ", "1800101123456"}};
  qint64 id = 0;
  for (const Case& c : cases) {
    // A new identifier for each case, or the rows would be summed into one receipt.
    store({.idchit = ++id, .personKind = c.personKind});
    std::optional<Receipt> r = readReceipt(db, townHall, id);
    ASSERT_TRUE(r) << c.personKind;
    EXPECT_EQ(r->personKind, c.shownKind) << c.personKind;
    EXPECT_EQ(r->personalCode, c.personalCode) << c.personKind;
    EXPECT_EQ(r->companyCode, c.companyCode) << c.personKind;
  }
}

TEST_F(ReceiptTest, SumsTheRowsOfEachClaimAndExplanationIntoOneLine) {
  // Arrears and current of one tax stored as two rows; two fines that differ in their explanation.
  store({.claim = "Impozit pe cladiri", .arrears = 50, .arrearsIncreases = 5});
  store({.claim = "Impozit pe cladiri", .current = 100, .increases = 2, .reduction = 7});
  // PV 2 is stored before PV 1, so that the order of the lines cannot come from the order of the
  // inserts.
  store({.claim = "Amenda", .explanation = "PV 2", .code = "35.02.50", .arrears = 30});
  store({.claim = "Amenda", .explanation = "PV 1", .code = "35.02.50", .current = 20});
  // Paid wholly into the deposit: under "Curente".
  store({.claim = "Impozit pe teren intravilan", .code = "07.02.02.01", .deposit = 40});
  // A line of an accounting note under the same identifier is no part of the receipt.
  store({.claim = "Paza", .current = 999, .kind = "N"});

  std::optional<Receipt> r = readReceipt(db, townHall, 1);
  ASSERT_TRUE(r);
  // Six rows give four lines: the two of the building tax are joined and the N row is left out.
  ASSERT_EQ(r->lines.size(), 4u);
  EXPECT_EQ(r->lines[0].claim, "Amenda - PV 1");  // in the order of the claims, then explanations
  EXPECT_EQ(r->lines[0].current, 20);
  EXPECT_EQ(r->lines[1].claim, "Amenda - PV 2");
  EXPECT_EQ(r->lines[1].arrears, 30);
  EXPECT_EQ(r->lines[1].code, "35.02.50");

  // Both kinds of increases share one column, 5 + 2 = 7, and the reduction of 7 becomes the
  // bonification, so the total is 100 + 50 + 7 - 7 = 150.
  const ReceiptLine& building = r->lines[2];
  EXPECT_EQ(building.claim, "Impozit pe cladiri");  // no explanation, no dash
  EXPECT_EQ(building.current, 100);
  EXPECT_EQ(building.arrears, 50);
  EXPECT_EQ(building.increases, 7);
  EXPECT_EQ(building.bonification, 7);
  EXPECT_EQ(building.total(), 100 + 50 + 7 - 7);

  EXPECT_EQ(r->lines[3].current, 40);
  EXPECT_EQ(r->lines[3].total(), 40);

  // Current is 20 + 100 + 40 = 160 and arrears 30 + 50 = 80; the increases and the bonification
  // cancel out, which leaves 240.
  ReceiptLine totals = r->totals();
  EXPECT_EQ(totals.current, 160);
  EXPECT_EQ(totals.arrears, 80);
  EXPECT_EQ(totals.increases, 7);
  EXPECT_EQ(totals.bonification, 7);
  EXPECT_EQ(totals.total(), 240);
}

TEST_F(ReceiptTest, PrintsAmountsAsPositiveWholeLei) {
  // A payment back out of the deposit stores negative amounts.
  store({.deposit = -40, .reduction = -3});
  std::optional<Receipt> r = readReceipt(db, townHall, 1);
  ASSERT_TRUE(r);
  EXPECT_EQ(r->lines[0].current, 40);
  EXPECT_EQ(r->lines[0].bonification, 3);
  EXPECT_EQ(r->lines[0].total(), 37);
}

TEST_F(ReceiptTest, ADocumentWithoutReceiptLinesHasNoReceipt) {
  store({.idchit = 1, .kind = "N"});
  store({.idchit = 2, .kind = "O"});
  store({.idchit = 3, .kind = "V"});
  // Identifiers 1 to 3 have a row of another kind and 99 has no row at all; both end in an empty
  // optional.
  for (qint64 id : {1, 2, 3, 99}) EXPECT_FALSE(readReceipt(db, townHall, id)) << id;
}

}  // namespace
}  // namespace ardeva::collection
