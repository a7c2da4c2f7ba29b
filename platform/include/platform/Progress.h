#pragma once
// A hook that long steps call between small pieces of their work (a
// sentence, a document, a training iteration), so that the program running
// them on its window's thread can keep the window painted. The libraries
// know nothing of windows: the program installs the hook, and without one a
// tick does nothing. The hook runs only on the thread that installed it: a
// tick on a worker thread does nothing, and the thread that waits for the
// workers ticks instead (platform/Workers.h).

namespace progress {

using Hook = void (*)();

// Installs `hook` (nullptr removes it) and returns the hook it replaces.
Hook SetHook(Hook hook);

// Calls the installed hook, if there is one and this is the thread that
// installed it. Cheap enough for every sentence.
void Tick();

}  // namespace progress
