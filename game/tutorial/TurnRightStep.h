#pragma once
// Turning right: the right steering area is highlighted until the player presses it.
#include "tutorial/TurnASideTutorialStep.h"

namespace tarvik {

class TurnRightStep : public TurnASideTutorialStep {
 public:
  std::string GetUniqueKey() const override { return "turn right"; }
  const char* GetPlayEventName() const override;
  const char* GetOnCompleteEventToDispatch() const override;
  const char* GetTurnStartEventName() const override;
  const char* GetTurnEndEventName() const override;
  void OnStateChanged(StepState state) override;
  void OnComplete() override;

 protected:
  void SetHighlight(bool on) override;
  void HoldControl() override;
};

}  // namespace tarvik
