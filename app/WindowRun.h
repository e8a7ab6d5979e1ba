#pragma once
// The game in a desktop window, and the headless screenshot of what that window would show.
#include <functional>

#include "app/CommandLine.h"

namespace engine {
class Scene;
}

namespace tarvik::app {

using SceneBuilder = std::function<void(engine::Scene&)>;

// Opens the window (sound too, silent when there is no audio device) and plays the scene made by
// `build` until the player closes it. Without a display it says so and runs headless instead.
int RunWindow(const CommandLine& commandLine, const SceneBuilder& build);

// No display needed: builds the scene, steps --frames frames of 1/60 s and writes the frame to the
// --screenshot file as PNG (540 x 960, the reference canvas at half size).
int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build);

}  // namespace tarvik::app
