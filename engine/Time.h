#pragma once
// Frame time as the game sees it. The scene drives it from a manual clock: the window backend feeds
// measured real time, tests and headless runs feed exact steps.
#include <cstdint>

namespace engine {

class Time {
 public:
  static constexpr float kFixedDeltaTime = 0.02f;
  static constexpr float kMaximumDeltaTime = 1.0f / 3.0f;

  // Scaled frame time; inside a fixed step, the fixed step's length.
  static float deltaTime();
  static float unscaledDeltaTime();
  static float fixedDeltaTime() { return kFixedDeltaTime; }
  // Seconds since the scene started, scaled and unscaled.
  static float time();
  static float unscaledTime();
  static float timeScale();
  static void SetTimeScale(float scale);
  static uint64_t frameCount();
  static bool inFixedStep();
};

}  // namespace engine
