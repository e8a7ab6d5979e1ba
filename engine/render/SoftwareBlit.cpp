#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

namespace engine::render {
namespace {

// SDL's own blend, channel by channel: (s * a >> 8) + (d * (255 - a) >> 8), the alpha channel with
// s weighted by 255; fully transparent pixels keep the target, opaque ones replace it.
inline uint32_t BlendPixel(uint32_t s, uint32_t d) {
  uint32_t a = s >> 24;
  if (a == 0) return d;
  if (a == 255) return s;
  uint32_t out = 0;
  for (int shift = 0; shift < 32; shift += 8) {
    uint32_t sc = (s >> shift) & 0xFF, dc = (d >> shift) & 0xFF;
    uint32_t m = shift == 24 ? 255 : a;
    uint32_t c = std::min<uint32_t>(255, ((sc * m) >> 8) + ((dc * (255 - a)) >> 8));
    out |= c << shift;
  }
  return out;
}

void BlendRow(const uint32_t* src, uint32_t* dst, int n) {
  int i = 0;
#if defined(__SSE2__)
  const __m128i zero = _mm_setzero_si128();
  const __m128i full = _mm_set1_epi32(255);
  const __m128i alphaWord = _mm_set_epi16(255, 0, 0, 0, 255, 0, 0, 0);
  const __m128i low8 = _mm_set1_epi16(255);
  for (; i + 4 <= n; i += 4) {
    __m128i s = _mm_loadu_si128(reinterpret_cast<const __m128i*>(src + i));
    __m128i a = _mm_srli_epi32(s, 24);
    __m128i transparent = _mm_cmpeq_epi32(a, zero), opaque = _mm_cmpeq_epi32(a, full);
    if (_mm_movemask_epi8(transparent) == 0xFFFF) continue;
    if (_mm_movemask_epi8(opaque) == 0xFFFF) {
      _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), s);
      continue;
    }
    __m128i d = _mm_loadu_si128(reinterpret_cast<const __m128i*>(dst + i));
    __m128i a2 = _mm_or_si128(a, _mm_slli_epi32(a, 16));  // each pixel's alpha in both its words
    __m128i aLo = _mm_unpacklo_epi32(a2, a2), aHi = _mm_unpackhi_epi32(a2, a2);
    auto half = [&](__m128i s16, __m128i d16, __m128i a16) {
      __m128i ms = _mm_or_si128(a16, alphaWord), md = _mm_xor_si128(a16, low8);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
    };
    __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
    __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
    __m128i mixed = _mm_packus_epi16(lo, hi);
    mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    mixed = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), mixed);
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

}  // namespace

void BlitOver(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, bool opaque) {
  if (!source || !target || source->format->format != SDL_PIXELFORMAT_ARGB8888 ||
      (target->format->format != SDL_PIXELFORMAT_ARGB8888 && target->format->format != SDL_PIXELFORMAT_RGB888)) {
    return;
  }
  // Clip the area to the source, then its placement to the target.
  int sx = area.x, sy = area.y, w = area.w, h = area.h;
  if (sx < 0) { w += sx; x -= sx; sx = 0; }
  if (sy < 0) { h += sy; y -= sy; sy = 0; }
  w = std::min(w, source->w - sx);
  h = std::min(h, source->h - sy);
  if (x < 0) { w += x; sx -= x; x = 0; }
  if (y < 0) { h += y; sy -= y; y = 0; }
  w = std::min(w, target->w - x);
  h = std::min(h, target->h - y);
  if (w <= 0 || h <= 0) return;
  for (int row = 0; row < h; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + size_t(sy + row) * size_t(source->pitch)) + sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y + row) * size_t(target->pitch)) + x;
    if (opaque) std::memcpy(d, s, size_t(w) * 4);
    else BlendRow(s, d, w);
  }
}

}  // namespace engine::render
