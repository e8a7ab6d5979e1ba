#pragma once
// Small helpers the SdlRenderContext's files share (its canvas is y-up, SDL's y-down).
#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine::render::sdl_draw {

constexpr float kH = float(kReferenceHeight);

inline Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

inline SDL_FRect ToSdl(const RectF& r) { return {r.x, kH - r.y - r.h, r.w, r.h}; }

// SDL's software renderer turns float positions into ints unchecked: a draw out beyond the int
// range (content scrolled or scaled off to nothing, a coordinate gone infinite) wraps around and
// writes outside the surface. Nothing that far out shows, so such draws never reach SDL.
constexpr float kFar = 65536.0f;  // canvas pixels; times any output scale, well inside an int
inline bool Near(float v) { return v > -kFar && v < kFar; }  // false for NaN too
inline bool Placeable(const RectF& r) { return Near(r.x) && Near(r.y) && Near(r.xMax()) && Near(r.yMax()); }
inline bool Placeable(Vector2 p) { return Near(p.x) && Near(p.y); }
// The part of `r` on the canvas; false when none is.
inline bool OnCanvas(RectF& r) {
  if (!(std::isfinite(r.x) && std::isfinite(r.y) && std::isfinite(r.w) && std::isfinite(r.h))) return false;
  const float x0 = std::max(r.x, 0.0f), y0 = std::max(r.y, 0.0f);
  const float x1 = std::min(r.xMax(), float(kReferenceWidth)), y1 = std::min(r.yMax(), kH);
  if (x1 <= x0 || y1 <= y0) return false;
  r = {x0, y0, x1 - x0, y1 - y0};
  return true;
}

// Targets the direct blits write: ARGB, or XRGB (a window's surface; its alpha byte unused).
inline bool IsDirectFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

inline bool Untinted(Color c) { return Channel(c.r) == 255 && Channel(c.g) == 255 && Channel(c.b) == 255 && Channel(c.a) == 255; }

// The boxes of what is visible (ARGB8888), each grown by `margin` clear pixels on every side
// (within the image); empty when leaving the rest out would save little, or when grown boxes
// would overlap (a pixel between them would be drawn twice).
std::vector<SDL_Rect> VisibleBoxes(SDL_Surface* argb, int margin);

}  // namespace engine::render::sdl_draw
