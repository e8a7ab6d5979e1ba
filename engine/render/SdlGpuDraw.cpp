// The GPU renderer's draws: sprite batches and the visible boxes of mostly clear images.
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>

#include <cmath>
#include "engine/render/SdlDrawShared.h"

namespace engine::render {

using namespace sdl_draw;

void SdlRenderContext::Batch(SDL_Texture* texture, const SDL_FRect& dst, float degrees, float centerX, float centerY, bool flipX,
                             bool flipY, Color tint) {
  if (texture != batchTexture_) {
    FlushBatch();
    batchTexture_ = texture;
  }
  // The corners as SDL_RenderCopyExF puts them: turned clockwise on the screen about the centre.
  const float rad = degrees * Mathf::Deg2Rad, c = std::cos(rad), sn = std::sin(rad);
  const float cx = dst.x + centerX, cy = dst.y + centerY;
  const float x0 = -centerX, x1 = dst.w - centerX, y0 = -centerY, y1 = dst.h - centerY;
  const float u0 = flipX ? 1.0f : 0.0f, u1 = 1.0f - u0, v0 = flipY ? 1.0f : 0.0f, v1 = 1.0f - v0;
  const SDL_Color color{Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a)};
  const int first = int(batchVertices_.size());
  auto corner = [&](float x, float y, float u, float v) {
    batchVertices_.push_back({{c * x - sn * y + cx, sn * x + c * y + cy}, color, {u, v}});
  };
  corner(x0, y0, u0, v0);
  corner(x1, y0, u1, v0);
  corner(x1, y1, u1, v1);
  corner(x0, y1, u0, v1);
  for (int i : {0, 1, 2, 0, 2, 3}) batchIndices_.push_back(first + i);
}

void SdlRenderContext::FlushBatch() {
  if (!batchTexture_) return;
  if (!batchIndices_.empty()) {
    // The tints are in the vertices.
    ApplyTint(batchTexture_, Color::White());
    SDL_RenderGeometry(renderer_, batchTexture_, batchVertices_.data(), int(batchVertices_.size()), batchIndices_.data(),
                       int(batchIndices_.size()));
    ++stats_.batches;
  }
  batchTexture_ = nullptr;
  batchVertices_.clear();
  batchIndices_.clear();
}

void SdlRenderContext::DrawVisibleParts(const VisibleParts& v, SDL_Texture* texture, const SDL_FRect& dst) {
  const float kx = dst.w / float(v.width), ky = dst.h / float(v.height);
  // Each edge worked out from its image pixel the same way for every part.
  auto atX = [&](int px) { return dst.x + float(px) * kx; };
  auto atY = [&](int py) { return dst.y + float(py) * ky; };
  for (const SDL_Rect& p : v.boxes) {
    const float x0 = atX(p.x), x1 = atX(p.x + p.w), y0 = atY(p.y), y1 = atY(p.y + p.h);
    if (x1 <= 0.0f || y1 <= 0.0f || x0 >= float(kReferenceWidth) || y0 >= kH) continue;  // off the canvas
    const SDL_FRect to{x0, y0, x1 - x0, y1 - y0};
    SDL_RenderCopyF(renderer_, texture, &p, &to);
  }
}

}  // namespace engine::render
