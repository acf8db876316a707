#pragma once

// Timings that can be trusted on a shared machine: each step runs several times, the store and
// native SQLite in turn, and the minimum and the median of each side are reported, with the
// instructions the process ran where the platform counts them.

#include <benchmark/benchmark.h>
#include <chrono>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace bench {

// Instructions this process runs outside the kernel, where the platform counts them.
class InstructionCounter {
 public:
  InstructionCounter();
  ~InstructionCounter();
  InstructionCounter(const InstructionCounter&) = delete;
  InstructionCounter& operator=(const InstructionCounter&) = delete;
  // Why there are no counts; empty when there are.
  const std::string& unavailable() const { return unavailable_; }
  std::optional<std::uint64_t> read() const;

 private:
  int fd_ = -1;
  std::string unavailable_;
};

// What one run of a step measured.
struct Sample {
  double ms = 0;
  std::optional<double> instructions;
};

// A step measured on both sides: side 0 is the store, side 1 native SQLite.
struct Step {
  std::string name;
  std::string description;
  int runs = 1;
  // Runs the step once on a side; `prepare` (may be empty) runs untimed before each pair of runs.
  std::function<void(int side)> run;
  std::function<void(int round)> prepare;
  std::vector<Sample> samples[2];
};

// Registers the steps with Google Benchmark, run by run with the sides in turn
// (step/run:r/store, step/run:r/native), so that a slow spell of the machine touches both.
void registerSteps(std::vector<Step>& steps, const InstructionCounter& counter);
// Prints the minimum and the median of each side, the instructions, and the lines
// `ratio NAME VALUE` (the median of the runs' store/native ratios).
void printSummary(const std::vector<Step>& steps, const InstructionCounter& counter,
                  const std::function<std::string(const Step&)>& note = {});

double median(std::vector<double> values);
// The median time of a step's runs on one side (0 the store, 1 native SQLite), ms.
double medianMs(const Step& step, int side);

}  // namespace bench
