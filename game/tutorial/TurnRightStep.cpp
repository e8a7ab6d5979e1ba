/*
 * Binds the shared turning lesson to the right control: its events, its highlight and its press.
 * It plays on the left turn's completion event, and the token step plays on the event it names for
 * its own completion.
 */
#include "tutorial/TurnRightStep.h"

#include "core/CustomEvent.h"
#include "ui/InGame.h"

namespace tarvik {

const char* TurnRightStep::GetPlayEventName() const { return CustomEvent::TUTORIAL_TURN_LEFT_STEP_COMPLETE; }
const char* TurnRightStep::GetOnCompleteEventToDispatch() const { return CustomEvent::TUTORIAL_TURN_RIGHT_STEP_COMPLETE; }
const char* TurnRightStep::GetTurnStartEventName() const { return CustomEvent::TURN_RIGHT_START; }
const char* TurnRightStep::GetTurnEndEventName() const { return CustomEvent::TURN_RIGHT_END; }

void TurnRightStep::OnStateChanged(StepState state) { SetHighlight(state == StepState::TURN); }

void TurnRightStep::OnComplete() { SetHighlight(false); }

void TurnRightStep::SetHighlight(bool on) {
  InGame* screen = GetInGame();
  // Without an in-game screen there is nothing to light, so the call does nothing and the step can
  // still be stopped.
  if (!screen) return;
  if (on) {
    screen->EnableTurnRightButtonHighlight();
  } else {
    screen->DisableTurnRightButtonHighlight();
  }
}

void TurnRightStep::HoldControl() {
  if (InGame* screen = GetInGame()) screen->OnTurnRightButtonEnter();
}

}  // namespace tarvik
