/*
 * Draws frames in software into a memory surface that can be saved or read back pixel by pixel.
 * The surface comes first, then the renderer on it, then the context that draws through both; a
 * failure stops the chain and leaves ok() false.
 */
#include "engine/render/OffscreenRenderer.h"

#include <SDL.h>
#include <SDL_image.h>

#include "engine/Log.h"

namespace engine::render {

OffscreenRenderer::OffscreenRenderer(int width, int height, const SpriteCatalog* catalog) {
  // PixelAt reads whole 32-bit values, so it depends on this format.
  surface_ = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!surface_) {
    Log::Error(std::string("[Renderer]: cannot create an offscreen surface: ") + SDL_GetError());
    return;
  }
  renderer_ = SDL_CreateSoftwareRenderer(surface_);
  if (!renderer_) {
    Log::Error(std::string("[Renderer]: cannot create the software renderer: ") + SDL_GetError());
    return;
  }
  context_ = std::make_unique<SdlRenderContext>(renderer_, catalog);
  context_->SetTarget(surface_);
}

OffscreenRenderer::~OffscreenRenderer() {
  context_.reset();  // textures first, then their renderer
  if (renderer_) SDL_DestroyRenderer(renderer_);
  if (surface_) SDL_FreeSurface(surface_);
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  if (!surface_) return false;
  if (IMG_SavePNG(surface_, path.c_str()) != 0) {
    Log::Error("[Renderer]: cannot write \"" + path + "\": " + IMG_GetError());
    return false;
  }
  return true;
}

uint32_t OffscreenRenderer::PixelAt(int x, int y) const {
  // Outside the surface the answer is 0, the same as a fully transparent black pixel.
  if (!surface_ || x < 0 || y < 0 || x >= surface_->w || y >= surface_->h) return 0;
  // Rows are pitch bytes apart, which can be more than width * 4, so the row is found in bytes
  // before the cast to pixels.
  const auto* row = reinterpret_cast<const uint8_t*>(surface_->pixels) + size_t(y) * size_t(surface_->pitch);
  return reinterpret_cast<const uint32_t*>(row)[x];
}

size_t OffscreenRenderer::CountPixelsUnlike(uint32_t argb) const {
  if (!surface_) return 0;
  size_t n = 0;
  for (int y = 0; y < surface_->h; ++y) {
    for (int x = 0; x < surface_->w; ++x) n += PixelAt(x, y) != argb;
  }
  return n;
}

bool SaveScreenshot(const std::string& path, int width, int height) {
  OffscreenRenderer offscreen(width, height);
  // Render dereferences context_, which is null after a failed setup.
  if (!offscreen.ok()) return false;
  offscreen.Render();
  return offscreen.SavePng(path);
}

}  // namespace engine::render
