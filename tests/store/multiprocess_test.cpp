// Several processes on one data directory, as several workstations on a shared folder.

#include "platform/file.h"
#include "store/database.h"
#include "store/store_error.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QRandomGenerator>
#include <QTemporaryDir>
#include <QThread>
#include <functional>

namespace ardeva::store {
namespace {

class MultiProcessTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Database db(dir.path());
    db.exec("CREATE TABLE T (ID DECIMAL(10,0), IDGOS DECIMAL(10,0), TAG CHAR(20), N DECIMAL(6,0))");
  }

  static std::unique_ptr<QProcess> start(const QStringList& arguments) {
    return test::start(WORKER, arguments);
  }
  static void finish(QProcess& p) { test::finish(p); }

  // Opens a new connection for each call, so the count comes from the files, after any rollback
  // that opening performs. The condition is pasted into the statement as it is, so it must be
  // valid SQL; the default matches every row.
  qint64 count(const QString& where = "1 = 1") {
    Database db(dir.path());
    return db.query("SELECT COUNT(*) AS N FROM T WHERE " + where).integer("N");
  }

  QString table() const { return QDir(dir.path()).filePath("T.dbf"); }

  // The tables of the worker's "commit": twelve rows in A, none in B, one in C.
  void createABC() {
    // N starts at 0 in A and C, so after c commits both hold c and B holds 5 * c rows, which is
    // what the test of every write checks.
    Database db(dir.path());
    db.exec("CREATE TABLE A (ID DECIMAL(10,0), N DECIMAL(6,0))");
    db.exec("CREATE TABLE B (ID DECIMAL(10,0), N DECIMAL(6,0))");
    db.exec("CREATE TABLE C (N DECIMAL(6,0))");
    for (int i = 0; i < 12; ++i) db.exec("INSERT INTO A (ID, N) VALUES (?, 0)", {i});
    db.exec("INSERT INTO C (N) VALUES (0)");
  }

  QTemporaryDir dir;
};

TEST_F(MultiProcessTest, ConcurrentAppendsLoseNoRow) {
  auto a = start({"append", dir.path(), "T", "100000", "2000"});
  auto b = start({"append", dir.path(), "T", "200000", "2000"});
  finish(*a);
  finish(*b);
  Database db(dir.path());
  EXPECT_EQ(db.query("SELECT COUNT(DISTINCT ID) AS N FROM T").integer("N"), 4000);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS N FROM T WHERE TAG = 'proces 200000'").integer("N"), 2000);
  EXPECT_EQ(
      test::runDbfread("import sys, dbfread; print(len(list(dbfread.DBF(sys.argv[1]))))", table()).trimmed(),
      "4000");
}

TEST_F(MultiProcessTest, ConcurrentUpdatesOfOneRowLoseNoIncrement) {
  // The temporary connection closes at the end of this statement, before the workers start.
  Database(dir.path()).exec("INSERT INTO T (ID, N) VALUES (0, 0)");
  auto a = start({"increment", dir.path(), "T", "500"});
  auto b = start({"increment", dir.path(), "T", "500"});
  finish(*a);
  finish(*b);
  // Had both processes read the same N before writing, one increment would vanish and the sum
  // would fall below 500 + 500.
  EXPECT_EQ(Database(dir.path()).query("SELECT N FROM T WHERE ID = 0").integer("N"), 1000);
}

TEST_F(MultiProcessTest, AProcessKilledAtAnyInstantLeavesAReadableFile) {
  QRandomGenerator random(20091231);
  for (int round = 0; round < 6; ++round) {
    auto p = start({"churn", dir.path(), "T"});
    ASSERT_TRUE(p->waitForReadyRead(30000));
    QThread::usleep(random.bounded(20000));
    p->kill();
    p->waitForFinished();
    qint64 ours = count();
    EXPECT_EQ(ours % 20, 0) << "a transaction was half applied";
    qint64 theirs =
        test::runDbfread("import sys, dbfread; print(len(list(dbfread.DBF(sys.argv[1]))))", table())
            .trimmed()
            .toLongLong();
    EXPECT_EQ(theirs, ours);
  }
}

