// Several processes on one data directory, as several workstations on a shared folder.

#include "core/store/database.h"
#include "support/helpers.h"

#include <QDir>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <gtest/gtest.h>

namespace ardeva::store {
namespace {

// Runs separate worker and command-line processes against one table in a temporary directory and
// checks that no committed row, increment or change is lost or half visible. SetUp creates the
// empty table and closes it, the workers then write to it side by side, and the results are read
// through a new or still open Database. Some tests also read the file with dbfread, an independent
// reader, to check the bytes on disk.
class MultiProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database db(dir.path());
    db.exec("CREATE TABLE T (ID DECIMAL(10,0), IDGOS DECIMAL(10,0), TAG CHAR(20), N DECIMAL(6,0))");
  }

  std::unique_ptr<QProcess> start(const QStringList& arguments) {
    auto p = std::make_unique<QProcess>();
    p->start(WORKER, arguments);
    EXPECT_TRUE(p->waitForStarted());
    return p;
  }

  // The ASSERT returns only from this helper, so after a timeout the calling test still goes on to
  // its own checks.
  static void finish(QProcess& p) {
    ASSERT_TRUE(p.waitForFinished(120000));
    EXPECT_EQ(p.exitCode(), 0) << p.readAllStandardError().toStdString();
  }

  // Opens the directory anew for each count, so the answer comes from the files and not from an
  // earlier connection.
  qint64 count(const QString& where = "1 = 1") {
    Database db(dir.path());
    return db.query("SELECT COUNT(*) AS N FROM T WHERE " + where).integer("N");
  }

  QString table() const { return QDir(dir.path()).filePath("T.dbf"); }

  QTemporaryDir dir;
};

TEST_F(MultiProcessTest, ConcurrentAppendsLoseNoRow) {
  auto a = start({"append", dir.path(), "T", "100000", "2000"});
  auto b = start({"append", dir.path(), "T", "200000", "2000"});
  finish(*a);
  finish(*b);
  Database db(dir.path());
  // DISTINCT exposes a row written twice over another one, which a plain count of 4000 would hide.
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT ID) AS N FROM T").integer("N"), 4000);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM T WHERE TAG = 'proces 200000'").integer("N"), 2000);
  EXPECT_EQ(test::runDbfread("import sys, dbfread; print(len(list(dbfread.DBF(sys.argv[1]))))", table()).trimmed(),
            "4000");
}

TEST_F(MultiProcessTest, ConcurrentUpdatesOfOneRowLoseNoIncrement) {
  Database(dir.path()).exec("INSERT INTO T (ID, N) VALUES (0, 0)");
  auto a = start({"increment", dir.path(), "T", "500"});
  auto b = start({"increment", dir.path(), "T", "500"});
  finish(*a);
  finish(*b);
  EXPECT_EQ(Database(dir.path()).query("SELECT N FROM T WHERE ID = 0").integer("N"), 1000);
}

TEST_F(MultiProcessTest, AProcessKilledAtAnyInstantLeavesAReadableFile) {
  // The fixed seed repeats the same delays in each run, though where the kill lands still depends
  // on timing.
  QRandomGenerator random(20091231);
  for (int round = 0; round < 6; ++round) {
    auto p = start({"churn", dir.path(), "T"});
    // Waits for the worker's first output, so that the kill does not hit a process still starting
    // up.
    ASSERT_TRUE(p->waitForReadyRead(30000));
    QThread::usleep(random.bounded(20000));
    p->kill();
    p->waitForFinished();
    qint64 ours = count();
    EXPECT_EQ(ours % 20, 0) << "a transaction was half applied";
    qint64 theirs =
        test::runDbfread("import sys, dbfread; print(len(list(dbfread.DBF(sys.argv[1]))))", table()).trimmed().toLongLong();
    EXPECT_GE(theirs, ours);  // dbfread also reads records whose count had not reached the header
  }
}

TEST_F(MultiProcessTest, IndexLookupsSeeWhatAnotherProcessCommitted) {
  // Stays open throughout, so its index has to notice each change that the command-line process
  // commits.
  Database db(dir.path());
  auto lookup = [&](int idgos) { return db.query("SELECT COUNT(*) AS N FROM T WHERE IDGOS = ?", {idgos}).integer("N"); };
  EXPECT_EQ(lookup(7), 0);  // builds the index
  auto cli = [&](const QString& statement) {
    EXPECT_EQ(test::run(ARDEVA_CLI, {"sql", dir.path(), statement}).exitCode, 0) << statement.toStdString();
  };
  cli("INSERT INTO T (ID, IDGOS) VALUES (1, 7), (2, 7), (3, 5)");
  EXPECT_EQ(lookup(7), 2);
  // Moves one of the two rows from 7 to 8, so the old key must lose it and the new key must find
  // it.
  cli("UPDATE T SET IDGOS = 8 WHERE ID = 1");
  EXPECT_EQ(lookup(7), 1);
  EXPECT_EQ(lookup(8), 1);
  cli("DELETE FROM T WHERE IDGOS = 7");
  EXPECT_EQ(lookup(7), 0);
}

}  // namespace
}  // namespace ardeva::store
