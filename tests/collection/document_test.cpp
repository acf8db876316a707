// The document of a payment: its grouped lines, the confirmation's checks, and storing it with the
// undo copies and the new balances all or nothing, once, whatever another workstation does.

#include "collection/document.h"

#include "admin/administrator_settings.h"
#include "core/database_setup.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QProcess>
#include <QTemporaryDir>
#include <optional>

namespace ardeva::collection {
namespace {

const QDate kNewYear(2009, 1, 1);  // no increase runs yet

// Each test gets its own data directory with one taxpayer, 7, who owes 350 on the yearly tax (300
// of the year plus 50 arrears) and 100, 60 and 20 on three claims. A test types amounts on the
// working set with typed(), turns it into a document with draftOf(), calls store() and then reads
// the tables back. The expected figures all start from these rows, so changing one amount in
// SetUp() shifts the results of many tests.
class DocumentTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    admin::AdministratorSettings().save(db, settings);
    db.exec("UPDATE CODCL SET CODCLF = '07.02.01', CODCLJ = '07.02.02' WHERE GRUPA = 'Impozit pe cladiri'");
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (90, 'Amenda', '35.01', '35.02', 'T')");
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, NOTAX) VALUES "
        "(7, 'Deleni', '12', 'POP ION', '1800101123456', 'Str. Mare 3', 'FIZICA', 'NU', 'NU')");
    db.exec(
        "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, MAJOR) "
        "VALUES (11, 7, 'Impozit pe cladiri', 300, 300, 0, 0, 50, 0, 0)");
    // No code is set up here for 'Paza', whereas the tax and 'Amenda' have theirs. The tests of a
    // claim without a code rely on that gap.
    for (const char* row : {"(2, 7, 'Amenda', 'PV 12', 100, 0, 0)", "(3, 7, 'Amenda', 'PV 13', 60, 0, 0)",
                            "(4, 7, 'Paza', '', 20, 0, 0)"})
      db.exec(QStringLiteral("INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DOCJUS, SUMA, REST, REDUC) VALUES %1")
                  .arg(QLatin1String(row)));
    // The command-line tests pass just the user's name, so the identity paper in their output
    // comes from this file. It has to agree with the cashier member, which the in-process tests
    // hand to store() directly.
    user_file::write(QDir(dir.path()).filePath(user_file::kFileName),
                     {{"CASIER1", password::hash("X"), 2, "CI AB 123"}});
    // The receipt series and the next receipt number are kept under the cashier's own section. The
    // first receipt stored in a test is therefore AR 41, and the counter then reads 42.
    settings.write("CASIER1", "SERIA", "AR");
    settings.write("CASIER1", "CHIT", "41");
  }

  // The working set of the taxpayer with amounts typed on its lines (by IDRES / IDDAT / IDDEB).
  WorkingSet typed(store::Database& on, std::map<qint64, qint64> amounts, QDate date = kNewYear) {
    WorkingSet set = workingSet(on, 7, terms(date));
    for (auto& t : set.yearlyTaxes) t.paid = amounts[t.id];
    for (auto& c : set.claims) c.paid = amounts[c.id];
    for (auto& d : set.debits) d.paid = amounts[d.id];
    return set;
  }
  Terms terms(QDate date = kNewYear) const { return {date}; }
  households::Household taxpayer() { return households::list(db).front(); }
  // A refusal is reported with its text and an empty Draft is returned, so a failed draft shows
  // its reason instead of ending in access to an empty optional. Pass the second database when the
  // draft must come from another workstation's reading.
  Draft draftOf(const WorkingSet& set, store::Database* on = nullptr) {
    QString refusal;
    std::optional<Draft> d = draft(on ? *on : db, settings, cashier, taxpayer(), terms(), set, &refusal);
    EXPECT_TRUE(d) << refusal.toStdString();
    return d.value_or(Draft{});
  }
  QStringList rows(const QString& sql) { return test::rows(db, sql); }
  // A snapshot of the table files' bytes. Comparing two of them catches a change in any table,
  // including one the test does not query.
  QMap<QString, QByteArray> files() const { return test::tableFiles(dir.path()); }

  const Cashier cashier{"CASIER1", "CI AB 123"};
};