TEST_F(MultiProcessTest, AReaderSeesACommitWholeOrNotAtAll) {
  Database db(dir.path());
  for (int i = 0; i < 200; ++i) db.exec("INSERT INTO T (ID, N) VALUES (?, 0)", {i});
  auto writer = start({"repeat", dir.path(), "300", "UPDATE T SET N = N + 1"});
  int reads = 0;
  while (writer->state() == QProcess::Running && reads < 200) {
    // Each commit adds one to all 200 rows, so the lowest and highest N differ only when a read
    // mixes rows from before and after a commit.
    ResultSet r = db.query("SELECT MIN(N) AS LOW, MAX(N) AS HIGH FROM T");
    ASSERT_EQ(r.integer("LOW"), r.integer("HIGH")) << "read " << reads << " saw half a commit";
    ++reads;
  }
  finish(*writer);
}

// One transaction over three tables, the writing process ending at its k-th write, for every k
// until it gets through: every commit is there whole or not at all, for us and for dbfread.
TEST_F(MultiProcessTest, AProcessEndedAtEveryWriteOfACommitLeavesItWholeOrAbsent) {
  createABC();
  {  // a longer commit first: its journal's bytes stay behind every later, shorter journal
    Database db(dir.path());
    db.exec("CREATE TABLE D (T CHAR(100))");
    for (int i = 0; i < 50; ++i) db.exec("INSERT INTO D (T) VALUES ('a')");
    db.exec("UPDATE D SET T = 'b'");
  }
  const QString dbfread =
      "import sys, os, dbfread\n"
      "for t in 'ABC': print(len(list(dbfread.DBF(os.path.join(sys.argv[1], t + '.dbf')))))";
  qint64 committed = 0;
  for (int k = 1;; ++k) {
    test::ProcessResult r = test::run(WORKER, {"commit", dir.path(), QString::number(k)});
    ASSERT_TRUE(r.exitCode == 0 || r.exitCode == 9) << r.err.toStdString();
    Database db(dir.path());  // rolls back what the process left
    qint64 c = db.query("SELECT N FROM C").integer("N");
    EXPECT_EQ(c, r.exitCode == 0 ? committed + 1 : committed) << "write " << k;
    committed = c;
    EXPECT_EQ(db.query("SELECT COUNT(*) AS K FROM A WHERE N = ?", {c}).integer("K"), 12) << "write " << k;
    EXPECT_EQ(db.query("SELECT COUNT(*) AS K FROM B").integer("K"), 5 * c) << "write " << k;
    EXPECT_EQ(test::runDbfread(dbfread, dir.path()),
              QByteArray("12\n%1\n1\n").replace("%1", QByteArray::number(5 * c)))
        << "write " << k;
    EXPECT_FALSE(test::journalLeft(dir.path()));
    if (r.exitCode == 0) break;
    ASSERT_LT(k, 100) << "the commit never got through";
  }
  EXPECT_EQ(committed, 1);
}

// A journal left by a process that died names a table that has since become a link: the rollback
// does not write through it, and says so.
TEST_F(MultiProcessTest, ARollbackNeverWritesThroughALink) {
  createABC();
  // Ending at the third write leaves a journal that still has to be rolled back, which the
  // assertions confirm before the table is swapped.
  test::ProcessResult r = test::run(WORKER, {"commit", dir.path(), "3"});
  ASSERT_EQ(r.exitCode, 9);
  ASSERT_TRUE(test::journalLeft(dir.path()));
  QTemporaryDir outside;
  QString victim = QDir(outside.path()).filePath("victim");
  // The real table moves outside the directory and a link takes its name, so a rollback that
  // followed the path would change the victim.
  ASSERT_TRUE(QFile::rename(QDir(dir.path()).filePath("A.dbf"), victim));
  QByteArray before = test::readFile(victim);
  ASSERT_TRUE(QFile::link(victim, QDir(dir.path()).filePath("A.dbf")));
  // Opening performs the rollback, so the constructor is what throws. The bytes are compared as
  // well, since an error alone would not show that nothing was written first.
  EXPECT_THROW(Database{dir.path()}, StoreError);
  EXPECT_EQ(test::readFile(victim), before);
}

