#include "engine/render/Window.h"

#include <SDL.h>
#include <SDL_image.h>

#include <algorithm>
#include <filesystem>
#include <vector>

#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Scene.h"
#include "engine/audio/AudioDevice.h"
#include "engine/render/SoftwareGl.h"
#include "engine/input/Input.h"
#include "engine/storage/PlayerPrefs.h"

namespace engine::render {

namespace {

// Wayland needs XDG_RUNTIME_DIR; without it libwayland prints an error on every start before SDL
// moves on to X11. Then only the other drivers are tried. A driver asked for by name is left alone.
void SkipUnusableWayland() {
  if (SDL_getenv("SDL_VIDEODRIVER") || SDL_GetHint(SDL_HINT_VIDEODRIVER)) return;
  const char* runtime = SDL_getenv("XDG_RUNTIME_DIR");
  std::error_code ec;
  if (runtime && *runtime && std::filesystem::is_directory(runtime, ec)) return;
  SDL_SetHint(SDL_HINT_VIDEODRIVER, "x11,offscreen,dummy");
}

}  // namespace

Window::~Window() { Close(); }

bool Window::HasDisplay() {
  SkipUnusableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO) != 0) return false;
  const char* driver = SDL_GetCurrentVideoDriver();
  const bool invisible = !SDL_getenv("SDL_VIDEODRIVER") && driver &&
                         (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0);
  SDL_QuitSubSystem(SDL_INIT_VIDEO);
  return !invisible;
}

bool Window::Open(const WindowOptions& options) {
  if (window_) return true;
  // Touches are read as fingers; synthesised mouse events would count them twice.
  SDL_SetHint(SDL_HINT_TOUCH_MOUSE_EVENTS, "0");
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SkipUnusableWayland();
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    Log::Error(std::string("[Window]: no display: ") + SDL_GetError());
    return false;
  }
  // With no display SDL falls back to its offscreen (or dummy) driver, which opens an invisible
  // window: that is no window for a player. Only a driver asked for by name is taken as it is.
  const char* driver = SDL_GetCurrentVideoDriver();
  if (!SDL_getenv("SDL_VIDEODRIVER") && driver &&
      (SDL_strcmp(driver, "offscreen") == 0 || SDL_strcmp(driver, "dummy") == 0)) {
    Log::Info(std::string("[Window]: no display (only the ") + driver + " video driver)");
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  if (SDL_InitSubSystem(SDL_INIT_GAMECONTROLLER) != 0) {
    Log::Warning(std::string("[Window]: gamepads unavailable: ") + SDL_GetError());
  }

  int w = options.width, h = options.height;
  if (w <= 0 || h <= 0) {
    SDL_Rect usable{0, 0, 1280, 800};
    SDL_GetDisplayUsableBounds(0, &usable);
    h = std::max(480, int(usable.h * 0.9f));
    w = h * kReferenceWidth / kReferenceHeight;
  }
  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  // Window events still queued belong to a window closed earlier in the process (SDL numbers
  // windows afresh after a restart of its video part, so the ids cannot tell them apart).
  SDL_FlushEvent(SDL_WINDOWEVENT);
  window_ = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED, w, h, flags);
  if (!window_) {
    Log::Error(std::string("[Window]: cannot open a window: ") + SDL_GetError());
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
    return false;
  }
  fullscreen_ = options.fullscreen;
  SetIcon();
  // A software renderer (ours, or one asked for with SDL_RENDER_DRIVER) draws into the window's
  // surface. Left to itself SDL would show that surface through a GL texture, uploading the whole
  // frame on every present (through a software GL where there is no GPU, which costs more than
  // drawing the frame). Where the window system has a surface of its own (shared memory under
  // X11; memory offscreen) it takes the frame as it is; other drivers have only the texture. A GPU
  // renderer has no window surface, so this changes nothing for it; a setting given from outside
  // holds.
  const char* videoDriver = SDL_GetCurrentVideoDriver();
  if (videoDriver && (SDL_strcmp(videoDriver, "x11") == 0 || SDL_strcmp(videoDriver, "offscreen") == 0)) {
    SDL_SetHint(SDL_HINT_FRAMEBUFFER_ACCELERATION, "0");
  }
  RendererChoice choice = options.software ? RendererChoice::Software : options.gpu ? RendererChoice::Gpu : RendererChoice::Auto;
  if (choice == RendererChoice::Auto) {
    std::string error;
    choice = RendererFromEnvironment(error);
    if (!error.empty()) Log::Warning("[Window]: " + error);
  }
  if (choice != RendererChoice::Software) {
    Uint32 rflags = Uint32(SDL_RENDERER_ACCELERATED) | (options.vsync ? Uint32(SDL_RENDERER_PRESENTVSYNC) : 0u);
    renderer_ = SDL_CreateRenderer(window_, -1, rflags);
    if (!renderer_) Log::Info(std::string("[Window]: no GPU renderer (") + SDL_GetError() + "), using the software one");
    // A GL drawn by the processor is a software renderer too, a much dearer one than ours. A
    // driver asked for by name (SDL_RENDER_DRIVER) is taken as it is.
    const std::string gl = renderer_ ? CurrentGlRenderer() : std::string();
    if (renderer_ && choice == RendererChoice::Auto && !SDL_getenv("SDL_RENDER_DRIVER") && IsSoftwareGl(gl)) {
      Log::Info("[Window]: the GL renderer is a software one (" + gl + "); using the software path");
      SDL_DestroyRenderer(renderer_);
      renderer_ = nullptr;
    }
  }
  if (!renderer_) renderer_ = SDL_CreateRenderer(window_, -1, SDL_RENDERER_SOFTWARE);
  if (!renderer_) {
    Log::Error(std::string("[Window]: no renderer at all: ") + SDL_GetError());
    Close();
    return false;
  }
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0) {
    rendererName_ = info.name ? info.name : "";
    accelerated_ = (info.flags & SDL_RENDERER_ACCELERATED) != 0;
    vsync_ = (info.flags & SDL_RENDERER_PRESENTVSYNC) != 0;
  }
  context_ = std::make_unique<SdlRenderContext>(renderer_);
  SdlRenderContext::SetMain(context_.get());
  int ow = 0, oh = 0;
  SDL_GetRendererOutputSize(renderer_, &ow, &oh);
  Log::Info("[Window]: " + std::to_string(w) + "x" + std::to_string(h) + " (" + std::to_string(ow) + "x" + std::to_string(oh) +
            " pixels), renderer " + rendererName_ + (vsync_ ? ", vsync" : ""));
  return true;
}

