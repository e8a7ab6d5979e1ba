#pragma once
// The game's single pause switch. While paused the update manager forwards nothing; the game
// manager tells its game-state observers to freeze. Pausing is only honoured while it is enabled
// (the in-game screen enables it once the countdown's controls are shown).
namespace tarvik {

class PauseManager {
 public:
  static void Pause();
  // Always clears the switch and notifies, also when the game was not paused.
  static void Unpause();
  static bool IsPaused();
  static void SetPauseEnabled(bool enabled);
  static bool IsPauseEnabled();
  // Not paused and pausing disabled, as at start-up.
  static void ResetForTests();

 private:
  struct State {
    bool paused = false;
    bool isPauseEnabled = false;
  };
  static State& state();
};

}  // namespace tarvik
