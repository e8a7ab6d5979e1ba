#pragma once
// A turning step: the control is highlighted; pressing it hides the instruction and the
// highlight; holding it for START_DELAY brings the release instruction and the highlight back;
// releasing it (also before that) completes the step.
#include <vector>

#include "tutorial/TutorialStep.h"

namespace tarvik {

class TurnASideTutorialStep : public TutorialStep {
 public:
  enum class StepState : int { TURN = 0, RELEASE = 1 };

  TurnASideTutorialStep() : START_DELAY(0.85f) {}

  // Set in the scene.
  std::vector<TutorialWidget*> releaseWidgets;

  void OnUpdate() override;
  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  void OnInit() override;
  void OnPlay() override;
  void OnFail() override {}
  bool IsComplete() const override { return complete; }
  bool IsFailed() const override { return false; }
  void HideWidgets() override;

  virtual void OnReleaseStepStart();
  virtual const char* GetTurnStartEventName() const = 0;
  virtual const char* GetTurnEndEventName() const = 0;
  virtual void OnStateChanged(StepState state) = 0;

  StepState GetStepState() const { return stepState; }
  bool IsReadyToStart() const { return readyToStart; }

  const float START_DELAY;

 protected:
  void OnStop() override;
  // The control's highlight on the in-game screen.
  virtual void SetHighlight(bool on) = 0;
  // Presses the control as a player would (pictures of the release instructions).
  virtual void HoldControl() = 0;

  bool complete = false;
  bool readyToStart = false;
  float elapsedTimeSinceTurnStarted = 0.0f;
  StepState stepState = StepState::TURN;
};

}  // namespace tarvik