TEST_F(DocumentTest, AReceiptGroupsItsLinesPerClaimAndExplanationAndStoresThemUnderOneNumber) {
  // 150 on the tax: its arrears of 50 and 100 of the year, one row; two fines, two rows.
  Draft d = draftOf(typed(db, {{11, 150}, {2, 100}, {3, 60}}));
  EXPECT_EQ(d.kind, OperationKind::Receipt);
  ASSERT_EQ(d.lines.size(), 3u);
  EXPECT_EQ(d.lines[0].group, "Impozit pe cladiri");  // an empty explanation first
  EXPECT_EQ(d.lines[0].arrears, 50);
  EXPECT_EQ(d.lines[0].current, 100);
  EXPECT_EQ(d.lines[0].code, "07.02.01");
  EXPECT_EQ(d.lines[0].document, "CHITANTA");
  EXPECT_EQ(d.lines[0].series, "AR");
  EXPECT_EQ(d.lines[0].number, 41);
  EXPECT_EQ(d.total(), 310);
  EXPECT_EQ(d.payer, "POP ION");
  // The confirmation accepts the stray blanks, and the stored PLATNUME is 'POP MARIA': trimmed at
  // the ends, with inner runs reduced to one blank. NUMEP keeps the taxpayer's own name, since the
  // payer may be somebody else.
  d.payer = "  POP   MARIA ";
  EXPECT_FALSE(problem(settings, d));

  // The returned id is shared by all three rows, which is what holds the lines of one receipt
  // together.
  qint64 id = store(db, settings, cashier, d);
  EXPECT_EQ(
      rows(QStringLiteral(
          "SELECT IDCHIT, SERIA, NR, DATAI, GRUPA, DENUM, CODCLAS, NUMEP, TIPF, PLATNUME, INCANUME, "
          "LEGITIMA, RESTANTA, CURENT, TOTAL, TIP FROM Chitante ORDER BY rowid")),
      QStringList(
          {QStringLiteral("%1|AR|41|2009-01-01|Impozit pe cladiri||07.02.01|POP ION|F|POP MARIA|CASIER1|"
                          "CI AB 123|50|100|150|C")
               .arg(id),
           QStringLiteral("%1|AR|41|2009-01-01|Amenda|PV 12|35.01|POP ION|F|POP MARIA|CASIER1|CI AB 123|0|"
                          "100|100|C")
               .arg(id),
           QStringLiteral("%1|AR|41|2009-01-01|Amenda|PV 13|35.01|POP ION|F|POP MARIA|CASIER1|CI AB 123|0|"
                          "60|60|C")
               .arg(id)}));
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
  // REST falls by the current part, 300 - 100 = 200, and DATOR by the arrears part, 50 - 50 = 0.
  // The claim that was not paid keeps its 20.
  EXPECT_EQ(rows("SELECT REST, DATOR FROM SoldCalc"), QStringList{"200|0"});
  EXPECT_EQ(rows("SELECT IDDAT, SUMA FROM Datorii ORDER BY IDDAT"), QStringList({"2|0", "3|0", "4|20"}));
  // The undo copies hold the rows as they were, under the document's operation.
  QString operation = rows("SELECT DISTINCT IDANUL FROM Chitante").value(0);
  EXPECT_EQ(rows("SELECT IDANUL, IDRES, REST, DATOR FROM UndelSold"), QStringList{operation + "|11|300|50"});
  EXPECT_EQ(rows("SELECT IDANUL, IDDAT, SUMA FROM UndelDat ORDER BY IDDAT"),
            QStringList({operation + "|2|100", operation + "|3|60"}));
}

