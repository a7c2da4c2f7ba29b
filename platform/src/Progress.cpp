#include "platform/Progress.h"

namespace progress {
namespace {

Hook g_hook = nullptr;

}  // namespace

Hook SetHook(Hook hook) {
  Hook previous = g_hook;
  g_hook = hook;
  return previous;
}

void Tick() {
  if (g_hook != nullptr) g_hook();
}

}  // namespace progress
