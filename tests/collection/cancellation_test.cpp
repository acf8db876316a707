// Cancelling a document: the balances of the household back exactly as before it, the rows in
// ChitAnul with the reason, all or nothing; who may cancel what; the history's lists and labels.

#include "collection/cancellation.h"

#include "admin/administrator_settings.h"
#include "collection/document.h"
#include "collection/no_debit.h"
#include "core/database_setup.h"
#include "core/login.h"
#include "core/messages.h"
#include "core/password.h"
#include "core/settings_file.h"
#include "core/user_file.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QTemporaryDir>
#include <optional>

namespace ardeva::collection {
namespace {

// On the first day of the year arrears carry no increase of this year yet, so the amounts typed in
// these tests go entirely to the balances and the expected figures stay round.
const QDate kDay(2009, 1, 1);
const LoggedInUser kAdmin{"ADMIN", "", rank::Administrator, ""};
// Cancelling takes its time as an argument, so a fixed value can be compared exactly with the
// stored date and hour.
const QDateTime kWhen(QDate(2009, 2, 3), QTime(10, 15, 30));

// Household 7 owes one yearly tax (11), two fines (2 and 3) and one debit (21). The ids differ
// across the three tables, which lets issue() take a single map of amounts. Tests usually
// photograph the balances or the table files, issue documents, cancel them and compare.
class CancellationTest : public ::testing::Test, protected test::DataDirectory {
 protected:
  void SetUp() override {
    admin::AdministratorSettings().save(db, settings);
    db.exec("UPDATE CODCL SET CODCLF = '07.02.01', CODCLJ = '07.02.02' WHERE GRUPA = 'Impozit pe cladiri'");
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (90, 'Amenda', '35.01', '35.02', 'T')");
    // The two codes tell apart who pays: the command line test stores this operation for a holder
    // of type F and expects 36.50, the first of them.
    db.exec(
        "INSERT INTO CODCL (IDCOD, GRUPA, CODCLF, CODCLJ, TIP) VALUES (91, 'Taxa copiere', '36.50', '36.51', "
        "'T')");
    db.exec(
        "INSERT INTO Gospodar (IDGOS, SATUL, ROL, NUMEP, CNP, ADRESA, TIP, SCUTIT, NOTAX) VALUES "
        "(7, 'Deleni', '12', 'POP ION', '1800101123456', 'Str. Mare 3', 'FIZICA', 'NU', 'NU')");
    // Another household's rows, which no cancellation of household 7 may touch.
    for (const char* row : {"(11, 7, 'Impozit pe cladiri', 300, 300, 0, 0, 50, 0, 0)",
                            "(12, 8, 'Impozit pe cladiri', 90, 90, 0, 0, 0, 0, 0)"})
      db.exec(QStringLiteral(
                  "INSERT INTO SoldCalc (IDRES, IDGOS, GRUPA, SUMA, REST, REDUC, SCUTIRE, DATOR, DEPOZ, "
                  "MAJOR) VALUES %1")
                  .arg(QLatin1String(row)));
    for (const char* row :
         {"(2, 7, 'Amenda', 'PV 12', 100, 0, 0, 100, 0)", "(3, 7, 'Amenda', 'PV 13', 60, 0, 0, 60, 0)"})
      db.exec(QStringLiteral(
                  "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, DOCJUS, SUMA, REST, REDUC, SUMA2, RESTINI) "
                  "VALUES %1")
                  .arg(QLatin1String(row)));
    db.exec(
        "INSERT INTO Debit (IDDEB, IDGOS, GRUPA, DOCJUS, SUMAINI, SUMAC, DINDATA, PENDATA) "
        "VALUES (21, 7, 'Amenda', 'Sentinta 4', 80, 80, '2009-01-01', '2009-01-01')");
    // The command line test names these users without giving a password. The identity paper of
    // CASIER1 has to match the cashier constant below, since it is written on every document he
    // issues.
    user_file::write(QDir(dir.path()).filePath(user_file::kFileName),
                     {{"ADMIN", password::hash("A"), 0, ""},
                      {"ROL1", password::hash("B"), 1, ""},
                      {"CASIER1", password::hash("X"), 2, "CI AB 123"}});
    settings.write("CASIER1", "SERIA", "AR");
    // This is the next receipt number, not the last one used: the first receipt issued gets 41 and
    // leaves 42 here.
    settings.write("CASIER1", "CHIT", "41");
  }

