// SQL over the tables of a data directory: the statements the program uses, text, result sets,
// indexes and table structure.

#include "store/database.h"
#include "store/directory_lock.h"
#include "store/store_error.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <sqlite3.h>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>
#include <functional>
#include <optional>

#ifndef _WIN32
#include <sys/stat.h>
#include <unistd.h>
#endif

namespace ardeva::store {
namespace {

class DatabaseTest : public ::testing::Test {
 protected:
  void SetUp() override {
    db = std::make_unique<Database>(dir.path());
    db->exec("CREATE TABLE Gospodar (IDGOS DECIMAL(10,0), SATUL CHAR(32), ROL CHAR(9), NUMEP CHAR(40))");
    db->exec(
        "CREATE TABLE Datorii (IDDAT DECIMAL(10,0), IDGOS DECIMAL(10,0), GRUPA CHAR(60), SUMA DECIMAL(6,0), "
        "CANT DECIMAL(9,4), DINDATA DATE)");
    const QVariantList households[] = {{1, "Deleni", "12", "Popescu Ion"},
                                       {2, "Deleni", "3", "Ștefănescu Ana"},
                                       {3, "Valea", "", "Ionescu Maria"},
                                       {4, "Valea", "12A", "ȚIGĂNUȘ Petru"}};
    for (const QVariantList& h : households) db->exec("INSERT INTO Gospodar VALUES (?, ?, ?, ?)", h);
    const QVariantList rows[] = {
        {10, 1, "Apa potabila", 30, QVariant::fromValue(Fixed::fromLei(3)), QDate(2009, 1, 1)},
        {11, 1, "Iluminat", 12, QVariant(), QDate(2009, 3, 31)},
        {12, 2, "Apa potabila", 45, QVariant::fromValue(*Fixed::parse("4.5")), QVariant()},
        {13, 9, "Paza", 5, QVariant(), QVariant()}};
    for (const QVariantList& r : rows) db->exec("INSERT INTO Datorii VALUES (?, ?, ?, ?, ?, ?)", r);
  }

  // Returns one field of all the rows as text, with NULL written out, so that a missing value can
  // be told from others in the expected lists.
  QStringList column(const QString& sql, const QString& field, const QVariantList& parameters = {}) {
    QStringList values;
    ResultSet rows = db->query(sql, parameters);
    for (rows.first(); !rows.eof(); rows.next()) values << (rows.isNull(field) ? "NULL" : rows.text(field));
    return values;
  }

  // The rows of a statement, a line each: its values between "|", NULL for a null.
  QStringList rowsOf(const QString& sql, const QVariantList& parameters = {}) {
    QStringList lines;
    ResultSet found = db->query(sql, parameters);
    for (found.first(); !found.eof(); found.next()) {
      QStringList values;
      for (int i = 0; i < found.columnCount(); ++i)
        values << (found.value(i).isNull() ? QStringLiteral("NULL") : found.value(i).toString());
      lines << values.join(u'|');
    }
    return lines;
  }

  // SQLite's own copy of a table of the directory, native.<table>, its columns declared so.
  void copyToSQLite(const QString& table, const QString& columns) {
    if (db->query("SELECT 1 FROM pragma_database_list WHERE name = 'native'").isEmpty())
      db->exec("ATTACH DATABASE ':memory:' AS native");
    QByteArray create = QStringLiteral("CREATE TABLE native.%1 (%2)").arg(table, columns).toUtf8();
    ASSERT_EQ(sqlite3_exec(db->handle(), create.constData(), nullptr, nullptr, nullptr), SQLITE_OK);
    db->exec(QStringLiteral("INSERT INTO native.%1 SELECT * FROM main.%1").arg(table));
  }

