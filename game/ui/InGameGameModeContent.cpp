/*
 * Keeps the run time label current: Show subscribes to the mode's timer, changes arrive as
 * finished text, and StopObservingTimer ends the subscription.
 */
#include "ui/InGameGameModeContent.h"

#include "core/Timer.h"
#include "modes/GameMode.h"
#include "ui/ScreenServices.h"

namespace tarvik {

InGameGameModeContent::~InGameGameModeContent() { StopObservingTimer(); }

void InGameGameModeContent::OnTimerChange(const std::string& remainingTime) {
  if (timerText) timerText->SetText(remainingTime);
}

void InGameGameModeContent::Show(GameMode* gameMode) {
  Timer* timer = ScreenServices::GameModeTimer(gameMode);
  // Showing the same timer again must not register this panel twice.
  if (timer == observedTimer) return;
  StopObservingTimer();
  observedTimer = timer;
  observedMode = gameMode;
  if (timer) {
    timer->AddTimerObserver(this);
    OnTimerChange(Timer::Format(timer->GetElapsedTime()));
  }
}

void InGameGameModeContent::RelabelTimer() {
  const bool running = observedTimer && observedMode;
  OnTimerChange(Timer::Format(running ? observedTimer->GetElapsedTime() : 0.0f));
}

void InGameGameModeContent::StopObservingTimer() {
  // The raw timer pointer does not notice when its mode is destroyed, so the mode's handle is
  // tested before the timer is touched.
  if (observedTimer && observedMode) observedTimer->RemoveTimerObserver(this);
  observedTimer = nullptr;
  observedMode.Reset();
}

}  // namespace tarvik
