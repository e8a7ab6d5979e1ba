#include "engine/render/Application.h"

#include <SDL.h>

#include <algorithm>
#include <chrono>
#include <cmath>
#include <cstdio>
#include <thread>

#include "engine/FrameStatistics.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/FrameStatsOverlay.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/Window.h"

namespace engine::render {

RunResult Application::Run(Scene& scene, Window& window, const RunOptions& options) {
  RunResult result;
  if (!window.isOpen()) {
    result.exitCode = 1;
    return result;
  }
  // The scene advances in fixed ticks of 1/60 s, as it does headless, so a run plays the same in
  // a window as on the manual clock and its record replays exactly: the frame's real time goes
  // into an accumulator, and as many whole ticks run as it holds (at most kMaxTicksPerFrame: a
  // long stall slows the game rather than leaping it). Only the frame's last tick draws; a display
  // faster than 60 Hz draws frames with no tick at all, the scene as it stands.
  bool drawOnTick = true;
  scene.SetRenderCallback([&window, &drawOnTick] {
    if (drawOnTick && !window.hidden()) window.Render();
  });
  FrameStatistics ownStatistics;
  FrameStatistics& timing = options.frameStatistics ? *options.frameStatistics : ownStatistics;
  scene.SetFrameStatistics(&timing);
  FrameStatsOverlay overlay(timing);
  const double freq = double(SDL_GetPerformanceFrequency());
  const double frameBudget = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;
  timing.SetBudget(frameBudget);
  Uint64 start = SDL_GetPerformanceCounter();
  if (options.preloadSprites && window.context()) {
    SDL_Renderer* renderer = window.context()->sdl();
    const Color sky = window.context()->catalog().skyColor();
    bool quit = false;
    for (float done = 0.0f; done < 1.0f && !quit;) {
      quit = !window.PumpEvents(scene) || Device::IsQuitRequested();
      SDL_SetRenderDrawColor(renderer, Uint8(sky.r * 255.0f), Uint8(sky.g * 255.0f), Uint8(sky.b * 255.0f), 255);
      SDL_RenderClear(renderer);
      window.Present();
      if (result.preloadFrames == 0) Log::Info("[Window]: first frame presented");
      ++result.preloadFrames;
      // The sky does not move: a few long frames waste less on presenting than many short ones.
      done = window.context()->PreloadSprites(0.05);
    }
    Log::Info("[Window]: sprites decoded in " + std::to_string(int(double(SDL_GetPerformanceCounter() - start) / freq * 1000.0)) +
              " ms over " + std::to_string(result.preloadFrames) + " frames");
    if (quit) {
      scene.SetFrameStatistics(nullptr);
      scene.SetRenderCallback(nullptr);
      return result;
    }
  }
  Uint64 last = SDL_GetPerformanceCounter();
  constexpr double kTick = 1.0 / 60.0;
  constexpr float kTickSeconds = 1.0f / 60.0f;
  constexpr int kMaxTicksPerFrame = 4;
  // The first frame runs one tick.
  double accumulator = kTick;
  using PaceClock = std::chrono::steady_clock;
  const auto budget = std::chrono::duration_cast<PaceClock::duration>(std::chrono::duration<double>(frameBudget));
  PaceClock::time_point nextStart = PaceClock::now();
  while (true) {
    timing.BeginFrame();
    timing.BeginPhase(FramePhase::Input);
    if (!window.PumpEvents(scene) || Device::IsQuitRequested()) break;
    if (window.TakeFrameStatsToggles() % 2 == 1) overlay.Toggle();
    overlay.Refresh(double(SDL_GetPerformanceCounter()) / freq);
    int ticks = 0;
    while (accumulator + 1e-6 >= kTick && ticks < kMaxTicksPerFrame && !Device::IsQuitRequested()) {
      accumulator -= kTick;
      ++ticks;
      drawOnTick = accumulator + 1e-6 < kTick || ticks == kMaxTicksPerFrame;
      if (options.beforeFrame) options.beforeFrame();
      scene.Tick(kTickSeconds);
      if (options.afterFrame) options.afterFrame();
    }
    if (ticks == kMaxTicksPerFrame || accumulator < 0.0) accumulator = std::max(0.0, std::min(accumulator, kTick));
    drawOnTick = true;
    if (ticks == 0 && !window.hidden()) window.Render();
    timing.BeginPhase(FramePhase::Present);
    if (options.frames > 0 && int64_t(result.frames) + 1 >= options.frames && !options.screenshotPath.empty()) {
      if (!window.SaveScreenshot(options.screenshotPath)) result.exitCode = 1;
    }
    // A minimised window is not presented: with vsync some drivers block the swap of an unmapped
    // window for long stretches, which would also hold up quitting.
    if (!window.hidden()) window.Present();
    timing.EndFrame();
    if (result.frames == 0) {
      if (result.preloadFrames == 0) Log::Info("[Window]: first frame presented");
      Log::Info("[Window]: first play frame presented");
    }
    ++result.frames;
    if (options.frames > 0 && int64_t(result.frames) >= options.frames) break;

    // Frames start one refresh apart. Vsync usually paces them already; where it does not
    // (software renderers claim it without waiting), the loop sleeps until the next start, to the
    // microsecond (whole milliseconds would run it at 61 or 62 fps). A frame that ran late starts
    // the schedule afresh rather than hurrying the next ones.
    if (frameBudget > 0.0) {
      nextStart += budget;
      const PaceClock::time_point clockNow = PaceClock::now();
      if (clockNow >= nextStart) nextStart = clockNow;
      else std::this_thread::sleep_until(nextStart);
    }
    const Uint64 now = SDL_GetPerformanceCounter();
    // A 60 Hz display's frames, a hair off 1/60 s either way, count as one tick each: the jitter
    // would otherwise run two ticks in one frame and none in the next.
    double frameSeconds = double(now - last) / freq;
    if (std::abs(frameSeconds - kTick) < 0.0007) frameSeconds = kTick;
    accumulator += std::min(frameSeconds, double(kMaxTicksPerFrame) * kTick);
    last = now;
  }
  scene.SetFrameStatistics(nullptr);
  scene.SetRenderCallback(nullptr);
  if (options.frameStatistics && window.context() && window.context()->transformCache()) {
    const SpriteTransformCache& cache = *window.context()->transformCache();
    const SpriteCacheStats& c = cache.stats();
    char line[320];
    std::snprintf(line, sizeof line,
                  "[Window]: sprite cache %zu variants, %.1f MB, hit rate %.1f %%, %llu builds (at most %llu in a frame), %llu of them "
                  "prepared ahead; %.1f ms building, at most %.2f ms in a frame",
                  cache.size(), double(cache.pixels()) * 4.0 / (1024.0 * 1024.0), c.hitRate() * 100.0,
                  static_cast<unsigned long long>(c.builds), static_cast<unsigned long long>(c.maxBuildsInAFrame),
                  static_cast<unsigned long long>(c.prepared), c.buildSeconds * 1000.0, c.maxBuildSecondsInAFrame * 1000.0);
    Log::Info(line);
  }
  result.seconds = double(SDL_GetPerformanceCounter() - start) / freq;
  return result;
}

}  // namespace engine::render
