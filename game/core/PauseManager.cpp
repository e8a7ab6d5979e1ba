/*
 * Keeps both flags in one function-local static and passes each honoured change on to the game
 * manager, if one exists.
 */
#include "core/PauseManager.h"

#include "core/GameManager.h"

namespace tarvik {

PauseManager::State& PauseManager::state() {
  static State s;
  return s;
}

void PauseManager::Pause() {
  if (!state().isPauseEnabled) return;
  // Set before the game manager is told, so IsPaused already answers true inside OnPause.
  state().paused = true;
  if (GameManager* gm = GameManager::GetInstance()) gm->OnPause();
}

void PauseManager::Unpause() {
  state().paused = false;
  if (GameManager* gm = GameManager::GetInstance()) gm->OnUnpause();
}

bool PauseManager::IsPaused() { return state().paused; }
void PauseManager::SetPauseEnabled(bool enabled) { state().isPauseEnabled = enabled; }
bool PauseManager::IsPauseEnabled() { return state().isPauseEnabled; }
void PauseManager::ResetForTests() { state() = State{}; }

}  // namespace tarvik
