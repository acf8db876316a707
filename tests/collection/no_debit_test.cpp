// A payment without debit: built line by line, checked, stored under no household with its number
// taken only when stored, all or nothing.

#include "collection/no_debit.h"

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/settings_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace ardeva::collection {
namespace {

// Follows payments that have no debit behind them from the first line typed to the stored rows.
// Lines are added to a document, the document is checked, and store writes one Chitante row per
// line under a number taken from a counter in the settings. The fixture seeds three claims in
// CODCL and a cashier whose next receipt is AR 41, and the tests compare rows and counters after
// each step. Rows and counters live in the same data directory, so what one store leaves behind
// decides the number the next one takes.
class NoDebitTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    // Taxa copiere and Taxa xerox share 36.50 as CODCLF and differ only in CODCLJ, so a document
    // for a natural person sees them as one code. Amenda, on 35.01, can stand beside either.
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (90, 'Taxa copiere', '36.50', '36.51', "
        "'T'), "
        "(91, 'Taxa xerox', '36.50', '36.52', 'T'), (92, 'Amenda', '35.01', '35.02', 'T')");
    settings.write("CASIER1", "SERIA", "AR");
    settings.write("CASIER1", "CHIT", "41");
  }
  // The document comes with one line of 50 lei already on it. The blanks in the holder and around
  // the line's texts are deliberate: the tests expect them squeezed, down to the stored NUMEP of
  // "IONESCU VASILE".
  NoDebitDocument document(NoDebitType type = NoDebitType::Collection) {
    NoDebitDocument d{type, QDate(2009, 3, 2), "IONESCU  VASILE ", "", "BRASOV", "IONESCU VASILE"};
    EXPECT_EQ(addLine(db, d, {" Taxa copiere ", " 3 pagini ", 50}).text, "");
    return d;
  }
  QStringList rows(const QString& sql) { return test::rows(db, sql); }
  QMap<QString, QByteArray> files() const { return test::tableFiles(dir.path()); }

  const Cashier cashier{"CASIER1", "CI AB 123"};
};

TEST_F(NoDebitTest, TheAccountsAreTheClaimsThatAreNoYearlyTax) {
  QStringList accounts = noDebitAccounts(db);
  EXPECT_TRUE(accounts.contains("Taxa copiere"));
  EXPECT_FALSE(accounts.contains("Impozit pe cladiri"));
  // Counted rather than looked up, so a name listed twice would fail.
  EXPECT_EQ(accounts.count("Amenda"), 1);
}

