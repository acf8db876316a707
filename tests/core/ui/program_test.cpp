// The program as a user starts it: headless, on an empty program directory.

#include "support/helpers.h"

#include <gtest/gtest.h>
#include <QDir>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QTest>

namespace ardeva {
namespace {

TEST(Program, StartsOnAnEmptyDirectoryAndASecondStartOnlyActivatesTheFirst) {
  QTemporaryDir dir;
  QProcess first;
  first.start(ARDEVA, {"--dir", dir.path()});
  ASSERT_TRUE(first.waitForStarted());
  // The wait for this table lets the first program get through creating its database before the
  // second one starts; a slow machine has 30 seconds for it.
  QString lastTable = QDir(dir.path()).filePath("Data/RegCasa.dbf");
  EXPECT_TRUE(QTest::qWaitFor([&] { return QFile::exists(lastTable); }, 30000))
      << first.readAllStandardError().toStdString();

  // This call waits for the second program to end, which shows that it gave way by itself, with
  // success, while the first went on.
  test::ProcessResult second = test::run(ARDEVA, {"--dir", dir.path()});
  EXPECT_EQ(second.exitCode, 0);
  EXPECT_EQ(first.state(), QProcess::Running);

  QTemporaryDir other;  // another installation is not blocked
  QProcess third;
  third.start(ARDEVA, {"--dir", other.path()});
  EXPECT_TRUE(
      QTest::qWaitFor([&] { return QFile::exists(QDir(other.path()).filePath("Data/RegCasa.dbf")); }, 30000));
  // Both would run on, so each is killed and waited for before the temporary directories are
  // removed.
  for (QProcess* p : {&first, &third}) {
    p->kill();
    p->waitForFinished();
  }
}

}  // namespace
}  // namespace ardeva