TEST_F(DocumentTest, ANoteOrAPaymentOrderOrATransferTakesTheTypedNumberAndNoReceiptNumber) {
  // 40 moved from the fine to the tax.
  Draft note = draftOf(typed(db, {{11, 40}, {2, -40}}));
  EXPECT_EQ(note.kind, OperationKind::AccountingNote);
  EXPECT_EQ(note.lines[0].document, "N.C.");
  // A note starts with number 0, meaning not typed yet, and problem() refuses it until the user
  // gives one.
  EXPECT_EQ(note.number, 0);
  EXPECT_EQ(problem(settings, note).text, "Numar incorect!");
  // The number is still 0 at this point, yet the refusal concerns the transfer, so that check
  // comes before the one on the number.
  note.transfer = true;  // only a receipt is paid by transfer
  EXPECT_EQ(problem(settings, note).text, "Doar o chitanta poate fi platita prin VIRAMENT.");
  note.transfer = false;
  note.number = 7;
  store(db, settings, cashier, note);
  // " - " as a text column keeps it: the blank after the dash is the column's padding.
  EXPECT_EQ(rows("SELECT SERIA, NR, TOTAL, TIP FROM Chitante ORDER BY rowid"),
            QStringList({" -|7|40|N", " -|7|-40|N"}));

  Draft transfer = draftOf(typed(db, {{3, 60}}));
  // A positive payment is drafted as a receipt. Setting the flag makes it type V, with the typed
  // number and the dash in place of the cashier's series.
  transfer.transfer = true;
  transfer.number = 5512;
  store(db, settings, cashier, transfer);
  EXPECT_EQ(rows("SELECT SERIA, NR, TOTAL, TIP FROM Chitante WHERE TIP = 'V'"), QStringList{" -|5512|60|V"});
  // Neither the note nor the transfer moved the receipt counter, so the cashier's printed numbers
  // keep no gap.
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "41");
}

// A payer's name stands on a line of the receipt and in the registers' columns.
const char* const kPayerNotPrinted =
    "Numele platitorului are un caracter care nu se tipareste (sfarsit de rand, tab)!";

TEST_F(DocumentTest, TheConfirmationRefusesAClosedYearANumberAPayerAndAClaimWithoutCode) {
  Draft d = draftOf(typed(db, {{11, 10}, {4, 20}}));  // Paza has no code yet
  struct Case {
    std::function<void(Draft&)> change;
    DraftPlace where;
    const char* text;
  };
  // The changes pile up on one draft and one settings file, and nothing is undone between cases.
  // Each case thus also shows precedence: the blank payer is reported although Paza still lacks
  // its code, and the early date is reported although the payer still holds the escape character.
  // Reordering the cases changes what they prove.
  const Case cases[] = {
      {[&](Draft&) { settings.write("VARIABILE", "ANINCHIS", "2009"); }, DraftPlace::Message,
       "Anul 2009 este inchis!\r\nNu mai puteti lucra in el! Adios..."},
      {[&](Draft&) { settings.write("VARIABILE", "ANINCHIS", "2008"); }, DraftPlace::Lines,
       "Nu aveti Contul la Paza!\r\nApasati pe butonul Coduri clasificare si adaugati-l!"},
      {[&](Draft& x) { x.payer = "   "; }, DraftPlace::Payer, "Nu ati scris Platitorul!"},
      {[&](Draft& x) { x.payer = "POP\r\nION"; }, DraftPlace::Payer, kPayerNotPrinted},
      {[&](Draft& x) { x.payer = "POP\tION"; }, DraftPlace::Payer, kPayerNotPrinted},
      {[&](Draft& x) { x.payer = QString("POP ION") + QChar(0x1B); }, DraftPlace::Payer, kPayerNotPrinted},
      {[&](Draft& x) { x.date = QDate(2008, 6, 1); }, DraftPlace::Message,
       "Data 01.06.2008 este inaintea anului de lucru 2009."},
  };
  for (const Case& c : cases) {
    c.change(d);
    DraftProblem p = problem(settings, d);
    EXPECT_EQ(p.where, c.where) << c.text;
    EXPECT_EQ(p.text, c.text);
  }
  // The payer and date are put back to acceptable values, leaving the missing code as the sole
  // obstacle. The closed year stays at 2008, which does not block a document of 2009.
  d.payer = "POP ION";
  d.date = kNewYear;
  db.exec("UPDATE CODCL SET CODCLF = '36.50' WHERE GRUPA = 'Paza'");
  // A draft carries the codes it was built with, and problem() gets no database to look them up
  // again. Without this call the new code in CODCL would not reach the line and the refusal would
  // stay.
  refreshCodes(db, d);
  EXPECT_FALSE(problem(settings, d));
  EXPECT_EQ(problem(settings, d).title, "");
}