TEST_F(NoDebitTest, LinesAndTheDocumentAreCheckedInOrder) {
  using Where = NoDebitField;
  NoDebitDocument d = document();
  EXPECT_EQ(d.lines[0].account, "Taxa copiere");
  EXPECT_EQ(d.lines[0].details, "3 pagini");
  EXPECT_EQ(d.lines[0].code, "36.50");
  struct Line {
    NoDebitLine entry;
    std::optional<Where> where;  // none: not refused
    const char* text;
  };
  // The entries run in turn on the same document, which already holds Taxa copiere with code
  // 36.50. A refused entry must leave it as it was: only the last one adds a line, hence the two
  // lines and 50 + 20 = 70 below.
  const Line lines[] = {
      {{"Amenda", "", 0}, Where::Amount, "Nu ati trecut suma!"},
      {{"  ", "", 5}, Where::Account, "Nu ales grupa!"},
      {{"Taxa copiere", "alta", 5}, Where::Lines, "Ati adaugat deja operatiunea pe chitanta!"},
      {{"Taxa xerox", "", 5}, Where::Lines, "Ati adaugat deja operatiunea pe chitanta!"},  // the same code
      {{"Taxa inexistenta", "", 5},
       Where::Account,
       "Contul \"Taxa inexistenta\" nu este in lista conturilor."},
      {{"Impozit pe cladiri", "", 5},
       Where::Account,
       "Contul \"Impozit pe cladiri\" nu este in lista conturilor."},
      {{"Amenda", "", 1000000}, Where::Amount, "Suma este prea mare: cel mult 999999 lei."},
      {{"Amenda", "PV 3", 20}, std::nullopt, ""},
  };
  for (const Line& l : lines) {
    NoDebitProblem p = addLine(db, d, l.entry);
    // The field is read only when there is a problem; an accepted entry is compared as nullopt,
    // whatever its field says.
    EXPECT_EQ(p ? std::optional(p.where) : std::nullopt, l.where) << l.text;
    EXPECT_EQ(p.text, l.text);
  }
  EXPECT_EQ(d.lines.size(), 2u);
  EXPECT_EQ(d.total(), 70);

  struct Case {
    std::function<void(NoDebitDocument&)> change;
    std::optional<Where> where;  // none: not refused
    const char* text;
  };
  // Codes are judged by their control digit. The first twelve digits of 1800101123450, weighted by
  // 279146358279, sum to 165, and 165 mod 11 is 0, so the ending 0 holds and the ending 7 does
  // not. For a company, 15 gives (5*2 + 1*3) * 10 = 130, and 130 mod 11 is 9, so 159 holds; 1
  // gives 20 mod 11 = 9, so 18 does not. A valid personal code is still refused for a company.
  const Case cases[] = {
      {[](NoDebitDocument& x) { x.lines.clear(); }, Where::Lines, "Nu aveti nimic pe chitanta!"},
      {[](NoDebitDocument& x) { x.holder = "  "; }, Where::Holder, "Nu ati specificat Titularul!"},
      {[](NoDebitDocument& x) { x.code = "1800101123457"; }, Where::Code, "C.N.P. incorect!"},
      {[](NoDebitDocument& x) { x.code = "1800101123450"; }, std::nullopt, ""},
      {[](NoDebitDocument& x) { x.naturalPerson = false, x.code = "1800101123450"; }, Where::Code,
       "C.N.P. incorect!"},
      {[](NoDebitDocument& x) { x.naturalPerson = false, x.code = "18"; }, Where::Code, "C.N.P. incorect!"},
      {[](NoDebitDocument& x) { x.naturalPerson = false, x.code = "159"; }, std::nullopt,
       ""},  // a company's fiscal code
      {[](NoDebitDocument& x) { x.address = " "; }, Where::Address, "Lipseste adresa!"},
      {[](NoDebitDocument& x) { x.payer = ""; }, Where::Payer, "Lipseste numele platitorului!"},
      {[](NoDebitDocument& x) { x.payer = "POP\r\nION"; }, Where::Payer,
       "Numele platitorului are un caracter care nu se tipareste (sfarsit de rand, tab)!"},
      {[](NoDebitDocument& x) { x.payer = QString("POP") + QChar(0x07) + "ION"; }, Where::Payer,
       "Numele platitorului are un caracter care nu se tipareste (sfarsit de rand, tab)!"},
      {[](NoDebitDocument& x) { x.payer = QString::fromUtf8("POPESCU ȘTEFAN-ĂĂ"); }, std::nullopt, ""},
  };
  for (const Case& c : cases) {
    // Each case spoils its own copy, so the next case and removeLine below still find both lines.
    NoDebitDocument x = d;
    c.change(x);
    NoDebitProblem p = problem(x);
    EXPECT_EQ(p ? std::optional(p.where) : std::nullopt, c.where) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  // The lines after the removed one move up: Amenda goes from index 1 to index 0.
  removeLine(d, 0);
  EXPECT_EQ(d.lines.size(), 1u);
  EXPECT_EQ(d.lines[0].account, "Amenda");
}

TEST_F(NoDebitTest, ACollectionTakesTheCashiersNumberAndAPaymentOrderTheSharedCounter) {
  // Asking for the number to show does not take it: after these calls the first receipt is still
  // 41 and the first order still 1.
  EXPECT_EQ(shownNumber(settings, cashier, NoDebitType::Collection).number, 41);
  EXPECT_EQ(shownNumber(settings, cashier, NoDebitType::Collection).series, "AR");
  EXPECT_EQ(shownNumber(settings, cashier, NoDebitType::PaymentOrder).number, 1);
  EXPECT_EQ(shownNumber(settings, cashier, NoDebitType::PaymentOrder).series, "");
  // store returns the IDCHIT it gave, which fills in the expected rows below.
  qint64 receipt = store(db, settings, cashier, document());
  qint64 order = store(db, settings, cashier, document(NoDebitType::PaymentOrder));
  // The two rows differ only in IDCHIT, SERIA, NR and TIP. The whole 50 lei stands in CURENT and
  // TOTAL, and -1 in IDGOS and IDANUL marks that no household is behind the payment.
  EXPECT_EQ(
      rows("SELECT IDCHIT, IDGOS, IDANUL, SERIA, NR, DATAI, SATUL, ROL, GRUPA, DENUM, CODCLAS, NUMEP, CNP, "
           "ADRESA, "
           "TIPF, PLATNUME, INCANUME, LEGITIMA, RESTANTA, MAJOREST, DEPOZIT, CURENT, MAJOR, REDUCERE, TOTAL, "
           "TIP "
           "FROM Chitante ORDER BY rowid"),
      QStringList(
          {QStringLiteral("%1|-1|-1|AR|41|2009-03-02|||Taxa copiere|3 pagini|36.50|IONESCU VASILE||BRASOV|F|"
                          "IONESCU VASILE|CASIER1|CI AB 123|0|0|0|50|0|0|50|C")
               .arg(receipt),
           QStringLiteral("%1|-1|-1||1|2009-03-02|||Taxa copiere|3 pagini|36.50|IONESCU VASILE||BRASOV|F|"
                          "IONESCU VASILE|CASIER1|CI AB 123|0|0|0|50|0|0|50|O")
               .arg(order)}));
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
  EXPECT_EQ(settings.read("SERVER", "OP"), "2");
  // A counter left behind (the program ended before it moved on) never gives a number twice.
  settings.write("CASIER1", "CHIT", "41");
  store(db, settings, cashier, document());
  // The counter says 41 again, but Chitante already holds a collection with that number, so the
  // second one gets 42.
  EXPECT_EQ(rows("SELECT NR FROM Chitante WHERE TIP = 'C' ORDER BY rowid"), QStringList({"41", "42"}));
}

TEST_F(NoDebitTest, ADocumentRefusedLeavesEveryCounterAsItWas) {
  struct Case {
    const char* what;
    QDate date;
    const char* closed;  // ANINCHIS
    const char* refusal;
  };
  const Case cases[] = {
      {"a closed year", QDate(2009, 3, 2), "2009",
       "Anul 2009 este inchis!\r\nNu mai puteti lucra in el! Adios..."},
      {"before the working year", QDate(2008, 6, 1), "",
       "Data 01.06.2008 este inaintea anului de lucru 2009."},
  };
  for (const Case& c : cases) {
    // Written anew for each case, so that the 2008 date is refused for the working year alone and
    // not for the closed 2009 of the case before.
    settings.write("VARIABILE", "ANINCHIS", c.closed);
    for (NoDebitType type : {NoDebitType::Collection, NoDebitType::PaymentOrder}) {
      NoDebitDocument d = document(type);
      d.date = c.date;
      EXPECT_EQ(test::errorOf([&] { store(db, settings, cashier, d); }), c.refusal) << c.what;
    }
  }
  settings.write("VARIABILE", "ANINCHIS", "");
  // A row the table refuses, after the numbers were taken: they are given back.
  NoDebitDocument d = document(NoDebitType::PaymentOrder);
  // Sixty characters are more than the table takes for a holder, so this fails at the insert,
  // later than the date refusals above.
  d.holder = QString(60, u'X');
  EXPECT_NE(test::errorOf([&] { store(db, settings, cashier, d); }), "");
  // Still at 1, which also shows that the four refusals in the loop took no number.
  EXPECT_EQ(settings.currentNumber("SERVER", "OP"), "1");
  EXPECT_EQ(settings.currentNumber("SERVER", "IDCHIT"), "1");
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Chitante"), QStringList{"0"});
}

TEST_F(NoDebitTest, AFailureAtAnyWriteStoresNothingAndTakesNoReceiptNumber) {
  const QMap<QString, QByteArray> before = files();
  NoDebitDocument d = document();
  ASSERT_EQ(addLine(db, d, {"Amenda", "PV 3", 20}).text, "");
  // Breaks the first write, then the second, and so on until a store gets through, so that each
  // write store makes is once the one that fails.
  for (int k = 1;; ++k) {
    // Ends the test should store never succeed.
    ASSERT_LT(k, 200);
    test::failTableWrite(k);
    bool stored = false;
    try {
      store(db, settings, cashier, d);
      stored = true;
    } catch (const Error&) {
    }
    // Switched off before the checks: a store that made fewer than k writes leaves the failure
    // still waiting for a later one.
    test::failTableWrite(0);
    if (stored) {
      EXPECT_EQ(rows("SELECT COUNT(*) FROM Chitante"), QStringList{"2"});
      break;
    }
    // An ASSERT, because the next round starts from the files this one leaves; a difference here
    // would spoil the rounds after it.
    ASSERT_EQ(files(), before) << "write " << k;
    ASSERT_EQ(settings.read("CASIER1", "CHIT"), "41") << "write " << k;
  }
}

}  // namespace
}  // namespace ardeva::collection