  // A receipt of household 7 with the amounts typed on its lines (by IDRES / IDDAT / IDDEB).
  qint64 issue(std::map<qint64, qint64> amounts, bool transfer = false) {
    const Terms terms{kDay};
    WorkingSet set = workingSet(db, 7, terms);
    // Indexing the map creates a 0 for each id the caller left out, so those lines count as
    // unpaid. That is also why the map is taken by value and is not const.
    for (auto& t : set.yearlyTaxes) t.paid = amounts[t.id];
    for (auto& c : set.claims) c.paid = amounts[c.id];
    for (auto& d : set.debits) d.paid = amounts[d.id];
    QString refusal;
    // Household 8 is given a SoldCalc row but no entry in Gospodar, so the first household listed
    // is 7, the one whose working set was loaded.
    std::optional<Draft> d = draft(db, settings, cashier, households::list(db).front(), terms, set, &refusal);
    EXPECT_TRUE(d) << refusal.toStdString();
    d->transfer = transfer;
    // A transfer carries a number of its own instead of the cashier's next one. It is set after
    // the draft, which fills in the numbering, and 900 cannot be mistaken for 41 or 42.
    if (transfer) d->number = 900;
    return store(db, settings, cashier, *d);
  }
  qint64 withoutDebit(NoDebitType type, qint64 amount) {
    NoDebitDocument d{type, kDay, "IONESCU VASILE", "", "BRASOV", "IONESCU VASILE"};
    // addLine returns a refusal, so a false result means that the line was accepted.
    EXPECT_FALSE(addLine(db, d, {"Taxa copiere", "", amount}));
    return store(db, settings, cashier, d);
  }
  QStringList rows(const QString& sql) { return test::rows(db, sql); }
  // The balances of every household, row by row, every column.
  QStringList balances() {
    return rows("SELECT * FROM SoldCalc ORDER BY rowid") + rows("SELECT * FROM Datorii ORDER BY rowid") +
           rows("SELECT * FROM Debit ORDER BY rowid");
  }
  // Comparing the files byte by byte is stricter than comparing balances: it also covers the
  // documents, the undo copies and the reasons, so it proves that a refused operation wrote
  // nothing at all.
  QMap<QString, QByteArray> files() const { return test::tableFiles(dir.path()); }
  // This really attempts the cancellation. If no refusal is raised the document is gone, so call
  // it only where one is expected.
  QString refusalOf(const LoggedInUser& user, qint64 id, const QString& reason = "Gresit") {
    return test::errorOf([&] { cancel(db, user, {id, reason, kWhen}, progress); });
  }

  const Cashier cashier{"CASIER1", "CI AB 123"};
  SilentProgress progress;
};

TEST_F(CancellationTest, AReceiptCancelledLeavesTheBalancesExactlyAsBeforeItAndMovesToChitAnul) {
  const QStringList before = balances();
  // The receipt touches all three balance tables at once. The 150 on the tax is its 50 of arrears
  // and 100 of the current year; with 100 and 30 the total is 280.
  qint64 id = issue({{11, 150}, {2, 100}, {21, 30}});
  ASSERT_NE(balances(), before);
  // These columns are read while the document is still in Chitante and compared with ChitAnul
  // afterwards, so the move must keep both the values and the order of the lines.
  const QStringList stored =
      rows(QStringLiteral("SELECT IDCHIT, SERIA, NR, DATAI, GRUPA, DENUM, CODCLAS, NUMEP, "
                          "PLATNUME, INCANUME, LEGITIMA, RESTANTA, CURENT, TOTAL, TIP FROM "
                          "Chitante WHERE IDCHIT = %1 ORDER BY rowid")
               .arg(id));
  ASSERT_EQ(stored.size(), 3);  // the tax, the fine, the debit

  // The spaces around and inside the reason are deliberate: it must be stored trimmed, with inner
  // runs reduced to one space.
  cancel(db, kAdmin, {id, "  Suma   gresita ", kWhen}, progress);
  EXPECT_EQ(balances(), before);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Chitante"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT IDCHIT, SERIA, NR, DATAI, GRUPA, DENUM, CODCLAS, NUMEP, PLATNUME, INCANUME, "
                 "LEGITIMA, RESTANTA, "
                 "CURENT, TOTAL, TIP FROM ChitAnul ORDER BY rowid"),
            stored);
  // The undo copies are used up by the cancellation. One left behind would belong to a document
  // that no longer exists.
  for (const char* undo : {"UndelSold", "UndelDat", "UndelDebit"})
    EXPECT_EQ(rows(QStringLiteral("SELECT COUNT(*) FROM %1").arg(QLatin1String(undo))), QStringList{"0"})
        << undo;
  EXPECT_EQ(rows("SELECT IDCHIT, MOTIV, ANULNUME, DATAANUL, ORAANUL FROM MotivAnul"),
            QStringList{QStringLiteral("%1|Suma gresita|ADMIN|2009-02-03|10:15:30").arg(id)});
  // Cancelling gives back no receipt number.
  EXPECT_EQ(settings.read("CASIER1", "CHIT"), "42");