  QTemporaryDir dir;
  std::unique_ptr<Database> db;
};

TEST_F(DatabaseTest, RunsTheStatementsOfTheProgram) {
  struct Case {
    const char* sql;
    const char* field;
    QStringList expected;
  };
  const Case cases[] = {
      {"SELECT G.NUMEP, SUM(D.SUMA) AS T FROM Gospodar G LEFT JOIN Datorii D ON D.IDGOS = G.IDGOS "
       "GROUP BY G.IDGOS, G.NUMEP ORDER BY G.IDGOS",
       "T",
       {"42", "45", "NULL", "NULL"}},
      {"SELECT COUNT(*) AS N FROM Datorii WHERE GRUPA IN ('Apa potabila', 'Paza')", "N", {"3"}},
      {"SELECT DISTINCT SATUL FROM Gospodar ORDER BY SATUL DESC", "SATUL", {"Valea", "Deleni"}},
      {"SELECT IDGOS FROM Gospodar WHERE ROL IS NULL", "IDGOS", {"3"}},
      {"SELECT IDGOS FROM Gospodar WHERE NOT (SATUL = 'Deleni' OR ROL IS NULL)", "IDGOS", {"4"}},
      {"SELECT MIN(SUMA) * 2 + MAX(SUMA) AS X FROM Datorii", "X", {"55"}},
      {"SELECT 'BD' AS K FROM Gospodar WHERE IDGOS = 1", "K", {"BD"}},
      // Roll numbers compare as numbers; one that is not a number (empty, "12A") casts to NULL.
      {"SELECT IDGOS FROM Gospodar ORDER BY CAST(ROL AS FLOAT), IDGOS", "IDGOS", {"3", "4", "2", "1"}},
      {"SELECT CAST(G.ROL AS FLOAT) AS R FROM Gospodar G ORDER BY IDGOS", "R", {"12", "3", "NULL", "NULL"}},
      {"SELECT IDGOS FROM Gospodar WHERE CAST(ROL AS FLOAT) BETWEEN 1 AND 10", "IDGOS", {"2"}},
      {"SELECT IDGOS FROM Gospodar WHERE ROL = 'CAST(ROL AS FLOAT)'", "IDGOS", {}},
      // Romanian letters in UPPER and LIKE, regardless of case.
      {"SELECT UPPER(NUMEP) AS U FROM Gospodar WHERE IDGOS = 2", "U", {"ȘTEFĂNESCU ANA"}},
      {"SELECT IDGOS FROM Gospodar WHERE NUMEP LIKE 'ștef%' OR NUMEP LIKE '%ăNUș%'", "IDGOS", {"2", "4"}},
      {"SELECT IDGOS FROM Gospodar WHERE NUMEP LIKE '_opescu%'", "IDGOS", {"1"}},
      {"SELECT CANT FROM Datorii WHERE IDGOS < 3 ORDER BY IDDAT", "CANT", {"3.0000", "NULL", "4.5000"}},
      {"SELECT SUM(CANT) AS S FROM Datorii", "S", {"7.5"}},
      {"SELECT IDDAT FROM Datorii WHERE DINDATA >= '2009-03-01'", "IDDAT", {"11"}},
  };
  for (const Case& c : cases) EXPECT_EQ(column(c.sql, c.field), c.expected) << c.sql;
}

TEST_F(DatabaseTest, InsertSelectUpdateAndDeleteChangeTheFile) {
  db->exec(
      "INSERT INTO Datorii (IDDAT, IDGOS, GRUPA, SUMA) SELECT IDGOS + 100, IDGOS, 'Paza', 7 FROM Gospodar "
      "WHERE SATUL = ?",
      {"Valea"});
  EXPECT_EQ(db->changes(), 2);
  db->exec("UPDATE Datorii SET SUMA = SUMA - 2, GRUPA = ? WHERE IDDAT > 100", {"Paza de noapte"});
  db->exec("DELETE FROM Datorii WHERE IDGOS = 9");
  Database other(dir.path());  // what another workstation reads
  ResultSet rows = other.query("SELECT IDDAT, SUMA, GRUPA FROM Datorii ORDER BY IDDAT");
  QStringList ids;
  for (; !rows.eof(); rows.next()) ids << rows.text("IDDAT");
  EXPECT_EQ(ids, QStringList({"10", "11", "12", "103", "104"}));
  rows.last();
  EXPECT_EQ(rows.text("GRUPA"), "Paza de noapte");
  EXPECT_EQ(rows.integer("SUMA"), 5);
}

TEST_F(DatabaseTest, TextIsStoredAndFoundUnchanged) {
  const QString names[] = {
      QString::fromUtf8("O'Brien \"Firma\" SRL"), QString::fromUtf8("Șerban Țurcanu ăâî ĂÂÎ"),
      QString::fromUtf8("'; DROP TABLE Gospodar; --"), QStringLiteral("  spatii in fata")};
  int id = 100;
  for (const QString& name : names) {
    db->exec("INSERT INTO Gospodar (IDGOS, NUMEP) VALUES (?, ?)", {++id, name});
    EXPECT_EQ(column("SELECT IDGOS FROM Gospodar WHERE NUMEP = ?", "IDGOS", {name}),
              QStringList{QString::number(id)});
    EXPECT_EQ(column("SELECT NUMEP FROM Gospodar WHERE IDGOS = ?", "NUMEP", {id}), QStringList{name});
  }
  // The cedilla letters the old keyboards type are the same letters: stored and found as comma-below.
  db->exec("INSERT INTO Gospodar (IDGOS, NUMEP) VALUES (200, ?)", {QString::fromUtf8("Ştefan Ţepeş")});
  EXPECT_EQ(column("SELECT NUMEP FROM Gospodar WHERE IDGOS = 200", "NUMEP"),
            QStringList{QString::fromUtf8("Ștefan Țepeș")});
  EXPECT_EQ(
      column("SELECT IDGOS FROM Gospodar WHERE NUMEP = ?", "IDGOS", {QString::fromUtf8("Ştefan Ţepeş")}),
      QStringList{"200"});
  // A zero byte inside a text (another program's) does not end it.
  const QString zero = QStringLiteral("ab") + QChar(0) + QStringLiteral("cd");
  db->exec("INSERT INTO Gospodar (IDGOS, NUMEP) VALUES (201, ?)", {zero});
  EXPECT_EQ(column("SELECT NUMEP FROM Gospodar WHERE IDGOS = 201", "NUMEP"), QStringList{zero});
  // A text that fills its field ends where the next one begins, also in a grouped walk.
  const QString village(32, u'S'), name(40, u'N');
  db->exec("INSERT INTO Gospodar VALUES (202, ?, '7', ?)", {village, name});
  for (const char* sql :
       {"SELECT SATUL || ROL || NUMEP AS T FROM Gospodar WHERE IDGOS = 202",
        "SELECT SATUL || ROL || NUMEP AS T FROM Gospodar WHERE IDGOS = 202 GROUP BY SATUL, ROL"})
    EXPECT_EQ(column(sql, "T"), QStringList{village + u'7' + name}) << sql;
  // Trailing blanks are not significant; a blank text is NULL.
  db->exec("UPDATE Gospodar SET SATUL = 'Deleni   ', ROL = '   ' WHERE IDGOS = 200");
  EXPECT_EQ(column("SELECT IDGOS FROM Gospodar WHERE SATUL = 'Deleni' AND ROL IS NULL", "IDGOS"),
            QStringList({"200"}));
}

TEST_F(DatabaseTest, ResultSetsNavigateFindLocateAndFilter) {
  ResultSet rows = db->query("SELECT IDGOS, SATUL, NUMEP FROM Gospodar ORDER BY IDGOS");
  EXPECT_EQ(rows.recordCount(), 4);
  // Field names are matched regardless of case. Asking whether a field exists gives an empty
  // result for an unknown name, while reading it throws.
  EXPECT_TRUE(rows.findField("numep").has_value());
  EXPECT_FALSE(rows.findField("NOTAX").has_value());
  EXPECT_THROW(rows.text("NOTAX"), StoreError);
  rows.last();
  EXPECT_EQ(rows.integer("IDGOS"), 4);
  rows.prior();
  // The bookmark is taken on household 3, one before the last, and must still lead there after the
  // cursor has moved.
  ResultSet::Bookmark third = rows.bookmark();
  rows.first();
  EXPECT_TRUE(rows.bof());
  rows.gotoBookmark(third);
  EXPECT_EQ(rows.integer("IDGOS"), 3);

  // Ignoring case has to work for Ș and ă too, not just for the ASCII letters.
  EXPECT_TRUE(rows.locate("NUMEP", QString::fromUtf8("ștefănescu ana"), Qt::CaseInsensitive));
  EXPECT_EQ(rows.integer("IDGOS"), 2);
  EXPECT_TRUE(rows.locate("IDGOS", 4));
  // A search that finds nothing leaves the cursor where it was, on household 4.
  EXPECT_FALSE(rows.locate("IDGOS", 99));
  EXPECT_EQ(rows.integer("IDGOS"), 4);

  rows.setFilter([](const Record& r) { return r.text("SATUL") == u"Valea"; });
  EXPECT_EQ(rows.recordCount(), 4);  // not yet switched on
  rows.setFiltered(true);
  EXPECT_EQ(rows.recordCount(), 2);
  // Switching the filter on moves to the first matching row, 3, although the cursor stood on 4,
  // which matches as well.
  EXPECT_EQ(rows.integer("IDGOS"), 3);
  // Two rows pass the filter, so the second step goes beyond the last one.
  rows.next();
  rows.next();
  EXPECT_TRUE(rows.eof());
  rows.setFiltered(false);
  EXPECT_EQ(rows.recordCount(), 4);

  ResultSet none = db->query("SELECT * FROM Datorii WHERE IDGOS = 77");
  EXPECT_TRUE(none.isEmpty());
  EXPECT_TRUE(none.eof());
  // There is no current row in an empty result, so reading a field is an error and not an empty
  // text.
  EXPECT_THROW(none.text("GRUPA"), StoreError);
}

TEST_F(DatabaseTest, EqualityOnIdentifiersUsesAnIndexKeptInStep) {
  ResultSet plan = db->query("EXPLAIN QUERY PLAN SELECT * FROM Datorii WHERE IDGOS = ?", {1});
  EXPECT_TRUE(plan.text("detail").contains("VIRTUAL TABLE INDEX 2:")) << plan.text("detail").toStdString();

  EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS = ? ORDER BY IDDAT", "IDDAT", {1}),
            QStringList({"10", "11"}));
  db->exec("UPDATE Datorii SET IDGOS = 2 WHERE IDDAT = 10");
  db->exec("DELETE FROM Datorii WHERE IDDAT = 12");
  EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS = 1", "IDDAT"), QStringList({"11"}));
  EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS = '2'", "IDDAT"), QStringList({"10"}));
  EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS = 2.5", "IDDAT"), QStringList());
  {
    Transaction t(*db);
    db->exec("INSERT INTO Datorii (IDDAT, IDGOS) VALUES (20, 1)");
    db->exec("UPDATE Datorii SET IDGOS = 1 WHERE IDDAT = 13");
    EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS = 1 ORDER BY IDDAT", "IDDAT"),
              QStringList({"11", "13", "20"}));
  }
  EXPECT_EQ(column("SELECT IDDAT FROM Datorii WHERE IDGOS IN (1, 9) ORDER BY IDDAT", "IDDAT"),
            QStringList({"11", "13"}));
}

