/*
 * Tests workers::ForEach and the worker count setting. ForEach calls a task for each index from 0
 * to n-1, passing a worker number. The tests check that each index runs exactly once and that no
 * more threads are used than there are indices or workers. One worker must run the indices in
 * order on the caller's thread. An exception from a task must be rethrown on the caller once every
 * task has ended. Progress ticks from workers must not reach a hook installed by the calling
 * thread.
 */
#include "platform/Workers.h"

#include <gtest/gtest.h>

#include <atomic>
#include <chrono>
#include <mutex>
#include <set>
#include <stdexcept>
#include <thread>
#include <vector>

#include "platform/Progress.h"

namespace {

TEST(WorkersTest, EveryIndexRunsOnceOnAtMostOneThreadPerTask) {
  struct Case {
    size_t n;
    unsigned nWorkers;
    unsigned nMaxThreads;
  };
  // nMaxThreads is min(n, nWorkers), counting a worker count of 0 as 1; n = 0 allows no thread at
  // all.
  for (const Case& c : {Case{0, 4, 0}, Case{1, 4, 1}, Case{3, 8, 3}, Case{100, 4, 4}, Case{5, 1, 1}, Case{5, 0, 1}}) {
    std::vector<std::atomic<int>> runs(c.n);
    std::mutex mutex;
    std::set<unsigned> workers;
    std::set<std::thread::id> threads;
    workers::ForEach(c.n, c.nWorkers, [&](size_t i, unsigned w) {
      ++runs[i];
      std::lock_guard<std::mutex> lock(mutex);
      workers.insert(w);
      threads.insert(std::this_thread::get_id());
    });
    for (size_t i = 0; i < c.n; ++i) EXPECT_EQ(runs[i].load(), 1) << "n " << c.n << " index " << i;
    EXPECT_LE(threads.size(), c.nMaxThreads) << "n " << c.n;
    // std::max with 1 avoids a bound of 0 when n = 0, where no worker number is recorded anyway.
    for (unsigned w : workers) EXPECT_LT(w, std::max(c.nMaxThreads, 1u));
  }
}

TEST(WorkersTest, OneWorkerRunsInOrderOnTheCallingThread) {
  std::vector<size_t> order;
  const std::thread::id caller = std::this_thread::get_id();
  workers::ForEach(4, 1, [&](size_t i, unsigned) {
    EXPECT_EQ(std::this_thread::get_id(), caller);
    order.push_back(i);
  });
  EXPECT_EQ(order, (std::vector<size_t>{0, 1, 2, 3}));
}

TEST(WorkersTest, AFailedTaskIsThrownOnTheCallingThreadAfterAllEnd) {
  std::atomic<int> nRunning{0};
  EXPECT_THROW(workers::ForEach(50, 4,
                                [&](size_t i, unsigned) {
                                  ++nRunning;
                                  std::this_thread::sleep_for(std::chrono::milliseconds(1));
                                  --nRunning;
                                  if (i == 3) throw std::runtime_error("task 3");
                                }),
               std::runtime_error);
  // Once ForEach has thrown, no task is still between its increment and its decrement.
  EXPECT_EQ(nRunning.load(), 0);
}

std::atomic<int> g_nTicks{0};
std::thread::id g_hookThread;
std::atomic<bool> g_bForeignTick{false};

void RecordTick() {
  ++g_nTicks;
  if (std::this_thread::get_id() != g_hookThread) g_bForeignTick = true;
}

TEST(WorkersTest, TheHookRunsOnlyOnTheThreadThatInstalledItWhileWorkersTick) {
  g_hookThread = std::this_thread::get_id();
  const progress::Hook previous = progress::SetHook(&RecordTick);
  workers::ForEach(8, 4, [](size_t, unsigned) {
    for (int i = 0; i < 1000; ++i) progress::Tick();
    // The 30 ms sleeps keep the workers busy, so the calling thread waits long enough to call the
    // hook.
    std::this_thread::sleep_for(std::chrono::milliseconds(30));
  });
  progress::SetHook(previous);
  EXPECT_FALSE(g_bForeignTick.load());
  EXPECT_GT(g_nTicks.load(), 0) << "the waiting thread keeps the window painted";
  // 8 tasks tick 1000 times each, so their ticks alone would reach 8000; fewer than 1000 shows
  // they are not passed to the hook.
  EXPECT_LT(g_nTicks.load(), 1000) << "the workers' own ticks do not reach the hook";
}

TEST(WorkersTest, CountIsTheCoresUnlessSet) {
  EXPECT_GE(workers::Count(), 1u);
  workers::SetCount(3);
  EXPECT_EQ(workers::Count(), 3u);
  workers::SetCount(0);
  // Setting 0 goes back to the hardware count, taken as 1 when hardware_concurrency reports 0. It
  // also leaves the count at that default for later tests.
  EXPECT_EQ(workers::Count(), std::max(1u, std::thread::hardware_concurrency()));
}

}  // namespace