  std::vector<CancelledEntry> cancelled = cancelledDocuments(db);
  ASSERT_EQ(cancelled.size(), 1u);
  EXPECT_EQ(cancelled[0].label, "Chit.AR nr.41 / 01.01.2009");
  EXPECT_EQ(cancelled[0].total, 280);
  EXPECT_EQ(cancelled[0].reason, "Suma gresita");
  EXPECT_EQ(cancelled[0].cancelledBy, "ADMIN");
  EXPECT_EQ(cancelled[0].cancelledAt, kWhen);
  EXPECT_EQ(documentLines(db, Documents::Cancelled, id).size(), 3u);
}

// Allocation lets a deposit settle arrears on every yearly tax, paid on or not. A receipt for the
// fine alone therefore changes row 11 too, and the undo copies must cover rows that have no line
// on the document.
TEST_F(CancellationTest, ADepositThatSettledAnotherLinesArrearsIsPutBackToo) {
  db.exec("UPDATE SoldCalc SET DEPOZ = 32 WHERE IDRES = 11");
  const QStringList before = balances();
  qint64 id = issue({{2, 100}});  // only the fine is paid
  // The deposit of 32 goes against the arrears of 50, leaving 18 and an empty deposit.
  EXPECT_EQ(rows("SELECT DATOR, DEPOZ FROM SoldCalc WHERE IDRES = 11"), QStringList{"18|0"});
  cancel(db, kAdmin, {id, "Gresit", kWhen}, progress);
  EXPECT_EQ(balances(), before);
}

