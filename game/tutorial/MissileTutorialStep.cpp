/*
 * Plays the missile lesson through events and frame updates. OnPlay subscribes and holds missiles
 * back, OnUpdate lets them come once the warning delay is over, and HandleEvent turns game events
 * into the flags that IsComplete and IsFailed report. OnComplete, OnFail and OnStop share End, so
 * each way out undoes the subscriptions and the tutorial-missile switch.
 */
#include "tutorial/MissileTutorialStep.h"

#include "core/CustomEvent.h"
#include "engine/Time.h"
#include "missiles/MissileManager.h"
#include "tutorial/TutorialManager.h"

namespace tarvik {

const char* MissileTutorialStep::GetPlayEventName() const { return CustomEvent::TUTORIAL_TOKEN_STEP_COMPLETE; }
const char* MissileTutorialStep::GetOnCompleteEventToDispatch() const {
  return CustomEvent::TUTORIAL_MISSILE_STEP_COMPLETE;
}

// Clears the last attempt's result and timer, so a step failed in one run starts the next with its
// full warning.
void MissileTutorialStep::OnInit() {
  complete = false;
  failed = false;
  readyToStart = false;
  elapsedTime = 0.0f;
}

void MissileTutorialStep::OnPlay() {
  Listen(CustomEvent::MISSILE_CREATED);
  Listen(CustomEvent::MISSILE_EXPLODED);
  Listen(CustomEvent::MISSILE_DEACTIVATED);
  Listen(CustomEvent::PLAYER_DEFEAT);
  if (MissileManager* missiles = GetMissileManager()) missiles->DisableMissileCreation(false);
}

void MissileTutorialStep::OnUpdate() {
  TutorialStep::OnUpdate();
  if (readyToStart || !CountInstructionDelay(elapsedTime, START_DELAY_IN_SECONDS)) return;
  readyToStart = true;
  HideWidgets();
  if (MissileManager* missiles = GetMissileManager()) {
    // The tutorial switch goes on before creation is allowed, so the first missile created already
    // finds it set.
    missiles->EnableTutorialMissile();
    missiles->EnableMissileCreation();
  }
}

void MissileTutorialStep::HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) {
  TutorialStep::HandleEvent(eventName, dispatcher);
  if (eventName == CustomEvent::PLAYER_DEFEAT) {
    failed = true;
  } else if (eventName == CustomEvent::MISSILE_EXPLODED || eventName == CustomEvent::MISSILE_DEACTIVATED) {
    complete = true;
  } else if (eventName == CustomEvent::MISSILE_CREATED) {
    // Only the first missile is the tutorial one.
    StopListening(CustomEvent::MISSILE_CREATED);
    if (MissileManager* missiles = GetMissileManager()) missiles->DisableTutorialMissile();
  }
}

void MissileTutorialStep::OnComplete() { End(); }

void MissileTutorialStep::OnFail() {
  End();
  HideWidgets();
}

void MissileTutorialStep::OnStop() { End(); }

// May run before any missile came, so MISSILE_CREATED is dropped here too, although HandleEvent
// drops it on the first missile.
void MissileTutorialStep::End() {
  StopListening(CustomEvent::MISSILE_CREATED);
  StopListening(CustomEvent::MISSILE_EXPLODED);
  StopListening(CustomEvent::MISSILE_DEACTIVATED);
  StopListening(CustomEvent::PLAYER_DEFEAT);
  if (MissileManager* missiles = GetMissileManager()) missiles->DisableTutorialMissile();
}

}  // namespace tarvik
