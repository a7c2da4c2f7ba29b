#include "platform/Workers.h"

#include <algorithm>
#include <atomic>
#include <chrono>
#include <condition_variable>
#include <exception>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/Progress.h"

namespace workers {
namespace {

std::atomic<unsigned> g_nCount{0};

// How often the waiting thread ticks the progress hook.
constexpr std::chrono::milliseconds kTickInterval{10};

// The indices still to hand out and the threads still at work.
class CTaskQueue {
 public:
  CTaskQueue(size_t n, unsigned nThreads) : m_nTasks(n), m_nRunning(nThreads) {}

  // The next index, or false when none is left or a task has failed.
  bool Next(size_t& index) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (m_error || m_nNext == m_nTasks) return false;
    index = m_nNext++;
    return true;
  }

  void Fail(std::exception_ptr error) {
    std::lock_guard<std::mutex> lock(m_mutex);
    if (!m_error) m_error = std::move(error);
  }

  void ThreadDone() {
    std::lock_guard<std::mutex> lock(m_mutex);
    --m_nRunning;
    m_done.notify_all();
  }

  // Waits until every thread is done, ticking the progress hook once at the
  // start and then between short waits.
  void Wait() {
    progress::Tick();
    std::unique_lock<std::mutex> lock(m_mutex);
    while (m_nRunning > 0) {
      if (m_done.wait_for(lock, kTickInterval, [this] { return m_nRunning == 0; })) break;
      lock.unlock();
      progress::Tick();
      lock.lock();
    }
  }

  std::exception_ptr Error() const { return m_error; }

 private:
  std::mutex m_mutex;
  std::condition_variable m_done;
  const size_t m_nTasks;
  size_t m_nNext = 0;
  unsigned m_nRunning;
  std::exception_ptr m_error;
};

}  // namespace

unsigned Count() {
  const unsigned n = g_nCount.load();
  if (n != 0) return n;
  return std::max(1u, std::thread::hardware_concurrency());
}

void SetCount(unsigned nWorkers) { g_nCount.store(nWorkers); }

void ForEach(size_t n, unsigned nWorkers, const std::function<void(size_t index, unsigned worker)>& task) {
  const unsigned nThreads = static_cast<unsigned>(std::min<size_t>(std::max(nWorkers, 1u), n));
  if (nThreads <= 1) {
    for (size_t i = 0; i < n; ++i) task(i, 0);
    return;
  }
  CTaskQueue queue(n, nThreads);
  std::vector<std::thread> threads;
  threads.reserve(nThreads);
  for (unsigned w = 0; w < nThreads; ++w) {
    threads.emplace_back([&queue, &task, w] {
      size_t index = 0;
      while (queue.Next(index)) {
        try {
          task(index, w);
        } catch (...) {
          queue.Fail(std::current_exception());
        }
      }
      queue.ThreadDone();
    });
  }
  queue.Wait();
  for (std::thread& t : threads) t.join();
  if (queue.Error()) std::rethrow_exception(queue.Error());
}

}  // namespace workers
