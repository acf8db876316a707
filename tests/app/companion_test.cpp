// ardeva-cli on the sample commune: ready for the cash desk as it is made, and restored anywhere.

#include "admin/repair_fixture.h"
#include "core/login.h"
#include "core/row_insert.h"
#include "store/database.h"
#include "support/data_directory.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRegularExpression>
#include <QTemporaryDir>

namespace ardeva {
namespace {

// Runs the real program as a separate process, so a test can judge it only by exit code, output
// and the files it leaves.
test::ProcessResult cli(const QStringList& arguments) {
  return test::run(ARDEVA_CLI, arguments);
}

// Carriage returns are dropped so that both styles of line ending split alike. Empty lines vanish
// too, so the fixed indexes used by the tests count only lines with text.
QStringList linesOf(const test::ProcessResult& r) {
  return QString::fromUtf8(r.out).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

// The last line told on standard error: the refusal, after any progress.
QString refusalOf(const test::ProcessResult& r) {
  const QStringList lines = QString::fromUtf8(r.err).split(u'\n', Qt::SkipEmptyParts);
  return lines.isEmpty() ? QString() : lines.last().trimmed();
}

// GoogleTest builds a new fixture object for each test, so each has its own temporary directory,
// which QTemporaryDir removes at the end. Tests can therefore reuse names such as "a" without
// meeting each other's data.
class CompanionTest : public ::testing::Test {
 protected:
  // A sample commune of 12 households of 2024; its users and their passwords, as printed.
  QMap<QString, QString> demo(const QString& data) {
    // The year is fixed so that the dates written in the tests fit the commune whatever day they
    // run on.
    test::ProcessResult r = cli({"demo", data, "--households", "12", "--year", "2024"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = linesOf(r);
    EXPECT_EQ(lines.value(0), QStringLiteral("Comuna de exemplu cu 12 gospodarii este in %1.").arg(data));
    EXPECT_EQ(lines.value(1), "NUME,PAROLA");
    QMap<QString, QString> users;
    // The password is everything after the first comma, so a comma inside it survives:
    // "CASIER1,a,b" gives the password "a,b".
    for (const QString& line : lines.mid(2)) users.insert(line.section(u',', 0, 0), line.section(u',', 1));
    return users;
  }
  // Only builds a path under the temporary directory; nothing is created there.
  QString data(const char* name) const { return QDir(dir.path()).filePath(name); }

  QTemporaryDir dir;
};

TEST_F(CompanionTest, TheSampleCommuneIsReadyForTheCashDeskWithItsOwnPasswords) {
  const QMap<QString, QString> users = demo(data("a"));
  // QMap keeps its keys sorted, so this does not depend on the order in which the users are
  // printed.
  ASSERT_EQ(users.keys(), QStringList({"ADMIN", "CASIER1"}));
  test::ScriptedMessages messages;
  // Logging in through the Login class itself proves that the printed passwords are the ones
  // stored, not just text on the screen.
  Login login(QDir(data("a")).filePath("s.mpg"), messages);
  EXPECT_EQ(login.logIn("ADMIN", users["ADMIN"]).rank, rank::Administrator);
  EXPECT_EQ(login.logIn("CASIER1", users["CASIER1"]).rank, rank::Cashier);

  // The same commune again, but for the passwords.
  const QMap<QString, QString> again = demo(data("b"));
  EXPECT_NE(again["CASIER1"], users["CASIER1"]);
  // Each query sorts by an id, so equal tables give equal output byte for byte. Both communes come
  // from the same arguments and may differ only in the passwords.
  for (const char* select : {"SELECT * FROM Datorii ORDER BY IDDAT", "SELECT * FROM SoldCalc ORDER BY IDRES",
                             "SELECT * FROM CODCL ORDER BY IDCOD"})
    EXPECT_EQ(cli({"sql", data("b"), select}).out, cli({"sql", data("a"), select}).out) << select;

  // What household 1 owes, paid whole on its first yearly tax by the cashier.
  test::ProcessResult dues = cli({"dues", data("a"), "--idgos", "1", "--date", "2024-06-30"});
  ASSERT_EQ(dues.exitCode, 0) << dues.err.toStdString();
  const QStringList lines = linesOf(dues);
  // The amount owed must be above zero, or the payment below would prove nothing.
  EXPECT_GT(lines.last().section(u',', 1).toLongLong(), 0) << lines.last().toStdString();  // TOTAL,N
  ASSERT_EQ(lines.value(0), "Impozite");
  const QStringList header = lines.value(1).split(u','), tax = lines.value(2).split(u',');
  const QString due = tax.value(int(header.indexOf("DEPLATA")));
  // A payment is given as table:id=amount, so id 5 with 120 to pay would be "Impozite:5=120".
  test::ProcessResult pay = cli({"pay", data("a"), "--idgos", "1", "--date", "2024-06-30", "--user",
                                 "CASIER1", "--payer", "POP ION", "Impozite:" + tax.value(0) + "=" + due});
  ASSERT_EQ(pay.exitCode, 0) << pay.err.toStdString();
  EXPECT_TRUE(linesOf(pay).value(1).startsWith("1,1,1,EX,1,2024-06-30,"))
      << linesOf(pay).value(1).toStdString();
  // mid(1, 2) skips the heading and takes the next two lines. The sum just paid must stand there
  // under the cashier who took it, with nothing brought forward.
  EXPECT_EQ(linesOf(cli({"cash-book", data("a"), "--date", "2024-06-30"})).mid(1, 2),
            QStringList({"Centralizator zilnic,0," + due + ",CASIER1", "BROUGHT_FORWARD,0"}));
}

TEST_F(CompanionTest, ACommuneOfThisYearOwesNoIncreaseUntil31March) {
  // Without --year the sample is of the current year, so the dates asked for below are built from
  // today's year as well.
  const QString year = QString::number(QDate::currentDate().year());
  ASSERT_EQ(cli({"demo", data("c"), "--households", "3"}).exitCode, 0);
  // Adds up the MAJOR1 column over the rows of the first block, from index 2, after the table's
  // name and the column names, up to the line "Taxe".
  auto increasesAt = [&](const QString& day) {
    const QStringList lines = linesOf(cli({"dues", data("c"), "--idgos", "1", "--date", year + day}));
    // If the column were missing, indexOf would give -1 and value would return an empty text, so
    // the sum would be 0. The check for 31 December, which wants more than 0, catches that.
    const int column = int(lines.value(1).split(u',').indexOf("MAJOR1"));
    qint64 sum = 0;
    for (int i = 2; i < lines.size() && lines[i] != u"Taxe"; ++i)
      sum += lines[i].split(u',').value(column).toLongLong();
    return sum;
  };
  EXPECT_EQ(increasesAt("-03-31"), 0);
  EXPECT_GT(increasesAt("-12-31"), 0);  // the instalments not paid by their days
}

TEST_F(CompanionTest, ARestoreIntoAFolderThatIsNotThereYetMakesIt) {
  ASSERT_EQ(cli({"demo", data("a"), "--households", "2"}).exitCode, 0);
  // Neither "new" nor "Data" inside it exists, so the restore has to make two levels of folders.
  const QString archive = data("a.a09"), restored = QDir(data("new")).filePath("Data");
  ASSERT_EQ(cli({"backup", data("a"), archive}).exitCode, 0);
  test::ProcessResult r = cli({"restore", archive, restored});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const char* select = "SELECT * FROM Gospodar ORDER BY IDGOS";
  // The rows are compared through SQL. s.mpg, which holds the logins, is checked apart because no
  // query here reads it.
  EXPECT_EQ(cli({"sql", restored, select}).out, cli({"sql", data("a"), select}).out);
  EXPECT_TRUE(QFile::exists(QDir(restored).filePath("s.mpg")));
}

// Dates, names and texts a script gets wrong are refused with a clear message, and change nothing.
TEST_F(CompanionTest, AStrangeDateTextOrLocalityIsRefused) {
  demo(data("a"));
  // The %1 is filled with the text exactly as it was given, so each refusal must quote the user's
  // own input.
  const QString date = "Optiunea --date cere o data yyyy-MM-dd intre 1900-01-01 si 2099-12-31, nu \"%1\".";
  const QString payer = "Numele platitorului are un caracter care nu se tipareste (sfarsit de rand, tab)!";
  // These arguments are valid by themselves. A case adds only the date and the payer, so its
  // refusal can come from nothing else.
  const QStringList nodebit = {"nodebit",  data("a"), "--user",    "CASIER1",     "--type",     "INCASARE",
                               "--holder", "POP ION", "--address", "STR. MARE 1", "Iluminat=20"};
  // The dates fail in different ways: 1899-12-31 is one day before the lowest allowed, 9999-12-31
  // is past the highest, "2024-6-30" and the one with a time are not written as yyyy-MM-dd, and
  // 2024-02-30 is not in the calendar even in a leap year. A locality of spaces counts as an empty
  // one.
  const struct {
    QStringList arguments;
    QString message;
  } cases[] = {
      {{"dues", data("a"), "--idgos", "1", "--date", "0001-01-01"}, date.arg("0001-01-01")},
      {{"dues", data("a"), "--idgos", "1", "--date", "1899-12-31"}, date.arg("1899-12-31")},
      {{"dues", data("a"), "--idgos", "1", "--date", "9999-12-31"}, date.arg("9999-12-31")},
      {{"dues", data("a"), "--idgos", "1", "--date", "2024-06-30T10:00"}, date.arg("2024-06-30T10:00")},
      {{"dues", data("a"), "--idgos", "1", "--date", "2024-6-30"}, date.arg("2024-6-30")},
      {{"cash-book", data("a"), "--date", "2024-02-30"}, date.arg("2024-02-30")},
      {nodebit + QStringList{"--date", "9999-12-31", "--payer", "POP ION"}, date.arg("9999-12-31")},
      {nodebit + QStringList{"--date", "2024-06-30", "--payer", "POP\r\nION"}, payer},
      {nodebit + QStringList{"--date", "2024-06-30", "--payer", "POP\tION"}, payer},
      {{"assess", data("a"), "--locality", ""}, "Optiunea --locality cere numele unei localitati."},
      {{"assess", data("a"), "--locality", "  "}, "Optiunea --locality cere numele unei localitati."},
  };
  // The table file is compared as raw bytes around all the cases, so even a change that a query
  // would not show makes the test fail.
  const QByteArray before = test::readFile(QDir(data("a")).filePath("Chitante.dbf"));
  for (const auto& c : cases) {
    // All cases fail on the same source lines, so the trace adds the command line that tells them
    // apart.
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    test::ProcessResult r = cli(c.arguments);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(refusalOf(r), c.message);
  }
  EXPECT_EQ(test::readFile(QDir(data("a")).filePath("Chitante.dbf")), before);
}

TEST_F(CompanionTest, NoOutputIsWrittenOverATableOrWhatIsNoPlainFile) {
  demo(data("a"));
  // Makes receipt 1 first. Without it, the receipt commands below could fail for want of a receipt
  // and not because of where they were told to write.
  ASSERT_EQ(cli({"nodebit", data("a"), "--user", "CASIER1", "--type", "INCASARE", "--date", "2024-06-30",
                 "--holder", "POP ION", "--address", "STR. MARE 1", "--payer", "POP ION", "Iluminat=20"})
                .exitCode,
            0);
  const QString table = QDir(data("a")).filePath("Chitante.dbf"), pipe = data("teava.pdf");
  // A named pipe exists but is not a regular file, and opening one for writing normally waits for
  // a reader. The program therefore has to look at the kind of file before it opens it.
  ASSERT_EQ(QProcess::execute("mkfifo", {pipe}), 0);
  const QByteArray before = test::readFile(table);
  // Both commands that write a file are tried on a table. The receipt is also sent to the pipe,
  // and the backup to Ardeva.ini, which is refused as a file of the database though it is no
  // table.
  const struct {
    QStringList arguments;
    QString file, why;
  } cases[] = {
      {{"receipt", data("a"), "--idchit", "1", "--pdf", table}, table, "este o tabela a bazei de date"},
      {{"receipt", data("a"), "--idchit", "1", "--pdf", pipe},
       pipe,
       "nu este un fisier obisnuit, ci un dispozitiv sau alt fel de fisier"},
      {{"backup", data("a"), table}, table, "este o tabela a bazei de date"},
      {{"backup", data("a"), QDir(data("a")).filePath("Ardeva.ini")},
       QDir(data("a")).filePath("Ardeva.ini"),
       "este un fisier al bazei de date"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    test::ProcessResult r = cli(c.arguments);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(refusalOf(r), QStringLiteral("Fisierul %1 nu poate fi scris: %2.").arg(c.file, c.why));
  }
  EXPECT_EQ(test::readFile(table), before);
  // Had the pipe been replaced by a written PDF, isFile would now be true.
  EXPECT_EQ(QFileInfo(pipe).isFile(), false);
  // The same receipt goes well to an unused name, which shows that the refusals above were about
  // the target alone.
  EXPECT_EQ(cli({"receipt", data("a"), "--idchit", "1", "--pdf", data("chitanta.pdf")}).exitCode, 0);
}

TEST_F(CompanionTest, ARestoreThatWouldRemoveTablesNamesThemAndNeedsReplaceAll) {
  ASSERT_EQ(cli({"demo", data("a"), "--households", "2"}).exitCode, 0);
  const QString archive = data("a.a09"), empty = data("gol.a09");
  ASSERT_EQ(cli({"backup", data("a"), archive}).exitCode, 0);
  // Added after the backup, so the archive cannot contain it. Its content is not a real table: the
  // .dbf name is enough for the restore to count it as one.
  test::writeFile(QDir(data("a")).filePath("Extra.dbf"), "o tabela noua");
  // An archive without any table must be refused too, or restoring it would leave the data
  // directory with none.
  test::writeFile(empty, QByteArray(4, '\0'));

  test::ProcessResult r = cli({"restore", empty, data("a")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_TRUE(r.err.contains("nu contine nicio tabela")) << r.err.toStdString();
  r = cli({"restore", archive, data("a")});
  EXPECT_EQ(r.exitCode, 1);
  EXPECT_EQ(refusalOf(r),
            "Arhiva nu contine tabelele Extra.dbf din directorul de date: restaurarea le sterge. Restaurarea "
            "nu a fost "
            "facuta; ca sa le stearga, dati --replace-all.");
  // The refusal must come before anything is removed, so both the extra table and one that the
  // archive does contain are still there.
  EXPECT_TRUE(QFile::exists(QDir(data("a")).filePath("Extra.dbf")));
  EXPECT_TRUE(QFile::exists(QDir(data("a")).filePath("Gospodar.dbf")));

  // The option allows the removal but does not silence it: the tables lost are still named on
  // standard error, while standard output has only the success message.
  r = cli({"restore", archive, data("a"), "--replace-all"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_EQ(r.out, "Restaurare incheiata cu succes !\n");
  EXPECT_TRUE(r.err.contains("Arhiva nu contine tabelele Extra.dbf")) << r.err.toStdString();
  EXPECT_FALSE(QFile::exists(QDir(data("a")).filePath("Extra.dbf")));
  // A shorter --all is not taken for --replace-all, so tables are not deleted on a guess.
  EXPECT_EQ(cli({"restore", archive, data("a"), "--all"}).exitCode, 1);
}

// The rows of one CSV block of `dues` (after the line with the table's name), by column name.
std::vector<QMap<QString, QString>> duesBlock(const QStringList& lines, const QString& table) {
  std::vector<QMap<QString, QString>> rows;
  // indexOf compares whole lines, so a row that merely contains the table's name is not mistaken
  // for its heading. A table that is not listed gives no rows.
  qsizetype at = lines.indexOf(table);
  if (at < 0) return rows;
  const QStringList header = lines.value(at + 1).split(u',');
  // A block ends at the first line without a comma, which is how the name of the next table is
  // recognised.
  for (qsizetype i = at + 2; i < lines.size() && lines[i].contains(u','); ++i) {
    const QStringList fields = lines[i].split(u',');
    QMap<QString, QString> row;
    // fields.value gives an empty text past the end, so a short row still has an entry for every
    // column.
    for (qsizetype k = 0; k < header.size(); ++k) row.insert(header[k], fields.value(k));
    rows.push_back(row);
  }
  return rows;
}

TEST_F(CompanionTest, ATaxAddedToALocalityIsDueFromEachOfItsHouseholds) {
  demo(data("a"));
  const QStringList registered =
      linesOf(cli({"sql", data("a"), "SELECT IDGOS, SATUL FROM Gospodar ORDER BY IDGOS"}));
  const QString village = registered.value(1).section(u',', 1);
  QStringList inVillage, elsewhere;
  // The conditional picks one of the two lists by reference, and the household's id is appended to
  // it. The village is that of the first household, so inVillage holds at least one id.
  for (const QString& line : registered.mid(1))
    (line.section(u',', 1) == village ? inVillage : elsewhere) << line.section(u',', 0, 0);
  // At least two households inside are needed to show that each one gets the tax, and one outside
  // to show that the others do not.
  ASSERT_GT(inVillage.size(), 1);
  ASSERT_FALSE(elsewhere.isEmpty());

  test::ProcessResult added =
      cli({"add-tax", data("a"), "--locality", village, "--tax", "Paza", "--value", "37.9"});
  ASSERT_EQ(added.exitCode, 0) << added.err.toStdString();
  EXPECT_EQ(linesOf(added), QStringList{QStringLiteral("households,%1").arg(inVillage.size())});
  for (const QString& id : inVillage + elsewhere) {
    SCOPED_TRACE(id.toStdString());
    test::ProcessResult dues = cli({"dues", data("a"), "--idgos", id, "--date", "2024-06-30"});
    ASSERT_EQ(dues.exitCode, 0) << dues.err.toStdString();
    QStringList manual;
    // Keeps only the rows with TIP "M", each as group, start date and amount. Households elsewhere
    // must give an empty list, which also shows that the sample has no such rows of its own.
    for (const auto& row : duesBlock(linesOf(dues), "Taxe"))
      if (row["TIP"] == "M") manual << row["GRUPA"] + ' ' + row["DINDATA"] + ' ' + row["DEPLATA"];
    // The value 37.9 is due as 37: the fraction is cut, since rounding would give 38. The quantity
    // 2.7 below becomes 2 in the same way.
    EXPECT_EQ(manual, inVillage.contains(id) ? QStringList{"Paza 2024-01-01 37"} : QStringList{});
  }

  test::ProcessResult set =
      cli({"set-quantity", data("a"), "--locality", village, "--tax", "Paza", "--quantity", "2.7"});
  ASSERT_EQ(set.exitCode, 0) << set.err.toStdString();
  EXPECT_EQ(linesOf(set), QStringList{QStringLiteral("households,%1").arg(inVillage.size())});
  // DISTINCT folds equal values into one row, so a heading and a single "2" mean that all the
  // households of the village have the same quantity.
  EXPECT_EQ(linesOf(cli({"sql", data("a"),
                         "SELECT DISTINCT LIN5 FROM Pag7 WHERE IDGOS IN (SELECT IDGOS FROM "
                         "Gospodar WHERE SATUL = '" +
                             village + "')"})),
            QStringList({"LIN5", "2"}));
}

TEST_F(CompanionTest, ALocalityJobNamesAHouseholdThatFailedAndEndsWithStatusOne) {
  demo(data("a"));
  {
    // A register kept with longer roll numbers than an obligation row holds, one household using them.
    store::Database db(data("a"));
    // Widening ROL to 12 characters lets Gospodar store a roll that does not fit in an obligation
    // row. The enclosing block destroys the Database before the program is run on the same
    // directory.
    db.alterTable("Gospodar", {{store::ColumnChange::Kind::Retype, store::Column::text("ROL", 12)}});
    insertRow(db, "Gospodar",
              {{"IDGOS", 900}, {"SATUL", "Nou"}, {"ROL", "123456789012"}, {"NUMEP", "Marin Ene"}});
    // The second household has a short roll and must succeed, so the job has one failure and one
    // success.
    insertRow(db, "Gospodar", {{"IDGOS", 901}, {"SATUL", "Nou"}, {"ROL", "7"}, {"NUMEP", "Ana Pop"}});
  }
  test::ProcessResult r = cli({"add-tax", data("a"), "--locality", "Nou", "--tax", "Paza", "--value", "5"});
  EXPECT_EQ(r.exitCode, 1);
  // The count is of the households done, 1 of 2, though the exit status reports the failure.
  EXPECT_EQ(linesOf(r), QStringList{"households,1"});
  // The text stops at the colon: the test fixes how the household is named, not the wording of the
  // cause after it.
  EXPECT_TRUE(QString::fromUtf8(r.err).contains(
      "Adaugare taxa la toti: Gospodaria Marin Ene, rol 123456789012, Nou: "))
      << r.err.toStdString();
  // Household 901 has its obligation and 900 has none, so one failure neither undoes nor prevents
  // the work on the others.
  EXPECT_EQ(linesOf(cli({"sql", data("a"), "SELECT IDGOS FROM Datorii WHERE TIP = 'M'"})),
            QStringList({"IDGOS", "901"}));
}

TEST_F(CompanionTest, ALocalityJobTakesOnlyALocalityATaxAndANumberTheDialogTakes) {
  demo(data("a"));
  const QString options = "Optiunile sunt --locality NUME --tax NUME --%1 N.";
  const QString number = "Optiunea --%1 cere un numar pozitiv de cel mult 6 caractere, nu \"%2\".";
  // Both lists end with --tax, so each case begins with the name of the tax.
  const QStringList tax = {"add-tax", data("a"), "--locality", "Deleni", "--tax"};
  const QStringList quantity = {"set-quantity", data("a"), "--locality", "Deleni", "--tax"};
  // Each case breaks one rule: the other command's option, a negative number, a word, a number of
  // 7 characters where 6 are allowed, a tax unknown to that command, or a blank locality.
  const struct {
    QStringList arguments;
    QString message;
  } cases[] = {
      {tax + QStringList{"Paza", "--quantity", "5"}, options.arg("value")},
      {tax + QStringList{"Paza", "--value", "-5"}, number.arg("value", "-5")},
      {tax + QStringList{"Paza", "--value", "cinci"}, number.arg("value", "cinci")},
      {tax + QStringList{"Paza", "--value", "1234567"}, number.arg("value", "1234567")},
      {tax + QStringList{"Impozit pe cladiri", "--value", "5"},
       "Taxa \"Impozit pe cladiri\" nu este o taxa a codurilor de clasificare."},
      {{"add-tax", data("a"), "--locality", " ", "--tax", "Paza", "--value", "5"},
       "Alegeti mai intai o localitate!"},
      {quantity + QStringList{"Paza", "--quantity", "-1"}, number.arg("quantity", "-1")},
      {quantity + QStringList{"Taxa pe pasune", "--quantity", "1"},
       "Taxa \"Taxa pe pasune\" nu este una din taxele paginii Alte taxe."},
  };
  // Both tables these commands write to are printed in full before the cases and compared after
  // them, sorted so that equal content gives equal text.
  const QString everything = "SELECT * FROM Datorii ORDER BY IDDAT";
  const QByteArray obligations = cli({"sql", data("a"), everything}).out;
  const QByteArray pageSeven = cli({"sql", data("a"), "SELECT * FROM Pag7 ORDER BY IDGOS"}).out;
  for (const auto& c : cases) {
    SCOPED_TRACE(c.arguments.join(' ').toStdString());
    test::ProcessResult r = cli(c.arguments);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(refusalOf(r), c.message);
  }
  EXPECT_EQ(cli({"sql", data("a"), everything}).out, obligations);
  EXPECT_EQ(cli({"sql", data("a"), "SELECT * FROM Pag7 ORDER BY IDGOS"}).out, pageSeven);
}

TEST_F(CompanionTest, EachNoticeAsksForWhatTheCashDeskComputes) {
  demo(data("a"));
  // Household 1 pays everything it owes on 31 March, and owes nothing after.
  QStringList pay = {"pay",        data("a"), "--idgos", "1",       "--date",
                     "2024-03-31", "--user",  "CASIER1", "--payer", "X"};
  const QStringList owed = linesOf(cli({"dues", data("a"), "--idgos", "1", "--date", "2024-03-31"}));
  // Each block has its own id column, so the table's name and the id together make the payment
  // argument. Rows with nothing to pay are left out; the test is for not zero, so a negative
  // amount would be sent as well.
  for (auto [table, id] : {std::pair{"Impozite", "IDRES"}, {"Taxe", "IDDAT"}, {"Debite", "IDDEB"}})
    for (const auto& row : duesBlock(owed, table))
      if (row["DEPLATA"].toLongLong() != 0)
        pay << QStringLiteral("%1:%2=%3").arg(table, row[id], row["DEPLATA"]);
  test::ProcessResult paid = cli(pay);
  ASSERT_EQ(paid.exitCode, 0) << paid.err.toStdString();
  const QString model = QDir(data("a")).filePath("Instiintare.rtf");
  QFile file(model);
  ASSERT_TRUE(file.open(QIODevice::WriteOnly));
  // A template this small puts one line on each page, and its [Total] is the figure that the cash
  // desk must agree with.
  file.write("{\\rtf1\\ansi\\ansicpg1250\r\n\\pard [Nr] [ROL] [NumeP] [Total]\\par\r\n}\r\n");
  file.close();
  QMap<QString, QStringList> byVillage;  // the households of each locality
  for (const QString& line : linesOf(cli({"sql", data("a"), "SELECT IDGOS, SATUL FROM Gospodar"})).mid(1))
    byVillage[line.section(u',', 1)] << line.section(u',', 0, 0);
  ASSERT_GT(byVillage.size(), 1);
  const QString out = QDir(dir.path()).filePath("notices.rtf");
  // The dates start with the day household 1 paid, then the day after it, and go on to the end of
  // the year, so amounts that grow with time are compared too.
  for (const char* date : {"2024-03-31", "2024-04-01", "2024-10-15", "2024-12-31"}) {
    for (auto village = byVillage.begin(); village != byVillage.end(); ++village) {
      SCOPED_TRACE(QStringLiteral("%1 %2").arg(date, village.key()).toStdString());
      test::ProcessResult r = cli({"document", data("a"), "--kind", "instiintare", "--locality",
                                   village.key(), "--date", date, "--number", "7", "--out", out});
      ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
      const QStringList lines = linesOf(r);
      ASSERT_EQ(lines.value(0), "IDGOS,ROL,NR,TOTAL");
      QMap<QString, QString> printed;  // IDGOS -> TOTAL
      for (qsizetype i = 1; i < lines.size(); ++i) {
        const QStringList f = lines[i].split(u',');
        EXPECT_EQ(f.value(2), QString::number(7 + i - 1));  // numbered in page order
        printed.insert(f.value(0), f.value(3));
      }
      EXPECT_FALSE(printed.contains("1"));
      const QByteArray document = test::readFile(out);
      // Pages are parted by \page, one fewer than the notices. With three households there are 4
      // lines of output and 2 breaks, and 2 + 1 equals 4 - 1.
      EXPECT_EQ(document.count("\\page") + 1, lines.size() - 1);
      for (const QString& id : village.value()) {
        const QString total =
            linesOf(cli({"dues", data("a"), "--idgos", id, "--date", date})).last().section(u',', 1);
        // Checks both directions: a household with a notice is asked for exactly the total of dues
        // on that day, and one without a notice must owe nothing or have a credit.
        if (printed.contains(id))
          EXPECT_EQ(printed[id], total) << id.toStdString();
        else
          EXPECT_LE(total.toLongLong(), 0) << id.toStdString();
      }
    }
  }

  // Roll bounds: the rolls 1, 6 and 11 of one locality, from 2 to 11, as texts in order.
  const QString valeaMare = QStringLiteral("Valea Mare");
  // The bounds below rely on these three households, so a change in the sample stops the test here
  // with a clear cause.
  ASSERT_EQ(byVillage.value(valeaMare), QStringList({"1", "6", "11"}));
  const QStringList bounded =
      linesOf(cli({"document", data("a"), "--kind", "instiintare", "--locality", valeaMare, "--rol-from", "2",
                   "--rol-to", "11", "--date", "2024-06-30", "--out", out}));
  // The pattern removes the last column, the total, and leaves IDGOS, ROL and NR. The bounds
  // compare as numbers, since 11 lies between 2 and 11 and 1 does not, while the order is that of
  // texts, with "11" before "6". Without --number the notices start at 1.
  EXPECT_EQ(bounded.mid(1).replaceInStrings(QRegularExpression(",\\d+$"), ""),
            QStringList({"11,11,1", "6,6,2"}));
  // Bounds in reverse order and an upper bound of 0 alone are two different mistakes, each with
  // its own message.
  for (const auto& [bounds, refusal] : std::vector<std::pair<QStringList, QString>>{
           {{"--rol-from", "9", "--rol-to", "3"}, "Interval incorect!"},
           {{"--rol-to", "0"}, "Nu ati ales intervalul!"}}) {
    test::ProcessResult r = cli(QStringList{"document", data("a"), "--kind", "instiintare", "--locality",
                                            valeaMare, "--date", "2024-06-30", "--out", out} +
                                bounds);
    EXPECT_EQ(r.exitCode, 1);
    EXPECT_EQ(refusalOf(r), refusal);
  }

  // Nobody to print, and a template that cannot be put in its place.
  test::ProcessResult none = cli({"document", data("a"), "--kind", "instiintare", "--locality", "Nicaieri",
                                  "--date", "2024-06-30", "--out", out});
  EXPECT_EQ(none.exitCode, 1);
  EXPECT_EQ(refusalOf(none), "Nu exista nici un ROL in conditiile alese!");
  // Not even the heading is printed when there is nobody to notify.
  EXPECT_TRUE(none.out.isEmpty());
  // A directory with the template's name can neither be read as a template nor be replaced by the
  // program's own, so the command has to report the file as missing.
  ASSERT_TRUE(QDir(data("a")).mkdir("Somatie.rtf"));
  test::ProcessResult summons = cli({"document", data("a"), "--kind", "somatie", "--locality",
                                     byVillage.firstKey(), "--date", "2024-06-30", "--out", out});
  EXPECT_EQ(summons.exitCode, 1);
  EXPECT_TRUE(
      summons.err.contains("Va lipseste fisierul " + QDir(data("a")).filePath("Somatie.rtf").toUtf8() + " !"))
      << summons.err.toStdString();
}

TEST_F(CompanionTest, CertificateNamesTheChosenHousehold) {
  demo(data("a"));
  // A firm of the sample: a name without Romanian letters, no personal code (printed as dots).
  const QStringList firm =
      linesOf(cli({"sql", data("a"), "SELECT IDGOS, ROL, NUMEP FROM Gospodar WHERE ROL = '10'"}))
          .value(1)
          .split(u',');
  // The fields are used by index below, so a missing firm must stop the test here.
  ASSERT_EQ(firm.size(), 3);
  const QString out = QDir(dir.path()).filePath("certificate.rtf");
  // Without a template of the town hall's, each kind is the program's own, put in the data directory.
  for (auto [kind, model] :
       {std::pair{"certificat", "CFisc.rtf"}, {"poprire", "AIP.rtf"}, {"aferent", "Aferent.rtf"}}) {
    SCOPED_TRACE(kind);
    test::ProcessResult r = cli({"document", data("a"), "--kind", kind, "--idgos", firm[0], "--out", out});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
    // The template is read after the command ran, because it is the command that puts it in the
    // data directory.
    const QByteArray shipped = test::readFile(QDir(data("a")).filePath(model));
    EXPECT_TRUE(shipped.contains("[NUMEP]"));
    // The name is expected in capitals, since the template asks for [NUMEP]. Latin-1 is enough for
    // a name without Romanian letters.
    EXPECT_TRUE(test::readFile(out).contains((" " + firm[2].toUpper() + ",").toLatin1()))
        << test::readFile(out).toStdString();
  }

  const QStringList certificate = {"document", data("a"), "--kind", "certificat",
                                   "--idgos",  firm[0],   "--out",  out};
  // Replaces the CFisc.rtf that the loop above left there. The next run must use this text and not
  // put the program's own back.
  test::writeFile(QDir(data("a")).filePath("CFisc.rtf"),
                  "{\\rtf1\\ansi\\ansicpg1250\r\n\\pard [ROL]|[NumeP]|[CNP]|[Dl]\\par\r\n}\r\n");
  test::ProcessResult written = cli(certificate);
  ASSERT_EQ(written.exitCode, 0) << written.err.toStdString();
  EXPECT_TRUE(written.out.isEmpty());
  // Through [NumeP] the name comes as it is stored, not in capitals. The missing personal code
  // leaves dots.
  EXPECT_TRUE(test::readFile(out).contains(("\\pard 10|" + firm[2] + "|..........|domnul\\par").toLatin1()))
      << test::readFile(out).toStdString();

  // A household that does not exist, an id that is not a number, and a --date, which notices
  // accept but a certificate does not.
  for (const QStringList& wrong : {QStringList{"--idgos", "99999", "--out", out},
                                   {"--idgos", "x", "--out", out},
                                   {"--idgos", firm[0], "--date", "2024-06-30", "--out", out}}) {
    test::ProcessResult r = cli(QStringList{"document", data("a"), "--kind", "certificat"} + wrong);
    EXPECT_EQ(r.exitCode, 1) << wrong.join(u' ').toStdString();
  }
}

TEST_F(CompanionTest, VerifyListsBothKindsOfDuplicatesAndEndsWithStatusOneWhenThereAreAny) {
  test::DataDirectory commune;
  const QString path = commune.dir.path();
  test::ProcessResult clean = cli({"verify", path});
  EXPECT_EQ(clean.exitCode, 0) << clean.err.toStdString();
  // Both headings are printed even when there is nothing under them, so a script finds the same
  // two blocks each time.
  EXPECT_EQ(linesOf(clean), QStringList({"Datorii", "ROL,NR", "SoldCalc", "ROL,NR"}));

  test::addRepairFixture(commune.db);
  test::ProcessResult found = cli({"verify", path});
  EXPECT_EQ(found.exitCode, 1);
  // In each line the roll comes first, then how many rows it has: "7,3" is roll 7 with three.
  EXPECT_EQ(linesOf(found),
            QStringList({"Datorii", "ROL,NR", "7,3", "12,2", "SoldCalc", "ROL,NR", "9,2", "12,2"}));

  // One vessel row a roll: the building taxes are still twice on two rolls.
  commune.db.exec("DELETE FROM Datorii WHERE IDDAT IN (2, 5, 6)");
  // Leaving one row for each roll takes (3 - 1) + (2 - 1) = 3 deletions in Datorii. The status
  // stays 1 because of SoldCalc, where (2 - 1) + (2 - 1) = 2 rows go next.
  EXPECT_EQ(cli({"verify", path}).exitCode, 1);
  commune.db.exec("DELETE FROM SoldCalc WHERE IDRES IN (12, 17)");
  EXPECT_EQ(cli({"verify", path}).exitCode, 0);
}

// What a household opens the new year with: its arrears page, less its credits, and its obligations.
qint64 openingOf(const QString& data, const QString& household) {
  // TOTAL is SQLite's sum that gives 0.0 over no rows. SUM would give NULL there and turn the
  // whole expression into NULL for a household without obligations.
  const QStringList page = linesOf(
      cli({"sql", data,
           "SELECT LIN1+LIN2+LIN3+LIN4+LIN5+LIN6+LIN7+LIN8+LIN9+LIN10+LIN11+PEN1+PEN2+PEN3+PEN4-SOLD1-"
           "SOLD2-SOLD3-SOLD4 + (SELECT TOTAL(REST) FROM Datorii WHERE IDGOS = " +
               household + ") FROM Pag8 WHERE IDGOS = " + household}));
  // TOTAL makes the result a floating-point number, printed with a decimal part that toLongLong
  // would reject, so it is read as a double first.
  return page.value(1).toDouble();
}

TEST_F(CompanionTest, TheNewYearOpensWithWhatTheCashDeskAskedOn31December) {
  demo(data("last"));
  QDir().mkpath(data("new"));
  const QStringList run = {"new-year", data("last"), data("new")};
  // The dry run works out and prints the totals but must leave the new folder without tables,
  // which the failing query below confirms.
  test::ProcessResult dry = cli(run + QStringList{"--dry-run"});
  ASSERT_EQ(dry.exitCode, 0) << dry.err.toStdString();
  const QStringList totals = linesOf(dry);
  // The heading and at least four groups, so that the loop below has something to compare.
  ASSERT_GT(totals.size(), 4);
  EXPECT_EQ(totals.first(), "GRUPA,CLOSING,OPENING");
  // In every group, what the old year closes with must equal what the new one opens with.
  for (const QString& line : totals.mid(1))
    EXPECT_EQ(line.section(u',', 1, 1), line.section(u',', 2, 2)) << line.toStdString();
  EXPECT_EQ(cli({"sql", data("new"), "SELECT COUNT(*) FROM Gospodar"}).exitCode, 1);  // nothing written

  test::ProcessResult done = cli(run);
  ASSERT_EQ(done.exitCode, 0) << done.err.toStdString();
  EXPECT_EQ(linesOf(done), totals);
  // The totals by group could agree while amounts sat with the wrong household, so three
  // households are also compared one by one with their dues on the last day of the year.
  for (const QString household : {"1", "5", "12"}) {
    const QStringList dues =
        linesOf(cli({"dues", data("last"), "--idgos", household, "--date", "2024-12-31"}));
    EXPECT_EQ(QString("TOTAL,%1").arg(openingOf(data("new"), household)), dues.last())
        << household.toStdString();
  }
  // Once the folder has households, even a dry run is refused, so a year cannot be opened over
  // itself.
  test::ProcessResult again = cli(run + QStringList{"--dry-run"});
  EXPECT_EQ(again.exitCode, 1);
  EXPECT_TRUE(refusalOf(again).contains("contine deja gospodarii")) << again.err.toStdString();
}

TEST_F(CompanionTest, TheNewYearIsNotMadeWhenItsTotalsDisagree) {
  demo(data("last"));
  QDir().mkpath(data("new"));
  // A second Pag8 row for household 1 is enough to make the closing and opening totals disagree.
  ASSERT_EQ(cli({"sql", data("last"), "INSERT INTO Pag8 (IDGOS) VALUES (1)"}).exitCode, 0);  // twice now
  test::ProcessResult r = cli({"new-year", data("last"), data("new")});
  EXPECT_EQ(r.exitCode, 1);
  bool differs = false;
  // The totals are printed even though the run fails, so the user can see which group differs.
  for (const QString& line : linesOf(r).mid(1))
    differs = differs || line.section(u',', 1, 1) != line.section(u',', 2, 2);
  EXPECT_TRUE(differs) << r.out.toStdString();
  // The new folder must hold no file at all, not even one half written.
  EXPECT_EQ(QDir(data("new")).entryList(QDir::Files), QStringList{});
}

TEST_F(CompanionTest, TwoNewYearsAtOnceOpenTheYearOnce) {
  demo(data("last"));
  QDir().mkpath(data("new"));
  const QStringList run = {"new-year", data("last"), data("new")};
  QProcess first, second;
  // Both processes are started before either is waited for, so their work can overlap on the same
  // folder.
  first.start(ARDEVA_CLI, run);
  second.start(ARDEVA_CLI, run);
  ASSERT_TRUE(first.waitForFinished(120000) && second.waitForFinished(120000));
  // One of them has to succeed. The other is free to be refused, which is why its status is not
  // checked.
  EXPECT_TRUE(first.exitCode() == 0 || second.exitCode() == 0)
      << first.readAllStandardError().toStdString() << second.readAllStandardError().toStdString();
  // Twelve rows and twelve different ids: if both runs had added their households, the result
  // would be "24,12".
  EXPECT_EQ(linesOf(cli({"sql", data("new"), "SELECT COUNT(*), COUNT(DISTINCT IDGOS) FROM Gospodar"})),
            (QStringList{"COUNT(*),COUNT(DISTINCT IDGOS)", "12,12"}));
  // Only the two folders of the test may remain, so no run has left a working folder beside them.
  EXPECT_EQ(QDir(dir.path()).entryList(QDir::Dirs | QDir::NoDotAndDotDot), (QStringList{"last", "new"}));
}

}  // namespace
}  // namespace ardeva
