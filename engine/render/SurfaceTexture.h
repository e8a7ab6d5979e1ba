#pragma once
// A CPU-side image (rasterised text, a generated picture) that the renderer uploads to a texture on
// its first draw and again only after Set() gives it a new image. Owns its SDL_Surface.
#include <cstdint>
#include <memory>

struct SDL_Surface;
struct SDL_Texture;

namespace engine::render {

struct RendererToken;

class SurfaceTexture {
 public:
  SurfaceTexture() = default;
  explicit SurfaceTexture(SDL_Surface* surface) { Set(surface); }
  ~SurfaceTexture();
  SurfaceTexture(SurfaceTexture&& other) noexcept;
  SurfaceTexture& operator=(SurfaceTexture&& other) noexcept;
  SurfaceTexture(const SurfaceTexture&) = delete;
  SurfaceTexture& operator=(const SurfaceTexture&) = delete;

  // Takes ownership of `surface` (nullptr clears). The old surface and texture are freed.
  void Set(SDL_Surface* surface);
  void Clear() { Set(nullptr); }
  SDL_Surface* surface() const { return surface_; }
  bool empty() const { return surface_ == nullptr; }
  int width() const;
  int height() const;
  // Bumped by every Set().
  uint64_t version() const { return version_; }
  // Uploads so far (a test that nothing is re-uploaded each frame can read it).
  uint64_t uploads() const { return uploads_; }

 private:
  friend class SdlRenderContext;
  void ReleaseTexture();

  SDL_Surface* surface_ = nullptr;
  uint64_t version_ = 0;
  // Upload state, filled by the renderer that drew it last.
  SDL_Texture* texture_ = nullptr;
  std::weak_ptr<RendererToken> owner_;
  uint64_t uploadedVersion_ = 0;
  uint64_t uploads_ = 0;
  // Software renderers only: a copy pre-scaled to the size it keeps being drawn at.
  SDL_Texture* scaled_ = nullptr;
  int scaledW_ = 0, scaledH_ = 0;
  int askedW_ = 0, askedH_ = 0;
};

}  // namespace engine::render
