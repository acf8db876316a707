// power_cut_states: the states a power cut during a commit may leave, built and checked at full
// size (a few thousand per commit kind); prints the count tried and failed of each, and the first
// failures. Exit status 1 when any state fails.
//   power_cut_states [--states=N] [--seed=S] [--ignore-flushes]

#include "power_cuts/commits_under_power_cuts.h"

#include <QCoreApplication>
#include <QStringList>
#include <cstdio>

using namespace ardeva::test;

int main(int argc, char** argv) {
  QCoreApplication app(argc, argv);
  int states = 5000;
  unsigned seed = 2009;
  PowerCuts::Flushes flushes = PowerCuts::Flushes::Honoured;
  for (const QString& argument : app.arguments().mid(1)) {
    if (argument.startsWith("--states="))
      states = argument.section(u'=', 1).toInt();
    else if (argument.startsWith("--seed="))
      seed = argument.section(u'=', 1).toUInt();
    else if (argument == "--ignore-flushes")
      flushes = PowerCuts::Flushes::Ignored;
    else
      return std::fprintf(stderr, "usage: power_cut_states [--states=N] [--seed=S] [--ignore-flushes]\n"), 2;
  }
  bool failed = false;
  for (auto [kind, name] :
       {std::pair{CommitKind::Payment, "payment"}, std::pair{CommitKind::Repair, "repair"},
        std::pair{CommitKind::Settings, "settings file"}}) {
    const PowerCuts::Outcome outcome = commitsUnderPowerCuts(kind, states, seed, flushes);
    std::printf("%s: %d states tried, %d failed\n", name, outcome.tried, outcome.failed);
    for (const QString& f : outcome.failures) std::printf("  %s\n", qPrintable(f));
    failed = failed || outcome.failed > 0;
  }
  return failed ? 1 : 0;
}
