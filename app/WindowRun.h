#pragma once
// The game in a desktop window, and the headless screenshot of what that window would show.
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

// Builds what the window shows; false when it could not (reasons already printed).
using SceneBuilder = std::function<bool(engine::Scene&)>;

// The game as a player starts it: the splash, then the game scene (loading, the menu or, on the
// very first launch, a run at once). The scenes are registered with the scene loader and the splash
// is built into `scene`. With `autopilotSeed` the autopilot's thumb flies the runs (screenshots:
// nobody holds the keys). False (with the reasons in `errors`) when the scene data is broken.
bool BuildPlayableScene(engine::Scene& scene, std::vector<std::string>& errors, const CommandLine& commandLine = {},
                        std::optional<uint32_t> autopilotSeed = {});
// BuildPlayableScene as a SceneBuilder that prints the reasons of a failure.
SceneBuilder PlayableSceneBuilder(const CommandLine& commandLine = {}, std::optional<uint32_t> autopilotSeed = {});

// Opens the window (sound too, silent when there is no audio device) and plays the scene made by
// `build` until the player closes it. Without a display it says so and runs headless instead.
int RunWindow(const CommandLine& commandLine, const SceneBuilder& build);

// No display needed: builds the scene, steps --frames frames of 1/60 s and writes the frame to the
// --screenshot file as PNG (at --window-size, else 540 x 960: the reference canvas at half size).
int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build);

}  // namespace tarvik::app