TEST_F(DocumentTest, AYearlyTaxsLineMayBeSplitAnewWhenItsPartsStillAddUp) {
  Draft d = draftOf(typed(db, {{11, 150}, {2, 100}}));
  EXPECT_TRUE(isYearlyTax(d, "Impozit pe cladiri"));
  EXPECT_FALSE(isYearlyTax(d, "Amenda"));  // a fine opens nothing
  QString refusal;
  EXPECT_TRUE(maySplit(db, d, d.lines[0], &refusal));
  // A fine is turned down silently: maySplit() returns false and leaves the refusal empty, so a
  // caller has no message to show. The tax that lost its code is turned down with a text.
  EXPECT_FALSE(maySplit(db, d, d.lines[1], &refusal));
  EXPECT_EQ(refusal, "");
  db.exec("UPDATE CODCL SET CODCLF = '' WHERE GRUPA = 'Impozit pe cladiri'");  // not even the tax without its
                                                                               // code
  EXPECT_FALSE(maySplit(db, d, d.lines[0], &refusal));
  EXPECT_TRUE(refusal.startsWith("De aici puteti modifica numai impozitele!\r\n")) << refusal.toStdString();
  GroupedLine split = d.lines[0];
  // The total is taken before the line is edited, because splitRefusal() compares the edited parts
  // with the sum originally collected.
  const qint64 total = split.total();
  // The edits accumulate on the same copy. Arrears and current go from 50 and 100 to 60 and 90,
  // still 150; the next step gives 60 + 85 + 5 of deposit, again 150.
  split.current -= 10, split.arrears += 10;  // 10 lei moved from the current amount to the arrears
  EXPECT_EQ(splitRefusal(split, total), "");
  split.deposit += 5, split.current -= 5;  // the credit counts positively
  EXPECT_EQ(splitRefusal(split, total), "");
  // A reduction counts against the total, so adding 5 without raising another part gives 150 - 5 =
  // 145.
  split.reduction += 5;
  EXPECT_EQ(splitRefusal(split, total),
            "Suma totala incasata trebuie sa fie 150!\r\nAcum aveti suma 145. Mai studiati problema...");
}

TEST_F(DocumentTest, TheBalancesFollowALineSplitAnew) {
  Draft d = draftOf(typed(db, {{11, 150}}));
  ASSERT_EQ(d.lines.size(), 1u);
  ASSERT_EQ(d.lines[0].arrears, 50);
  // The split becomes 40 of arrears and 110 of the year. Storing must use these edited parts and
  // not divide the 150 anew: DATOR ends at 50 - 40 = 10 and REST at 300 - 110 = 190.
  d.lines[0].arrears -= 10, d.lines[0].current += 10;  // 10 lei moved from the arrears to the year's tax
  ASSERT_EQ(splitRefusal(d.lines[0], 150), "");
  store(db, settings, cashier, d);
  EXPECT_EQ(rows("SELECT RESTANTA, CURENT, TOTAL FROM Chitante"), QStringList{"40|110|150"});
  EXPECT_EQ(rows("SELECT DATOR, REST FROM SoldCalc"), QStringList{"10|190"});
}

