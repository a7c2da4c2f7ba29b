#pragma once
// Work shared among threads. A long step hands its independent pieces (the
// documents of a corpus, the models of the categories) to a few worker
// threads; the thread that runs the step waits for them and keeps ticking
// the progress hook, which only ever runs on that thread.

#include <cstddef>
#include <functional>

namespace workers {

// The number of workers a step uses: the number set with SetCount, or the
// machine's cores (at least 1) when none was set.
unsigned Count();

// Sets the number of workers; 0 returns to the machine's cores.
void SetCount(unsigned nWorkers);

// Calls task(index, worker) for every index in [0, n), taking the indices in
// ascending order, on min(nWorkers, n) threads; `worker` (0 ..) tells the
// thread, so that each can keep state of its own. With one worker every task
// runs on the calling thread, one after the other. Otherwise the calling
// thread waits, ticking the progress hook, until every task has ended; an
// exception of a task stops the handing out of indices and is thrown again
// here after all threads have ended.
void ForEach(size_t n, unsigned nWorkers, const std::function<void(size_t index, unsigned worker)>& task);

}  // namespace workers
