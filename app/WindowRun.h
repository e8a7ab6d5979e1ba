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

// The playable scene of the window: the game scene with a run that starts at once, steered by the
// player (Left/Right or A/D, the left or right half of the screen with mouse or fingers, gamepad
// d-pad, shoulders or stick), starting again shortly after the aircraft is lost; the placeholder
// screen on top. False (with the reasons in `errors`) when the scene data is broken. With
// `autopilotSeed`, the autopilot holds the turn controls instead (screenshots have no player).
bool BuildPlayableScene(engine::Scene& scene, std::vector<std::string>& errors, std::optional<uint32_t> autopilotSeed = {});
// BuildPlayableScene as a SceneBuilder that prints the reasons of a failure.
SceneBuilder PlayableSceneBuilder(std::optional<uint32_t> autopilotSeed = {});

// Opens the window (sound too, silent when there is no audio device) and plays the scene made by
// `build` until the player closes it (or for --frames frames when given). Without a display it
// says so and runs headless instead.
int RunWindow(const CommandLine& commandLine, const SceneBuilder& build);

// No display needed: builds the scene, steps --frames frames of 1/60 s and writes the frame to the
// --screenshot file as PNG (540 x 960, the reference canvas at half size). Nobody holds the keys
// while it runs, so main() builds it with the autopilot flying.
int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build);

}  // namespace tarvik::app
