#pragma once
// The requester's hidden runner object: it polls the transfers in flight once per frame and runs
// the requests' per-frame tasks, since the requester is not a scene object. Created in the
// current scene on the first request.
#include "engine/Behaviour.h"
#include "engine/TaskRunner.h"

namespace Com::Quenlow::Networking {

class RoutineRunner : public engine::Behaviour {
 public:
  RoutineRunner() : engine::Behaviour(engine::kEngineUpdate) {}
  ~RoutineRunner() override;

  // The runner of the current scene, created on first use; none without a scene.
  static RoutineRunner* GetInstance();
  // Starts a task called every frame (on unscaled time: the network does not pause) until it
  // reports Done; -1 without a scene.
  static int DoRoutine(engine::TaskRunner::Task routine);
  static size_t RunningCount();

  void Update() override;

 private:
  engine::TaskRunner tasks;
};

}  // namespace Com::Quenlow::Networking
