// A window test that leaves a modal window unanswered fails at once instead of hanging the suite.

#include "support/modal_watchdog.h"

#include <gtest/gtest-spi.h>
#include <gtest/gtest.h>
#include <QDialog>

namespace ardeva::test {
namespace {

TEST(ModalWatchdog, AModalWindowLeftUnansweredFailsTheTestAndIsClosed) {
  ModalWatchdog::instance()->setPatience(std::chrono::milliseconds(200));
  EXPECT_NONFATAL_FAILURE(
      {
        QDialog forgotten;
        forgotten.setWindowTitle("Uitat");
        forgotten.exec();
      },
      "stayed open unanswered: \"Uitat\"");
  ModalWatchdog::instance()->setPatience(std::chrono::seconds(20));
}

}  // namespace
}  // namespace ardeva::test
