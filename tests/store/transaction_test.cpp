// What a failing statement and a transaction leave in the tables, and values that do not fit.

#include "platform/file.h"
#include "store/database.h"
#include "store/store_error.h"
#include "support/helpers.h"

#include <fcntl.h>
#include <gtest/gtest.h>
#include <sys/stat.h>
#include <unistd.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <vector>

namespace ardeva::store {
namespace {

class TransactionTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<Database>(dir.path());
    db->exec(
        "CREATE TABLE Datorii (IDDAT DECIMAL(10,0), GRUPA CHAR(40), SUMA DECIMAL(6,0), CANT DECIMAL(8,4), "
        "DINDATA DATE)");
    db->exec("CREATE TABLE SoldCalc (IDRES DECIMAL(10,0), SUMA DECIMAL(6,0))");
    db->exec("INSERT INTO Datorii (IDDAT, SUMA) VALUES (1, 10), (2, 20), (3, 999990)");
  }

  // The rows as another connection reads them from the files.
  QString fileRows(const QString& table) {
    Database other(dir.path());
    ResultSet rows = other.query(QStringLiteral("SELECT * FROM %1 ORDER BY rowid").arg(table));
    QStringList lines;
    for (; !rows.eof(); rows.next()) {
      QStringList fields;
      for (int i = 0; i < rows.columnCount(); ++i) fields << rows.text(rows.columnName(i));
      lines << fields.join(u'|');
    }
    return lines.join(u'\n');
  }

  QString tablePath(const QString& table) const { return QDir(dir.path()).filePath(table + ".dbf"); }

  QTemporaryDir dir;
  std::unique_ptr<Database> db;
};

// A journal left in the data directory as a program that broke, or meant harm, may leave it: whole,
// with its checksum right, its entries as given (a table's name, an offset, the table's length when
// the commit began, the old bytes).
struct JournalEntry {
  QByteArray name;
  qint64 offset;
  qint64 length;
  QByteArray bytes;
};
void leaveJournal(const QString& directory, const std::vector<JournalEntry>& entries) {
  auto number = [](quint64 value, int bytes) {
    QByteArray out;
    for (int i = 0; i < bytes; ++i) out += char((value >> (8 * i)) & 0xFF);
    return out;
  };
  QByteArray body;
  for (const JournalEntry& e : entries)
    body += number(quint64(e.name.size()), 2) + e.name + number(quint64(e.offset), 8) +
            number(quint64(e.length), 8) + number(quint64(e.bytes.size()), 4) + e.bytes;
  QByteArray journal =
      "ARDEVAJ2" + number(quint64(16 + body.size() + 24), 8) + body + number(entries.size(), 8);
  quint64 h = 14695981039346656037ull;
  for (unsigned char c : journal) h = (h ^ c) * 1099511628211ull;
  test::writeFile(QDir(directory).filePath("Ardeva.jrn"), journal + number(h, 8) + "ARDEVAJ2");
}

