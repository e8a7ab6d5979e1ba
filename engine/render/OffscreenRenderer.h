#pragma once
// The software renderer on an offscreen surface: headless screenshots, visual tests and the render
// benchmark. Needs no display.
#include <memory>
#include <string>

#include "engine/render/SdlRenderContext.h"

struct SDL_Surface;
struct SDL_Renderer;

namespace engine::render {

class OffscreenRenderer {
 public:
  // A width x height pixel surface; the reference canvas is scaled onto it.
  OffscreenRenderer(int width = 540, int height = 960, const SpriteCatalog* catalog = nullptr);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return context_ != nullptr; }
  SdlRenderContext& context() { return *context_; }
  SDL_Surface* surface() const { return surface_; }
  SDL_Renderer* renderer() const { return renderer_; }

  void Render(const WorldView& view) { context_->RenderFrame(view); }
  void Render() { context_->RenderFrame(); }
  // Writes the surface as PNG; false (logged) on failure.
  bool SavePng(const std::string& path) const;
  // Counts pixels that differ from the colour at (0,0) or the sky: a blank frame has none.
  size_t CountPixelsUnlike(uint32_t argb) const;
  uint32_t PixelAt(int x, int y) const;  // ARGB

 private:
  SDL_Surface* surface_ = nullptr;
  SDL_Renderer* renderer_ = nullptr;
  std::unique_ptr<SdlRenderContext> context_;
};

// The scene's current frame (world and render layers) rendered headless into a PNG.
bool SaveScreenshot(const std::string& path, int width = 540, int height = 960);

}  // namespace engine::render
