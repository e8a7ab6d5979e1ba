#pragma once
// Blits of ARGB8888 images straight into an ARGB8888 (or XRGB8888) surface, for the software renderer's cached
// sprites: the same result as SDL's blit with per-pixel alpha blending (to the bit), four pixels
// at a time instead of one.
#include <cstdint>

struct SDL_Surface;
struct SDL_Rect;

namespace engine::render {

// `area` of `source` placed with its top left at (x, y) of `target`, clipped to the target.
// `opaque`: every pixel of the area is known to be opaque, so it is copied.
void BlitOver(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, bool opaque = false);

// The same with the source's colour and alpha multiplied by a tint, as SDL's blit does it for a
// colour- and alpha-modulated surface (to the bit).
void BlitOverTinted(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a);

// A premultiplied w x h image (rows of w pixels) turned by `degrees` counter-clockwise about its
// pivot (image pixels from its top left) and blended over `target` with that pivot at target
// pixel position (targetX, targetY), sampled bilinearly as SpriteTransformCache::Transform turns
// an image, its colour and alpha multiplied by a tint. Clipped to the target.
void BlitTurned(const uint32_t* premultiplied, int w, int h, float pivotX, float pivotY, float degrees, SDL_Surface* target, float targetX,
                float targetY, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

// `rect` of `target` filled with a colour blended over it, as SDL's blended fill does it (to the
// bit), clipped to the target.
void FillOver(SDL_Surface* target, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a);

}  // namespace engine::render