// Restoring a copy overwrites what later documents did to the same balances, so a household's
// documents can only be undone from the newest back. Payments without debit touch no balance and
// need no order.
TEST_F(CancellationTest, OnlyTheHouseholdsLastDocumentIsCancelledAndPaymentsWithoutDebitInAnyOrder) {
  const QStringList before = balances();
  qint64 older = issue({{2, 100}});
  qint64 newer = issue({{11, 20}, {3, 60}});
  qint64 firstFree = withoutDebit(NoDebitType::Collection, 50);
  qint64 secondFree = withoutDebit(NoDebitType::PaymentOrder, 70);
  // Passing no household selects the payments without debit, which have a list of their own.
  const std::vector<HistoryEntry> list = history(db, 7), free = history(db, std::nullopt);
  ASSERT_EQ(list.size(), 2u);
  ASSERT_EQ(free.size(), 2u);

  struct Case {
    int rank;
    const std::vector<HistoryEntry>* list;
    std::optional<qint64> document;
    const char* refusal;  // empty: allowed
  };
  // The clerk and the cashier are refused on documents an administrator may cancel, so the rank
  // alone decides there. A document absent from the given list counts as no selection. firstFree
  // is allowed although secondFree is newer, while older is refused because of newer.
  const Case cases[] = {
      {rank::RollClerk, &list, newer, "Nu-i voie aici!"},
      {rank::Cashier, &list, newer, "Nu-i voie aici!"},
      {rank::Cashier, &free, firstFree, "Nu-i voie aici!"},
      {rank::Administrator, &list, std::nullopt, "Nu aveti ce sterge!"},
      {rank::Administrator, &list, firstFree, "Nu aveti ce sterge!"},  // not in this list
      {rank::Administrator, &list, older, "Nu puteti anula decat ultima chitanta!"},
      {rank::Administrator, &list, newer, ""},
      {rank::Administrator, &free, firstFree, ""},
      {rank::Administrator, &free, secondFree, ""},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(cancelRefusal(c.rank, *c.list, c.document).text, QString::fromLatin1(c.refusal))
        << c.rank << " " << c.document.value_or(0);
  }
  EXPECT_EQ(cancelRefusal(rank::Administrator, list, older).title, "Anulare");
  EXPECT_EQ(cancelRefusal(rank::Administrator, list, std::nullopt).title, "Anulare chitanta");
  struct Permission {
    int rank;
    bool change, cancel;
  };
  // Changing a document and cancelling it are separate rights: the roll clerk has the first but
  // not the second.
  for (const Permission& p :
       {Permission{rank::Administrator, true, true}, Permission{rank::RollClerk, true, false},
        Permission{rank::Cashier, false, false}}) {
    EXPECT_EQ(mayChangeDocuments(p.rank), p.change) << p.rank;
    EXPECT_EQ(mayCancelDocuments(p.rank), p.cancel) << p.rank;
  }
  EXPECT_EQ(reasonRefusal("   ").text, "Scrieti motivul anularii!");
  EXPECT_FALSE(reasonRefusal("Dublura"));

  // The same rules hold when cancelling, and a refusal changes nothing.
  const QMap<QString, QByteArray> issued = files();
  EXPECT_EQ(refusalOf(kAdmin, older), "Nu puteti anula decat ultima chitanta!");
  EXPECT_EQ(refusalOf({"ROL1", "", rank::RollClerk, ""}, newer), "Nu-i voie aici!");
  EXPECT_EQ(refusalOf(kAdmin, newer, " "), "Scrieti motivul anularii!");
  EXPECT_EQ(refusalOf(kAdmin, 999), "Nu aveti ce sterge!");
  EXPECT_EQ(files(), issued);

  // A payment without debit first, the older receipt once the newer is gone, then the other payment.
  cancel(db, kAdmin, {firstFree, "Dublura", kWhen}, progress);
  // Taken after the payment without debit is cancelled but while both receipts stand. It must
  // still differ from the starting balances, which shows that it is the two later cancellations
  // that restore them.
  const QStringList afterFirstReceipt = balances();
  cancel(db, kAdmin, {newer, "Gresit", kWhen}, progress);
  cancel(db, kAdmin, {older, "Gresit", kWhen}, progress);
  EXPECT_EQ(balances(), before);
  cancel(db, kAdmin, {secondFree, "Dublura", kWhen}, progress);
  EXPECT_EQ(balances(), before);
  EXPECT_NE(afterFirstReceipt, before);
  EXPECT_EQ(rows("SELECT COUNT(*) FROM Chitante"), QStringList{"0"});
  EXPECT_EQ(rows("SELECT COUNT(DISTINCT IDCHIT) FROM ChitAnul"), QStringList{"4"});
  EXPECT_EQ(refusalOf(kAdmin, older), "Nu aveti ce sterge!");  // cancelled already
}

// A partial restore would leave wrong balances with the document already gone, so a missing copy
// or a missing target row must stop the whole cancellation, naming what is missing.
TEST_F(CancellationTest, ADocumentWhoseCopiesCannotPutItsBalancesBackIsNotCancelled) {
  struct Case {
    qint64 line;  // the one paid on
    const char* breaks;
    const char* refusal;
  };
  // The refused documents stay in place, and each case issues a newer one on top. That one is the
  // household's last, so the refusal comes from the damage and not from the order of documents.
  const Case cases[] = {
      {2, "DELETE FROM UndelDat",
       "lipsesc copiile de anulare (UndelSold, UndelDat, UndelDebit) pentru Amenda."},
      {11, "DELETE FROM UndelSold",
       "lipsesc copiile de anulare (UndelSold, UndelDat, UndelDebit) pentru Impozit pe cladiri."},
      {3, "DELETE FROM Datorii WHERE IDDAT = 3", "randul cu IDDAT = 3 din Datorii nu mai exista."},
  };
  for (const Case& c : cases) {
    qint64 id = issue({{c.line, 50}});
    db.exec(c.breaks);
    // Photographed after the damage is done, so the comparison covers the cancellation attempt
    // alone.
    const QMap<QString, QByteArray> before = files();
    EXPECT_EQ(refusalOf(kAdmin, id).toStdString(),
              (QStringLiteral("Documentul nu poate fi anulat: ") + c.refusal).toStdString());
    EXPECT_TRUE(files() == before) << c.breaks;
  }
}