// The engine leaves a key's comparison to the store: the rows a lookup finds are those SQLite
// finds in a table of its own holding the same values, whatever the value looked for, also while
// a transaction moves records to and from the key.
TEST_F(DatabaseTest, KeyLookupsFindTheRowsSQLiteFinds) {
  db->exec("CREATE TABLE Chei (ID DECIMAL(10,0), K DECIMAL(10,0), T CHAR(10))");
  const QVariantList rows[] = {{1, 1, "1"}, {2, 1, "2"},   {3, 2, " 1"},  {4, QVariant(), "x"},
                               {5, 7, "7"}, {6, -3, "-3"}, {7, 2, "abc"}, {8, 1, QVariant()}};
  for (const QVariantList& r : rows) db->exec("INSERT INTO Chei VALUES (?, ?, ?)", r);
  db->exec("DELETE FROM Chei WHERE ID = 8");
  db.reset();
  // Another program's whole number written with its decimals.
  QString file = QDir(dir.path()).filePath("Chei.dbf");
  QByteArray bytes = test::readFile(file);
  bytes.replace(bytes.indexOf("         7"), 10, "       7.0");  // the first: K of ID 5
  test::writeFile(file, bytes);
  db = std::make_unique<Database>(dir.path());
  copyToSQLite("Chei", "ID INTEGER, K DECIMAL(10,0), T CHAR(10)");

  const QVariantList values[] = {{1},   {"1"},  {" 1 "},      {1.0},   {"1.0"},
                                 {2.5}, {7},    {QVariant()}, {"abc"}, {QByteArray("\x01")},
                                 {-3},  {"-3"}, {8},          {1e20}};
  const char* statements[] = {
      "SELECT ID FROM %1.Chei WHERE K = ? ORDER BY ID",
      "SELECT ID FROM %1.Chei WHERE ? = K AND T IS NOT NULL ORDER BY ID",
      "SELECT ID FROM %1.Chei WHERE K IN (?, 2) ORDER BY ID",
  };
  auto compare = [&](const char* when) {
    for (const char* statement : statements)
      for (const QVariantList& v : values) {
        QString sql = QString::fromLatin1(statement);
        EXPECT_EQ(column(sql.arg("main"), "ID", v), column(sql.arg("native"), "ID", v))
            << when << ": " << statement << " with " << v.front().toString().toStdString();
      }
    // Keys from another table's column of text, and from the same table.
    QString join =
        "SELECT a.ID || '-' || b.ID AS P FROM %1.Chei a JOIN %1.Chei b ON b.K = a.T ORDER BY a.ID, b.ID";
    EXPECT_EQ(column(join.arg("main"), "P"), column(join.arg("native"), "P")) << when;
  };
  compare("as stored");
  {
    Transaction t(*db);
    auto change = [&](const char* sql) {
      for (const char* schema : {"main", "native"}) db->exec(QString::fromLatin1(sql).arg(schema));
    };
    for (const char* sql : {"UPDATE %1.Chei SET K = 3 WHERE ID = 1", "UPDATE %1.Chei SET K = 1 WHERE ID = 3",
                            "INSERT INTO %1.Chei VALUES (9, 1, '1')", "DELETE FROM %1.Chei WHERE ID = 2",
                            "UPDATE %1.Chei SET K = NULL WHERE ID = 5"})
      change(sql);
    {
      Transaction undone(*db);  // a savepoint, rolled back
      change("UPDATE %1.Chei SET K = 8 WHERE ID = 6");
      change("UPDATE %1.Chei SET K = 8 WHERE ID = 9");
      compare("in a savepoint");
    }
    compare("in a transaction");
    t.commit();
  }
  compare("committed");
  EXPECT_EQ(column("SELECT ID FROM Chei WHERE K = 1 ORDER BY ID", "ID"), QStringList({"3", "9"}));
}

