// Surface textures (texts and other images made at run time): uploaded per renderer, drawn, scaled for the software renderer.
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>

#include <cmath>
#include "engine/render/SdlDrawShared.h"

namespace engine::render {

using namespace sdl_draw;

// Hands back the stored texture only while this context made it and the image's version is
// unchanged; otherwise the old one is released and a new one is uploaded and stamped with both. A
// failed creation returns null and leaves the stamps alone, so the next call tries again.
SDL_Texture* SdlRenderContext::Upload(SurfaceTexture& texture) {
  if (!texture.surface_) return nullptr;
  // An expired owner locks to null, which would equal a null token, so expiry is tested first.
  bool ours = !texture.owner_.expired() && texture.owner_.lock() == token_;
  if (texture.texture_ && ours && texture.uploadedVersion_ == texture.version_) return texture.texture_;
  texture.ReleaseTexture();
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, texture.surface_);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  SDL_RendererInfo info;
  if (SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_ACCELERATED)) {
    SDL_SetTextureScaleMode(tex, SDL_ScaleModeLinear);
  }
  texture.texture_ = tex;
  texture.owner_ = token_;
  texture.uploadedVersion_ = texture.version_;
  ++texture.uploads_;
  ++stats_.textureUploads;
  return tex;
}

// A size is built only when asked for twice in a row, so an image whose size changes with every
// draw never pays for the transform: asked for 100x50, then 101x51, it gets null both times and
// the caller stretches the plain texture. One scaled copy is kept per image.
SDL_Texture* SdlRenderContext::Scaled(SurfaceTexture& texture, int w, int h) {
  if (texture.scaled_ && texture.scaledW_ == w && texture.scaledH_ == h) return texture.scaled_;
  bool askedBefore = texture.askedW_ == w && texture.askedH_ == h;
  texture.askedW_ = w;
  texture.askedH_ = h;
  if (!askedBefore || w * h > 2048 * 2048) return nullptr;
  SDL_Surface* argb = SDL_ConvertSurfaceFormat(texture.surface_, SDL_PIXELFORMAT_ARGB8888, 0);
  if (!argb) return nullptr;
  Vector2 pivot;
  SDL_Surface* img = SpriteTransformCache::Transform(argb, w, h, 0, false, false, {0, 0}, pivot);
  SDL_FreeSurface(argb);
  if (!img) return nullptr;
  SDL_Texture* tex = SDL_CreateTextureFromSurface(renderer_, img);
  SDL_FreeSurface(img);
  if (!tex) return nullptr;
  SDL_SetTextureBlendMode(tex, SDL_BLENDMODE_BLEND);
  // The old copy goes only once its successor exists; a failure above leaves the copy and its
  // recorded size matching.
  if (texture.scaled_) SDL_DestroyTexture(texture.scaled_);
  texture.scaled_ = tex;
  texture.scaledW_ = w;
  texture.scaledH_ = h;
  return tex;
}

void SdlRenderContext::DrawTexture(SurfaceTexture& texture, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || !Placeable(dst)) return;
  SDL_FRect d = ToSdl(dst);
  if (direct_ && texture.surface_ && !SDL_MUSTLOCK(texture.surface_) &&
      texture.surface_->format->format == SDL_PIXELFORMAT_ARGB8888) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    // Only where SDL would blit it unscaled too.
    if (int(d.w * sx) == texture.width() && int(d.h * sy) == texture.height()) {
      // SDL queues its draws, so they must reach the surface before pixels are written directly,
      // or earlier draws would land on top of this one.
      SDL_RenderFlush(renderer_);
      SDL_Rect area{0, 0, texture.width(), texture.height()};
      int x = int(d.x * sx), y = int(d.y * sy);
      if (ClipDirect(area, x, y)) BlitDirect(texture.surface_, area, x, y, false, tint);
      ++stats_.draws;
      return;
    }
  }
  SDL_Texture* tex = Upload(texture);
  if (!tex) return;
  if (cache_) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = int(std::lround(d.w * sx)), h = int(std::lround(d.h * sy));
    if (w != texture.width() || h != texture.height()) {
      if (SDL_Texture* scaled = Scaled(texture, w, h)) {
        tex = scaled;
        // The quarter pixel keeps the size from being cut to one less: 101 / 1.5 * 1.5 could come
        // out just under 101 in floats and truncate to 100, forcing another rescale.
        d.w = (float(w) + 0.25f) / sx;
        d.h = (float(h) + 0.25f) / sy;
      }
    }
  }
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, nullptr, &d);
  ++stats_.draws;
}

void SdlRenderContext::DrawTexturePart(SurfaceTexture& texture, const RectF& src, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0.0f || src.h <= 0.0f || !Placeable(dst)) return;
  SDL_Texture* tex = Upload(texture);
  if (!tex) return;
  // src counts y from the bottom and SDL from the top: in an image 64 high, y 10 with height 20
  // starts at row 64 - 10 - 20 = 34.
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(texture.height()) - src.y - src.h)), int(std::lround(src.w)),
             int(std::lround(src.h))};
  SDL_FRect d = ToSdl(dst);
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, &s, &d);
  ++stats_.draws;
}

}  // namespace engine::render
