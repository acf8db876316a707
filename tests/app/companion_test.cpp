// ardeva-cli on the sample commune: ready for the cash desk as it is made, and restored anywhere.

#include "core/login.h"
#include "support/helpers.h"
#include "support/scripted.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace ardeva {
namespace {

test::ProcessResult cli(const QStringList& arguments) { return test::run(ARDEVA_CLI, arguments); }

QStringList linesOf(const test::ProcessResult& r) {
  return QString::fromUtf8(r.out).remove(u'\r').split(u'\n', Qt::SkipEmptyParts);
}

class CompanionTest : public ::testing::Test {
 protected:
  // A sample commune of 12 households of 2024; its users and their passwords, as printed.
  QMap<QString, QString> demo(const QString& data) {
    test::ProcessResult r = cli({"demo", data, "--households", "12", "--year", "2024"});
    EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
    QStringList lines = linesOf(r);
    EXPECT_EQ(lines.value(0), QStringLiteral("Comuna de exemplu cu 12 gospodarii este in %1.").arg(data));
    EXPECT_EQ(lines.value(1), "NUME,PAROLA");
    QMap<QString, QString> users;
    for (const QString& line : lines.mid(2)) users.insert(line.section(u',', 0, 0), line.section(u',', 1));
    return users;
  }
  QString data(const char* name) const { return QDir(dir.path()).filePath(name); }

  QTemporaryDir dir;
};

TEST_F(CompanionTest, TheSampleCommuneIsReadyForTheCashDeskWithItsOwnPasswords) {
  const QMap<QString, QString> users = demo(data("a"));
  ASSERT_EQ(users.keys(), QStringList({"ADMIN", "CASIER1"}));
  test::ScriptedMessages messages;
  Login login(QDir(data("a")).filePath("s.mpg"), messages);
  EXPECT_EQ(login.logIn("ADMIN", users["ADMIN"]).rank, rank::Administrator);
  EXPECT_EQ(login.logIn("CASIER1", users["CASIER1"]).rank, rank::Cashier);

  // The same commune again, but for the passwords.
  const QMap<QString, QString> again = demo(data("b"));
  EXPECT_NE(again["CASIER1"], users["CASIER1"]);
  for (const char* select : {"SELECT * FROM Datorii ORDER BY IDDAT", "SELECT * FROM SoldCalc ORDER BY IDRES",
                             "SELECT * FROM CODCL ORDER BY IDCOD"})
    EXPECT_EQ(cli({"sql", data("b"), select}).out, cli({"sql", data("a"), select}).out) << select;

  // What household 1 owes, paid whole on its first yearly tax by the cashier.
  test::ProcessResult dues = cli({"dues", data("a"), "--idgos", "1", "--date", "2024-06-30"});
  ASSERT_EQ(dues.exitCode, 0) << dues.err.toStdString();
  const QStringList lines = linesOf(dues);
  EXPECT_GT(lines.last().section(u',', 1).toLongLong(), 0) << lines.last().toStdString();  // TOTAL,N
  ASSERT_EQ(lines.value(0), "Impozite");
  const QStringList header = lines.value(1).split(u','), tax = lines.value(2).split(u',');
  const QString due = tax.value(int(header.indexOf("DEPLATA")));
  test::ProcessResult pay = cli({"pay", data("a"), "--idgos", "1", "--date", "2024-06-30", "--user", "CASIER1", "--payer",
                                 "POP ION", "Impozite:" + tax.value(0) + "=" + due});
  ASSERT_EQ(pay.exitCode, 0) << pay.err.toStdString();
  EXPECT_TRUE(linesOf(pay).value(1).startsWith("1,1,1,EX,1,2024-06-30,")) << linesOf(pay).value(1).toStdString();
  EXPECT_EQ(linesOf(cli({"cash-book", data("a"), "--date", "2024-06-30"})).mid(1, 2),
            QStringList({"Centralizator zilnic,0," + due + ",CASIER1", "BROUGHT_FORWARD,0"}));
}

TEST_F(CompanionTest, ACommuneOfThisYearOwesNoIncreaseUntil31March) {
  const QString year = QString::number(QDate::currentDate().year());
  ASSERT_EQ(cli({"demo", data("c"), "--households", "3"}).exitCode, 0);
  auto increasesAt = [&](const QString& day) {
    const QStringList lines = linesOf(cli({"dues", data("c"), "--idgos", "1", "--date", year + day}));
    const int column = int(lines.value(1).split(u',').indexOf("MAJOR1"));
    qint64 sum = 0;
    for (int i = 2; i < lines.size() && lines[i] != u"Taxe"; ++i) sum += lines[i].split(u',').value(column).toLongLong();
    return sum;
  };
  EXPECT_EQ(increasesAt("-03-31"), 0);
  EXPECT_GT(increasesAt("-12-31"), 0);  // the instalments not paid by their days
}

TEST_F(CompanionTest, ARestoreIntoAFolderThatIsNotThereYetMakesIt) {
  ASSERT_EQ(cli({"demo", data("a"), "--households", "2"}).exitCode, 0);
  const QString archive = data("a.a09"), restored = QDir(data("new")).filePath("Data");
  ASSERT_EQ(cli({"backup", data("a"), archive}).exitCode, 0);
  test::ProcessResult r = cli({"restore", archive, restored});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  const char* select = "SELECT * FROM Gospodar ORDER BY IDGOS";
  EXPECT_EQ(cli({"sql", restored, select}).out, cli({"sql", data("a"), select}).out);
  EXPECT_TRUE(QFile::exists(QDir(restored).filePath("s.mpg")));
}

}  // namespace
}  // namespace ardeva
