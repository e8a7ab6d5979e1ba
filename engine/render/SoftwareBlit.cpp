/*
 * Writes 32-bit pixels straight into an SDL surface: plain, tinted and turned images and filled
 * rectangles, blended over what is there. The rectangular calls clip first, then work row by row,
 * four pixels at a time under SSE2 and singly for the rest of the row; both ways must round alike
 * or seams would show. Two roundings are in use, a shift by 8 in the plain blit and an exact
 * division by 255 when blending tinted, turned and filled pixels, and they are not
 * interchangeable. Nothing here locks a surface, so its pixels must already be accessible.
 */
#include "engine/render/SoftwareBlit.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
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
  // The shortcut is needed for the result, not just for speed: 200 * 255 >> 8 is 199, so an opaque
  // pixel would otherwise lose one step. The same goes for the target kept under alpha 0.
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
      // For values up to 255, xor with 255 is 255 - a. The products are at most 65025, so the low
      // 16 bits hold them whole.
      __m128i ms = _mm_or_si128(a16, alphaWord), md = _mm_xor_si128(a16, low8);
      return _mm_add_epi16(_mm_srli_epi16(_mm_mullo_epi16(s16, ms), 8), _mm_srli_epi16(_mm_mullo_epi16(d16, md), 8));
    };
    __m128i lo = half(_mm_unpacklo_epi8(s, zero), _mm_unpacklo_epi8(d, zero), aLo);
    __m128i hi = half(_mm_unpackhi_epi8(s, zero), _mm_unpackhi_epi8(d, zero), aHi);
    __m128i mixed = _mm_packus_epi16(lo, hi);
    // The blend can come out one step low for fully opaque or clear pixels in a mixed group, so
    // the masks put the exact source or target pixel back, as BlendPixel's early returns do.
    mixed = _mm_or_si128(_mm_and_si128(opaque, s), _mm_andnot_si128(opaque, mixed));
    mixed = _mm_or_si128(_mm_and_si128(transparent, d), _mm_andnot_si128(transparent, mixed));
    _mm_storeu_si128(reinterpret_cast<__m128i*>(dst + i), mixed);
  }
#endif
  for (; i < n; ++i) dst[i] = BlendPixel(src[i], dst[i]);
}

// x / 255 rounded down, exactly, for x up to 255 * 255.
inline uint32_t Div255(uint32_t x) { return (x + 1 + (x >> 8)) >> 8; }

#if defined(__SSE2__)
// Div255 on eight 16-bit lanes (each at most 255 * 255).
inline __m128i Div255x8(__m128i x) {
  // At the top of the range 65025 + 1 + 254 = 65280 still fits 16 bits, so no lane wraps.
  return _mm_srli_epi16(_mm_add_epi16(_mm_add_epi16(x, _mm_set1_epi16(1)), _mm_srli_epi16(x, 8)), 8);
}
// Each pixel's alpha word copied to its four words.
inline __m128i SpreadAlpha(__m128i px16) {
  return _mm_shufflehi_epi16(_mm_shufflelo_epi16(px16, _MM_SHUFFLE(3, 3, 3, 3)), _MM_SHUFFLE(3, 3, 3, 3));
}
#endif

bool Supported(SDL_Surface* target) {
  return target && (target->format->format == SDL_PIXELFORMAT_ARGB8888 || target->format->format == SDL_PIXELFORMAT_RGB888);
}

// The part of a rectangle inside the target; false when nothing is.
bool ClipToTarget(SDL_Surface* target, int& x, int& y, int& w, int& h) {
  // A cut on the left shrinks the width as well: x -3 with width 10 becomes x 0 with width 7. A
  // rectangle wholly outside ends with a size of zero or less.
  if (x < 0) { w += x; x = 0; }
  if (y < 0) { h += y; y = 0; }
  w = std::min(w, target->w - x);
  h = std::min(h, target->h - y);
  return w > 0 && h > 0;
}

