#pragma once
// The window main loop: events into engine::Input, the scene advanced in fixed ticks of 1/60 s
// from the frame's measured real time (catch-up capped), the frame drawn once and shown, paced to
// the display's refresh when vsync does not pace it.
#include <cstdint>
#include <functional>
#include <string>

namespace engine {
class FrameStatistics;
class Scene;
}

namespace engine::render {

class Window;

struct RunOptions {
  int frames = 0;              // stop after this many frames (0: until the player quits)
  std::string screenshotPath;  // written after the last frame when set
  int targetFps = 60;
  // Every frame is timed (input, the scene's phases, present) into this, when set, for a report at
  // exit; F3 shows the recent figures either way.
  FrameStatistics* frameStatistics = nullptr;
  // Until the game's splash screen drives PreloadSprites itself: frames of plain sky are shown
  // while every sprite is decoded, so the first play frame decodes nothing.
  bool preloadSprites = false;
  // Called around every scene tick, after the frame's input is read (a scripted player).
  std::function<void()> beforeFrame = nullptr;
  std::function<void()> afterFrame = nullptr;
};

struct RunResult {
  int exitCode = 0;
  uint64_t frames = 0;
  double seconds = 0.0;
  uint64_t preloadFrames = 0;  // sky frames shown while the sprites were decoded
};

class Application {
 public:
  // Runs `scene` in an open window. The scene's render hook draws each frame.
  static RunResult Run(Scene& scene, Window& window, const RunOptions& options);
};

}  // namespace engine::render