// Whatever stops a statement, its text goes with the error, for whoever has to find out why.
// The store passes over records whose date is out of a statement's bounds; the rows found are
// those SQLite finds in a table of its own holding the same values, whatever the bound is.
TEST_F(DatabaseTest, DateBoundsFindTheRowsSQLiteFinds) {
  db->exec("CREATE TABLE Zile (ID DECIMAL(10,0), ZI DATE)");
  const QVariant days[] = {QDate(2009, 2, 28), QDate(2009, 3, 1), QDate(2009, 3, 1),  QDate(2008, 2, 29),
                           QVariant(),         QDate(2010, 1, 1), QDate(2009, 1, 15), QDate(1999, 12, 31)};
  for (int i = 0; i < int(std::size(days)); ++i) db->exec("INSERT INTO Zile VALUES (?, ?)", {i + 1, days[i]});
  db.reset();
  // Another program's record with a day that does not exist reads as NULL.
  QString file = QDir(dir.path()).filePath("Zile.dbf");
  test::writeFile(file, test::readFile(file).replace("20090115", "20090230"));
  db = std::make_unique<Database>(dir.path());

  copyToSQLite("Zile", "ID INTEGER, ZI DATE");
  ASSERT_EQ(column("SELECT COUNT(*) AS N FROM native.Zile WHERE ZI IS NULL", "N"), QStringList{"2"});

  const QDate march(2009, 3, 1);
  struct Case {
    const char* where;
    QVariantList parameters;
  };
  const Case cases[] = {
      {"ZI = ?", {march}},
      {"ZI < ?", {march}},
      {"ZI <= ?", {march}},
      {"ZI > ?", {march}},
      {"ZI >= ?", {march}},
      {"ZI BETWEEN ? AND ?", {QDate(2009, 1, 1), march}},
      {"? < ZI", {march}},
      {"ZI > ? AND ZI < ?", {QDate(2008, 1, 1), QDate(2009, 12, 31)}},
      {"ID = ? AND ZI >= ?", {3, march}},
      {"ZI < ?", {20090301}},
      {"ZI < ?", {"2009-3-1"}},
      {"ZI < ?", {"2009-03-01 12:00"}},
      {"ZI > ?", {""}},
      {"ZI < ?", {"z"}},
      {"ZI = ?", {QVariant()}},
      {"ZI >= ? COLLATE NOCASE", {march}},
      {"ZI = (SELECT ZI FROM Zile WHERE ID = ?)", {2}},
  };
  for (const Case& c : cases) {
    QString sql = QStringLiteral("SELECT ID FROM %1.Zile WHERE %2 ORDER BY ID").arg("%1", c.where);
    EXPECT_EQ(column(sql.arg("main"), "ID", c.parameters), column(sql.arg("native"), "ID", c.parameters))
        << c.where;
  }
  EXPECT_EQ(
      column("SELECT ID FROM Zile WHERE ZI BETWEEN ? AND ? ORDER BY ID", "ID", {QDate(2009, 1, 1), march}),
      QStringList({"1", "2", "3"}));
  // A bound from another table's row, in a join.
  EXPECT_EQ(column("SELECT B.ID FROM Zile A JOIN Zile B ON B.ZI < A.ZI WHERE A.ID = 6 ORDER BY B.ID", "ID"),
            QStringList({"1", "2", "3", "4", "8"}));
}

// The store passes over records whose text is not in a statement's list (IN); the rows found are
// those SQLite finds in a table of its own, whatever the list holds: texts, numbers, NULL, blobs.
TEST_F(DatabaseTest, TextListsFindTheRowsSQLiteFinds) {
  db->exec("CREATE TABLE Liste (ID DECIMAL(10,0), K DECIMAL(10,0), T CHAR(10))");
  const QVariantList rows[] = {{1, 1, "Ion"}, {2, 1, "ion"}, {3, 2, "Ștefan"}, {4, 2, QVariant()},
                               {5, 5, "5"},   {6, 3, " 5"},  {7, 3, "5.0"},    {8, 1, "Ion"},
                               {9, 4, "abc"}, {10, 1, "x"},  {11, 4, "z"}};
  for (const QVariantList& r : rows) db->exec("INSERT INTO Liste VALUES (?, ?, ?)", r);
  db->exec("DELETE FROM Liste WHERE ID = 10");
  db.reset();
  // As another program may leave it: zero bytes after a name.
  QString file = QDir(dir.path()).filePath("Liste.dbf");
  QByteArray bytes = test::readFile(file);
  bytes.replace(bytes.lastIndexOf("Ion       "), 10, QByteArray("Ion") + QByteArray(7, '\0'));
  test::writeFile(file, bytes);
  db = std::make_unique<Database>(dir.path());
  copyToSQLite("Liste", "ID INTEGER, K INTEGER, T CHAR(10)");

  const QVariantList lists[] = {{"Ion", "abc", "nimeni"}, {"Ștefan", 5, QVariant()},
                                {5.0, "5", ""},           {QByteArray("5"), "ion", "Ion "},
                                {"x", "x", "x"},          {"abc", "z", "Ion"}};
  const char* statements[] = {
      "SELECT ID FROM %1.Liste WHERE T IN (?, ?, ?) ORDER BY ID",
      "SELECT ID FROM %1.Liste WHERE K = 1 AND T IN (?, ?, ?) ORDER BY ID",
      "SELECT T, COUNT(*) FROM %1.Liste WHERE T IN (?, ?, ?) GROUP BY T",
      "SELECT ID FROM %1.Liste WHERE T NOT IN (?, ?, ?) ORDER BY ID",
      "SELECT ID FROM %1.Liste WHERE T COLLATE NOCASE IN (?, ?, ?) ORDER BY ID",
  };
  for (const char* statement : statements)
    for (const QVariantList& list : lists) {
      QString sql = QString::fromLatin1(statement);
      EXPECT_EQ(rowsOf(sql.arg("main"), list), rowsOf(sql.arg("native"), list))
          << statement << " with " << QVariant(list).toStringList().join(u',').toStdString();
    }
  EXPECT_EQ(rowsOf("SELECT ID FROM Liste WHERE T IN (?, ?) ORDER BY ID", {"Ion", "5"}),
            QStringList({"1", "5", "8"}));
  // The store takes the list over, the GROUP BY walk included, until a list holds numbers.
  QStringList plan =
      rowsOf("EXPLAIN QUERY PLAN SELECT T, COUNT(*) FROM Liste WHERE T IN (?, ?) GROUP BY T", {"a", "b"});
  EXPECT_TRUE(plan.join(u'\n').contains("2:0,")) << plan.join(u'\n').toStdString();
  EXPECT_FALSE(plan.join(u'\n').contains("TEMP B-TREE")) << plan.join(u'\n').toStdString();
  // Lists from subqueries: of texts, and of numbers, which the engine compares as numbers.
  for (const char* statement : {"SELECT ID FROM %1.Liste WHERE T IN (SELECT T FROM %1.Liste WHERE K > 1)",
                                "SELECT ID FROM %1.Liste WHERE T IN (SELECT K FROM %1.Liste)",
                                "SELECT ID FROM %1.Liste WHERE T IN (SELECT ID FROM %1.Liste)"}) {
    QString sql = QString::fromLatin1(statement) + " ORDER BY ID";
    EXPECT_EQ(rowsOf(sql.arg("main"), {}), rowsOf(sql.arg("native"), {})) << statement;
  }
}