// A blit's source area and placement, clipped to the source and then to the target; false when
// nothing is left. (sx, sy) is where the clipped area starts in the source.
struct Blit {
  int sx, sy, x, y, w, h;
};
bool ClipBlit(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, Blit& out) {
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || !Supported(target)) return false;
  int sx = area.x, sy = area.y, w = area.w, h = area.h;
  // Moving the source start moves the placement too: area.x -2 with width 10 at x 5 becomes 0, 8
  // and 7, so the remaining pixels stay where they were.
  if (sx < 0) { w += sx; x -= sx; sx = 0; }
  if (sy < 0) { h += sy; y -= sy; sy = 0; }
  w = std::min(w, source->w - sx);
  h = std::min(h, source->h - sy);
  const int x0 = x, y0 = y;
  if (!ClipToTarget(target, x, y, w, h)) return false;
  // What the target cut off on the left or top is skipped in the source: a placement at -3 starts
  // three pixels further in.
  out = {sx + x - x0, sy + y - y0, x, y, w, h};
  return true;
}

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)); }

}  // namespace

// Each pixel is tinted, premultiplied and blended, with every step rounded down by Div255. Source
// alpha 128 with a 128 gives 64; red 200 with r 255 becomes 200 * 64 / 255 = 50; over a target red
// of 100 that makes 50 + 191 * 100 / 255 = 50 + 74 = 124.
void BlitOverTinted(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, uint8_t r, uint8_t g, uint8_t b,
                    uint8_t a) {
  Blit c;
  if (!ClipBlit(source, area, target, x, y, c)) return;
  const int sx = c.sx, sy = c.sy, w = c.w, h = c.h;
  x = c.x;
  y = c.y;
  const uint32_t mr = r, mg = g, mb = b, ma = a;
  for (int row = 0; row < h; ++row) {
    const uint32_t* s = Row(source, sy + row) + sx;
    uint32_t* d = Row(target, y + row) + x;
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i mod = _mm_set_epi16(short(ma), short(mr), short(mg), short(mb), short(ma), short(mr), short(mg), short(mb));
    const __m128i alphaLane = _mm_set_epi16(-1, 0, 0, 0, -1, 0, 0, 0);
    const __m128i full = _mm_set1_epi16(255);
    auto half = [&](__m128i s16, __m128i d16) {
      const __m128i m = Div255x8(_mm_mullo_epi16(s16, mod));  // modulated; its alpha words are the source alpha
      const __m128i sa = SpreadAlpha(m);
      // The alpha words are multiplied by 255 instead of by the alpha, so Div255x8 returns them as
      // they were; only the colours are premultiplied.
      const __m128i premul = Div255x8(_mm_mullo_epi16(m, _mm_or_si128(_mm_andnot_si128(alphaLane, sa), _mm_and_si128(alphaLane, full))));
      return _mm_add_epi16(premul, Div255x8(_mm_mullo_epi16(d16, _mm_sub_epi16(full, sa))));
    };
    for (; i + 4 <= w; i += 4) {
      const __m128i sp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(s + i));
      // Only the untinted alpha is tested. A pixel whose tinted alpha falls to 0 adds nothing and
      // weighs the target by 255 / 255, so it comes out unchanged, as with the scalar loop's
      // continue.
      if (_mm_movemask_epi8(_mm_cmpeq_epi32(_mm_srli_epi32(sp, 24), zero)) == 0xFFFF) continue;  // all clear
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i lo = half(_mm_unpacklo_epi8(sp, zero), _mm_unpacklo_epi8(dp, zero));
      const __m128i hi = half(_mm_unpackhi_epi8(sp, zero), _mm_unpackhi_epi8(dp, zero));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < w; ++i) {
      const uint32_t p = s[i];
      // Modulated, then premultiplied, then blended: SDL's order and rounding.
      const uint32_t sa = Div255((p >> 24) * ma);
      if (sa == 0) continue;
      const uint32_t sr = Div255(Div255(((p >> 16) & 0xFF) * mr) * sa);
      const uint32_t sg = Div255(Div255(((p >> 8) & 0xFF) * mg) * sa);
      const uint32_t sb = Div255(Div255((p & 0xFF) * mb) * sa);
      const uint32_t q = d[i], inv = 255 - sa;
      const uint32_t dr = sr + Div255(inv * ((q >> 16) & 0xFF)), dg = sg + Div255(inv * ((q >> 8) & 0xFF));
      const uint32_t db = sb + Div255(inv * (q & 0xFF)), da = sa + Div255(inv * (q >> 24));
      d[i] = da << 24 | dr << 16 | dg << 8 | db;
    }
  }
}

