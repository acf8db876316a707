#include "support/fixed_clock.h"
#include "support/modal_watchdog.h"

#include <gtest/gtest.h>
#include <QApplication>

int main(int argc, char** argv) {
  // Windows are tested headless, also when the tests are only being listed.
  if (qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM")) qputenv("QT_QPA_PLATFORM", "offscreen");
  QApplication app(argc, argv);
  ardeva::test::ModalWatchdog watchdog;
  ardeva::clock::setFixed(QDateTime(ardeva::test::kToday, QTime(10, 30)));
  ::testing::InitGoogleTest(&argc, argv);
  return RUN_ALL_TESTS();
}
