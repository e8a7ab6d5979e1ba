/*
 * Keeps a list of callbacks and runs each live one once per Tick, with an id of 0 marking an entry
 * as dead. Stopping or finishing only zeroes the id, and Tick erases dead entries after its walk,
 * so a task may stop itself or others while running.
 */
#include "engine/TaskRunner.h"

#include <algorithm>
#include <memory>

namespace engine {

int TaskRunner::Start(Task task, bool useUnscaledTime) {
  int id = nextId_++;
  tasks_.push_back(std::make_unique<Entry>(Entry{id, useUnscaledTime, std::move(task)}));
  return id;
}

int TaskRunner::After(float seconds, std::function<void()> done, bool useUnscaledTime) {
  // The counter is shared because a std::function can be copied. With 0.05 seconds and steps of
  // 0.02 it goes 0.03, 0.01, -0.01, so `done` runs on the third tick.
  auto left = std::make_shared<float>(seconds);
  return Start(
      [left, done = std::move(done)](float dt) {
        *left -= dt;
        if (*left > 0.0f) return TaskStatus::Running;
        done();
        return TaskStatus::Done;
      },
      useUnscaledTime);
}

void TaskRunner::Stop(int id) {
  for (auto& e : tasks_) {
    if (e->id == id) e->id = 0;  // emptied now, removed after the walk
  }
}

bool TaskRunner::IsRunning(int id) const {
  return id != 0 && std::any_of(tasks_.begin(), tasks_.end(), [id](const auto& e) { return e->id == id; });
}

size_t TaskRunner::Count() const {
  return static_cast<size_t>(std::count_if(tasks_.begin(), tasks_.end(), [](const auto& e) { return e->id != 0; }));
}

void TaskRunner::StopAll() {
  for (auto& e : tasks_) e->id = 0;
}

void TaskRunner::Tick(float scaledDelta, float unscaledDelta) {
  // Tasks started during the walk run in the same frame; stopped ones are skipped and swept after.
  for (size_t i = 0; i < tasks_.size(); ++i) {
    // Indexing and the raw pointer both survive a task growing tasks_.
    Entry* e = tasks_[i].get();
    if (e->id == 0) continue;
    TaskStatus status = e->task(e->unscaled ? unscaledDelta : scaledDelta);
    if (status == TaskStatus::Done) e->id = 0;
  }
  tasks_.erase(std::remove_if(tasks_.begin(), tasks_.end(), [](const auto& e) { return e->id == 0; }), tasks_.end());
}

}  // namespace engine
