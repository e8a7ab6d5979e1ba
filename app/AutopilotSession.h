#pragma once
// `--headless --autopilot`: the game as a player starts it (splash, loading, menu or a first run),
// played on the manual clock. The autopilot presses the screens' buttons through the UI event
// system (play, continue or decline, retry) and steers the runs with its thumb; it prints one line
// per run.
#include <cstdio>
#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

struct GameScene;
struct GameSceneOptions;

// Returns the process exit code: 0 after the runs asked for, 1 when the scene data is broken or the
// game got stuck on a screen the autopilot found no button on.
int RunAutopilot(const CommandLine& commandLine, std::FILE* out);

// The same session in a scene the caller owns (tests): `afterFrame` runs after every frame with the
// game scene once it exists. Stops after the runs asked for or `maxSeconds` of game time.
int RunAutopilotSession(engine::Scene& scene, const CommandLine& commandLine, std::FILE* out, double maxSeconds,
                        const GameSceneOptions& options, const std::function<void(GameScene&)>& afterFrame = {});

}  // namespace tarvik::app