TEST_F(TransactionTest, AValueThatDoesNotFitIsRefusedNamingTableColumnAndValue) {
  struct Case {
    const char* assignment;
    QVariant value;
    const char* column;
    char32_t character = 0;  // the one the message names, when the code page lacks it
    QString quoted = {};     // what the message quotes, when not the whole value
  };
  const Case refused[] = {
      {"SUMA = ?", 1000000, "SUMA"},
      {"SUMA = ?", -1000000, "SUMA"},
      {"CANT = ?", 10000, "CANT"},
      {"GRUPA = ?", QString(41, u'x'), "GRUPA"},
      {"SUMA = ?", "12 lei", "SUMA"},
      {"DINDATA = ?", "2009-02-29", "DINDATA"},
      {"DINDATA = ?", "2009-13-01", "DINDATA"},
      {"GRUPA = ?", QString::fromUtf8("taxă 中"), "GRUPA", U'中'},  // not in Windows-1250
      // The bytes Windows-1250 leaves undefined come back from the conversion as these controls.
      {"GRUPA = ?", QString::fromUtf8("a\u0081"), "GRUPA", 0x81},
      {"GRUPA = ?", QString::fromUtf8("a\u0083"), "GRUPA", 0x83},
      {"GRUPA = ?", QString::fromUtf8("a\u0088"), "GRUPA", 0x88},
      {"GRUPA = ?", QString::fromUtf8("a\u0090"), "GRUPA", 0x90},
      {"GRUPA = ?", QString::fromUtf8("a\u0098"), "GRUPA", 0x98},
      // A long value is quoted by its first 80 characters.
      {"GRUPA = ?", QString(80, u'z'), "GRUPA"},
      {"GRUPA = ?", QString(81, u'z'), "GRUPA", 0, QString(80, u'z') + "..."},
      {"GRUPA = ?", QString(79, u'x') + QString::fromUtf8("𝄞yy"), "GRUPA", U'𝄞',
       QString(79, u'x') + QString::fromUtf8("𝄞...")},
  };
  QString before = fileRows("Datorii");
  for (const Case& c : refused) {
    try {
      db->exec(QStringLiteral("UPDATE Datorii SET %1 WHERE IDDAT = 2").arg(QLatin1String(c.assignment)),
               {c.value});
      ADD_FAILURE() << "accepted " << c.value.toString().toStdString();
    } catch (const StoreError& e) {
      QString quoted = '"' + (c.quoted.isEmpty() ? c.value.toString() : c.quoted) + '"';
      for (const QString& part : {QString("Datorii"), QString::fromLatin1(c.column), quoted})
        EXPECT_TRUE(e.message().contains(part)) << e.message().toStdString();
      if (c.character) {
        EXPECT_TRUE(e.message().contains("caracterul \"" + QString::fromUcs4(&c.character, 1) + "\""))
            << e.message().toStdString();
      }
    }
  }
  EXPECT_EQ(fileRows("Datorii"), before);

  const Case accepted[] = {{"SUMA = ?", -999999, ""},         {"SUMA = ?", 999999, ""},
                           {"CANT = ?", "1500.00004", ""},    {"GRUPA = ?", QString(40, u'y') + "   ", ""},
                           {"DINDATA = ?", "2009-03-30", ""}, {"DINDATA = ?", "31.03.2009", ""},
                           {"SUMA = ?", " 12 ", ""}};
  for (const Case& c : accepted)
    EXPECT_NO_THROW(db->exec(
        QStringLiteral("UPDATE Datorii SET %1 WHERE IDDAT = 2").arg(QLatin1String(c.assignment)), {c.value}));
  EXPECT_EQ(fileRows("Datorii").section(u'\n', 1, 1), "2|" + QString(40, u'y') + "|12|1500.0000|2009-03-31");
}

TEST_F(TransactionTest, AFailingStatementLeavesItsTableAsItWas) {
  QString before = fileRows("Datorii");
  // The third row overflows after two have been changed.
  EXPECT_THROW(db->exec("UPDATE Datorii SET SUMA = SUMA + 10"), StoreError);
  EXPECT_THROW(db->exec("INSERT INTO Datorii (IDDAT, SUMA) SELECT IDDAT + 10, SUMA * 2 FROM Datorii"),
               StoreError);
  EXPECT_EQ(fileRows("Datorii"), before);
  EXPECT_EQ(db->query("SELECT SUM(SUMA) AS S FROM Datorii").integer("S"), 1000020);
}

