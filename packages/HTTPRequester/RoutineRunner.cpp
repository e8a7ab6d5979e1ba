#include "HTTPRequester/RoutineRunner.h"

#include "HTTPRequester/Transfers.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/Scene.h"
#include "engine/Time.h"

namespace Com::Quenlow::Networking {
namespace {
engine::Handle<RoutineRunner>& Instance() {
  static engine::Handle<RoutineRunner> instance;
  return instance;
}
}  // namespace

RoutineRunner::~RoutineRunner() = default;

RoutineRunner* RoutineRunner::GetInstance() {
  if (RoutineRunner* r = Instance().Get()) return r;
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return nullptr;
  engine::GameObject* object = scene->CreateGameObject("HTTPRoutineRunner");
  RoutineRunner* runner = object->AddComponent<RoutineRunner>();
  Instance() = runner;
  return runner;
}

int RoutineRunner::DoRoutine(engine::TaskRunner::Task routine) {
  RoutineRunner* runner = GetInstance();
  return runner ? runner->tasks.Start(std::move(routine), true) : -1;
}

size_t RoutineRunner::RunningCount() {
  RoutineRunner* runner = Instance().Get();
  return runner ? runner->tasks.Count() : 0;
}

void RoutineRunner::Update() {
  // One non-blocking step of every transfer, then the tasks that wait on them.
  Transfers::Poll();
  tasks.Tick(engine::Time::deltaTime(), engine::Time::unscaledDeltaTime());
}

}  // namespace Com::Quenlow::Networking
