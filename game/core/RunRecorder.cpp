/*
 * Turns the game's reports into one RunRecord held in a single shared state. BeginRun fills in the
 * start, the Note calls append events stamped with the frame counted since then, and EndRun
 * completes the record, keeps a copy and hands it to the listener. Reports outside a run change
 * nothing in the record.
 */
#include "core/RunRecorder.h"

#include <algorithm>
#include <cmath>

#include "core/RunSeed.h"
#include "engine/Scene.h"

namespace tarvik {

namespace {

struct State {
  bool inRun = false;
  uint64_t startFrame = 0;
  RunRecord run;
  // Last noted control bits; BeginRun clears them, so a run that starts with nothing held writes
  // no controls event.
  uint8_t controls = 0;
  float survived = 0.0f;  // summed as the run line sums it
  std::optional<RunRecord> last;
  RunRecorder::FinishedRunListener listener;
};

State& S() {
  static State state;
  return state;
}

uint64_t FramesNow() {
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  return scene ? scene->stats().frames : 0;
}

void Note(RunRecord::Input input, uint8_t value) {
  State& s = S();
  if (!s.inRun) return;
  s.run.events.push_back({RunRecorder::CurrentStep(), input, value});
}

}  // namespace

std::optional<RunRecord> RunRecorder::LastFinishedRun() { return S().last; }

void RunRecorder::SetFinishedRunListener(FinishedRunListener listener) { S().listener = std::move(listener); }

bool RunRecorder::InRun() { return S().inRun; }

// Subtracts the scene's frame count at the run's start from the present one: started at 100, now
// at 130, gives step 30. A count not above the start, as when no scene exists, gives 0.
uint32_t RunRecorder::CurrentStep() {
  const State& s = S();
  if (!s.inRun) return 0;
  const uint64_t frames = FramesNow();
  return frames > s.startFrame ? static_cast<uint32_t>(std::min<uint64_t>(frames - s.startFrame, UINT32_MAX)) : 0;
}

uint32_t RunRecorder::NextStep() { return S().inRun ? CurrentStep() + 1 : 0; }

void RunRecorder::BeginRun(GameModeType mode, int32_t aircraftId, uint32_t fixedLevel, uint32_t dailyDay,
                           std::vector<RunRecord::Stock> powerUps) {
  State& s = S();
  s.inRun = true;
  s.startFrame = FramesNow();
  s.controls = 0;
  s.survived = 0.0f;
  // Starting from a fresh record drops the previous run's events; a run still open is discarded
  // without reaching the listener.
  s.run = RunRecord{};
  s.run.baseSeed = RunSeed::GetBaseSeed();
  s.run.runNumber = RunSeed::GetRunNumber();
  s.run.gameMode = dailyDay != 0 ? GameModeType::DAILY : mode;
  s.run.aircraftId = aircraftId;
  s.run.level = fixedLevel;
  s.run.dailyDay = dailyDay;
  // A daily run flies the canonical loadout: no stocked power-ups.
  if (dailyDay == 0) s.run.powerUps = std::move(powerUps);
}

void RunRecorder::NoteControls(bool left, bool right) {
  State& s = S();
  const uint8_t bits = static_cast<uint8_t>((left ? 1 : 0) | (right ? 2 : 0));
  // Only changes are stored: left alone is 1, both held is 3, and holding both for further frames
  // adds nothing.
  if (!s.inRun || bits == s.controls) return;
  s.controls = bits;
  Note(RunRecord::Input::CONTROLS, bits);
}

void RunRecorder::NoteTutorialStepPending(uint8_t index) {
  State& s = S();
  if (s.inRun) s.run.events.push_back({0, RunRecord::Input::TUTORIAL, static_cast<uint8_t>(index & 0x1F)});
}

void RunRecorder::NotePowerUpUsed(int32_t type) { Note(RunRecord::Input::POWER_UP, static_cast<uint8_t>(type & 0x1F)); }
void RunRecorder::NotePause(bool paused) { Note(RunRecord::Input::PAUSE, paused ? 1 : 0); }
void RunRecorder::NotePauseByBackKey() { Note(RunRecord::Input::PAUSE, 3); }
void RunRecorder::NoteFocusLost() {
  State& s = S();
  // Stamped with the next frame because the current one has already run: at step 30 the event gets
  // step 31.
  if (s.inRun) s.run.events.push_back({NextStep(), RunRecord::Input::PAUSE, 2});
}

void RunRecorder::NotePausedBetweenFrames() {
  State& s = S();
  if (!s.inRun || s.run.events.empty()) return;
  RunRecord::Event& last = s.run.events.back();
  // Rewrites only a button pause noted last and in this same step, so {30, PAUSE, 1} becomes {31,
  // PAUSE, 2}; anything else stays as recorded.
  if (last.input != RunRecord::Input::PAUSE || last.value != 1 || last.step != CurrentStep()) return;
  last = {NextStep(), RunRecord::Input::PAUSE, 2};
}
void RunRecorder::NoteGoalsClosed() { Note(RunRecord::Input::START, 0); }
void RunRecorder::NoteContinue(uint8_t how) { Note(RunRecord::Input::CONTINUE, how); }
void RunRecorder::NoteVideoEnded(bool rewarded) { Note(RunRecord::Input::VIDEO, rewarded ? 1 : 0); }

void RunRecorder::EndOfFrame(bool flying, float deltaSeconds) {
  State& s = S();
  if (s.inRun && flying) s.survived += deltaSeconds;
}

void RunRecorder::EndRun(int32_t score) {
  State& s = S();
  if (!s.inRun) return;
  // Must be read before inRun is cleared, since CurrentStep returns 0 outside a run.
  s.run.steps = CurrentStep();
  s.inRun = false;
  s.run.finalScore = score;
  s.run.survivalMillis = static_cast<uint32_t>(std::lround(static_cast<double>(s.survived) * 1000.0));
  s.last = s.run;
  // The listener gets a reference to the shared record, which the next BeginRun resets, so it must
  // copy what it wants to keep.
  if (s.listener) s.listener(s.run);
}

void RunRecorder::ResetForTests() { S() = State{}; }

}  // namespace tarvik
