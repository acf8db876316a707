#pragma once

#include <algorithm>
#include <chrono>
#include <thread>

namespace ardeva::store {

// Retries `attempt` with growing pauses until it succeeds (true) or `patience` is spent (false):
// how the store waits for a lock another process holds.
template <typename Attempt>
bool retry(Attempt attempt, std::chrono::steady_clock::duration patience) {
  auto deadline = std::chrono::steady_clock::now() + patience;
  auto pause = std::chrono::microseconds(50);
  while (!attempt()) {
    if (std::chrono::steady_clock::now() > deadline) return false;
    std::this_thread::sleep_for(pause);
    pause = std::min<std::chrono::microseconds>(pause * 2, std::chrono::milliseconds(5));
  }
  return true;
}

}  // namespace ardeva::store
