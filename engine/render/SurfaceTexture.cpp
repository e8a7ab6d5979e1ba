/*
 * Ties the life of an image to that of the textures made from it: replacing, overwriting or
 * destroying the image first drops both textures through ReleaseTexture, which asks the weak owner
 * token whether they still exist.
 */
#include "engine/render/SurfaceTexture.h"

#include <SDL.h>

namespace engine::render {

SurfaceTexture::~SurfaceTexture() {
  ReleaseTexture();
  if (surface_) SDL_FreeSurface(surface_);
}

// The default member initialisers run first, so the assignment finds null pointers and frees
// nothing.
SurfaceTexture::SurfaceTexture(SurfaceTexture&& other) noexcept { *this = std::move(other); }

SurfaceTexture& SurfaceTexture::operator=(SurfaceTexture&& other) noexcept {
  if (this == &other) return *this;
  ReleaseTexture();
  if (surface_) SDL_FreeSurface(surface_);
  surface_ = other.surface_;
  version_ = other.version_;
  texture_ = other.texture_;
  scaled_ = other.scaled_;
  scaledW_ = other.scaledW_;
  scaledH_ = other.scaledH_;
  askedW_ = other.askedW_;
  askedH_ = other.askedH_;
  other.scaled_ = nullptr;
  owner_ = std::move(other.owner_);
  uploadedVersion_ = other.uploadedVersion_;
  uploads_ = other.uploads_;
  // Left set, these pointers would be freed again by the destructor of `other`.
  other.surface_ = nullptr;
  other.texture_ = nullptr;
  other.owner_.reset();
  return *this;
}

void SurfaceTexture::Set(SDL_Surface* surface) {
  ReleaseTexture();
  // Passing the surface already held keeps it alive, yet the version still goes up.
  if (surface_ && surface_ != surface) SDL_FreeSurface(surface_);
  surface_ = surface;
  ++version_;
}

int SurfaceTexture::width() const { return surface_ ? surface_->w : 0; }
int SurfaceTexture::height() const { return surface_ ? surface_->h : 0; }

void SurfaceTexture::ReleaseTexture() {
  // A texture outlived by its renderer was already freed with it.
  if (texture_ && !owner_.expired()) SDL_DestroyTexture(texture_);
  if (scaled_ && !owner_.expired()) SDL_DestroyTexture(scaled_);
  texture_ = nullptr;
  scaled_ = nullptr;
  scaledW_ = scaledH_ = askedW_ = askedH_ = 0;
  // Reset last, because both checks above read it.
  owner_.reset();
}

}  // namespace engine::render
