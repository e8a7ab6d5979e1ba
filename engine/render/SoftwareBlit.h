#pragma once
// Blits of ARGB8888 images straight into an ARGB8888 (or XRGB8888) surface, for the software renderer's cached
// sprites: the same result as SDL's blit with per-pixel alpha blending (to the bit), four pixels
// at a time instead of one.
struct SDL_Surface;
struct SDL_Rect;

namespace engine::render {

// `area` of `source` placed with its top left at (x, y) of `target`, clipped to the target.
// `opaque`: every pixel of the area is known to be opaque, so it is copied.
void BlitOver(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, bool opaque = false);

}  // namespace engine::render