TEST_F(DocumentTest, AmountsThatMakeNoDocumentOrNoBalancedNoteAreRefused) {
  struct Case {
    std::map<qint64, qint64> paid;
    QString refusal;
  };
  const Case cases[] = {
      // Taken out of a yearly tax that has no deposit: nothing to take, so no line.
      {{{11, -40}}, "Nu ati facut nici o operatiune!\r\nNu aveti ce opera..."},
      {{{11, -9}, {2, 9}}, kNoteDoesNotBalance},
  };
  for (const Case& c : cases) {
    QString refusal;
    EXPECT_FALSE(draft(db, settings, cashier, taxpayer(), terms(), typed(db, c.paid), &refusal));
    EXPECT_EQ(refusal, c.refusal);
  }
  // A cashier without a series is stopped when the document is drafted, before store() could take
  // any number. The message names the key and section to fill in.
  settings.write("CASIER1", "SERIA", "");
  QString refusal;
  EXPECT_FALSE(draft(db, settings, cashier, taxpayer(), terms(), typed(db, {{2, 10}}), &refusal));
  EXPECT_EQ(refusal,
            "Casierul CASIER1 nu are seria chitantelor: lipseste cheia SERIA din sectiunea [CASIER1] a "
            "fisierului Ardeva.ini.");
}

TEST_F(DocumentTest, ARefusedDocumentLeavesEveryCounterAsItWas) {
  Draft d = draftOf(typed(db, {{2, 10}}));
  // This test calls store() without problem(), so the failure arises while the row is being
  // written. That is the case in which numbers already drawn for the document would have to be
  // given back.
  d.payer = QString(200, u'P');  // longer than PLATNUME holds: the store refuses the row
  EXPECT_NE(test::errorOf([&] { store(db, settings, cashier, d); }), "");
  for (const char* counter : {"IDANUL", "IDCHIT"})
    EXPECT_EQ(settings.currentNumber("SERVER", counter), "1") << counter;
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "41");
}

TEST_F(DocumentTest, AFailureAtAnyWriteLeavesEveryTableAsItWasAndTheReceiptNumberUntaken) {
  const QMap<QString, QByteArray> before = files();
  // Each round makes a later table write fail, so the failure visits the writes of store() one
  // after another. Once k exceeds their number the store succeeds, and that is how the loop ends
  // normally.
  for (int k = 1;; ++k) {
    // A bound for the otherwise endless loop, in case the store never gets through.
    ASSERT_LT(k, 200);
    // The draft is made before the failure is armed, so that k counts from the start of store().
    Draft d = draftOf(typed(db, {{11, 150}, {2, 100}}));
    test::failTableWrite(k);
    bool stored = false;
    try {
      store(db, settings, cashier, d);
      stored = true;
    } catch (const Error&) {
    }
    // Disarmed before anything else touches the tables, whether or not the store went through; a
    // failure left armed could strike a later write.
    test::failTableWrite(0);
    if (stored) {
      EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
      EXPECT_EQ(rows("SELECT COUNT(*) AS N FROM Chitante"), QStringList{"2"});
      break;
    }
    // Compared after each failed round, so the message names the exact write whose undoing was
    // incomplete. ASSERT stops here, since further rounds would start from altered tables.
    ASSERT_EQ(files(), before) << "write " << k;
    ASSERT_EQ(settings.read("CASIER1", "CHIT"), "41") << "write " << k;
  }
}

