/*
 * Runs each step on the store and on native SQLite in alternation and turns the samples into
 * medians, minima and ratios. registerSteps only queues the runs with Google Benchmark; the
 * samples appear in the steps' own vectors once the benchmarks have run, so medianMs and
 * printSummary belong after that. Counting instructions is optional throughout: where the counter
 * can't be opened, the timings stand alone.
 */
#include "measure.h"

#include <algorithm>
#include <cerrno>
#include <cstdio>
#include <cstring>

#ifdef __linux__
#include <linux/perf_event.h>
#include <sys/ioctl.h>
#include <sys/syscall.h>
#include <unistd.h>
#endif

namespace bench {

InstructionCounter::InstructionCounter() {
#ifdef __linux__
  perf_event_attr attr{};
  attr.type = PERF_TYPE_HARDWARE;
  attr.size = sizeof attr;
  attr.config = PERF_COUNT_HW_INSTRUCTIONS;
  attr.exclude_kernel = 1;  // allowed where the kernel keeps its own counts to itself
  attr.exclude_hv = 1;
  // Pid 0 with cpu -1 follows the calling thread on whichever processor it runs. Since
  // attr.disabled stays 0, counting starts here and never resets, so callers must subtract two
  // readings.
  fd_ = int(syscall(SYS_perf_event_open, &attr, 0, -1, -1, 0));
  // A refusal isn't fatal: fd_ stays negative, read() then returns nothing, and printSummary shows
  // this reason.
  if (fd_ < 0) unavailable_ = std::string("perf_event_open: ") + std::strerror(errno);
#else
  unavailable_ = "no instruction counter on this platform";
#endif
}

InstructionCounter::~InstructionCounter() {
#ifdef __linux__
  if (fd_ >= 0) close(fd_);
#endif
}

std::optional<std::uint64_t> InstructionCounter::read() const {
#ifdef __linux__
  std::uint64_t count = 0;
  if (fd_ >= 0 && ::read(fd_, &count, sizeof count) == sizeof count) return count;
#endif
  return std::nullopt;
}

double medianMs(const Step& step, int side) {
  std::vector<double> ms;
  for (const Sample& s : step.samples[side]) ms.push_back(s.ms);
  return median(ms);
}

// Takes a copy because it sorts. An even count averages the middle two: 4, 1, 3, 2 gives (2 + 3) /
// 2 = 2.5. No values give 0.
double median(std::vector<double> values) {
  if (values.empty()) return 0;
  std::sort(values.begin(), values.end());
  size_t middle = values.size() / 2;
  return values.size() % 2 ? values[middle] : (values[middle - 1] + values[middle]) / 2;
}

namespace {

const char* const kSides[] = {"store", "native"};

// The counter is read outside the timed stretch, so its system calls don't add to ms.
Sample measure(const Step& step, int side, const InstructionCounter& counter) {
  auto before = counter.read();
  auto start = std::chrono::steady_clock::now();
  step.run(side);
  Sample s;
  s.ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
  if (auto after = counter.read(); before && after) s.instructions = double(*after - *before);
  return s;
}

double minimum(const std::vector<double>& values) {
  return values.empty() ? 0 : *std::min_element(values.begin(), values.end());
}

}  // namespace

// The benchmarks keep references to the steps and the counter, so both must outlive the run and
// the vector must not grow or move meanwhile.
void registerSteps(std::vector<Step>& steps, const InstructionCounter& counter) {
  for (Step& step : steps)
    for (int run = 0; run < step.runs; ++run)
      for (int side = 0; side < 2; ++side) {
        std::string name = step.name + "/run:" + std::to_string(run + 1) + '/' + kSides[side];
        benchmark::RegisterBenchmark(name.c_str(),
                                     [&step, &counter, run, side](benchmark::State& state) {
                                       for (auto _ : state) {
                                         // Prepared once per pair, before the store's turn, so
                                         // both sides work from the same change. The round passed
                                         // is 0-based, though the printed run name starts at 1.
                                         if (side == 0 && step.prepare) step.prepare(run);
                                         Sample s = measure(step, side, counter);
                                         step.samples[side].push_back(s);
                                         // Manual time is in seconds, and leaves out prepare.
                                         state.SetIterationTime(s.ms / 1000);
                                         if (s.instructions) state.counters["instructions"] = *s.instructions;
                                       }
                                     })
            ->Iterations(1)
            ->UseManualTime()
            ->Unit(benchmark::kMillisecond);
      }
}

void printSummary(const std::vector<Step>& steps, const InstructionCounter& counter,
                  const std::function<std::string(const Step&)>& note) {
  std::printf("\n%-40s %5s %11s %11s %11s %11s %8s %8s\n", "step (ms)", "runs", "store min", "store med",
              "native min", "native med", "ratio", "instr");
  std::vector<std::pair<std::string, double>> ratios;
  for (const Step& step : steps) {
    std::vector<double> ms[2], instructions[2], ratio, instructionRatio;
    for (int side = 0; side < 2; ++side)
      for (const Sample& s : step.samples[side]) {
        ms[side].push_back(s.ms);
        if (s.instructions) instructions[side].push_back(*s.instructions);
      }
    // Each run is divided by its partner from the same round. Store 10, 12, 30 against native 5,
    // 4, 20 gives 2, 3, 1.5, median 2, where dividing the medians would give 2.4.
    for (size_t i = 0; i < std::min(ms[0].size(), ms[1].size()); ++i) ratio.push_back(ms[0][i] / ms[1][i]);
    for (size_t i = 0; i < std::min(instructions[0].size(), instructions[1].size()); ++i)
      instructionRatio.push_back(instructions[0][i] / instructions[1][i]);
    std::printf("%-40s %5zu %11.1f %11.1f %11.1f %11.1f %8.2f", step.description.c_str(), ms[0].size(),
                minimum(ms[0]), median(ms[0]), minimum(ms[1]), median(ms[1]), median(ratio));
    if (instructionRatio.empty())
      std::printf(" %8s\n", "-");
    else
      std::printf(" %8.2f  (instructions, median: store %.3g, native %.3g)\n", median(instructionRatio),
                  median(instructions[0]), median(instructions[1]));
    if (note) {
      std::string text = note(step);
      if (!text.empty()) std::printf("%-40s %s\n", "", text.c_str());
    }
    ratios.emplace_back(step.name, median(ratio));
  }
  if (!counter.unavailable().empty())
    std::printf("instruction counts: not available here (%s)\n", counter.unavailable().c_str());
  std::printf("\n");
  for (const auto& [name, value] : ratios) std::printf("ratio %s %.2f\n", name.c_str(), value);
}

}  // namespace bench
