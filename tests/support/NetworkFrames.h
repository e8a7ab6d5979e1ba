#pragma once
// Frames on the wall clock while requests are in flight: each frame's work is timed, so a test can
// see that the main loop never waited on the network.
#include <algorithm>
#include <chrono>
#include <functional>
#include <thread>

#include "engine/Scene.h"

namespace tarvik::test {

struct FramesResult {
  bool reached = false;       // `done` became true before the time ran out
  double longestWorkMs = 0;   // the longest Tick
  double seconds = 0;         // wall time until `done` (or the end)
  int frames = 0;
};

// Ticks 60 frames a second (sleeping between them) until `done` or `maxSeconds` of wall time.
inline FramesResult RunFramesUntil(engine::Scene& scene, const std::function<bool()>& done, double maxSeconds) {
  using Clock = std::chrono::steady_clock;
  FramesResult r;
  const auto start = Clock::now();
  auto next = start;
  for (;;) {
    if (done()) {
      r.reached = true;
      break;
    }
    if (std::chrono::duration<double>(Clock::now() - start).count() > maxSeconds) break;
    const auto t0 = Clock::now();
    scene.Tick(1.0f / 60.0f);
    r.longestWorkMs = std::max(r.longestWorkMs, std::chrono::duration<double, std::milli>(Clock::now() - t0).count());
    ++r.frames;
    next += std::chrono::microseconds(16'667);
    std::this_thread::sleep_until(next);
  }
  r.seconds = std::chrono::duration<double>(Clock::now() - start).count();
  return r;
}

}  // namespace tarvik::test