// A GROUP BY on character and date columns is walked group by group, with no sort by the engine;
// the groups, their order and their sums are those of SQLite's own table.
TEST_F(DatabaseTest, GroupsAreThoseSQLiteFindsInItsOrder) {
  db->exec(
      "CREATE TABLE Grupe (ID DECIMAL(10,0), IDGOS DECIMAL(10,0), NUME CHAR(10), ZI DATE, SUMA "
      "DECIMAL(6,0))");
  const QVariant march(QDate(2009, 3, 1)), may(QDate(2009, 5, 1));
  const QVariantList rows[] = {
      {1, 1, "Ion", march, 10},
      {2, 1, "Ion", may, 20},
      {3, 2, QVariant(), march, 5},
      {4, 2, "ion", march, 7},
      {5, 1, "Ștefan", may, 1},
      {6, 3, "Stefan", QVariant(), 2},
      {7, 3, "Ion", march, 100},
      {8, 1, "Ștefan", may, 3},
      {9, 2, "Ion", QDate(2009, 1, 15), 4},
      {10, 3, QVariant(), QVariant(), 8},
      {11, 1, "Ana", march, 1000},
  };
  for (const QVariantList& r : rows) db->exec("INSERT INTO Grupe VALUES (?, ?, ?, ?, ?)", r);
  db->exec("DELETE FROM Grupe WHERE ID = 11");
  db.reset();
  // As another program may leave them: zero bytes after a name, a day that does not exist.
  QString file = QDir(dir.path()).filePath("Grupe.dbf");
  QByteArray bytes = test::readFile(file);
  qsizetype ion = bytes.indexOf("Ion       ", bytes.indexOf("Ion       ") + 1);
  bytes.replace(ion + 3, 7, QByteArray(7, '\0'));
  bytes.replace(bytes.indexOf("20090115"), 8, "20090230");
  test::writeFile(file, bytes);
  db = std::make_unique<Database>(dir.path());
  copyToSQLite("Grupe", "ID INTEGER, IDGOS INTEGER, NUME CHAR(10), ZI DATE, SUMA INTEGER");

  struct Case {
    const char* sql;  // %1: the schema
    QVariantList parameters;
  };
  const Case cases[] = {
      {"SELECT NUME, COUNT(*), SUM(SUMA) FROM %1.Grupe GROUP BY NUME", {}},
      {"SELECT NUME, ZI, SUM(SUMA) FROM %1.Grupe GROUP BY NUME, ZI", {}},
      {"SELECT ZI, NUME, SUM(SUMA) FROM %1.Grupe GROUP BY ZI, NUME ORDER BY ZI DESC, NUME DESC", {}},
      {"SELECT NUME, SUM(SUMA) FROM %1.Grupe GROUP BY NUME ORDER BY NUME DESC", {}},
      {"SELECT NUME, MAX(ID) FROM %1.Grupe GROUP BY NUME HAVING COUNT(*) > 1", {}},
      {"SELECT NUME, SUM(SUMA) FROM %1.Grupe WHERE IDGOS = ? GROUP BY NUME", {1}},
      {"SELECT NUME, SUM(SUMA) FROM %1.Grupe WHERE ZI >= ? GROUP BY NUME", {march}},
      {"SELECT COUNT(*) FROM (SELECT NUME FROM %1.Grupe GROUP BY NUME)", {}},
      {"SELECT a.NUME, SUM(b.SUMA) FROM %1.Grupe a JOIN %1.Grupe b ON b.IDGOS = a.IDGOS GROUP BY a.NUME", {}},
  };
  for (const Case& c : cases) {
    QString sql = QString::fromLatin1(c.sql);
    SCOPED_TRACE(c.sql);
    EXPECT_EQ(rowsOf(sql.arg("main"), c.parameters), rowsOf(sql.arg("native"), c.parameters));
  }
  QStringList plan = rowsOf("EXPLAIN QUERY PLAN SELECT NUME, ZI, SUM(SUMA) FROM Grupe GROUP BY NUME, ZI", {});
  EXPECT_FALSE(plan.join(u'\n').contains("TEMP B-TREE")) << plan.join(u'\n').toStdString();
  EXPECT_EQ(rowsOf("SELECT NUME, COUNT(*) FROM Grupe GROUP BY NUME", {}),
            QStringList({"NULL|2", "Ion|4", "Stefan|1", "ion|1", "Ștefan|2"}));
}

