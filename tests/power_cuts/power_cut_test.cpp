// What a power cut at any instant of a commit may leave, as the next workstation finds it.

#include "power_cuts/commits_under_power_cuts.h"

#include <gtest/gtest.h>
#include <iostream>

namespace ardeva::test {
namespace {

void expectAllHold(CommitKind kind, const char* name, int states) {
  const PowerCuts::Outcome outcome = commitsUnderPowerCuts(kind, states, 2009);
  std::cout << name << ": " << outcome.tried << " states tried, " << outcome.failed << " failed\n";
  EXPECT_EQ(outcome.tried, states);
  EXPECT_EQ(outcome.failed, 0) << outcome.failures.join(u'\n').toStdString();
}

TEST(PowerCutTest, APaymentIsWholeOrAbsentAndStaysOnceReportedStored) {
  expectAllHold(CommitKind::Payment, "payment", 300);
}

TEST(PowerCutTest, ARepairIsMadeWithItsRecordOrNotAtAll) {
  expectAllHold(CommitKind::Repair, "repair", 200);
}

TEST(PowerCutTest, TheSettingsFileIsTheOldOrTheNewAndNoNumberComesTwice) {
  expectAllHold(CommitKind::Settings, "settings file", 200);
}

// The same states, had nothing been flushed: the checks find what such a store loses.
TEST(PowerCutTest, WithoutFlushesAPowerCutHalvesAPaymentOrLosesIt) {
  for (CommitKind kind : {CommitKind::Payment, CommitKind::Repair, CommitKind::Settings}) {
    const PowerCuts::Outcome outcome = commitsUnderPowerCuts(kind, 200, 2009, PowerCuts::Flushes::Ignored);
    EXPECT_GT(outcome.failed, 0) << int(kind);
  }
}

}  // namespace
}  // namespace ardeva::test
