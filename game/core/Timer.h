#pragma once
// Measures a run's play time in scaled frame time. It advances only while registered with the
// update manager (Resume), so a paused game stops it too.
#include <string>
#include <vector>

#include "core/ITimerObserver.h"
#include "core/IUpdatable.h"

namespace tarvik {

class Timer : public IUpdatable {
 public:
  Timer() = default;
  ~Timer() override;
  Timer(const Timer&) = delete;
  Timer& operator=(const Timer&) = delete;

  void Resume();
  void Pause();
  void Restart();
  float GetElapsedTime() const { return elapsedTime; }
  bool IsStarted() const { return started; }

  void AddTimerObserver(ITimerObserver* observer);
  void RemoveTimerObserver(ITimerObserver* observer);

  void OnUpdate() override;

  // "{minutes}:{seconds:00}", minutes as a plain number.
  static std::string Format(float seconds);

 private:
  void NotifyTimerObservers();

  float elapsedTime = 0.0f;
  bool started = false;
  float startTime = 0.0f;
  float time = 0.0f;
  std::vector<ITimerObserver*> timerObservers;
};

}  // namespace tarvik