TEST_F(DocumentTest, ASecondWorkstationPayingFromLinesReadBeforeTheFirstPaidIsRefused) {
  // A second connection to the same directory stands for the other workstation.
  store::Database other(dir.path());
  Draft first = draftOf(typed(db, {{11, 150}}));
  // Both drafts are read before either is stored, so both rest on 300 of the year and 50 of
  // arrears. Storing the first makes those figures stale for the second.
  Draft second = draftOf(typed(other, {{11, 150}}), &other);
  store(db, settings, cashier, first);
  const QMap<QString, QByteArray> after = files();
  EXPECT_EQ(test::errorOf([&] { store(other, settings, cashier, second); }), kChangedMeanwhile);
  EXPECT_EQ(files(), after);
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");
  // Read again, the same amount is paid against what is due now.
  Draft again = draftOf(typed(other, {{11, 150}}), &other);
  store(other, settings, cashier, again);
  EXPECT_EQ(rows("SELECT REST, DEPOZ FROM SoldCalc"), QStringList{"50|0"});
  EXPECT_EQ(rows("SELECT NR FROM Chitante ORDER BY rowid"), QStringList({"41", "42"}));
}

TEST_F(DocumentTest, AReceiptNeverTakesANumberItsSeriesAlreadyHolds) {
  Draft d = draftOf(typed(db, {{2, 100}}));
  store(db, settings, cashier, d);
  // Storing has to look in the tables as well as at the counter: 41 is found taken, the receipt
  // gets 42, and the counter moves on to 43.
  settings.write("CASIER1", "CHIT", "41");  // as if the program ended before the counter moved on
  Draft next = draftOf(typed(db, {{3, 60}}));
  store(db, settings, cashier, next);
  EXPECT_EQ(rows("SELECT NR FROM Chitante ORDER BY rowid"), QStringList({"41", "42"}));
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "43");
  // Nor one a cancelled receipt had.
  db.exec(
      "INSERT INTO ChitAnul (IDCHIT, SERIA, NR, TIP) SELECT IDCHIT, SERIA, NR, TIP FROM Chitante WHERE NR = "
      "42");
  db.exec("DELETE FROM Chitante WHERE NR = 42");
  settings.write("CASIER1", "CHIT", "42");
  // Paza has no code here, yet store() takes the line. The missing code is caught by problem(), so
  // a caller has to run that check before storing.
  Draft third = draftOf(typed(db, {{4, 20}}));
  store(db, settings, cashier, third);
  EXPECT_EQ(rows("SELECT NR FROM Chitante ORDER BY rowid"), QStringList({"41", "43"}));
}

