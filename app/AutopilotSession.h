#pragma once
// `--headless --autopilot`: the game as a player starts it (splash, loading, menu or a first run),
// played on the manual clock. The autopilot presses the screens' buttons through the UI event
// system (play, continue or decline, retry) and steers the runs with its thumb; it prints one line
// per run.
#include <cstdio>
#include <functional>
#include <memory>
#include <string>

#include "app/CommandLine.h"
#include "core/RunRecord.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

struct GameScene;
struct GameSceneOptions;

// Returns the process exit code: 0 after the runs asked for, 1 when the scene data is broken or the
// game got stuck on a screen the autopilot found no button on.
int RunAutopilot(const CommandLine& commandLine, std::FILE* out);

// What a touring session (a soak's) visited through the menus besides the survival runs.
struct AutopilotTour {
  int storeVisits = 0;
  int missionsFlown = 0;  // campaign missions started from the mission selection and ended
  int pauses = 0;
  int goalsInPause = 0;  // pauses that showed the run's goal
  // From the tap on the campaign button until survival is selected again: run starts in this span
  // are missions, not survival runs.
  bool inCampaign = false;
};

// The same session in a scene the caller owns (tests): `afterFrame` runs after every frame with the
// game scene once it exists. Stops after the runs asked for or `maxSeconds` of game time. With
// `tour`, the session also goes through the menus now and then: the store, a campaign mission by
// the mode, world and mission selections (and back to survival), and the pause screen's goal.
int RunAutopilotSession(engine::Scene& scene, const CommandLine& commandLine, std::FILE* out, double maxSeconds,
                        const GameSceneOptions& options, const std::function<void(GameScene&)>& afterFrame = {},
                        AutopilotTour* tour = nullptr);

// `--headless --replay FILE`: plays the run recorded in FILE again (as a player who has flown
// before, in the recorded aircraft with the recorded stocked power-ups, on the recorded run's
// random stream, with the recorded controls, taps and continue) and prints its run line and the
// verdict. 0 only when the replay reaches the recorded score, steps and survival time with the
// same inputs; 1 with the reason for a refused or unreadable record.
int RunReplay(const CommandLine& commandLine, std::FILE* out);

// --record FILE: from now on every run the game finishes is written, run 1 to FILE and run N to
// FILE.N (each file replaced); a file that cannot be written is reported on stderr.
void WriteRunRecords(const std::string& file);
// The file run `runNumber`'s record goes to.
std::string RunRecordPath(const std::string& file, uint32_t runNumber);

// What replaying a record came to: verified, or the reason it was refused.
struct ReplayVerdict {
  bool verified = false;
  std::string reason;
  RunRecord recorded;  // as decoded (when it decoded)
  RunRecord replayed;  // as the replay recorded it (when it ended)
};
// The replay core (--replay and --verify-worker): decodes the record and plays its run from the
// game scene's start (no splash), in a scene the caller owns, on the game's current store. The
// run line goes to `runLines` (stderr when null).
ReplayVerdict ReplayRun(engine::Scene& scene, const std::string& bytes, std::FILE* runLines, const GameSceneOptions& options);
// The same for record bytes, in a scene the caller owns (tests).
int ReplayRecord(engine::Scene& scene, const std::string& bytes, const CommandLine& commandLine, std::FILE* out,
                 const GameSceneOptions& options);

class Session;

// `--autopilot` in a window: the same session, played on the window's real frames (the finger taps
// the buttons, the thumb steers, a line per run). Made before the game scene; Attach() is called
// with each game scene as it is built. Asks the window to close after the runs asked for.
class WindowAutopilot {
 public:
  WindowAutopilot(const CommandLine& commandLine, std::FILE* out);
  ~WindowAutopilot();
  WindowAutopilot(const WindowAutopilot&) = delete;
  WindowAutopilot& operator=(const WindowAutopilot&) = delete;
  void Attach(GameScene& game);
  // Around each of the window's frames; BeforeFrame asks the window to close once the runs are played.
  void BeforeFrame();
  void AfterFrame();
  // 1 when the game got stuck on a screen with nothing to press.
  int exitCode() const;

 private:
  std::unique_ptr<Session> session;
};

}  // namespace tarvik::app
