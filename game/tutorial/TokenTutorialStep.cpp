/*
 * Runs the token lesson: OnPlay holds back missiles and items other than tokens, and a
 * TOKEN_COLLECTED event sets the flag that IsComplete reports. The delay in OnUpdate only hides
 * the instructions, so a token collected before it ends still completes the step.
 */
#include "tutorial/TokenTutorialStep.h"

#include "core/CustomEvent.h"
#include "engine/Time.h"
#include "items/ItemManager.h"
#include "items/TokenItemHandler.h"
#include "missiles/MissileManager.h"
#include "tutorial/TutorialManager.h"

namespace tarvik {

const char* TokenTutorialStep::GetPlayEventName() const { return CustomEvent::TUTORIAL_TURN_RIGHT_STEP_COMPLETE; }
const char* TokenTutorialStep::GetOnCompleteEventToDispatch() const { return CustomEvent::TUTORIAL_TOKEN_STEP_COMPLETE; }

void TokenTutorialStep::OnInit() {
  complete = false;
  readyToStart = false;
  elapsedTime = 0.0f;
}

void TokenTutorialStep::OnPlay() {
  Listen(CustomEvent::TOKEN_COLLECTED);
  if (ItemManager* items = GetItemManager()) {
    // The general switch-off comes first and the token handler is switched on after it, so that
    // the exception has the last word.
    items->DisableItemCreation();
    if (TokenItemHandler* tokens = items->GetTokenItemHandler()) tokens->EnableItemCreation();
  }
  if (MissileManager* missiles = GetMissileManager()) missiles->DisableMissileCreation(false);
}

void TokenTutorialStep::HandleEvent(const std::string& eventName, IEventDispatcher* dispatcher) {
  TutorialStep::HandleEvent(eventName, dispatcher);
  if (eventName == CustomEvent::TOKEN_COLLECTED) complete = true;
}

void TokenTutorialStep::OnUpdate() {
  TutorialStep::OnUpdate();
  if (readyToStart || !CountInstructionDelay(elapsedTime, START_DELAY_IN_SECONDS)) return;
  readyToStart = true;
  HideWidgets();
}

// Items come back here but missiles stay off: the missile step plays on this step's completion
// event and enables them after its own warning.
void TokenTutorialStep::OnComplete() {
  StopListening(CustomEvent::TOKEN_COLLECTED);
  if (ItemManager* items = GetItemManager()) items->EnableItemCreation();
}

}  // namespace tarvik
