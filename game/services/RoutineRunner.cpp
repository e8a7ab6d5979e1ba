/*
 * Runs tasks on one shared scene object, which is found through a handle and created on demand.
 * Starting a task may create the runner; stopping or querying never does. Update advances the
 * tasks each frame.
 */
#include "services/RoutineRunner.h"

#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Com::Quenlow::Rating {
namespace {
engine::Handle<RoutineRunner>& Instance() {
  static engine::Handle<RoutineRunner> instance;
  return instance;
}
}  // namespace

RoutineRunner::~RoutineRunner() = default;

RoutineRunner* RoutineRunner::GetInstance() {
  // When the handle yields nothing, a new runner is made in the current scene; tasks of an earlier
  // runner are not carried over.
  if (RoutineRunner* r = Instance().Get()) return r;
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return nullptr;
  RoutineRunner* runner = scene->CreateGameObject("RatingRoutineRunner")->AddComponent<RoutineRunner>();
  Instance() = runner;
  return runner;
}

int RoutineRunner::StartRoutine(engine::TaskRunner::Task task) {
  RoutineRunner* runner = GetInstance();
  return runner ? runner->tasks.Start(std::move(task), true) : -1;
}

void RoutineRunner::StopRoutine(int id) {
  // Reads the handle directly, since without a runner there is nothing to stop.
  if (RoutineRunner* runner = Instance().Get()) runner->tasks.Stop(id);
}

bool RoutineRunner::IsRunning(int id) {
  RoutineRunner* runner = Instance().Get();
  return runner && runner->tasks.IsRunning(id);
}

void RoutineRunner::Update() { tasks.Tick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime()); }

}  // namespace Com::Quenlow::Rating
