// Assessments of one commune from several workstations at once, as separate processes.

#include "sample/sample_commune.h"
#include "store/database.h"
#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QProcess>
#include <QTemporaryDir>
#include <memory>

namespace ardeva {
namespace {

constexpr int kHouseholds = 30;
constexpr int kRowsPerHousehold = 147;

class ConcurrentAssessmentTest : public ::testing::Test {
 protected:
  // A sample commune not assessed yet, in a new data directory (the same for every name: it is
  // deterministic).
  QString commune(const QString& name) {
    QString data = dir.filePath(name);
    sample_commune::generate(data, kHouseholds);
    return data;
  }
  static void assess(const QString& data) {
    test::ProcessResult r = test::run(ARDEVA_CLI, {"assess", data});
    ASSERT_EQ(r.exitCode, 0) << r.err.toStdString();
  }
  // What an assessment leaves, without the identifiers that the counters hand out.
  static QStringList rows(const QString& data, const QString& select) {
    store::Database db(data);
    store::ResultSet r = db.query(select);
    QStringList lines;
    for (; !r.eof(); r.next()) {
      QStringList fields;
      for (int i = 0; i < r.columnCount(); ++i) fields << r.text(r.columnName(i));
      lines << fields.join(u'|');
    }
    return lines;
  }

  QTemporaryDir dir;
};

TEST_F(ConcurrentAssessmentTest, TwoAtOnceGiveEveryHouseholdExactlyWhatOneGives) {
  QString alone = commune("alone");
  QString together = commune("together");
  assess(alone);
  auto a = test::start(ARDEVA_CLI, {"assess", together});
  auto b = test::start(ARDEVA_CLI, {"assess", together});
  test::finish(*a);
  test::finish(*b);
  for (const char* select :
       {"SELECT IDGOS, GRUPA, DENUM, SUMA, SUMA2, REST, RESTINI FROM Datorii "
        "ORDER BY IDGOS, GRUPA, DENUM",
        "SELECT IDGOS, GRUPA, SUMA, REST, REDUC, DATOR, MAJOR FROM SoldCalc ORDER BY IDGOS, GRUPA"}) {
    QStringList expected = rows(alone, select);
    EXPECT_EQ(rows(together, select), expected) << select;
  }
  EXPECT_EQ(rows(together, "SELECT COUNT(DISTINCT IDDAT) AS N FROM Datorii"),
            QStringList{QString::number(kHouseholds * kRowsPerHousehold)});
}

TEST_F(ConcurrentAssessmentTest, IncrementsBesideAnAssessmentAreAllKept) {
  QString data = commune("commune");
  assess(data);
  // A repeated assessment keeps what was paid or changed: SUMA - SUMA2 of every row.
  constexpr int kIncrements = 20;
  auto increments = test::start(
      WORKER, {"repeat", data, QString::number(kIncrements), "UPDATE Datorii SET SUMA = SUMA + 1"});
  auto assessment = test::start(ARDEVA_CLI, {"assess", data});
  test::finish(*assessment);
  test::finish(*increments);
  EXPECT_EQ(
      rows(data,
           QStringLiteral("SELECT COUNT(*) AS N FROM Datorii WHERE SUMA - SUMA2 <> %1").arg(kIncrements)),
      QStringList{"0"});
}

}  // namespace
}  // namespace ardeva
