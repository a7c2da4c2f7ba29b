#pragma once
// Wall time and processor time (all threads of the process) of a piece of
// work, so that a benchmark shows both what a user waits and what the
// machine spends.

#include <time.h>

#include <chrono>

namespace bench {

struct Times {
  double dWall = 0.0;  // seconds on the clock
  double dCpu = 0.0;   // seconds of processor time, every thread counted
};

// Starts at construction; Elapsed() gives the times since.
class Timer {
 public:
  Timer() : m_wall(std::chrono::steady_clock::now()), m_dCpu(ProcessCpuSeconds()) {}

  Times Elapsed() const {
    return {std::chrono::duration<double>(std::chrono::steady_clock::now() - m_wall).count(),
            ProcessCpuSeconds() - m_dCpu};
  }

 private:
  static double ProcessCpuSeconds() {
    timespec ts{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &ts);
    return static_cast<double>(ts.tv_sec) + static_cast<double>(ts.tv_nsec) * 1e-9;
  }

  std::chrono::steady_clock::time_point m_wall;
  double m_dCpu;
};

}  // namespace bench
