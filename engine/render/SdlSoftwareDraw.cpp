// The software renderer's draws: cached variants by their parts, cut pieces, sliced images, direct blits.
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <array>
#include <cmath>

#include "engine/render/SoftwareBlit.h"
#include "engine/render/SdlDrawShared.h"

namespace engine::render {

using namespace sdl_draw;

void SdlRenderContext::DrawPieces(const SpriteInfo& sprite, const std::vector<Piece>& pieces, Vector2 pivotPosition, Vector2 sizePx,
                                  float degrees, bool flipX, bool flipY, Color tint) {
  const float kx = sizePx.x / float(sprite.width), ky = sizePx.y / float(sprite.height);
  const float rad = degrees * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
  for (const Piece& p : pieces) {
    // The piece's centre from the sprite's pivot, in image pixels, y up.
    float dx = float(p.box.x) + float(p.box.w) * 0.5f - sprite.pivot.x * float(sprite.width);
    float dy = (1.0f - sprite.pivot.y) * float(sprite.height) - (float(p.box.y) + float(p.box.h) * 0.5f);
    if (flipX) dx = -dx;
    if (flipY) dy = -dy;
    dx *= kx;
    dy *= ky;
    const Vector2 at{pivotPosition.x + dx * c - dy * sn, pivotPosition.y + dx * sn + dy * c};
    DrawSpriteAt(*p.info, at, {float(p.box.w) * kx, float(p.box.h) * ky}, degrees, flipX, flipY, tint);
  }
}

void SdlRenderContext::DrawParts(const TransformedSprite& t, SDL_Texture* texture, int x, int y, float sx, float sy, Color tint) {
  // The renderer truncates each scaled position toward zero: aim a quarter pixel inside the wanted
  // one so that every part lands on the pixel the whole image would have put it on.
  auto logical = [](int px, float scale) { return (float(px) + (px < 0 ? -0.25f : 0.25f)) / scale; };
  const int right = int(std::lround(float(kReferenceWidth) * sx)), bottom = int(std::lround(kH * sy));
  // Untinted, the opaque parts are copies: no blending needed.
  const bool plain = Untinted(tint);
  for (int pass = plain ? 0 : 1; pass < 2; ++pass) {
    if (plain) SDL_SetTextureBlendMode(texture, pass == 0 ? SDL_BLENDMODE_NONE : SDL_BLENDMODE_BLEND);
    for (const SpritePart& p : t.parts) {
      if (plain && p.opaque != (pass == 0)) continue;
      const int px = x + p.x, py = y + p.y;
      if (px + p.w <= 0 || py + p.h <= 0 || px >= right || py >= bottom) continue;  // off the canvas
      SDL_Rect src{p.x, p.y, p.w, p.h};
      SDL_FRect dst{logical(px, sx), logical(py, sy), (float(p.w) + 0.25f) / sx, (float(p.h) + 0.25f) / sy};
      SDL_RenderCopyF(renderer_, texture, &src, &dst);
    }
  }
}

void SdlRenderContext::DrawImage(const SpriteInfo& sprite, const RectF& rect, const ImageBorder& border, const RectF& shown,
                                 Color tint) {
  if (tint.a <= 0.0f || rect.w <= 0.0f || rect.h <= 0.0f || !Placeable(rect)) return;
  FlushBatch();
  if (!cache_) {
    RenderContext::DrawImage(sprite, rect, border, shown, tint);
    return;
  }
  if (!TextureFor(sprite)) return;
  if (auto u = uniform_.find(sprite.id); u != uniform_.end()) {
    // One colour all over (a dimmer, a plain bar): whatever its size or slicing, a fill of what
    // is shown. Stretching it as an image would build and blend a screen-sized copy.
    const uint32_t c = u->second;
    const Color colour{float((c >> 16) & 0xFF) / 255.0f * tint.r, float((c >> 8) & 0xFF) / 255.0f * tint.g,
                       float(c & 0xFF) / 255.0f * tint.b, float(c >> 24) / 255.0f * tint.a};
    RectF area = shown;
    const float ax = std::max(area.x, rect.x), ay = std::max(area.y, rect.y);
    area = {ax, ay, std::min(area.xMax(), rect.xMax()) - ax, std::min(area.yMax(), rect.yMax()) - ay};
    if (area.w > 0.0f && area.h > 0.0f) FillRect(area, colour);
    return;
  }
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Software: the image made at its output size once (sliced or stretched), then copied 1:1. Edges
  // are rounded to output pixels so that images side by side meet without a gap.
  const int x0 = int(std::lround(rect.x * sx)), x1 = int(std::lround(rect.xMax() * sx));
  const int y0 = int(std::lround((kH - rect.yMax()) * sy)), y1 = int(std::lround((kH - rect.y) * sy));
  const int w = x1 - x0, h = y1 - y0;
  if (w <= 0 || h <= 0) return;
  const TransformedSprite* t = nullptr;
  SDL_Surface* image = nullptr;
  if (border.empty()) {
    if (w == sprite.width && h == sprite.height) image = SourceFor(sprite);
    else t = cache_->Get(sprite, SourceFor(sprite), w, h, 0, false, false, {0.0f, 0.0f});
  } else {
    const std::array<int, 4> from{int(std::lround(sprite.borderLeft)), int(std::lround(sprite.borderBottom)),
                                  int(std::lround(sprite.borderRight)), int(std::lround(sprite.borderTop))};
    const std::array<int, 4> to{int(std::lround(border.left * sx)), int(std::lround(border.bottom * sy)),
                                int(std::lround(border.right * sx)), int(std::lround(border.top * sy))};
    t = cache_->GetSliced(sprite, SourceFor(sprite), w, h, from, to);
  }
  if (t) image = t->image;
  if (!image) {  // not built yet (its first frame): by parts through the renderer
    RenderContext::DrawImage(sprite, rect, border, shown, tint);
    return;
  }
  // What is shown, in the image's output pixels from its top left.
  const int ax0 = std::clamp(int(std::lround(shown.x * sx)) - x0, 0, w), ax1 = std::clamp(int(std::lround(shown.xMax() * sx)) - x0, 0, w);
  const int ay0 = std::clamp(int(std::lround((kH - shown.yMax()) * sy)) - y0, 0, h);
  const int ay1 = std::clamp(int(std::lround((kH - shown.y) * sy)) - y0, 0, h);
  const SDL_Rect area{ax0, ay0, ax1 - ax0, ay1 - ay0};
  if (area.w <= 0 || area.h <= 0) return;
  const bool whole = area.w == w && area.h == h;
  if (direct_) {
    SDL_RenderFlush(renderer_);  // what SDL has queued lies below
    if (t && !t->parts.empty()) {
      for (const SpritePart& p : t->parts) {
        SDL_Rect part{p.x, p.y, p.w, p.h}, inside;
        if (!SDL_IntersectRect(&part, &area, &inside)) continue;
        int x = x0 + inside.x, y = y0 + inside.y;
        if (ClipDirect(inside, x, y)) BlitDirect(image, inside, x, y, p.opaque, tint);
      }
    } else {
      SDL_Rect a = area;
      int x = x0 + area.x, y = y0 + area.y;
      if (ClipDirect(a, x, y)) BlitDirect(image, a, x, y, false, tint);
    }
    ++stats_.draws;
    return;
  }
  SDL_Texture* tex = t ? cache_->TextureOf(*t) : TextureFor(sprite);
  if (!tex) return;
  if (t && whole && !t->parts.empty()) {
    ApplyTint(tex, tint);
    DrawParts(*t, tex, x0, y0, sx, sy, tint);
  } else {
    ApplyTint(tex, tint);
    SDL_FRect dst{(float(x0 + area.x) + 0.25f) / sx, (float(y0 + area.y) + 0.25f) / sy, (float(area.w) + 0.25f) / sx,
                  (float(area.h) + 0.25f) / sy};
    SDL_RenderCopyF(renderer_, tex, &area, &dst);
  }
  ++stats_.draws;
}

void SdlRenderContext::BlitDirect(SDL_Surface* image, const SDL_Rect& area, int x, int y, bool opaque, Color tint) {
  if (Untinted(tint)) BlitOver(image, area, frameTarget_, x, y, opaque);
  else BlitOverTinted(image, area, frameTarget_, x, y, Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a));
}

}  // namespace engine::render