TEST_F(DatabaseTest, AStatementErrorKeepsTheStatementsText) {
  struct Case {
    const char* sql;
    QVariantList parameters;
    const char* message;
  };
  const Case cases[] = {
      {"SELECT NIMIC FROM Gospodar",
       {},
       "Comanda SQL nu poate fi executata: no such column: NIMIC.\nSELECT NIMIC FROM Gospodar"},
      {"UPDATE Datorii SET SUMA = ? WHERE IDDAT = ?",
       {1000000, 10},
       "Valoarea \"1000000\" nu incape in coloana SUMA (DECIMAL(6,0)) a tabelei Datorii.\n"
       "UPDATE Datorii SET SUMA = ? WHERE IDDAT = ?"},
      {"  DELETE FROM Datorii WHERE IDDAT = ?  ",
       {},
       "Comanda SQL are 1 parametri, dar s-au dat 0.\n"
       "DELETE FROM Datorii WHERE IDDAT = ?"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(test::errorOf([&] { db->exec(c.sql, c.parameters); }), c.message) << c.sql;
  EXPECT_EQ(column("SELECT SUMA FROM Datorii WHERE IDDAT = 10", "SUMA"), QStringList{"30"});
  // Text that holds no statement.
  for (const char* empty : {"", " ", ";", "-- x", " /* y */ ;\n"}) {
    EXPECT_EQ(test::errorOf([&] { db->exec(empty); }), "Comanda SQL este goala.") << '"' << empty << '"';
    EXPECT_EQ(test::errorOf([&] { db->query(empty); }), "Comanda SQL este goala.") << '"' << empty << '"';
  }
}

// Joins and lists on integer keys, unique or not, find the rows SQLite finds in tables of its own,
// each statement the first of its connection: no record the store has read yet tells it which
// keys repeat.
TEST_F(DatabaseTest, JoinsOnKeysFindTheRowsSQLiteFinds) {
  db->exec("CREATE TABLE SoldCalc (IDRES DECIMAL(10,0), IDGOS DECIMAL(10,0), SUMA DECIMAL(6,0))");
  const QVariantList balances[] = {{1, 1, 5}, {2, 1, 6}, {3, 2, 7}, {4, 2, 8}, {5, 4, 9}, {6, QVariant(), 1}};
  for (const QVariantList& b : balances) db->exec("INSERT INTO SoldCalc VALUES (?, ?, ?)", b);
  db->exec("INSERT INTO Datorii (IDDAT, IDGOS, SUMA) VALUES (14, 2, 3)");
  struct Case {
    const char* sql;  // %1: the schema
    QVariantList parameters;
    const char* rows;  // of a statement that changes rows: those to compare after it
  };
  const Case cases[] = {
      {"SELECT COUNT(*) FROM %1.SoldCalc s JOIN %1.Datorii d ON d.IDGOS = s.IDGOS WHERE s.IDGOS = 1",
       {},
       nullptr},
      {"SELECT s.IDRES, d.IDDAT FROM %1.SoldCalc s JOIN %1.Datorii d ON d.IDGOS = s.IDGOS ORDER BY 1, 2",
       {},
       nullptr},
      {"SELECT d.IDDAT, s.IDRES FROM %1.Datorii d JOIN %1.SoldCalc s ON s.IDGOS = d.IDGOS ORDER BY 1, 2",
       {},
       nullptr},
      {"SELECT d.IDDAT, s.IDRES FROM %1.Datorii d JOIN %1.SoldCalc s ON s.IDGOS = d.IDGOS WHERE d.IDGOS = ? "
       "ORDER BY 1, 2",
       {2},
       nullptr},
      {"SELECT g.IDGOS, d.IDDAT FROM %1.Gospodar g JOIN %1.Datorii d ON d.IDGOS = g.IDGOS ORDER BY 1, 2",
       {},
       nullptr},
      {"SELECT d.IDDAT, g.NUMEP FROM %1.Datorii d LEFT JOIN %1.Gospodar g ON g.IDGOS = d.IDGOS ORDER BY 1",
       {},
       nullptr},
      {"SELECT g.IDGOS, COUNT(*), SUM(s.SUMA) FROM %1.Gospodar g JOIN %1.Datorii d ON d.IDGOS = g.IDGOS "
       "JOIN %1.SoldCalc s ON s.IDGOS = d.IDGOS GROUP BY g.IDGOS",
       {},
       nullptr},
      {"SELECT g.IDGOS, (SELECT SUM(SUMA) FROM %1.SoldCalc s WHERE s.IDGOS = g.IDGOS) FROM %1.Gospodar g "
       "ORDER BY 1",
       {},
       nullptr},
      {"SELECT a.IDDAT, b.IDDAT FROM %1.Datorii a JOIN %1.Datorii b ON b.IDGOS = a.IDGOS ORDER BY 1, 2",
       {},
       nullptr},
      {"SELECT IDDAT FROM %1.Datorii WHERE IDGOS IN (1, 2, 9) ORDER BY 1", {}, nullptr},
      {"SELECT IDRES FROM %1.SoldCalc WHERE IDGOS IN (SELECT IDGOS FROM %1.Datorii) ORDER BY 1", {}, nullptr},
      {"UPDATE %1.Datorii SET SUMA = (SELECT SUM(s.SUMA) FROM %1.SoldCalc s WHERE s.IDGOS = Datorii.IDGOS) "
       "WHERE IDGOS IN (1, 2)",
       {},
       "SELECT * FROM %1.Datorii ORDER BY IDDAT"},
      {"INSERT INTO %1.SoldCalc SELECT d.IDDAT, d.IDGOS, s.SUMA FROM %1.Datorii d "
       "JOIN %1.SoldCalc s ON s.IDGOS = d.IDGOS",
       {},
       "SELECT * FROM %1.SoldCalc ORDER BY IDRES, SUMA"},
      {"DELETE FROM %1.SoldCalc WHERE IDGOS IN (SELECT IDGOS FROM %1.Datorii WHERE SUMA > 12)",
       {},
       "SELECT * FROM %1.SoldCalc ORDER BY IDRES, SUMA"},
  };
  // A change goes to both sides in one transaction, in which a statement that fails undoes its part.
  for (bool inTransaction : {false, true})
    for (const Case& c : cases) {
      SCOPED_TRACE(c.sql);
      db = std::make_unique<Database>(dir.path());
      copyToSQLite("Gospodar", "IDGOS INTEGER, SATUL CHAR(32), ROL CHAR(9), NUMEP CHAR(40)");
      copyToSQLite("Datorii",
                   "IDDAT INTEGER, IDGOS INTEGER, GRUPA CHAR(60), SUMA INTEGER, CANT REAL, DINDATA DATE");
      copyToSQLite("SoldCalc", "IDRES INTEGER, IDGOS INTEGER, SUMA INTEGER");
      QString sql = QString::fromLatin1(c.sql);
      if (!c.rows) {
        EXPECT_EQ(rowsOf(sql.arg("main"), c.parameters), rowsOf(sql.arg("native"), c.parameters));
        continue;
      }
      std::optional<Transaction> t;
      if (inTransaction) t.emplace(*db);
      for (const char* schema : {"main", "native"}) db->exec(sql.arg(schema), c.parameters);
      if (t) t->commit();
      QString rows = QString::fromLatin1(c.rows);
      EXPECT_EQ(rowsOf(rows.arg("main")), rowsOf(rows.arg("native")));
    }
}

// A lookup on a key that was unique when the statement was prepared is promised to the engine
// as one row at most; a record with the same key added since (here, or by another workstation)
// must still be found, once, by every kind of statement.
TEST_F(DatabaseTest, ALookupPreparedAsUniqueFindsARecordAddedSince) {
  const QString update = "UPDATE Datorii SET SUMA = SUMA + 1 WHERE IDDAT = ?";
  const QString join =
      "SELECT d.IDDAT, d.SUMA FROM Gospodar g JOIN Datorii d ON d.IDDAT = g.IDGOS + 9 ORDER BY d.rowid";
  db->exec(update, {10});
  EXPECT_EQ(column(join, "SUMA"), QStringList({"31", "12", "45", "5"}));

  db->exec("INSERT INTO Datorii (IDDAT, SUMA) VALUES (10, 100)");
  db->exec(update, {10});
  EXPECT_EQ(column("SELECT SUMA FROM Datorii WHERE IDDAT = ? ORDER BY rowid", "SUMA", {10}),
            QStringList({"32", "101"}));

  Database other(dir.path());
  other.exec("INSERT INTO Datorii (IDDAT, SUMA) VALUES (12, 7)");
  other.exec("UPDATE Datorii SET SUMA = 50 WHERE IDDAT = 13");
  EXPECT_EQ(column(join, "SUMA"), QStringList({"32", "12", "45", "50", "101", "7"}));
  {
    Transaction t(*db);
    db->exec(update, {12});
    t.commit();
  }
  EXPECT_EQ(column("SELECT SUMA FROM Datorii WHERE IDDAT = 12 ORDER BY rowid", "SUMA"),
            QStringList({"46", "8"}));
  ResultSet seen = other.query("SELECT SUMA FROM Datorii WHERE IDDAT = 12 ORDER BY rowid");
  EXPECT_EQ(seen.integer("SUMA"), 46);
}

TEST_F(DatabaseTest, TablesAreCreatedFoundAndDroppedAsFiles) {
  // A data directory copied from Windows: the name of the file decides nothing about letter case.
  QFile::rename(QDir(dir.path()).filePath("Gospodar.dbf"), QDir(dir.path()).filePath("GOSPODAR.DBF"));
  Database copied(dir.path());
  EXPECT_TRUE(copied.hasTable("gospodar"));
  // The first connection had opened the table before the file was renamed and can still read it.
  EXPECT_EQ(column("SELECT COUNT(*) AS N FROM Gospodar", "N"), QStringList{"4"});
  EXPECT_EQ(copied.query("SELECT COUNT(*) AS N FROM gospodar").integer("N"), 4);

  // A table another workstation creates is found by name.
  copied.exec("CREATE TABLE Nou (A CHAR(3))");
  copied.exec("INSERT INTO Nou VALUES ('x')");
  EXPECT_EQ(column("SELECT A FROM NOU", "A"), QStringList{"x"});
  // A table created by the other connection counts as existing here too, so only the form with IF
  // NOT EXISTS passes.
  EXPECT_THROW(db->exec("CREATE TABLE Nou (A CHAR(3))"), StoreError);
  db->exec("CREATE TABLE IF NOT EXISTS Nou (A CHAR(3))");

  // Working tables stay out of the data directory and hide a permanent table of the same name.
  db->exec("CREATE TEMP TABLE Nou (B DECIMAL(6,0))");
  db->exec("INSERT INTO Nou VALUES (5)");
  EXPECT_EQ(column("SELECT B FROM Nou", "B"), QStringList{"5"});
  // The three files are those of Datorii, Gospodar and the permanent Nou. QDir's name filters
  // ignore case by default, so GOSPODAR.DBF is counted.
  EXPECT_EQ(QDir(dir.path()).entryList({"*.dbf"}, QDir::Files).size(), 3);
  db->exec("DROP TABLE Nou");  // the working one
  // With the working table gone, the permanent one is visible again with its row intact.
  EXPECT_EQ(column("SELECT A FROM Nou", "A"), QStringList{"x"});

  EXPECT_THROW(db->exec("DROP TABLE Nou"), StoreError);  // the other connection has it open
  copied.exec("CREATE TABLE Nou2 (A CHAR(3))");
  // Only this connection has opened Nou2, so dropping it succeeds and removes the file.
  copied.exec("DROP TABLE Nou2");
  EXPECT_FALSE(QFile::exists(QDir(dir.path()).filePath("Nou2.dbf")));
  db->exec("DROP TABLE IF EXISTS Nou2");
  EXPECT_THROW(db->exec("DROP TABLE Nou2"), StoreError);

  // Refused in turn: a width of zero, an unsupported type, two columns that differ only in case, a
  // name that leads out of the directory, a column name of 14 letters where dBASE files hold 10,
  // and a table made from a query.
  for (const char* bad : {"CREATE TABLE T (A CHAR(0))", "CREATE TABLE T (A INTEGER)",
                          "CREATE TABLE T (A CHAR(3), a DATE)", "CREATE TABLE \"../T\" (A CHAR(3))",
                          "CREATE TABLE T (NUMEFOARTELUNG CHAR(3))", "CREATE TABLE T AS SELECT 1"})
    EXPECT_THROW(db->exec(bad), StoreError) << bad;
  // A refused statement must not leave a half-made table behind.
  EXPECT_FALSE(db->hasTable("T"));
}

// A confined connection, as the companion's sql uses, reaches no other database nor file; the
// store's own statements on its tables go on.
TEST_F(DatabaseTest, AConfinedConnectionReachesTheTablesOfTheStoreAlone) {
  QTemporaryDir elsewhere;
  const QString foreign = QDir(elsewhere.path()).filePath("Straina.dbf");
  ASSERT_TRUE(QFile::copy(QDir(dir.path()).filePath("Datorii.dbf"), foreign));
  const QByteArray foreignBytes = test::readFile(foreign);
  const QString other = QDir(elsewhere.path()).filePath("alta.db");
  db->confineToTables();
  const QString refused[] = {
      QStringLiteral("ATTACH DATABASE '%1' AS e").arg(other),
      QStringLiteral("ATTACH DATABASE ':memory:' AS e"),
      QStringLiteral("VACUUM INTO '%1'").arg(other),
      QStringLiteral("VACUUM"),
      QStringLiteral("DETACH DATABASE temp"),
      QStringLiteral("CREATE VIRTUAL TABLE Straina USING dbf('%1')").arg(foreign),
      QStringLiteral("CREATE VIRTUAL TABLE temp.Straina USING dbf('%1')").arg(foreign),
      QStringLiteral("PRAGMA temp_store_directory = '%1'").arg(elsewhere.path()),
  };
  for (const QString& sql : refused) {
    EXPECT_TRUE(test::errorOf([&] { db->exec(sql); }).contains("comanda nu este permisa"))
        << sql.toStdString();
    EXPECT_EQ(QDir(elsewhere.path()).entryList(QDir::Files | QDir::NoDotAndDotDot),
              QStringList{"Straina.dbf"});
  }
  EXPECT_FALSE(db->hasTable("Straina"));
  EXPECT_EQ(test::readFile(foreign), foreignBytes);

  db->exec("CREATE TABLE Nou (A CHAR(3))");
  db->exec("INSERT INTO Nou VALUES ('x')");
  db->exec("ALTER TABLE Nou ADD COLUMN B DECIMAL(3,0) DEFAULT 7");
  db->exec("CREATE TEMP TABLE Lucru (C DECIMAL(3,0))");
  db->exec("INSERT INTO Lucru SELECT B FROM Nou");
  EXPECT_EQ(rowsOf("SELECT A, B, C FROM Nou JOIN Lucru ON C = B"), QStringList{"x|7|7"});
  db->exec("DROP TABLE Lucru");
  db->exec("DROP TABLE Nou");
  EXPECT_FALSE(db->hasTable("Nou"));
  Database(dir.path()).exec("CREATE TABLE Altul (A CHAR(3))");  // by another workstation
  EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Altul"), QStringList{"0"});
  EXPECT_EQ(rowsOf("SELECT COUNT(*) FROM Gospodar g JOIN Datorii d ON d.IDGOS = g.IDGOS"), QStringList{"3"});
}

// A link planted in a shared data directory, where the store makes its temporary files or its
// journal, never leads a write to the file it points to.
TEST_F(DatabaseTest, APlantedLinkIsNeverWrittenThrough) {
  QTemporaryDir outside;
  QString victim = QDir(outside.path()).filePath("victim");
  test::writeFile(victim, "keep");
  ASSERT_TRUE(QFile::link(victim, QDir(dir.path()).filePath("Nou.dbf.tmp")));
  db->exec("CREATE TABLE Nou (A CHAR(3))");
  db->exec("INSERT INTO Nou VALUES ('x')");
  db->pack("Nou");
  EXPECT_EQ(test::readFile(victim), "keep");

  // A link in the journal's place is taken away, not written through.
  QString journal = QDir(dir.path()).filePath("Ardeva.jrn");
  for (const QString& target : {victim, QDir(outside.path()).filePath("new")}) {
    ASSERT_TRUE(QFile::remove(journal));
    ASSERT_TRUE(QFile::link(target, journal));
    db->exec("INSERT INTO Nou VALUES ('y')");
    EXPECT_FALSE(QFileInfo(journal).isSymLink());
  }
  EXPECT_EQ(test::readFile(victim), "keep");
  EXPECT_FALSE(QFile::exists(QDir(outside.path()).filePath("new")));
  EXPECT_EQ(column("SELECT A FROM Nou", "A"), QStringList({"x", "y", "y"}));
}

#ifndef _WIN32
// A table rewritten whole (packed, altered) keeps who may read and write it: a group that shares the
// data directory goes on writing, a restricted table stays restricted.
TEST_F(DatabaseTest, ARewrittenTableKeepsItsModeOwnerAndGroup) {
  db->exec("CREATE TABLE Nou (A CHAR(3))");
  db->exec("INSERT INTO Nou VALUES ('x')");
  const QByteArray path = QFile::encodeName(QDir(dir.path()).filePath("Nou.dbf"));
  // Root gives the file another group; anyone else one of his own, where he has another.
  gid_t groups[64];
  const int count = getgroups(64, groups);
  const gid_t group = getuid() == 0 ? 100 : (count > 1 && groups[0] == getegid() ? groups[1] : getegid());
  ASSERT_EQ(chown(path.constData(), uid_t(-1), group), 0);
  for (mode_t mode : {mode_t(0660), mode_t(0640)}) {
    ASSERT_EQ(chmod(path.constData(), mode), 0);
    db->pack("Nou");
    db->exec("ALTER TABLE Nou ADD B CHAR(2)");
    db->exec("ALTER TABLE Nou DROP COLUMN B");
    struct stat st;
    ASSERT_EQ(stat(path.constData(), &st), 0);
    EXPECT_EQ(st.st_mode & 07777, mode);
    EXPECT_EQ(st.st_gid, group);
    EXPECT_EQ(st.st_uid, getuid());
  }
  EXPECT_EQ(column("SELECT A FROM Nou", "A"), QStringList{"x"});
}
#endif

TEST_F(DatabaseTest, StructureChangesWaitForOthersAndLeaveNoLockBehind) {
  Database other(dir.path());
  other.exec("CREATE TABLE Nou (A CHAR(3))");
  // A table this connection never opened is not deleted from under one that has it open.
  EXPECT_THROW(db->dropTable("Nou"), StoreError);
  EXPECT_TRUE(QFile::exists(QDir(dir.path()).filePath("Nou.dbf")));
  {
    Transaction t(*db);
    // Changes to the structure are refused while a transaction is open, and the table keeps its
    // four rows.
    for (const char* change : {"DROP TABLE Gospodar", "ALTER TABLE Gospodar ADD X CHAR(1)"})
      EXPECT_THROW(db->exec(change), StoreError) << change;
  }
  EXPECT_EQ(db->query("SELECT COUNT(*) AS N FROM Gospodar").integer("N"), 4);

  // A change that cannot get the directory to itself in time takes nothing with it.
  DirectoryLock reader(dir.path());
  // This lock stands for another workstation that is reading. It is held throughout, so the change
  // below cannot have the directory to itself and gives up.
  reader.raise(DirectoryLock::Level::Shared);
  EXPECT_THROW(db->exec("CREATE TABLE Alt (A CHAR(3))"), StoreError);
  reader.lower(DirectoryLock::Level::None);
  // A lock kept by the failed attempt would make the other connection wait here.
  other.exec("INSERT INTO Nou VALUES ('x')");  // at once, not after the wait of a busy directory
  EXPECT_EQ(column("SELECT A FROM Nou", "A"), QStringList{"x"});
}

TEST_F(DatabaseTest, AHeldLockOutlastsTheStatementsWithinIt) {
  DirectoryLock lock(dir.path());
  {
    DirectoryLock::Hold writing(lock, DirectoryLock::Level::Reserved);
    // The hold sets a floor, not a ceiling: the level may rise above Reserved, but lowering it to
    // None stops at Reserved until the hold ends.
    lock.raise(DirectoryLock::Level::Exclusive);
    lock.lower(DirectoryLock::Level::None);  // as a statement ending in autocommit does
    EXPECT_EQ(lock.level(), DirectoryLock::Level::Reserved);
  }
  EXPECT_EQ(lock.level(), DirectoryLock::Level::None);
  DirectoryLock::Hold reading(lock, DirectoryLock::Level::Shared);
  // Under a hold for reading, going on to write is a programming error and is reported as such,
  // with the level left at Shared.
  EXPECT_THROW(lock.raise(DirectoryLock::Level::Reserved), std::logic_error);
  EXPECT_EQ(lock.level(), DirectoryLock::Level::Shared);
}

// A table file that may only be read is said to be so, with the system's reason, by whatever would
// change it: never taken for one that another program uses.
TEST_F(DatabaseTest, ATableThatMayOnlyBeReadIsSaidToBeSo) {
  db.reset();
  QString path = QDir(dir.path()).filePath("Gospodar.dbf");
  QFile(path).setPermissions(QFile::ReadOwner | QFile::ReadGroup | QFile::ReadOther);
  // Where the tests run as root, permissions stop no write: the file is made immutable instead.
  auto writable = [&] { return QFile(path).open(QIODevice::ReadWrite); };
  bool immutable = writable() && test::run("chattr", {"+i", path}).exitCode == 0;
  struct Undo {
    QString path;
    bool immutable;
    ~Undo() {
      if (immutable) test::run("chattr", {"-i", path});
      QFile(path).setPermissions(QFile::ReadOwner | QFile::WriteOwner);
    }
  } undo{path, immutable};
  if (writable()) GTEST_SKIP() << "no way to make a file read-only here";
  Database readOnly(dir.path());
  EXPECT_EQ(readOnly.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N"), 4);
  const std::function<void()> changes[] = {
      [&] { readOnly.pack("Gospodar"); },
      [&] { readOnly.exec("ALTER TABLE Gospodar ADD NOTAX CHAR(2)"); },
      [&] { readOnly.exec("DELETE FROM Gospodar"); },
  };
  for (const auto& change : changes) {
    QString error = test::errorOf(change);
    EXPECT_TRUE(
        error.startsWith("Tabela Gospodar nu poate fi scrisa: fisierul " + path + " poate fi doar citit ("))
        << error.toStdString();
  }
}

TEST_F(DatabaseTest, ADirectoryThatAllowsOnlyReadingIsRead) {
  db.reset();
  // Without the lock file, opening has to cope with a directory in which it cannot be created.
  QFile::remove(QDir(dir.path()).filePath("Ardeva.lck"));
  QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::ExeOwner);
  // Root may write despite the permissions, so an actual attempt to create a file decides whether
  // the test means anything.
  if (QFile probe(QDir(dir.path()).filePath("probe")); probe.open(QIODevice::WriteOnly)) {
    probe.remove();
    QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
    GTEST_SKIP() << "the folder stays writable (the tests run as root)";
  }
  Database readOnly(dir.path());
  EXPECT_EQ(readOnly.query("SELECT COUNT(*) AS N FROM Gospodar").integer("N"), 4);
  EXPECT_THROW(readOnly.exec("DELETE FROM Gospodar"), StoreError);
  // Write permission is given back so that the temporary directory can be deleted with its files.
  QFile(dir.path()).setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
}

}  // namespace
}  // namespace ardeva::store