TEST_F(TransactionTest, StatementsOfATransactionAreAppliedAtCommitOrNotAtAll) {
  {
    Transaction t(*db);
    db->exec("INSERT INTO Datorii (IDDAT, SUMA) VALUES (4, 40)");
    db->exec("UPDATE SoldCalc SET SUMA = 1");
    db->exec("INSERT INTO SoldCalc VALUES (1, 5)");
    EXPECT_THROW(db->exec("UPDATE Datorii SET SUMA = SUMA + 10"), StoreError);  // this statement alone fails
    db->exec("UPDATE Datorii SET SUMA = SUMA + 1 WHERE IDDAT < 3");
    EXPECT_EQ(db->query("SELECT SUM(SUMA) AS S FROM Datorii").integer("S"), 10 + 20 + 999990 + 40 + 2);
    EXPECT_EQ(fileRows("SoldCalc"), "");  // nothing reaches the files before commit
    t.commit();
  }
  EXPECT_EQ(fileRows("Datorii"), "1||11||\n2||21||\n3||999990||\n4||40||");
  EXPECT_EQ(fileRows("SoldCalc"), "1|5");

  {
    Transaction t(*db);
    db->exec("DELETE FROM SoldCalc");
    db->exec("INSERT INTO Datorii (IDDAT) VALUES (5)");
    {
      Transaction inner(*db);
      db->exec("INSERT INTO Datorii (IDDAT) VALUES (6)");
    }  // the inner group is dropped, the outer goes on
    db->exec("INSERT INTO Datorii (IDDAT) VALUES (7)");
    EXPECT_EQ(db->query("SELECT COUNT(*) AS N FROM Datorii WHERE IDDAT > 4").integer("N"), 2);
  }  // never committed
  EXPECT_EQ(fileRows("SoldCalc"), "1|5");
  EXPECT_EQ(db->query("SELECT COUNT(*) AS N FROM Datorii").integer("N"), 4);
}

// A write failing anywhere in a commit (a full disk), for every write until the commit gets
// through: the tables and the working table stay as they were, for this connection and others.
TEST_F(TransactionTest, AWriteFailingAnywhereInACommitLeavesEveryTableAsItWas) {
  db->exec("CREATE TEMP TABLE W (N DECIMAL(6,0))");
  const QString datorii = fileRows("Datorii");
  static int writesLeft = 0;
  for (int k = 1;; ++k) {
    writesLeft = k;
    platform::setWriteHook([](const QString&) { return --writesLeft != 0; });
    bool committed = false;
    try {
      Transaction t(*db);
      db->exec("UPDATE Datorii SET SUMA = SUMA + 1");
      db->exec("INSERT INTO SoldCalc (IDRES, SUMA) VALUES (?, 1)", {k});
      db->exec("INSERT INTO W (N) VALUES (1)");
      t.commit();
      committed = true;
    } catch (const StoreError& e) {
      EXPECT_TRUE(e.message().contains("Scriere in") || e.message().contains("Scurtare"))
          << e.message().toStdString();
    }
    platform::setWriteHook(nullptr);
    if (committed) {
      EXPECT_EQ(fileRows("Datorii"), "1||11||\n2||21||\n3||999991||");
      EXPECT_EQ(fileRows("SoldCalc"), QStringLiteral("%1|1").arg(k));
      EXPECT_EQ(db->query("SELECT COUNT(*) AS N FROM W").integer("N"), 1);
      break;
    }
    ASSERT_EQ(fileRows("Datorii"), datorii) << "write " << k;
    ASSERT_EQ(fileRows("SoldCalc"), "") << "write " << k;
    ASSERT_EQ(db->query("SELECT SUM(SUMA) AS S FROM Datorii").integer("S"), 10 + 20 + 999990)
        << "write " << k;
    ASSERT_EQ(db->query("SELECT COUNT(*) AS N FROM W").integer("N"), 0) << "write " << k;
    ASSERT_LT(k, 50);
  }
  EXPECT_FALSE(test::journalLeft(dir.path()));
}

// A commit ends its journal by zeroing the mark and keeps the file for the next one; a journal
// grown past a megabyte gives its space back.
TEST_F(TransactionTest, TheJournalKeepsItsFileUnlessItGrewLarge) {
  const QString journal = QDir(dir.path()).filePath("Ardeva.jrn");
  db->exec("UPDATE Datorii SET SUMA = SUMA + 1");
  qint64 small = QFileInfo(journal).size();
  EXPECT_GT(small, 0);
  EXPECT_FALSE(test::journalLeft(dir.path()));

  db->exec("CREATE TABLE Mare (T CHAR(250))");
  {
    Transaction t(*db);
    for (int i = 0; i < 5000; ++i) db->exec("INSERT INTO Mare (T) VALUES ('a')");
    t.commit();
  }
  db->exec("UPDATE Mare SET T = 'b'");  // 1.25 MB of before-images
  EXPECT_LT(QFileInfo(journal).size(), small);
  db->exec("UPDATE Datorii SET SUMA = SUMA + 1");
  EXPECT_EQ(QFileInfo(journal).size(), small);
  EXPECT_EQ(fileRows("Datorii"), "1||12||\n2||22||\n3||999992||");
}

