#pragma once
// Holds the local time scale that only time-controlled objects obey. The engine's global time scale
// is never touched, so frame time stays as the engine delivers it.
#include <vector>

#include "core/ITimeControlled.h"
#include "engine/Behaviour.h"

namespace tarvik {

class TimeManager : public engine::Behaviour {
 public:
  static constexpr float DEFAULT_TIME_SCALE = 1.0f;
  static constexpr float SLOW_MOTION_TIME_SCALE = 0.65f;

  TimeManager();
  ~TimeManager() override;

  static TimeManager* GetInstance();

  void SetSlowMotion();
  void SetDefaultScale();
  // A newly added object is told the current scale at once, so one created in slow motion starts slow.
  void AddTimeControlledObject(ITimeControlled* object);
  void RemoveTimeControlledObject(ITimeControlled* object);
  float GetTimeScale() const { return timeScale; }
  size_t TimeControlledCount() const { return timeControlledObjects.size(); }

  // Straight from the engine, also while paused: Return restores the default scale, Space slows.
  void Update() override;

 private:
  void SetScale(float scale);

  std::vector<ITimeControlled*> timeControlledObjects;
  float timeScale = DEFAULT_TIME_SCALE;
};

}  // namespace tarvik
