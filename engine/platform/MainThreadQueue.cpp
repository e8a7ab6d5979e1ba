/*
 * Keeps posted closures in one mutex-guarded list, each stamped with a due time on a clock that
 * only Drain moves forward. Drain splits the list under the lock, then runs the due closures in
 * posting order with the lock released.
 */
#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine::platform {
namespace {

struct Work {
  double due;
  std::function<void()> run;
};

struct State {
  std::mutex mutex;
  std::vector<Work> queue;
  double clock = 0.0;
};

State& Q() {
  static State state;
  return state;
}

}  // namespace

void MainThreadQueue::Post(std::function<void()> work) { PostAfter(0.0f, std::move(work)); }

void MainThreadQueue::PostAfter(float seconds, std::function<void()> work) {
  if (!work) return;
  State& q = Q();
  std::lock_guard lock(q.mutex);
  q.queue.push_back({q.clock + (seconds > 0.0f ? seconds : 0.0), std::move(work)});
}

void MainThreadQueue::Drain(float unscaledDeltaTime) {
  State& q = Q();
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(q.mutex);
    q.clock += unscaledDeltaTime > 0.0f ? unscaledDeltaTime : 0.0f;
    std::vector<Work> later;
    for (Work& w : q.queue) {
      // The tolerance keeps rounding in the summed frame times from holding work back a frame.
      if (w.due <= q.clock + 1e-9) now.push_back(std::move(w.run));
      else later.push_back(std::move(w));
    }
    q.queue.swap(later);
  }
  // Run unlocked, because work may call Post itself and the mutex is not recursive.
  for (auto& work : now) work();
}

void MainThreadQueue::Clear() {
  State& q = Q();
  std::lock_guard lock(q.mutex);
  q.queue.clear();
}

size_t MainThreadQueue::Pending() {
  State& q = Q();
  std::lock_guard lock(q.mutex);
  return q.queue.size();
}

}  // namespace engine::platform
