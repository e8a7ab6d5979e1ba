/*
 * Binds the shared turning lesson to the left control: its events, its highlight on the in-game
 * screen and its press. It plays on PLAY, and the right turn plays on its completion event, so
 * left comes first.
 */
#include "tutorial/TurnLeftStep.h"

#include "core/CustomEvent.h"
#include "ui/InGame.h"

namespace tarvik {

const char* TurnLeftStep::GetPlayEventName() const { return CustomEvent::PLAY; }
const char* TurnLeftStep::GetOnCompleteEventToDispatch() const { return CustomEvent::TUTORIAL_TURN_LEFT_STEP_COMPLETE; }
const char* TurnLeftStep::GetTurnStartEventName() const { return CustomEvent::TURN_LEFT_START; }
const char* TurnLeftStep::GetTurnEndEventName() const { return CustomEvent::TURN_LEFT_END; }

void TurnLeftStep::OnStateChanged(StepState state) { SetHighlight(state == StepState::TURN); }

// A long hold lights the control again for the release instruction, so completing the step has to
// put it out.
void TurnLeftStep::OnComplete() { SetHighlight(false); }

void TurnLeftStep::SetHighlight(bool on) {
  InGame* screen = GetInGame();
  if (!screen) return;
  if (on) {
    screen->EnableTurnLeftButtonHighlight();
  } else {
    screen->DisableTurnLeftButtonHighlight();
  }
}

void TurnLeftStep::HoldControl() {
  if (InGame* screen = GetInGame()) screen->OnTurnLeftButtonEnter();
}

}  // namespace tarvik
