#pragma once
// Collecting a token: everything else leaves the sky, one token appears, and the step completes on
// the first token collected. The instructions stay START_DELAY_IN_SECONDS.
#include "tutorial/TutorialStep.h"

namespace tarvik {

class TokenTutorialStep : public TutorialStep {
 public:
  static constexpr float START_DELAY_IN_SECONDS = 5.0f;

  void OnUpdate() override;
  void HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) override;
  std::string GetUniqueKey() const override { return "token"; }
  void OnInit() override;
  const char* GetPlayEventName() const override;
  void OnPlay() override;
  void OnComplete() override;
  void OnFail() override {}
  bool IsComplete() const override { return complete; }
  bool IsFailed() const override { return false; }
  const char* GetOnCompleteEventToDispatch() const override;

  bool IsReadyToStart() const { return readyToStart; }

 protected:
  // Cut short: the power-ups the step held back come back with the next run's start.
  void OnStop() override {}

  bool complete = false;
  bool readyToStart = false;
  float elapsedTime = 0.0f;
};

}  // namespace tarvik