int Window::RefreshRate() const {
  SDL_DisplayMode mode{};
  if (window_ && SDL_GetWindowDisplayMode(window_, &mode) == 0 && mode.refresh_rate >= 24 && mode.refresh_rate <= 500) {
    return mode.refresh_rate;
  }
  return 60;
}

void Window::SetIcon() {
  const std::filesystem::path path = Resources::Find("art/icon/app.png");
  SDL_Surface* icon = path.empty() ? nullptr : IMG_Load(path.c_str());
  if (!icon) {
    Log::Info("[Window]: no window icon (art/icon/app.png)");
    return;
  }
  SDL_SetWindowIcon(window_, icon);
  SDL_FreeSurface(icon);
}

void Window::Close() {
  context_.reset();
  if (renderer_) SDL_DestroyRenderer(renderer_);
  renderer_ = nullptr;
  if (window_) {
    SDL_DestroyWindow(window_);
    window_ = nullptr;
    SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS | SDL_INIT_GAMECONTROLLER);
  }
}

void Window::SetFullscreen(bool fullscreen) {
  if (!window_) return;
  if (SDL_SetWindowFullscreen(window_, fullscreen ? SDL_WINDOW_FULLSCREEN_DESKTOP : 0) == 0) fullscreen_ = fullscreen;
}

bool Window::PumpEvents(Scene& scene) {
  bool keepGoing = true;
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // A window closed earlier in the process can leave its own events queued: they are not ours.
    if (e.type == SDL_WINDOWEVENT && window_ && e.window.windowID != SDL_GetWindowID(window_)) continue;
    InputActions a = input_.Handle(e);
    if (a.quit) keepGoing = false;
    if (a.toggleFullscreen) SetFullscreen(!fullscreen_);
    if (a.toggleFrameStats) ++frameStatsToggles_;
    // Losing focus pauses a run; only a minimised or hidden window is an app in the background.
    if (a.focusLost && !unfocused_) {
      unfocused_ = true;
      Input::ReleaseAll();
      scene.ApplicationFocus(false);
      PlayerPrefs::Checkpoint();  // off the frame: the player may not come back
    } else if (a.focusGained && unfocused_) {
      unfocused_ = false;
      scene.ApplicationFocus(true);
    }
    if (a.hidden && !paused_) {
      paused_ = true;
      Input::ReleaseAll();
      scene.ApplicationPause(true);
      // The player may never come back: leave the whole session in the database file itself.
      PlayerPrefs::Checkpoint();
    } else if (a.shown && paused_) {
      paused_ = false;
      scene.ApplicationPause(false);
    }
    audio::AudioDevice::SetPaused(unfocused_ || paused_);
  }
  return keepGoing;
}

void Window::Render() {
  if (context_) context_->RenderFrame();
}

void Window::Present() {
  if (renderer_) SDL_RenderPresent(renderer_);
}

bool Window::SaveScreenshot(const std::string& path) {
  if (!renderer_) return false;
  int w = 0, h = 0;
  SDL_GetRendererOutputSize(renderer_, &w, &h);
  SDL_Surface* shot = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!shot) return false;
  // Read the whole output, bars included: without the logical size the viewport is all of it.
  SDL_RenderSetLogicalSize(renderer_, 0, 0);
  SDL_RenderSetViewport(renderer_, nullptr);
  bool ok = SDL_RenderReadPixels(renderer_, nullptr, SDL_PIXELFORMAT_ARGB8888, shot->pixels, shot->pitch) == 0 &&
            IMG_SavePNG(shot, path.c_str()) == 0;
  SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
  if (!ok) Log::Error("[Window]: cannot write the screenshot \"" + path + "\": " + SDL_GetError());
  SDL_FreeSurface(shot);
  return ok;
}

}  // namespace engine::render
