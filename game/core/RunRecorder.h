#pragma once
// Records every run the game plays (a player's or the autopilot's, in a window or headless, any
// run of the session) as a RunRecord: its seed and start, then frame by frame the changes of what
// the aircraft flew with, the stocked power-ups used, the pauses, the countdown's start and the
// continue, and at the end the score and the survival time. The game's own code reports to it;
// nothing here changes what a run does.
//
// A run's frames count from the frame play was pressed in (step 0). The survival time adds the
// frames' time while the aircraft flies (shown, the run playing, not paused), as the run line does.
#include <cstdint>
#include <functional>
#include <optional>
#include <vector>

#include "core/RunRecord.h"

namespace tarvik {

class RunRecorder {
 public:
  // The run that just ended (set before the game-over screen shows); nothing before the first.
  static std::optional<RunRecord> LastFinishedRun();
  // Told of every run as it ends (--record writes them); one listener, empty to stop.
  using FinishedRunListener = std::function<void(const RunRecord&)>;
  static void SetFinishedRunListener(FinishedRunListener listener);

  // True from a run's start until its end.
  static bool InRun();
  // The frame of the run the scene is in now (during a frame), and the one the next frame will be
  // (between frames: what a replay feeds before the frame runs).
  static uint32_t CurrentStep();
  static uint32_t NextStep();

  // The game's reports. BeginRun: play pressed, after the run's stream was seeded.
  static void BeginRun(GameModeType mode, int32_t aircraftId, uint32_t fixedLevel, uint32_t dailyDay,
                       std::vector<RunRecord::Stock> powerUps);
  // Right after BeginRun: the tutorial's step `index` is still to do (its missiles, its calm
  // stretch change the run).
  static void NoteTutorialStepPending(uint8_t index);
  // The aircraft's frame: the controls it turns with this frame.
  static void NoteControls(bool left, bool right);
  static void NotePowerUpUsed(int32_t type);
  static void NotePause(bool paused);
  // The back key paused a countdown (or the controls' entry) in this frame.
  static void NotePauseByBackKey();
  // The player's taps: the goal panel closed (the countdown follows), the pause button and the
  // pause's resume (false), the continue's buttons.
  static void NoteGoalsClosed();
  static void NoteContinue(uint8_t how);  // 0 gems, 1 video, 2 declined
  // The window lost the focus and the run paused, between two frames (before the next one).
  static void NoteFocusLost();
  // The pause just noted came between two frames (the app went to the background), not from a
  // tap in a frame: it is kept as the focus lost is.
  static void NotePausedBetweenFrames();
  // The continue's video closed, with or without its reward.
  static void NoteVideoEnded(bool rewarded);
  // The frame's end (not paused): `flying` when the aircraft is shown and the run playing.
  static void EndOfFrame(bool flying, float deltaSeconds);
  // The run ended with `score` (a defeat, a declined continue, leaving from the pause).
  static void EndRun(int32_t score);

  static void ResetForTests();
};

}  // namespace tarvik