TEST_F(DocumentTest, TheCompanionPaysAsTheWindowDoesAndTwoAtOnceLoseNothing) {
  // Runs the program as a separate process on the fixture's directory. The user's name is given in
  // small letters and still finds CASIER1.
  auto pay = [&](const QStringList& amounts, const QStringList& more = {}) {
    return test::run(ARDEVA_CLI, QStringList{"pay", dir.path(), "--idgos", "7", "--date", "2009-01-01",
                                             "--user", "casier1", "--payer", "POP ION"} +
                                     more + amounts);
  };
  // The fine is 100, so 150 is cut to 100, as the last columns of the printed row show.
  test::ProcessResult r = pay({"Taxe:2=150"});  // held to what is due, as typed in the window
  ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  QStringList lines = QString::fromUtf8(r.out).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
  ASSERT_EQ(lines.size(), 2);
  EXPECT_TRUE(lines[0].startsWith("IDCHIT,IDGOS,IDANUL,SERIA,NR,DATAI,SATUL,ROL,GRUPA,DENUM,CODCLAS"));
  EXPECT_TRUE(
      lines[1].endsWith(",AR,41,2009-01-01,Deleni,12,Amenda,PV 12,35.01,POP ION,1800101123456,Str. Mare 3,F,"
                        "POP ION,CASIER1,CI AB 123,0,0,0,100,0,0,100,C"))
      << lines[1].toStdString();

  db.exec(
      "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, CATEG, SUMAINI, SUMAC) VALUES (5, 7, '', 'Cumparare', 40, "
      "40)");
  // Taken after the debit is inserted, so that the comparison further down covers the refused
  // payments alone.
  const QMap<QString, QByteArray> before = files();
  r = pay({"Taxe:4=20"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.trimmed(),
            "Nu aveti Contul la Paza!\r\nApasati pe butonul Coduri clasificare si adaugati-l!");
  r = pay({"Taxe:99=20"});
  EXPECT_EQ(r.exitCode, 1);
  // A debit without a tax name takes no payment here either, as in the window.
  r = pay({"Debite:5=40"});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(r.err.trimmed(), "Debitul 5 nu are denumire si nu poate fi platit.");
  // What the window's grid cannot take is refused whole, naming the line.
  struct Refused {
    QStringList amounts, more;
    const char* refusal;
  };
  const Refused refused[] = {
      {{"Taxe:3=99999999999999999999", "Impozite:11=10"},
       {},
       "Suma din \"Taxe:3=99999999999999999999\" este prea mare: cel mult 999999 lei."},
      {{"Impozite:11=1000000"}, {}, "Suma din \"Impozite:11=1000000\" este prea mare: cel mult 999999 lei."},
      {{"Impozite:11=10", "Impozite:11=20"}, {}, "Linia Impozite:11 este data de doua ori."},
      {{"Impozite:11=10"}, {"--date", "2008-06-01"}, "Data 01.06.2008 este inaintea anului de lucru 2009."},
  };
  for (const Refused& c : refused) {
    // A case with its own options leaves out the default date, so that --date is not given twice.
    r = c.more.isEmpty() ? pay(c.amounts)
                         : test::run(ARDEVA_CLI, QStringList{"pay", dir.path(), "--idgos", "7", "--user",
                                                             "casier1", "--payer", "POP ION"} +
                                                     c.more + c.amounts);
    EXPECT_EQ(r.exitCode, 1) << c.refusal;
    EXPECT_EQ(r.err.trimmed(), c.refusal);
  }
  EXPECT_EQ(files(), before);

  // Two workstations paying the same tax at once: each payment is applied against the balance the
  // other left, or refused; none is lost.
  constexpr int kRounds = 4;
  for (int round = 0; round < kRounds; ++round) {
    auto a = test::start(ARDEVA_CLI, QStringList{"pay", dir.path(), "--idgos", "7", "--date", "2009-01-01",
                                                 "--user", "CASIER1", "--payer", "A", "Impozite:11=30"});
    auto b = test::start(ARDEVA_CLI, QStringList{"pay", dir.path(), "--idgos", "7", "--date", "2009-01-01",
                                                 "--user", "CASIER1", "--payer", "B", "Impozite:11=30"});
    for (QProcess* p : {a.get(), b.get()}) {
      ASSERT_TRUE(p->waitForFinished(60000));
      // Losing the race is an acceptable outcome, but only with the message about another user's
      // change; any other failure fails the test.
      if (p->exitCode() != 0) {
        EXPECT_TRUE(QString::fromUtf8(p->readAllStandardError()).contains("modificate de alt utilizator"));
      }
    }
  }
  qint64 paid =
      db.query("SELECT SUM(RESTANTA + CURENT) AS S FROM Chitante WHERE GRUPA = 'Impozit pe cladiri'")
          .integer("S");
  store::ResultSet tax = db.query("SELECT REST, DATOR FROM SoldCalc");
  // 350 is the starting REST of 300 plus DATOR of 50. What has left the balances must equal what
  // the receipts record, however many payments were refused.
  EXPECT_EQ(350 - tax.integer("REST") - tax.integer("DATOR"), paid);
  // Without this the equality would also hold at 0 = 0, with every payment refused.
  EXPECT_GT(paid, 0);
  // No receipt number twice.
  EXPECT_EQ(rows("SELECT NR FROM Chitante GROUP BY NR HAVING COUNT(DISTINCT IDCHIT) > 1"), QStringList());
}

}  // namespace
}  // namespace ardeva::collection
