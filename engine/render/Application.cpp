#include "engine/render/Application.h"

#include <SDL.h>

#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/platform/Device.h"
#include "engine/render/Window.h"

namespace engine::render {

RunResult Application::Run(Scene& scene, Window& window, const RunOptions& options) {
  RunResult result;
  if (!window.isOpen()) {
    result.exitCode = 1;
    return result;
  }
  scene.SetRenderCallback([&window] {
    if (!window.hidden()) window.Render();
  });
  const double freq = double(SDL_GetPerformanceFrequency());
  const double frameBudget = options.targetFps > 0 ? 1.0 / options.targetFps : 0.0;
  Uint64 start = SDL_GetPerformanceCounter();
  Uint64 last = start;
  float delta = float(frameBudget);
  while (true) {
    if (!window.PumpEvents(scene) || Device::IsQuitRequested()) break;
    scene.Tick(delta);
    if (options.frames > 0 && int64_t(scene.stats().frames) >= options.frames && !options.screenshotPath.empty()) {
      if (!window.SaveScreenshot(options.screenshotPath)) result.exitCode = 1;
    }
    // A minimised window is not presented: with vsync some drivers block the swap of an unmapped
    // window for long stretches, which would also hold up quitting.
    if (!window.hidden()) window.Present();
    ++result.frames;
    if (options.frames > 0 && int64_t(result.frames) >= options.frames) break;

    Uint64 now = SDL_GetPerformanceCounter();
    double spent = double(now - last) / freq;
    // Vsync usually paces the frame already; where it does not (software renderers claim it
    // without waiting, fast monitors wait less), sleep the rest of the 60 fps budget.
    if (spent < frameBudget) {
      SDL_Delay(Uint32((frameBudget - spent) * 1000.0));
      now = SDL_GetPerformanceCounter();
      spent = double(now - last) / freq;
    }
    delta = float(spent);
    last = now;
  }
  scene.SetRenderCallback(nullptr);
  result.seconds = double(SDL_GetPerformanceCounter() - start) / freq;
  return result;
}

}  // namespace engine::render
