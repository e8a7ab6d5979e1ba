/*
 * Drives a two-state turning lesson whose events, highlight and control come from the derived
 * class. In TURN it waits for the start event, which moves it to RELEASE; there OnUpdate times the
 * hold and the end event sets complete.
 */
#include "tutorial/TurnASideTutorialStep.h"

#include "engine/Time.h"
#include "items/ItemManager.h"
#include "missiles/MissileManager.h"
#include "tutorial/TutorialManager.h"

namespace tarvik {

void TurnASideTutorialStep::OnInit() {
  complete = false;
  readyToStart = false;
  elapsedTimeSinceTurnStarted = 0.0f;
  stepState = StepState::TURN;
  for (TutorialWidget* w : releaseWidgets) {
    if (w) w->Hide();
  }
}

void TurnASideTutorialStep::OnPlay() {
  Listen(GetTurnStartEventName());
  stepState = StepState::TURN;
  OnStateChanged(StepState::TURN);
  if (MissileManager* missiles = GetMissileManager()) missiles->DisableMissileCreation(false);
  // The token in the sky goes too: one thing at a time.
  if (ItemManager* items = GetItemManager()) items->DisableItemCreation();
  // Comes last, because the press made here should lead to the start event, and by now the
  // listener and the TURN state are in place.
  if (const TutorialManager* manager = TutorialManager::GetInstance(); manager && manager->HoldsControlFor(GetUniqueKey())) {
    HoldControl();
  }
}

void TurnASideTutorialStep::HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) {
  TutorialStep::HandleEvent(eventName, dispatcher);
  if (eventName == GetTurnStartEventName()) {
    StopListening(GetTurnStartEventName());
    // Must come before stepState changes: HideWidgets picks its list by state, and in RELEASE it
    // would leave the first instruction up.
    HideWidgets();
    // The end event is listened for only from here, so a release without a noticed press does not
    // complete the step.
    Listen(GetTurnEndEventName());
    stepState = StepState::RELEASE;
    OnStateChanged(StepState::RELEASE);
  } else if (eventName == GetTurnEndEventName()) {
    StopListening(GetTurnEndEventName());
    complete = true;
  }
}

void TurnASideTutorialStep::OnUpdate() {
  TutorialStep::OnUpdate();
  if (stepState != StepState::RELEASE || !playing || readyToStart) return;
  elapsedTimeSinceTurnStarted += engine::Time::deltaTime();
  // At 60 frames a second the 0.85 s take about 51 frames. Setting readyToStart keeps the release
  // instruction from being started again on later frames.
  if (elapsedTimeSinceTurnStarted >= START_DELAY) {
    elapsedTimeSinceTurnStarted = 0.0f;
    readyToStart = true;
    OnReleaseStepStart();
  }
}

void TurnASideTutorialStep::OnReleaseStepStart() {
  for (TutorialWidget* w : releaseWidgets) {
    if (w) w->Show();
  }
  SetHighlight(true);
}

void TurnASideTutorialStep::HideWidgets() {
  const std::vector<TutorialWidget*>& shown = stepState == StepState::TURN ? widgets : releaseWidgets;
  for (TutorialWidget* w : shown) {
    if (w) w->Hide();
  }
}

void TurnASideTutorialStep::OnStop() {
  SetHighlight(false);
  // Hides the release widgets directly, since HideWidgets would pick the other list while the
  // state is still TURN.
  for (TutorialWidget* w : releaseWidgets) {
    if (w) w->Hide();
  }
}

}  // namespace tarvik
