#pragma once
// The rating package's hidden object that runs resumable per-frame tasks for classes that are not
// scene objects. Created in the current scene on first use.
#include "engine/Behaviour.h"
#include "engine/TaskRunner.h"

namespace Com::Quenlow::Rating {

class RoutineRunner : public engine::Behaviour {
 public:
  RoutineRunner() : engine::Behaviour(engine::kEngineUpdate) {}
  ~RoutineRunner() override;
  static RoutineRunner* GetInstance();

  // Starts a task that is called every frame until it reports Done; -1 without a scene.
  static int StartRoutine(engine::TaskRunner::Task task);
  static void StopRoutine(int id);
  static bool IsRunning(int id);

  void Update() override;

 private:
  engine::TaskRunner tasks;
};

}  // namespace Com::Quenlow::Rating
