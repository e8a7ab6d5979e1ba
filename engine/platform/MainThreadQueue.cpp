#include "engine/platform/MainThreadQueue.h"

#include <mutex>
#include <vector>

namespace engine::platform {
namespace {
std::mutex& Mutex() {
  static std::mutex m;
  return m;
}
std::vector<std::function<void()>>& Queue() {
  static std::vector<std::function<void()>> q;
  return q;
}
}  // namespace

void MainThreadQueue::Post(std::function<void()> work) {
  if (!work) return;
  std::lock_guard lock(Mutex());
  Queue().push_back(std::move(work));
}

void MainThreadQueue::Drain() {
  std::vector<std::function<void()>> now;
  {
    std::lock_guard lock(Mutex());
    now.swap(Queue());
  }
  for (auto& work : now) work();
}

void MainThreadQueue::Clear() {
  std::lock_guard lock(Mutex());
  Queue().clear();
}

size_t MainThreadQueue::Pending() {
  std::lock_guard lock(Mutex());
  return Queue().size();
}

}  // namespace engine::platform