// The number of writes is not fixed in the test. Each round makes a later write fail, until a
// round has no write left to break and the cancellation succeeds; by then every write has failed
// once.
TEST_F(CancellationTest, AFailureAtAnyWriteLeavesEveryTableAsItWas) {
  qint64 id = issue({{11, 150}, {2, 100}, {21, 30}});
  const QMap<QString, QByteArray> before = files();
  for (int k = 1;; ++k) {
    // The bound only keeps the loop from running forever if the cancellation never succeeds. Raise
    // it if cancelling comes to need more writes.
    ASSERT_LT(k, 300);
    test::failTableWrite(k);
    bool cancelled = false;
    try {
      cancel(db, kAdmin, {id, "Gresit", kWhen}, progress);
      cancelled = true;
    } catch (const Error&) {
    }
    // Failures are switched off before anything else is done, whether or not the cancellation went
    // through, so that the next round starts clean.
    test::failTableWrite(0);
    if (cancelled) {
      EXPECT_EQ(rows("SELECT COUNT(*) FROM Chitante"), QStringList{"0"});
      break;
    }
    // The same document is tried again in the next round, so a rollback that left anything changed
    // would distort all later rounds.
    ASSERT_EQ(files(), before) << "write " << k;
  }
}

// A list on screen can be out of date. The check on the old list passes, and cancel() must still
// refuse because it looks at the stored documents.
TEST_F(CancellationTest, ADocumentAnotherWorkstationFollowedWithANewerOneIsNoLongerTheLast) {
  qint64 first = issue({{2, 100}});
  const std::vector<HistoryEntry> seen = history(db, 7);  // the list the window shows
  EXPECT_FALSE(cancelRefusal(rank::Administrator, seen, first));
  {
    // A second database and a second settings object on the same directory play the other
    // workstation. The block closes them before the first connection reads again.
    store::Database other(dir.path());
    SettingsFile otherSettings(dir.path());
    const Terms terms{kDay};
    WorkingSet set = workingSet(other, 7, terms);
    set.claims.front().paid = 60;
    QString refusal;
    std::optional<Draft> d =
        draft(other, otherSettings, cashier, households::list(other).front(), terms, set, &refusal);
    ASSERT_TRUE(d);
    store(other, otherSettings, cashier, *d);
  }
  const QStringList now = balances();
  // Its undo copies would wipe out what the newer receipt did.
  EXPECT_EQ(refusalOf(kAdmin, first), "Nu puteti anula decat ultima chitanta!");
  EXPECT_EQ(balances(), now);
}