// A connection knows a table unchanged, and leaves its header unread, when no commit came since it
// last looked and the file keeps its size and time; a commit counts even where the file's time
// moves too coarsely to show it.
TEST_F(TransactionTest, EveryCommitIsSeenThoughTheFileKeepsItsSizeAndTime) {
  Database other(dir.path());  // another workstation
  auto suma = [](Database& db, const char* table) {
    return db.query(QStringLiteral("SELECT SUMA FROM %1 WHERE rowid = 1").arg(table)).integer("SUMA");
  };
  // What a clock that moved too little would show: the file's time before the commit.
  auto committedUnseen = [&](Database& by, const char* statement) {
    QByteArray path = QFile::encodeName(QDir(dir.path()).filePath("Datorii.dbf"));
    struct stat before;
    ASSERT_EQ(::stat(path.constData(), &before), 0);
    by.exec(statement);
    timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(::utimensat(AT_FDCWD, path.constData(), times, 0), 0);
  };
  db->exec("INSERT INTO SoldCalc (IDRES, SUMA) VALUES (1, 0)");
  EXPECT_EQ(suma(other, "Datorii"), 10);

  committedUnseen(*db, "UPDATE Datorii SET SUMA = 11 WHERE IDDAT = 1");
  // A commit of one's own vouches only for the tables seen since the commit before it.
  other.exec("UPDATE SoldCalc SET SUMA = 1");
  EXPECT_EQ(suma(other, "Datorii"), 11);
  committedUnseen(other, "UPDATE Datorii SET SUMA = 12 WHERE IDDAT = 1");
  EXPECT_EQ(suma(*db, "Datorii"), 12);

  // A journal ended by a program that leaves no stamp, as two of its commits of the same rows
  // leave it, vouches for nothing.
  const QString journal = QDir(dir.path()).filePath("Ardeva.jrn");
  const QByteArray stampless = QByteArray(8, '\0') + QByteArray("\x60\0\0\0\0\0\0\0\x0b\0Datorii.dbf", 21);
  test::writeFile(journal, stampless);
  EXPECT_EQ(suma(other, "Datorii"), 12);
  committedUnseen(*db, "UPDATE Datorii SET SUMA = 14 WHERE IDDAT = 1");
  test::writeFile(journal, stampless);
  EXPECT_EQ(suma(other, "Datorii"), 14);
}

// A journal whose entries ask for what no commit leaves (a table cut to nothing or grown to a
// terabyte, a file outside the directory) is set aside under a name of its own, never applied,
// and the error names both.
TEST_F(TransactionTest, AJournalThatFailsItsChecksIsSetAsideNeverApplied) {
  db.reset();
  const QByteArray header = test::readFile(tablePath("Datorii")).left(32);
  const qint64 length = QFileInfo(tablePath("Datorii")).size();
  struct Case {
    const char* what;
    std::vector<JournalEntry> entries;
  };
  const Case cases[] = {
      {"a table cut to nothing", {{"Datorii.dbf", 0, 0, header}, {"Datorii.dbf", 0, 0, {}}}},
      {"a table cut into its header", {{"Datorii.dbf", 0, 40, {}}}},
      {"a table grown to a terabyte",
       {{"Datorii.dbf", 0, length, header}, {"Datorii.dbf", 1ll << 40, length, "x"}}},
      {"a table made longer", {{"Datorii.dbf", 0, length + 1000, header}}},
      {"bytes past the table's end", {{"SoldCalc.dbf", 1 << 20, -1, "xy"}}},
      {"two lengths of one table", {{"Datorii.dbf", 0, length, header}, {"Datorii.dbf", 0, length - 1, {}}}},
      {"a file outside the directory", {{"../Datorii.dbf", 0, 40, {}}}},
      {"a file that is not a table", {{"Ardeva.lck", 0, 0, {}}}},
  };
  const auto before = test::tableFiles(dir.path());
  int setAside = 0;
  for (const Case& c : cases) {
    leaveJournal(dir.path(), c.entries);
    QString error = test::errorOf([&] { Database again(dir.path()); });
    const QStringList aside = QDir(dir.path()).entryList({"Ardeva-*.jrn"}, QDir::Files);
    EXPECT_EQ(aside.size(), ++setAside) << c.what;
    EXPECT_TRUE(error.contains("Ardeva.jrn") && !aside.isEmpty() && error.contains(aside.last()))
        << c.what << ": " << error.toStdString();
    EXPECT_EQ(test::tableFiles(dir.path()), before) << c.what;
    EXPECT_EQ(Database(dir.path()).query("SELECT SUM(SUMA) AS S FROM Datorii").integer("S"), 10 + 20 + 999990)
        << c.what;
  }
}