// The lock file deleted, or replaced by another, while a process writes: whoever comes after locks
// the new file, a connection that had the old one open too, and the writer that locked the old one
// commits nothing; so every change that reports success is there.
TEST_F(MultiProcessTest, ALockFileDeletedOrReplacedMidWriteLetsNoTwoWritersCommitTogether) {
  Database(dir.path()).exec("INSERT INTO T (ID, N) VALUES (0, 0)");
  const QString lock = QDir(dir.path()).filePath("Ardeva.lck");
  for (bool replaced : {false, true}) {
    Database early(dir.path());  // had the old lock file open
    const qint64 before = early.query("SELECT N FROM T").integer("N");
    auto first = start({"hold", dir.path(), "3000"});
    ASSERT_TRUE(first->waitForReadyRead(10000));
    if (replaced) {
      test::writeFile(lock + ".new", "");
      ASSERT_TRUE(platform::replaceFile(lock + ".new", lock, nullptr));
    } else {
      ASSERT_TRUE(QFile::remove(lock));
    }
    auto second = start({"hold", dir.path(), "1000"});
    ASSERT_TRUE(second->waitForReadyRead(10000)) << second->readAllStandardError().toStdString();
    early.exec("UPDATE T SET N = N + 10");  // waits for the second
    finish(*second);
    ASSERT_TRUE(first->waitForFinished(30000));
    EXPECT_EQ(first->exitCode(), 1) << "the writer of the old lock file committed";
    EXPECT_TRUE(first->readAllStandardError().contains("Ardeva.lck"));
    EXPECT_EQ(early.query("SELECT N FROM T").integer("N"), before + 1 + 10)
        << (replaced ? "replaced" : "deleted");
  }
}

// A folder or a link in the place of the lock file or of the journal is named, with what to do
// about it, and nothing is read past it: a commit left unfinished is never seen half done.
TEST_F(MultiProcessTest, AFolderOrLinkForTheLockFileOrJournalIsNamedAndNothingIsReadPastIt) {
  createABC();
  ASSERT_EQ(test::run(WORKER, {"commit", dir.path(), "4"}).exitCode, 9);
  ASSERT_TRUE(test::journalLeft(dir.path()));
  QTemporaryDir outside;
  const QString lock = QDir(dir.path()).filePath("Ardeva.lck");
  const QString journal = QDir(dir.path()).filePath("Ardeva.jrn");
  const QString kept = QDir(outside.path()).filePath("kept.jrn");
  test::writeFile(QDir(outside.path()).filePath("file"), "");
  struct Case {
    const char* what;
    const QString& path;
    std::function<bool()> plant;
  };
  const Case cases[] = {
      {"a link leading nowhere", lock,
       [&] { return QFile::link(QDir(outside.path()).filePath("none"), lock); }},
      {"a link to a file", lock, [&] { return QFile::link(QDir(outside.path()).filePath("file"), lock); }},
      {"a folder", lock, [&] { return QDir(dir.path()).mkdir("Ardeva.lck"); }},
      {"a folder", journal,
       [&] { return QFile::rename(journal, kept) && QDir(dir.path()).mkdir("Ardeva.jrn"); }},
  };
  for (const Case& c : cases) {
    QFile::remove(lock);
    ASSERT_TRUE(c.plant()) << c.what;
    QString error = test::errorOf([&] { Database db(dir.path()); });
    EXPECT_TRUE(error.contains(c.path) && error.contains("Mutati-l sau stergeti-l")) << error.toStdString();
    ASSERT_TRUE(QFileInfo(c.path).isDir() ? QDir(c.path).removeRecursively() : QFile::remove(c.path));
    if (c.path == journal) {
      ASSERT_TRUE(QFile::rename(kept, journal));
    }
  }
  Database db(dir.path());  // the commit rolled back only now
  EXPECT_EQ(db.query("SELECT N FROM C").integer("N"), 0);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS K FROM A WHERE N = 0").integer("K"), 12);
  EXPECT_EQ(db.query("SELECT COUNT(*) AS K FROM B").integer("K"), 0);
}

// A journal is read a piece at a time: rolling back one of 25 MB takes far less memory than that.
TEST_F(MultiProcessTest, AJournalIsRolledBackWithLittleMemory) {
#if defined(__SANITIZE_ADDRESS__)
  GTEST_SKIP() << "AddressSanitizer's own memory does not fit under a limit of the data segment";
#endif
  {
    Database db(dir.path());
    db.exec("CREATE TABLE D (T CHAR(250))");
    db.exec(
        "INSERT INTO D (T) WITH RECURSIVE R(K) AS (SELECT 1 UNION ALL SELECT K + 1 FROM R WHERE K < 100000) "
        "SELECT 'a' FROM R");
  }
  ASSERT_EQ(test::run(WORKER, {"dying", dir.path(), "3", "UPDATE D SET T = 'b'"}).exitCode, 9);
  ASSERT_GT(QFileInfo(QDir(dir.path()).filePath("Ardeva.jrn")).size(), 25'000'000);
  test::ProcessResult r = test::run(WORKER, {"limited", dir.path(), "12", "SELECT COUNT(*) AS N FROM T"});
  EXPECT_EQ(r.exitCode, 0) << r.err.toStdString();
  EXPECT_FALSE(test::journalLeft(dir.path()));
  EXPECT_EQ(Database(dir.path()).query("SELECT COUNT(*) AS N FROM D WHERE T = 'a'").integer("N"), 100000);
}

