/*
 * Keeps the current time scale and pushes each change to the registered objects. The list holds
 * raw pointers it does not own, so an object must be removed before it is destroyed.
 */
#include "core/TimeManager.h"

#include <algorithm>

#include "engine/input/Input.h"

namespace tarvik {
namespace {
TimeManager* g_instance = nullptr;
}

TimeManager::TimeManager() : engine::Behaviour(engine::kEngineUpdate) {
  g_instance = this;
  SetDefaultScale();
}

TimeManager::~TimeManager() {
  // A newer manager may have taken over the instance; its entry must stay.
  if (g_instance == this) g_instance = nullptr;
}

TimeManager* TimeManager::GetInstance() { return g_instance; }

void TimeManager::SetSlowMotion() { SetScale(SLOW_MOTION_TIME_SCALE); }
void TimeManager::SetDefaultScale() { SetScale(DEFAULT_TIME_SCALE); }

void TimeManager::SetScale(float scale) {
  timeScale = scale;
  // Goes by index because a callback may add an object, which could invalidate an iterator. Such
  // an object is told the scale twice, on adding and when the loop reaches it.
  for (size_t i = 0; i < timeControlledObjects.size(); ++i) timeControlledObjects[i]->OnTimeScaleChange(scale);
}

void TimeManager::AddTimeControlledObject(ITimeControlled* object) {
  if (!object) return;
  if (std::find(timeControlledObjects.begin(), timeControlledObjects.end(), object) != timeControlledObjects.end()) return;
  timeControlledObjects.push_back(object);
  object->OnTimeScaleChange(timeScale);
}

void TimeManager::RemoveTimeControlledObject(ITimeControlled* object) {
  auto it = std::find(timeControlledObjects.begin(), timeControlledObjects.end(), object);
  if (it != timeControlledObjects.end()) timeControlledObjects.erase(it);
}

void TimeManager::Update() {
  // Return wins when both keys go down in the same frame.
  if (engine::Input::GetKeyDown(engine::KeyCode::Return)) {
    SetDefaultScale();
  } else if (engine::Input::GetKeyDown(engine::KeyCode::Space)) {
    SetSlowMotion();
  }
}

}  // namespace tarvik
