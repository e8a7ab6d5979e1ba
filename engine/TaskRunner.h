#pragma once
// Resumable per-frame tasks: each task is called once per frame (after Update) until it reports
// that it is done, or until it is stopped. The game's RoutineRunner and every "wait a few frames,
// then..." piece of logic run on this.
#include <cstdint>
#include <functional>
#include <memory>
#include <vector>

namespace engine {

enum class TaskStatus { Running, Done };

class TaskRunner {
 public:
  // The task receives the scaled frame time (or the unscaled one with useUnscaledTime).
  using Task = std::function<TaskStatus(float deltaTime)>;

  int Start(Task task, bool useUnscaledTime = false);
  // Calls `done` once after `seconds` of (scaled or unscaled) time have passed.
  int After(float seconds, std::function<void()> done, bool useUnscaledTime = false);
  void Stop(int id);
  bool IsRunning(int id) const;
  size_t Count() const;
  void StopAll();

  void Tick(float scaledDelta, float unscaledDelta);

 private:
  struct Entry {
    int id;
    bool unscaled;
    Task task;
  };
  std::vector<std::unique_ptr<Entry>> tasks_;  // stable addresses while tasks start others
  int nextId_ = 1;
};

}  // namespace engine