namespace {

// p + (q - p) * f / 256 on all four channels of two packed pixels at once.
inline uint32_t Lerp(uint32_t p, uint32_t q, uint32_t f) {
  // Two channels share a word, 16 bits apart. The weights add up to 256, so a channel reaches 255
  // * 256 = 65280 at most and can't carry into its neighbour. This needs f within 0 to 256.
  const uint32_t g = 256 - f;
  const uint32_t rb = (((p & 0xFF00FFu) * g + (q & 0xFF00FFu) * f) >> 8) & 0xFF00FFu;
  const uint32_t ag = (((p >> 8) & 0xFF00FFu) * g + ((q >> 8) & 0xFF00FFu) * f) & 0xFF00FF00u;
  return rb | ag;
}

}  // namespace

// Works backwards from the target: the turned corners give a box, and pixel centres are turned
// back into the image and mixed from the four image pixels around them. Because the colours are
// premultiplied, taps outside the image can count as plain 0 and the edge fades without dark
// fringes.
void BlitTurned(const uint32_t* premultiplied, int w, int h, float pivotX, float pivotY, float degrees, SDL_Surface* target, float targetX,
                float targetY, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!premultiplied || w <= 0 || h <= 0 || !Supported(target) || a == 0) return;
  if (!std::isfinite(degrees) || !std::isfinite(targetX) || !std::isfinite(targetY)) return;
  const float rad = degrees * 0.017453292519943295f, c = std::cos(rad), s = std::sin(rad);
  // The image's corners turned (x, y) -> (x c + y s, -x s + y c) about the pivot: the box drawn.
  float x0 = 0.0f, x1 = 0.0f, y0 = 0.0f, y1 = 0.0f;
  bool first = true;
  for (float cx : {-pivotX, float(w) - pivotX}) {
    for (float cy : {-pivotY, float(h) - pivotY}) {
      const float tx = cx * c + cy * s, ty = -cx * s + cy * c;
      x0 = first ? tx : std::min(x0, tx);
      x1 = first ? tx : std::max(x1, tx);
      y0 = first ? ty : std::min(y0, ty);
      y1 = first ? ty : std::max(y1, ty);
      first = false;
    }
  }
  constexpr float kFar = 1 << 20;
  if (std::fabs(targetX) > kFar || std::fabs(targetY) > kFar) return;
  // The margin of one covers the half-pixel fade outside the image's edge and the rounding.
  int bx0 = int(std::floor(targetX + x0)) - 1, bx1 = int(std::ceil(targetX + x1)) + 1;
  int by0 = int(std::floor(targetY + y0)) - 1, by1 = int(std::ceil(targetY + y1)) + 1;
  bx0 = std::max(bx0, 0);
  by0 = std::max(by0, 0);
  bx1 = std::min(bx1, target->w);
  by1 = std::min(by1, target->h);
  if (bx0 >= bx1 || by0 >= by1) return;
  const bool tinted = r != 255 || g != 255 || b != 255 || a != 255;
  const uint32_t mr = r, mg = g, mb = b, ma = a;
  // Image coordinates in 16.16 fixed point, stepped along each row; pixel centres at .5.
  constexpr float kOne = 65536.0f;
  // One pixel to the right in the target moves the sample by (cos, sin) in the image: at 90
  // degrees du is 0 and dv is 65536, so a row walks down a column.
  const int32_t du = int32_t(std::lround(c * kOne)), dv = int32_t(std::lround(s * kOne));
  auto tap = [&](int x, int y) -> uint32_t {
    return (x < 0 || y < 0 || x >= w || y >= h) ? 0u : premultiplied[size_t(y) * size_t(w) + size_t(x)];
  };
  // One output pixel from its four taps (premultiplied), blended over the target.
  auto put = [&](uint32_t* d, uint32_t a00, uint32_t a10, uint32_t a01, uint32_t a11, uint32_t fx, uint32_t fy) {
    if ((a00 | a10 | a01 | a11) == 0) return;
    const uint32_t p = Lerp(Lerp(a00, a10, fx), Lerp(a01, a11, fx), fy);
    if (p == 0) return;
    uint32_t sa = p >> 24, sr = (p >> 16) & 0xFF, sg = (p >> 8) & 0xFF, sb = p & 0xFF;
    if (tinted) {
      // The colours already carry the image's alpha, so the tint's alpha has to scale them along
      // with its colour.
      sa = Div255(sa * ma);
      sr = Div255(Div255(sr * mr) * ma);
      sg = Div255(Div255(sg * mg) * ma);
      sb = Div255(Div255(sb * mb) * ma);
      if (sa == 0 && (sr | sg | sb) == 0) return;
    }
    const uint32_t q = *d, inv = 255 - sa;
    if (inv == 0) {
      *d = 0xFF000000u | sr << 16 | sg << 8 | sb;
      return;
    }
    // The clamps matter because premultiplied colours are not checked against their alpha here; a
    // sum above 255 would spill into the next channel.
    const uint32_t dr = std::min<uint32_t>(255, sr + Div255(inv * ((q >> 16) & 0xFF)));
    const uint32_t dg = std::min<uint32_t>(255, sg + Div255(inv * ((q >> 8) & 0xFF)));
    const uint32_t db = std::min<uint32_t>(255, sb + Div255(inv * (q & 0xFF)));
    const uint32_t da = std::min<uint32_t>(255, sa + Div255(inv * (q >> 24)));
    *d = da << 24 | dr << 16 | dg << 8 | db;
  };
  // The steps k of a row (0 <= k < n) at which lo <= f0 + df k < hi, narrowed by one at each end
  // (rounding), into [k0, k1).
  auto within = [](int64_t f0, int64_t df, int64_t lo, int64_t hi, int& k0, int& k1) {
    // C++ division cuts toward zero, but the bounds need the floor: -7 over 2 must give -4, not
    // -3.
    auto floorDiv = [](int64_t a, int64_t b) { return a >= 0 ? a / b : -((-a + b - 1) / b); };
    int64_t first = 0, end = 0;
    if (df == 0) {
      if (f0 < lo || f0 >= hi) k1 = k0;
      return;
    }
    if (df > 0) {
      first = -floorDiv(f0 - lo, df);  // ceil((lo - f0) / df)
      end = -floorDiv(f0 - hi, df);    // ceil((hi - f0) / df)
    } else {
      first = floorDiv(f0 - hi, -df) + 1;
      end = floorDiv(f0 - lo, -df) + 1;
    }
    k0 = int(std::max<int64_t>(k0, first + 1));
    k1 = int(std::min<int64_t>(k1, end - 1));
    if (k1 < k0) k1 = k0;
  };
  // A sample's column must stay below w - 1 so that its right neighbour exists: with w 8 the last
  // allowed column is 6, and with w 1 no sample qualifies.
  const int64_t innerU = int64_t(w - 1) << 16, innerV = int64_t(h - 1) << 16;
  for (int y = by0; y < by1; ++y) {
    const float dy = float(y) + 0.5f - targetY, dx = float(bx0) + 0.5f - targetX;
    // The inverse turn: (dx, dy) -> (dx c - dy s, dx s + dy c), then from the pivot; -0.5 for the
    // pixel centres the samples sit on.
    const int32_t u0 = int32_t(std::lround((dx * c - dy * s + pivotX - 0.5f) * kOne));
    const int32_t v0 = int32_t(std::lround((dx * s + dy * c + pivotY - 0.5f) * kOne));
    uint32_t* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y) * size_t(target->pitch));
    // Where all four taps lie inside the image no tap needs a bounds check.
    const int n = bx1 - bx0;
    int k0 = 0, k1 = n;
    within(u0, du, 0, innerU, k0, k1);
    within(v0, dv, 0, innerV, k0, k1);
    auto edge = [&](int from, int to) {
      int32_t u = u0 + du * from, v = v0 + dv * from;
      for (int k = from; k < to; ++k, u += du, v += dv) {
        // The fraction bits agree with this floor: u = -16384 (-0.25) gives column -1 and weight
        // 192 / 256 = 0.75 toward column 0. A division would give column 0 instead.
        const int sx = u >> 16, sy = v >> 16;  // floor: arithmetic shifts
        // Column or row -1 is kept, as its right or lower taps can still touch the image.
        if (sx < -1 || sy < -1 || sx >= w || sy >= h) continue;
        put(d + bx0 + k, tap(sx, sy), tap(sx + 1, sy), tap(sx, sy + 1), tap(sx + 1, sy + 1), (uint32_t(u) >> 8) & 0xFFu,
            (uint32_t(v) >> 8) & 0xFFu);
      }
    };
    edge(0, k0);
    int32_t u = u0 + du * k0, v = v0 + dv * k0;
    for (int k = k0; k < k1; ++k, u += du, v += dv) {
      // Rows are packed w pixels apart, so p[w] is the pixel below. The reads are unchecked and
      // rely on both calls of within.
      const uint32_t* p = premultiplied + size_t(v >> 16) * size_t(w) + size_t(u >> 16);
      put(d + bx0 + k, p[0], p[1], p[w], p[w + 1], (uint32_t(u) >> 8) & 0xFFu, (uint32_t(v) >> 8) & 0xFFu);
    }
    edge(std::max(k0, k1), n);
  }
}