TEST_F(CancellationTest, TheHistoryLabelsEachKindAndChangesADocumentsNumbering) {
  qint64 receipt = issue({{2, 100}});
  // A later document of the same household; renumbering the receipt below still works, so the rule
  // about the last document applies to cancelling only.
  qint64 transfer = issue({{3, 60}}, true);
  qint64 free = withoutDebit(NoDebitType::PaymentOrder, 70);
  std::vector<HistoryEntry> list = history(db, 7);
  ASSERT_EQ(list.size(), 2u);
  EXPECT_EQ(list[0].label, "CHIT. seria AR nr.41 / 01.01.2009");
  EXPECT_EQ(list[0].total, 100);
  EXPECT_EQ(list[0].payer, "POP ION");
  EXPECT_EQ(list[0].cashier, "CASIER1");
  EXPECT_EQ(list[1].label, "VIRAM. seria  - nr.900 / 01.01.2009");
  std::vector<HistoryEntry> free_ = history(db, std::nullopt);
  ASSERT_EQ(free_.size(), 1u);
  EXPECT_EQ(free_[0].label, "O.P. seria  nr.1 / 01.01.2009");
  EXPECT_EQ(free_[0].operation, kWithoutDebit);

  EXPECT_EQ(numberingProblem({kDay, "AR", 0}), "Numar incorect!");
  // The same number is refused by the check and by renumber itself, so a caller that skips the
  // check cannot store a 0.
  EXPECT_EQ(test::errorOf([&] { renumber(db, receipt, {kDay, "AR", 0}); }), "Numar incorect!");
  renumber(db, receipt, {QDate(2009, 1, 5), "BX", 7});
  EXPECT_EQ(rows(QStringLiteral("SELECT DATAI, SERIA, NR FROM Chitante WHERE IDCHIT = %1").arg(receipt)),
            QStringList{"2009-01-05|BX|7"});
  Numbering n = numbering(db, receipt);
  EXPECT_EQ(n.series, "BX");
  cancel(db, kAdmin, {transfer, "Gresit", kWhen}, progress);
  // The time given is earlier than kWhen although this cancellation runs second, so sorting by
  // time has to reverse the order of the two entries.
  cancel(db, kAdmin, {free, "Gresit", QDateTime(QDate(2009, 1, 1), QTime(8, 0))}, progress);
  std::vector<CancelledEntry> cancelled = cancelledDocuments(db);
  ASSERT_EQ(cancelled.size(), 2u);
  EXPECT_EQ(cancelled[0].label, "V - nr.900 / 01.01.2009");  // the bare letter
  EXPECT_EQ(cancelled[1].label, "O.P. nr.1 / 01.01.2009");
  // The order is ascending: 60 for the transfer comes before 70 for the payment order. By label,
  // "O.P." comes before "V".
  sortCancelled(cancelled, CancelledColumn::Total);
  EXPECT_EQ(cancelled[0].total, 60);
  sortCancelled(cancelled, CancelledColumn::CancelledAt);
  EXPECT_EQ(cancelled[0].id, free);
  sortCancelled(cancelled, CancelledColumn::Label);
  EXPECT_EQ(cancelled[0].id, free);
}

// Numbers are unique within a series, counting cancelled documents too, and a closed year blocks
// both renumbering and cancelling.
TEST_F(CancellationTest, ANumberIsIssuedOnceInItsSeriesAndNothingChangesInAClosedYear) {
  qint64 first = issue({{2, 100}});
  qint64 next = issue({{11, 10}});
  ASSERT_EQ(numbering(db, next).number, 42);
  EXPECT_EQ(test::errorOf([&] {
              renumber(db, next, {kDay, "AR", 41});
            }),
            "Numarul 41 din seria AR este deja folosit!");
  // A mistyped jump is undone by giving the number back.
  renumber(db, next, {kDay, "AR", 1000});
  renumber(db, next, {kDay, "AR", 42});
  // Number 42 now exists only among the cancelled documents, and the next check shows that it
  // still cannot be reused.
  cancel(db, kAdmin, {next, "Gresit", kWhen}, progress);
  EXPECT_EQ(test::errorOf([&] {
              renumber(db, first, {kDay, "AR", 42});
            }),
            "Numarul 42 din seria AR este deja folosit!");
  EXPECT_EQ(test::errorOf([&] {
              renumber(db, first, {QDate(2008, 12, 31), "AR", 41});
            }),
            "Data 31.12.2008 este inaintea anului de lucru 2009.");

  // From here on 2009 is closed. Moving the receipt to a date in 2010 is refused as well, because
  // the document itself belongs to the closed year.
  settings.write("VARIABILE", "ANINCHIS", "2009");
  const QString closed = "Anul 2009 este inchis!\r\nNu mai puteti lucra in el! Adios...";
  const QMap<QString, QByteArray> before = files();
  EXPECT_EQ(test::errorOf([&] { renumber(db, first, {kDay, "AR", 43}); }), closed);
  EXPECT_EQ(test::errorOf([&] { renumber(db, first, {QDate(2010, 1, 5), "AR", 41}); }), closed);
  EXPECT_EQ(refusalOf(kAdmin, first), closed);
  EXPECT_TRUE(files() == before);
}

