#include "platform/Progress.h"

#include <atomic>
#include <thread>

namespace progress {
namespace {

std::atomic<Hook> g_hook{nullptr};
// The thread that installed the hook: the only one on which it runs.
std::atomic<std::thread::id> g_owner{};

}  // namespace

Hook SetHook(Hook hook) {
  g_owner.store(std::this_thread::get_id());
  return g_hook.exchange(hook);
}

void Tick() {
  const Hook hook = g_hook.load(std::memory_order_acquire);
  if (hook != nullptr && std::this_thread::get_id() == g_owner.load(std::memory_order_relaxed)) hook();
}

}  // namespace progress