void FillOver(SDL_Surface* target, const SDL_Rect& rect, uint8_t r, uint8_t g, uint8_t b, uint8_t a) {
  if (!Supported(target) || a == 0) return;
  int x = rect.x, y = rect.y, w = rect.w, h = rect.h;
  if (!ClipToTarget(target, x, y, w, h)) return;
  // SDL's blended fill: the colour premultiplied by its alpha, the target weighted by the rest.
  const uint32_t pr = Div255(uint32_t(r) * a), pg = Div255(uint32_t(g) * a), pb = Div255(uint32_t(b) * a), inv = 255u - a;
  const uint32_t plain = uint32_t(a) << 24 | pr << 16 | pg << 8 | pb;
  for (int row = 0; row < h; ++row) {
    uint32_t* d = Row(target, y + row) + x;
    if (inv == 0) {
      std::fill_n(d, w, plain);
      continue;
    }
    int i = 0;
#if defined(__SSE2__)
    const __m128i zero = _mm_setzero_si128();
    const __m128i colour = _mm_set_epi16(short(a), short(pr), short(pg), short(pb), short(a), short(pr), short(pg), short(pb));
    const __m128i weight = _mm_set1_epi16(short(inv));
    for (; i + 4 <= w; i += 4) {
      const __m128i dp = _mm_loadu_si128(reinterpret_cast<const __m128i*>(d + i));
      const __m128i lo = _mm_add_epi16(colour, Div255x8(_mm_mullo_epi16(_mm_unpacklo_epi8(dp, zero), weight)));
      const __m128i hi = _mm_add_epi16(colour, Div255x8(_mm_mullo_epi16(_mm_unpackhi_epi8(dp, zero), weight)));
      _mm_storeu_si128(reinterpret_cast<__m128i*>(d + i), _mm_packus_epi16(lo, hi));
    }
#endif
    for (; i < w; ++i) {
      const uint32_t q = d[i];
      d[i] = (a + Div255(inv * (q >> 24))) << 24 | (pr + Div255(inv * ((q >> 16) & 0xFF))) << 16 |
             (pg + Div255(inv * ((q >> 8) & 0xFF))) << 8 | (pb + Div255(inv * (q & 0xFF)));
    }
  }
}

void BlitOver(SDL_Surface* source, const SDL_Rect& area, SDL_Surface* target, int x, int y, bool opaque) {
  Blit c;
  if (!ClipBlit(source, area, target, x, y, c)) return;
  const int sx = c.sx, sy = c.sy, w = c.w, h = c.h;
  x = c.x;
  y = c.y;
  for (int row = 0; row < h; ++row) {
    const auto* s = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(source->pixels) + size_t(sy + row) * size_t(source->pitch)) + sx;
    auto* d = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(target->pixels) + size_t(y + row) * size_t(target->pitch)) + x;
    // The caller's word is taken for opaque without looking at the pixels; a wrong true would copy
    // clear pixels over the target. memcpy also needs the two memory areas not to overlap.
    if (opaque) std::memcpy(d, s, size_t(w) * 4);
    else BlendRow(s, d, w);
  }
}

}  // namespace engine::render
