#pragma once
// Small helpers the SdlRenderContext's files share (its canvas is y-up, SDL's y-down).
#include <SDL.h>

#include <cmath>
#include <vector>

#include "engine/render/RenderContext.h"

namespace engine::render::sdl_draw {

constexpr float kH = float(kReferenceHeight);

inline Uint8 Channel(float v) { return static_cast<Uint8>(std::lround(Mathf::Clamp01(v) * 255.0f)); }

inline SDL_FRect ToSdl(const RectF& r) { return {r.x, kH - r.y - r.h, r.w, r.h}; }

// Targets the direct blits write: ARGB, or XRGB (a window's surface; its alpha byte unused).
inline bool IsDirectFormat(Uint32 format) { return format == SDL_PIXELFORMAT_ARGB8888 || format == SDL_PIXELFORMAT_RGB888; }

inline bool Untinted(Color c) { return Channel(c.r) == 255 && Channel(c.g) == 255 && Channel(c.b) == 255 && Channel(c.a) == 255; }

// The boxes of what is visible (ARGB8888), each grown by `margin` clear pixels on every side
// (within the image); empty when leaving the rest out would save little, or when grown boxes
// would overlap (a pixel between them would be drawn twice).
std::vector<SDL_Rect> VisibleBoxes(SDL_Surface* argb, int margin);

}  // namespace engine::render::sdl_draw
