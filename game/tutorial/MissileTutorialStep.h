#pragma once
// Surviving a first missile: after START_DELAY_IN_SECONDS of warning, one slow tutorial missile
// comes; the step completes when a missile explodes or burns out, and fails on a defeat (a defeat
// in the same frame wins). A failed step is played again in the next run.
#include "tutorial/TutorialStep.h"

namespace tarvik {

class MissileTutorialStep : public TutorialStep {
 public:
  static constexpr float START_DELAY_IN_SECONDS = 5.0f;

  void OnUpdate() override;
  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  std::string GetUniqueKey() const override { return "missile"; }
  void OnInit() override;
  const char* GetPlayEventName() const override;
  void OnPlay() override;
  void OnComplete() override;
  void OnFail() override;
  bool IsComplete() const override { return complete; }
  bool IsFailed() const override { return failed; }
  const char* GetOnCompleteEventToDispatch() const override;

  bool IsReadyToStart() const { return readyToStart; }

 protected:
  void OnStop() override;

  bool complete = false;
  bool failed = false;
  bool readyToStart = false;
  float elapsedTime = 0.0f;

 private:
  // However the step ends: no listener left behind, and the next missile an ordinary one.
  void End();
};

}  // namespace tarvik