TEST_F(CancellationTest, TheCompanionCancelsAndStoresPaymentsWithoutDebitAsTheWindowsDo) {
  // Yields the exit code with the standard output on success or the error output on failure.
  // Carriage returns and outer whitespace are removed so that the comparisons do not depend on the
  // platform's line ends.
  auto cli = [&](const QStringList& args) {
    test::ProcessResult r = test::run(ARDEVA_CLI, args);
    return std::pair(r.exitCode, QString::fromUtf8(r.exitCode == 0 ? r.out : r.err).remove(u'\r').trimmed());
  };
  const QStringList before = balances();
  // The user name is given in lower case and must still find CASIER1. Each amount names its table
  // and row id, so ids need not be unique across tables here.
  auto [paid, receipt] = cli({"pay", dir.path(), "--idgos", "7", "--date", "2009-01-01", "--user", "casier1",
                              "--payer", "POP ION", "Impozite:11=100", "Debite:21=80"});
  ASSERT_EQ(paid, 0) << receipt.toStdString();
  const qint64 id = history(db, 7).front().id;
  // This local list hides the cancel() function for the rest of the test, so every cancellation
  // below runs through the program.
  const QStringList cancel{"cancel", dir.path(), "--idchit", QString::number(id), "--user"};
  EXPECT_EQ(cli(cancel + QStringList{"casier1", "--reason", "Gresit"}),
            std::pair(1, QString("Nu-i voie aici!")));
  EXPECT_EQ(cli(cancel + QStringList{"admin", "--reason", " "}),
            std::pair(1, QString("Scrieti motivul anularii!")));
  // The comma in the reason forces quotes around that field in the output, which the check on the
  // last line expects.
  auto [status, out] = cli(cancel + QStringList{"admin", "--reason", "Suma, gresita"});
  ASSERT_EQ(status, 0) << out.toStdString();
  QStringList lines = out.split(u'\n');
  ASSERT_EQ(lines.size(), 7);  // ChitAnul, its header, two rows; MotivAnul, its header, its row
  EXPECT_EQ(lines[0], "ChitAnul");
  EXPECT_TRUE(lines[1].startsWith("IDCHIT,IDGOS,SERIA,NR,DATAI"));
  EXPECT_EQ(lines[4], "MotivAnul");
  EXPECT_TRUE(lines[6].startsWith(QStringLiteral("%1,\"Suma, gresita\",ADMIN,").arg(id)))
      << lines[6].toStdString();
  EXPECT_EQ(balances(), before);

  const QStringList nodebit{"nodebit",   dir.path(),   "--user",   "casier1",
                            "--date",    "2009-01-02", "--holder", "ionescu vasile",
                            "--address", "brasov",     "--payer",  "ionescu vasile"};
  // Both refused attempts must store nothing: the document accepted after them still gets number
  // 1.
  EXPECT_EQ(cli(nodebit + QStringList{"--type", "INCASARE", "--code", "1800101123457", "Taxa copiere=50"}),
            std::pair(1, QString("C.N.P. incorect!")));
  EXPECT_EQ(cli(nodebit + QStringList{"--type", "INCASARE", "Taxa copiere=50", "Taxa copiere=20"}),
            std::pair(1, QString("Ati adaugat deja operatiunea pe chitanta!")));
  // Two different operations are allowed on one document, and the output is a header and two rows.
  auto [stored, rows] = cli(nodebit + QStringList{"--type", "PLATA", "Taxa copiere=50", "Amenda=20"});
  ASSERT_EQ(stored, 0) << rows.toStdString();
  lines = rows.split(u'\n');
  ASSERT_EQ(lines.size(), 3);
  // The holder, address and payer typed in lower case are stored in capitals.
  EXPECT_TRUE(lines[1].contains(
      ",-1,-1,,1,2009-01-02,,,Taxa copiere,,36.50,IONESCU VASILE,,BRASOV,F,IONESCU VASILE,CASIER1,"
      "CI AB 123,0,0,0,50,0,0,50,O"))
      << lines[1].toStdString();
  const qint64 free = history(db, std::nullopt).front().id;
  EXPECT_EQ(
      cli({"cancel", dir.path(), "--idchit", QString::number(free), "--user", "admin", "--reason", "Dublura"})
          .first,
      0);
  // A payment without debit belongs to no household, so neither storing nor cancelling it may move
  // a balance.
  EXPECT_EQ(balances(), before);
}

}  // namespace
}  // namespace ardeva::collection
