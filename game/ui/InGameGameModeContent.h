#pragma once
// The mode-specific panel of the in-game screen (survival counters or the mission's objectives):
// it shows the run timer of the mode it is shown for.
#include <string>

#include "core/ITimerObserver.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tarvik {

class GameMode;
class Timer;

class InGameGameModeContent : public engine::Behaviour, public ITimerObserver {
 public:
  explicit InGameGameModeContent(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}
  ~InGameGameModeContent() override;
  void OnTimerChange(const std::string& remainingTime) override;
  virtual void Init() = 0;
  // Base: observe the mode's run timer.
  virtual void Show(GameMode* gameMode);
  virtual void Hide() = 0;
  virtual void Clear() = 0;

  engine::Handle<engine::ui::Text> timerText;

 protected:
  // Writes the run time again (in the player's digits, after a change of language).
  void RelabelTimer();
  void StopObservingTimer();
  Timer* observedTimer = nullptr;
  // The timer lives as long as its mode: once the mode is gone there is nothing to leave.
  engine::Handle<GameMode> observedMode;
};

}  // namespace tarvik