// A table of other names too (a hard link, maybe outside the data directory) is written neither by
// a commit nor by the rollback of a journal left behind, which waits for the link to go.
TEST_F(TransactionTest, ATableOfMoreThanOneLinkIsNeverWritten) {
  QTemporaryDir outside;
  const QString other = QDir(outside.path()).filePath("other.dbf");
  ASSERT_EQ(::link(QFile::encodeName(tablePath("Datorii")).constData(), QFile::encodeName(other).constData()),
            0);
  const QByteArray before = test::readFile(other);
  EXPECT_TRUE(test::errorOf([&] { db->exec("UPDATE Datorii SET SUMA = 1"); }).contains("legaturi"));
  EXPECT_EQ(test::readFile(other), before);

  db.reset();
  // The journal of a commit that appended a record, cut short: the rollback would cut the file.
  leaveJournal(dir.path(), {{"Datorii.dbf", 0, before.size() - 1, before.left(32)}});
  EXPECT_TRUE(test::errorOf([&] { Database again(dir.path()); }).contains("legaturi"));
  EXPECT_EQ(test::readFile(other), before);
  EXPECT_TRUE(test::journalLeft(dir.path()));
  ASSERT_TRUE(QFile::remove(other));
  Database again(dir.path());
  EXPECT_FALSE(test::journalLeft(dir.path()));
  EXPECT_EQ(QFileInfo(tablePath("Datorii")).size(), before.size() - 1);
}

// A table whose file is longer than its records (what another program left beyond them) has only
// what a commit writes over journaled, and every byte back when a write of the commit fails.
TEST_F(TransactionTest, ATableLongerThanItsRecordsHasOnlyWhatACommitOverwritesJournaled) {
  {
    QFile table(tablePath("SoldCalc"));
    ASSERT_TRUE(table.open(QIODevice::Append));
    table.write(QByteArray(4 * 1024 * 1024, 'z'));
  }
  const QByteArray before = test::readFile(tablePath("SoldCalc"));
  static QString journal;
  static qint64 journaled;
  journal = QDir(dir.path()).filePath("Ardeva.jrn");
  journaled = -1;
  platform::setWriteHook([](const QString& path) {
    if (journaled < 0 && path.endsWith("SoldCalc.dbf")) journaled = QFileInfo(journal).size();
    return true;
  });
  db->exec("INSERT INTO SoldCalc (IDRES, SUMA) VALUES (1, 1)");
  platform::setWriteHook(nullptr);
  EXPECT_LT(journaled, 64 * 1024);
  const QByteArray after = test::readFile(tablePath("SoldCalc"));
  EXPECT_EQ(after.size(), before.size());
  EXPECT_TRUE(after.endsWith(before.right(1024 * 1024)));  // what the commit did not write over

  db->exec("DELETE FROM SoldCalc");
  const QByteArray emptied = test::readFile(tablePath("SoldCalc"));
  for (int k = 1;; ++k) {
    test::failTableWrite(k);
    bool committed = true;
    try {
      db->exec("INSERT INTO SoldCalc (IDRES, SUMA) VALUES (2, 2)");
    } catch (const StoreError&) {
      committed = false;
    }
    test::failTableWrite(0);
    if (committed) break;
    ASSERT_EQ(test::readFile(tablePath("SoldCalc")), emptied) << "write " << k;
    ASSERT_LT(k, 20);
  }
  EXPECT_EQ(fileRows("SoldCalc"), "2|2");
}

}  // namespace
}  // namespace ardeva::store