// A process that opens the table while another packs or alters it goes on with the new file.
TEST_F(MultiProcessTest, PackingAndAlteringLoseNothingOfAProcessOpeningTheTable) {
  // The hook is a lambda without captures, so what it uses has to be static.
  static QProcess* opener = nullptr;
  static QString opening;
  std::unique_ptr<QProcess> p;
  for (const char* change : {"pack", "ALTER TABLE T ADD X CHAR(1)"}) {
    Database db(dir.path());
    db.exec("DELETE FROM T");
    // Halfway through the new file, the other process starts opening the directory.
    opening = QDir(dir.path()).filePath("T.dbf.tmp");
    // Runs inside our own write to the new file. Only the first such write starts the process, and
    // the pause gives it time to reach the table before the change is finished. Returning true
    // lets the write go ahead.
    platform::setWriteHook([](const QString& path) {
      if (!opener && path.startsWith(opening)) {
        opener = new QProcess();
        opener->start(WORKER, {"reopening", QFileInfo(opening).path(), "T", "1", "50"});
        opener->waitForStarted();
        QThread::msleep(300);
      }
      return true;
    });
    // Compares the text; comparing the two char pointers would compare addresses.
    if (QByteArray(change) == "pack")
      db.pack("T");
    else
      db.exec(change);
    platform::setWriteHook(nullptr);
    ASSERT_TRUE(opener) << change;
    // Emptying the static pointer lets the second round start its own process, while p takes
    // ownership of this one.
    p.reset(std::exchange(opener, nullptr));
    finish(*p);
    // T was emptied at the start of the round, so exactly the worker's 50 rows must be there; rows
    // appended to the replaced file would be missing.
    EXPECT_EQ(db.query("SELECT COUNT(*) AS K FROM T").integer("K"), 50) << change;
  }
}

TEST_F(MultiProcessTest, AWriterThatWaitsTooLongIsToldSoAndChangesNothing) {
  Database db(dir.path());
  db.exec("INSERT INTO T (ID, N) VALUES (0, 0)");
  auto holder = start({"hold", dir.path(), "20000"});
  ASSERT_TRUE(holder->waitForReadyRead(10000));
  try {
    db.exec("UPDATE T SET N = 5");
    ADD_FAILURE() << "the update did not wait for the other writer";
  } catch (const StoreError& e) {
    EXPECT_EQ(e.message(),
              "Datele sunt modificate de alt utilizator. Incercati din nou peste cateva momente.");
  }
  EXPECT_EQ(db.query("SELECT N FROM T").integer("N"), 0);  // readers go on meanwhile
  holder->kill();
  holder->waitForFinished();
  db.exec("UPDATE T SET N = 5");
  EXPECT_EQ(db.query("SELECT N FROM T").integer("N"), 5);
}

TEST_F(MultiProcessTest, IndexLookupsSeeWhatAnotherProcessCommitted) {
  Database db(dir.path());
  auto lookup = [&](int idgos) {
    return db.query("SELECT COUNT(*) AS N FROM T WHERE IDGOS = ?", {idgos}).integer("N");
  };
  EXPECT_EQ(lookup(7), 0);  // builds the index
  auto cli = [&](const QString& statement) {
    EXPECT_EQ(test::run(ARDEVA_CLI, {"sql", dir.path(), statement}).exitCode, 0) << statement.toStdString();
  };
  cli("INSERT INTO T (ID, IDGOS) VALUES (1, 7), (2, 7), (3, 5)");
  EXPECT_EQ(lookup(7), 2);
  cli("UPDATE T SET IDGOS = 8 WHERE ID = 1");
  EXPECT_EQ(lookup(7), 1);
  EXPECT_EQ(lookup(8), 1);
  cli("DELETE FROM T WHERE IDGOS = 7");
  EXPECT_EQ(lookup(7), 0);
}

}  // namespace
}  // namespace ardeva::store
