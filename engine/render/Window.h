#pragma once
// The desktop window: resizable, high-DPI aware, fullscreen on F11 or Alt+Enter, the portrait
// reference canvas letterboxed into whatever shape it has. GPU renderer with vsync when there is
// one, the software renderer otherwise.
#include <memory>
#include <string>

#include "engine/render/SdlInput.h"
#include "engine/render/SdlRenderContext.h"

struct SDL_Window;
struct SDL_Renderer;

namespace engine {
class Scene;
}

namespace engine::render {

struct WindowOptions {
  std::string title = "Tarvik";
  int width = 0;   // 0: a 9:16 window fitted to the display
  int height = 0;
  bool fullscreen = false;
  bool vsync = true;
  bool software = false;  // skip the GPU renderer
  // The GPU renderer even when its GL is drawn by the processor (by default that takes the
  // software path); TARVIK_RENDERER=software|gpu in the environment chooses when neither is set.
  bool gpu = false;
};

class Window {
 public:
  Window() = default;
  ~Window();
  Window(const Window&) = delete;
  Window& operator=(const Window&) = delete;

  // False (logged) when there is no display or no renderer at all.
  bool Open(const WindowOptions& options = {});
  // Whether Open could find a display, asked before anything else starts (SDL's video is shut
  // down again afterwards).
  static bool HasDisplay();
  void Close();
  bool isOpen() const { return window_ != nullptr; }

  // Feeds pending events to engine::Input; focus changes pause the scene's behaviours. False once
  // the player closed the window.
  bool PumpEvents(Scene& scene);
  // Times F3 was pressed since the last call.
  int TakeFrameStatsToggles() { int n = frameStatsToggles_; frameStatsToggles_ = 0; return n; }
  // Draws the frame into the back buffer, then shows it.
  void Render();
  void Present();
  // The last rendered frame (letterbox bars included) as PNG.
  bool SaveScreenshot(const std::string& path);

  void SetFullscreen(bool fullscreen);
  bool fullscreen() const { return fullscreen_; }
  // Minimised or hidden: nothing it draws can be seen.
  bool hidden() const { return paused_; }
  bool accelerated() const { return accelerated_; }
  bool vsync() const { return vsync_; }
  // The refresh rate of the display the window is on, in Hz (60 when the display does not say).
  int RefreshRate() const;
  const std::string& rendererName() const { return rendererName_; }
  SdlRenderContext* context() { return context_.get(); }
  SDL_Window* sdlWindow() const { return window_; }
  SdlInput& input() { return input_; }

 private:
  SDL_Window* window_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderContext> context_;
  SdlInput input_;
  bool fullscreen_ = false;
  bool accelerated_ = false;
  bool vsync_ = false;
  void SetIcon();
  bool paused_ = false;
  bool unfocused_ = false;
  int frameStatsToggles_ = 0;
  std::string rendererName_;
};

}  // namespace engine::render
