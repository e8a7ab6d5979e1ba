#include "app/WindowRun.h"

#include <cstdio>

#include "app/HeadlessRun.h"
#include "engine/Log.h"
#include "engine/Scene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/Application.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/render/Window.h"

namespace tarvik::app {

int RunWindow(const CommandLine& commandLine, const SceneBuilder& build) {
  engine::render::Window window;
  if (!window.Open()) {
    std::fprintf(stderr, "tarvik: no display for a window; running headless (use --headless to say so)\n");
    return RunHeadless(commandLine, stdout);
  }
  engine::audio::AudioDevice::Open();
  int code = 0;
  {
    engine::Scene scene;
    build(scene);
    engine::render::RunResult r = engine::render::Application::Run(scene, window, {});
    code = r.exitCode;
  }
  engine::audio::AudioDevice::Close();
  window.Close();
  return code;
}

int RunScreenshot(const CommandLine& commandLine, const SceneBuilder& build) {
  engine::Scene scene;
  build(scene);
  constexpr float kFrame = 1.0f / 60.0f;
  for (int i = 0; i < commandLine.frames; ++i) scene.Tick(kFrame);
  if (!engine::render::SaveScreenshot(commandLine.screenshot)) {
    std::fprintf(stderr, "tarvik: could not write the screenshot %s\n", commandLine.screenshot.c_str());
    return 1;
  }
  std::printf("screenshot %s after %d frames\n", commandLine.screenshot.c_str(), commandLine.frames);
  return 0;
}

}  // namespace tarvik::app
