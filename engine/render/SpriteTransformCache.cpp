#include "engine/render/SpriteTransformCache.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>
#include <vector>

namespace engine::render {
namespace {

struct Premul {
  float r = 0, g = 0, b = 0, a = 0;
};

// Premultiplied image in floats: averaging and interpolation without dark fringes.
struct Image {
  int w = 0, h = 0;
  std::vector<Premul> px;
  Premul At(int x, int y) const { return (x < 0 || y < 0 || x >= w || y >= h) ? Premul{} : px[size_t(y) * size_t(w) + size_t(x)]; }
  Premul Bilinear(float x, float y) const;
};

// One ARGB8888 pixel as premultiplied floats, and back (with its alpha multiplied by `alpha`).
Premul Unpack(uint32_t p) {
  float a = float((p >> 24) & 0xFF) / 255.0f;
  return {float((p >> 16) & 0xFF) * a, float((p >> 8) & 0xFF) * a, float(p & 0xFF) * a, a};
}

// Rounded to the nearest whole number, for v >= 0 (what lround does there, without its call).
inline uint32_t RoundUp(float v) { return uint32_t(v + 0.5f); }

uint32_t Pack(const Premul& p, float alpha) {
  uint32_t a = RoundUp(std::clamp(p.a * alpha, 0.0f, 1.0f) * 255.0f);
  uint32_t r = 0, g = 0, b = 0;
  if (p.a > 1e-6f) {
    r = RoundUp(std::clamp(p.r / p.a, 0.0f, 255.0f));
    g = RoundUp(std::clamp(p.g / p.a, 0.0f, 255.0f));
    b = RoundUp(std::clamp(p.b / p.a, 0.0f, 255.0f));
  }
  return (a << 24) | (r << 16) | (g << 8) | b;
}

uint32_t* Row(SDL_Surface* s, int y) { return reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch)); }

Image FromSurface(SDL_Surface* s) {
  Image img;
  img.w = s->w;
  img.h = s->h;
  img.px.resize(size_t(s->w) * size_t(s->h));
  SDL_LockSurface(s);
  for (int y = 0; y < s->h; ++y) {
    const uint32_t* row = Row(s, y);
    for (int x = 0; x < s->w; ++x) img.px[size_t(y) * size_t(s->w) + size_t(x)] = Unpack(row[x]);
  }
  SDL_UnlockSurface(s);
  return img;
}

SDL_Surface* ToSurface(const Image& img, float alpha) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, img.w, img.h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < img.h; ++y) {
    uint32_t* row = Row(s, y);
    for (int x = 0; x < img.w; ++x) row[x] = Pack(img.px[size_t(y) * size_t(img.w) + size_t(x)], alpha);
  }
  return s;
}

// Bilinear sample at (x, y) (pixel centres at .5) of an image read through `at`.
template <class At>
Premul Bilinear(const At& at, float x, float y) {
  x -= 0.5f;
  y -= 0.5f;
  int x0 = int(std::floor(x)), y0 = int(std::floor(y));
  float fx = x - float(x0), fy = y - float(y0);
  Premul a = at(x0, y0), b = at(x0 + 1, y0), c = at(x0, y0 + 1), d = at(x0 + 1, y0 + 1);
  auto mix = [](Premul p, Premul q, float t) {
    return Premul{p.r + (q.r - p.r) * t, p.g + (q.g - p.g) * t, p.b + (q.b - p.b) * t, p.a + (q.a - p.a) * t};
  };
  return mix(mix(a, b, fx), mix(c, d, fx), fy);
}

// Resized from srcW x srcH (read through `at`, transparent outside) to w x h, each output pixel
// handed to `put`: box average when shrinking (every source pixel counts), bilinear when growing.
template <class At, class Put>
void ResizeWith(int srcW, int srcH, const At& at, int w, int h, bool flipX, bool flipY, const Put& put) {
  float sx = float(srcW) / float(w), sy = float(srcH) / float(h);
  for (int y = 0; y < h; ++y) {
    int ty = flipY ? h - 1 - y : y;
    for (int x = 0; x < w; ++x) {
      int tx = flipX ? w - 1 - x : x;
      Premul acc;
      if (sx >= 1.0f && sy >= 1.0f) {
        int x0 = int(float(x) * sx), x1 = std::max(x0 + 1, int(std::ceil(float(x + 1) * sx)));
        int y0 = int(float(y) * sy), y1 = std::max(y0 + 1, int(std::ceil(float(y + 1) * sy)));
        x1 = std::min(x1, srcW);
        y1 = std::min(y1, srcH);
        int n = 0;
        for (int yy = y0; yy < y1; ++yy) {
          for (int xx = x0; xx < x1; ++xx) {
            const Premul p = at(xx, yy);
            acc.r += p.r;
            acc.g += p.g;
            acc.b += p.b;
            acc.a += p.a;
            ++n;
          }
        }
        if (n > 0) acc = {acc.r / float(n), acc.g / float(n), acc.b / float(n), acc.a / float(n)};
      } else {
        acc = Bilinear(at, (float(x) + 0.5f) * sx, (float(y) + 0.5f) * sy);
      }
      put(tx, ty, acc);
    }
  }
}

Premul Image::Bilinear(float x, float y) const {
  return render::Bilinear([this](int px, int py) { return At(px, py); }, x, y);
}

// Resized to w x h (see ResizeWith), as floats: the turned variants resample it once more.
Image Resize(const Image& src, int w, int h, bool flipX, bool flipY) {
  Image out;
  out.w = w;
  out.h = h;
  out.px.resize(size_t(w) * size_t(h));
  ResizeWith(src.w, src.h, [&](int x, int y) { return src.At(x, y); }, w, h, flipX, flipY,
             [&](int x, int y, const Premul& p) { out.px[size_t(y) * size_t(w) + size_t(x)] = p; });
  return out;
}

// Resized straight from the ARGB8888 source into a new ARGB8888 surface: no float copies, which
// for a cloud would be tens of megabytes at once.
SDL_Surface* ResizeToSurface(SDL_Surface* source, int w, int h, bool flipX, bool flipY, float alpha) {
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  SDL_LockSurface(source);
  const int sw = source->w, sh = source->h;
  ResizeWith(
      sw, sh, [&](int x, int y) { return (x < 0 || y < 0 || x >= sw || y >= sh) ? Premul{} : Unpack(Row(source, y)[x]); }, w, h, flipX,
      flipY, [&](int x, int y, const Premul& p) { Row(out, y)[x] = Pack(p, alpha); });
  SDL_UnlockSurface(source);
  return out;
}

// Resized to w x h reading only inside the image (edge pixels repeat): box average along a
// shrinking axis, linear along a growing one.
template <class Put>
void ResizeClamped(const Image& src, int w, int h, const Put& put) {
  const float sx = float(src.w) / float(w), sy = float(src.h) / float(h);
  auto at = [&](int x, int y) -> const Premul& {
    return src.px[size_t(std::clamp(y, 0, src.h - 1)) * size_t(src.w) + size_t(std::clamp(x, 0, src.w - 1))];
  };
  // One axis's taps for output index i: [first, last) box or two linear taps with a weight.
  struct Taps {
    int a = 0, b = 0;
    float t = 0.0f;
    bool box = false;
  };
  auto taps = [](int i, float scale) {
    Taps k;
    if (scale >= 1.0f) {
      k.box = true;
      k.a = int(float(i) * scale);
      k.b = std::max(k.a + 1, int(std::ceil(float(i + 1) * scale)));
    } else {
      float p = (float(i) + 0.5f) * scale - 0.5f;
      k.a = int(std::floor(p));
      k.b = k.a + 1;
      k.t = p - float(k.a);
    }
    return k;
  };
  for (int y = 0; y < h; ++y) {
    const Taps ty = taps(y, sy);
    for (int x = 0; x < w; ++x) {
      const Taps tx = taps(x, sx);
      Premul acc;
      float weight = 0.0f;
      auto add = [&](int xx, int yy, float k) {
        const Premul& p = at(xx, yy);
        acc.r += p.r * k;
        acc.g += p.g * k;
        acc.b += p.b * k;
        acc.a += p.a * k;
        weight += k;
      };
      const int y0 = ty.a, y1 = ty.box ? std::min(ty.b, src.h) : ty.b + 1;
      const int x0 = tx.a, x1 = tx.box ? std::min(tx.b, src.w) : tx.b + 1;
      for (int yy = y0; yy < y1; ++yy) {
        const float wy = ty.box ? 1.0f : (yy == ty.a ? 1.0f - ty.t : ty.t);
        for (int xx = x0; xx < x1; ++xx) {
          const float wx = tx.box ? 1.0f : (xx == tx.a ? 1.0f - tx.t : tx.t);
          add(xx, yy, wx * wy);
        }
      }
      if (weight > 0.0f) acc = {acc.r / weight, acc.g / weight, acc.b / weight, acc.a / weight};
      put(x, y, acc);
    }
  }
}

// Partition: rows are taken in strips; a column of a strip is transparent, opaque or mixed. Short
// opaque runs and short transparent gaps join the mixed parts around them: a draw call costs more
// than blending a few pixels.
constexpr int kStripRows = 16;
constexpr int kMinOpaqueRun = 32;
constexpr int kMinTransparentGap = 16;

enum class Coverage : uint8_t { kTransparent, kOpaque, kMixed };

struct Run {
  int x0, x1;
  Coverage c;
};

// Adjacent runs of one kind become one.
void Merge(std::vector<Run>& runs) {
  size_t n = 0;
  for (const Run& r : runs) {
    if (n > 0 && runs[n - 1].c == r.c) runs[n - 1].x1 = r.x1;
    else runs[n++] = r;
  }
  runs.resize(n);
}

}  // namespace

std::vector<SpritePart> SpriteTransformCache::Partition(SDL_Surface* image) {
  std::vector<SpritePart> parts;
  if (!image || image->format->format != SDL_PIXELFORMAT_ARGB8888 || image->w <= 0 || image->h <= 0) return parts;
  const int w = image->w, h = image->h;
  std::vector<uint8_t> any(static_cast<size_t>(w)), all(static_cast<size_t>(w));
  std::vector<Run> runs;
  size_t previousStrip = 0;  // the first part of the strip above, for joining parts vertically
  int64_t skipped = 0, copied = 0;
  SDL_LockSurface(image);
  for (int y0 = 0; y0 < h; y0 += kStripRows) {
    const int y1 = std::min(h, y0 + kStripRows);
    std::fill(any.begin(), any.end(), uint8_t(0));
    std::fill(all.begin(), all.end(), uint8_t(1));
    for (int y = y0; y < y1; ++y) {
      const auto* row = reinterpret_cast<const uint32_t*>(static_cast<const uint8_t*>(image->pixels) + size_t(y) * size_t(image->pitch));
      for (int x = 0; x < w; ++x) {
        uint32_t a = row[x] >> 24;
        any[size_t(x)] |= uint8_t(a != 0);
        all[size_t(x)] &= uint8_t(a == 255);
      }
    }
    runs.clear();
    for (int x = 0; x < w; ++x) {
      Coverage c = all[size_t(x)] ? Coverage::kOpaque : any[size_t(x)] ? Coverage::kMixed : Coverage::kTransparent;
      if (!runs.empty() && runs.back().c == c) runs.back().x1 = x + 1;
      else runs.push_back({x, x + 1, c});
    }
    for (size_t i = 0; i < runs.size(); ++i) {
      Run& r = runs[i];
      bool inside = i > 0 && i + 1 < runs.size();
      if (r.c == Coverage::kOpaque && r.x1 - r.x0 < kMinOpaqueRun) r.c = Coverage::kMixed;
      if (r.c == Coverage::kTransparent && inside && r.x1 - r.x0 < kMinTransparentGap) r.c = Coverage::kMixed;
    }
    Merge(runs);
    const size_t stripStart = parts.size();
    for (const Run& r : runs) {
      int64_t area = int64_t(r.x1 - r.x0) * (y1 - y0);
      if (r.c == Coverage::kTransparent) {
        skipped += area;
        continue;
      }
      if (r.c == Coverage::kOpaque) copied += area;
      bool opaque = r.c == Coverage::kOpaque;
      bool joined = false;
      for (size_t i = previousStrip; i < stripStart; ++i) {
        SpritePart& p = parts[i];
        if (p.x == r.x0 && p.w == r.x1 - r.x0 && p.opaque == opaque && p.y + p.h == y0) {
          p.h += y1 - y0;
          joined = true;
          break;
        }
      }
      if (!joined) parts.push_back({r.x0, y0, r.x1 - r.x0, y1 - y0, opaque});
    }
    // Parts that grew stay in the range searched by the next strip.
    size_t first = previousStrip;
    while (first < stripStart && parts[first].y + parts[first].h != y1) ++first;
    previousStrip = first;
  }
  SDL_UnlockSurface(image);
  if ((skipped + copied) * 4 < int64_t(w) * h) parts.clear();  // mostly blended anyway: one draw is cheaper
  return parts;
}

SpriteTransformCache::~SpriteTransformCache() {
  for (Entry& e : order_) Release(e.sprite);
}

SpriteTransformCache::Order::iterator SpriteTransformCache::Drop(Order::iterator it) {
  pixels_ -= it->pixels;
  Release(it->sprite);
  entries_.erase(it->key);
  return order_.erase(it);
}

bool SpriteTransformCache::MakeRoom(int64_t pixels, size_t keys) {
  while (!order_.empty() && (pixels_ + pixels > kPixelBudget || entries_.size() + keys > kMaxEntries)) {
    auto last = std::prev(order_.end());
    if (last->lastFrame == frame_) return false;  // everything left is in this frame's picture
    Drop(last);
    ++stats_.evictions;
  }
  return pixels_ + pixels <= kPixelBudget;
}

void SpriteTransformCache::Release(TransformedSprite& sprite) {
  if (sprite.texture) SDL_DestroyTexture(sprite.texture);
  if (sprite.image) SDL_FreeSurface(sprite.image);
  sprite.texture = nullptr;
  sprite.image = nullptr;
}

SDL_Texture* SpriteTransformCache::TextureOf(const TransformedSprite& sprite) {
  if (!sprite.texture && sprite.image) {
    sprite.texture = SDL_CreateTextureFromSurface(renderer_, sprite.image);
    if (sprite.texture) SDL_SetTextureBlendMode(sprite.texture, SDL_BLENDMODE_BLEND);
  }
  return sprite.texture;
}

SDL_Surface* SpriteTransformCache::Transform(SDL_Surface* source, int w, int h, int degree, bool flipX, bool flipY, Vector2 pivot,
                                             Vector2& pivotOut, float alpha) {
  // The pivot in the scaled image, from the top left (the caller's pivot counts from the bottom).
  Vector2 p{pivot.x * float(w), (1.0f - pivot.y) * float(h)};
  if (degree == 0) {
    pivotOut = p;
    return ResizeToSurface(source, w, h, flipX, flipY, alpha);
  }
  Image scaled = Resize(FromSurface(source), w, h, flipX, flipY);
  float rad = float(degree) * Mathf::Deg2Rad, c = std::cos(rad), s = std::sin(rad);
  int bw = int(std::ceil(std::fabs(float(w) * c) + std::fabs(float(h) * s))) + 2;
  int bh = int(std::ceil(std::fabs(float(w) * s) + std::fabs(float(h) * c))) + 2;
  Image turned;
  turned.w = bw;
  turned.h = bh;
  turned.px.resize(size_t(bw) * size_t(bh));
  float cx = float(bw) * 0.5f, cy = float(bh) * 0.5f, icx = float(w) * 0.5f, icy = float(h) * 0.5f;
  // Counter-clockwise on screen with y pointing down: (x, y) -> (x c + y s, -x s + y c).
  for (int y = 0; y < bh; ++y) {
    for (int x = 0; x < bw; ++x) {
      float dx = float(x) + 0.5f - cx, dy = float(y) + 0.5f - cy;
      float sxp = dx * c - dy * s, syp = dx * s + dy * c;  // the inverse turn
      turned.px[size_t(y) * size_t(bw) + size_t(x)] = scaled.Bilinear(sxp + icx, syp + icy);
    }
  }
  float dx = p.x - icx, dy = p.y - icy;
  pivotOut = {cx + dx * c + dy * s, cy - dx * s + dy * c};
  return ToSurface(turned, alpha);
}

bool SpriteTransformCache::TurnsAlike(SDL_Surface* source) {
  if (!source || source->format->format != SDL_PIXELFORMAT_ARGB8888 || source->w != source->h || source->w < 4 ||
      source->w * source->h > kMaxTurnedPixels) {
    return false;
  }
  const Image img = FromSurface(source);
  const float c = float(img.w) * 0.5f;
  // Turned about its centre by a few angles, every pixel within a few levels of the unturned one.
  constexpr float kTolerance = 16.0f;  // of 255: the rim of a soft puff resamples about 12 off
  for (float degrees : {17.0f, 45.0f, 90.0f, 143.0f}) {
    const float rad = degrees * Mathf::Deg2Rad, cs = std::cos(rad), sn = std::sin(rad);
    for (int y = 0; y < img.h; ++y) {
      for (int x = 0; x < img.w; ++x) {
        const float dx = float(x) + 0.5f - c, dy = float(y) + 0.5f - c;
        const Premul turned = img.Bilinear(c + dx * cs - dy * sn, c + dx * sn + dy * cs);
        const Premul& p = img.px[size_t(y) * size_t(img.w) + size_t(x)];
        if (std::fabs(turned.a - p.a) * 255.0f > kTolerance || std::fabs(turned.r - p.r) > kTolerance ||
            std::fabs(turned.g - p.g) > kTolerance || std::fabs(turned.b - p.b) > kTolerance) {
          return false;
        }
      }
    }
  }
  return true;
}

SDL_Surface* SpriteTransformCache::Slice(SDL_Surface* source, int w, int h, const std::array<int, 4>& sourceBorder,
                                         const std::array<int, 4>& border) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  const Image src = FromSurface(source);
  // Edges top-down in both images: columns left, middle, right; rows top, middle, bottom.
  const int sxs[4] = {0, sourceBorder[0], src.w - sourceBorder[2], src.w};
  const int sys[4] = {0, sourceBorder[3], src.h - sourceBorder[1], src.h};
  const int dxs[4] = {0, border[0], w - border[2], w};
  const int dys[4] = {0, border[3], h - border[1], h};
  SDL_Surface* out = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!out) return nullptr;
  for (int j = 0; j < 3; ++j) {
    for (int i = 0; i < 3; ++i) {
      const int cw = sxs[i + 1] - sxs[i], ch = sys[j + 1] - sys[j];
      const int ow = dxs[i + 1] - dxs[i], oh = dys[j + 1] - dys[j];
      if (cw <= 0 || ch <= 0 || ow <= 0 || oh <= 0) continue;
      Image cell;
      cell.w = cw;
      cell.h = ch;
      cell.px.resize(size_t(cw) * size_t(ch));
      for (int y = 0; y < ch; ++y) {
        for (int x = 0; x < cw; ++x) cell.px[size_t(y) * size_t(cw) + size_t(x)] = src.At(sxs[i] + x, sys[j] + y);
      }
      // Stretched cells read clamped at their own edges: no fringe where two cells meet. Written
      // straight into the result: a float copy of a whole panel would be many megabytes.
      auto put = [&](int x, int y, const Premul& p) { Row(out, dys[j] + y)[dxs[i] + x] = Pack(p, 1.0f); };
      // A cell of one colour (a flat panel's middle, most of its area) is a fill.
      bool flat = true;
      const uint32_t first = Row(source, sys[j])[sxs[i]];
      for (int y = 0; flat && y < ch; ++y) {
        const uint32_t* row = Row(source, sys[j] + y) + sxs[i];
        flat = std::all_of(row, row + cw, [first](uint32_t v) { return v == first; });
      }
      if (flat) {
        for (int y = 0; y < oh; ++y) std::fill_n(Row(out, dys[j] + y) + dxs[i], ow, first);
        continue;
      }
      if (ow == cw && oh == ch) {
        for (int y = 0; y < ch; ++y) {
          for (int x = 0; x < cw; ++x) put(x, y, cell.px[size_t(y) * size_t(cw) + size_t(x)]);
        }
      } else {
        ResizeClamped(cell, ow, oh, put);
      }
    }
  }
  return out;
}

template <class Build>
const TransformedSprite* SpriteTransformCache::Lookup(const Key& key, int64_t work, int64_t maxPixels, When when, Build&& build) {
  ++stats_.lookups;
  const bool atOnce = when == When::kAtOnce || when == When::kSteady;
  auto found = entries_.find(key);
  if (found == entries_.end()) {
    // A new key: remembered (so a second frame asking for it builds it), room made if need be.
    if (!MakeRoom(0, 1)) return nullptr;
    order_.push_front(Entry{key, {}, frame_, frame_});
    found = entries_.emplace(key, order_.begin()).first;
    if (!atOnce) return nullptr;
  }
  Order::iterator it = found->second;
  if (it != order_.begin()) order_.splice(order_.begin(), order_, it);
  Entry& e = *it;
  e.lastFrame = frame_;
  if (e.sprite.image) {
    ++stats_.hits;
    return &e.sprite;
  }
  if (e.firstFrame == frame_ && !atOnce) return nullptr;
  if (when == When::kSteady && steadyBuiltThisFrame_ >= kSteadyBuildsPerFrame) return nullptr;
  if (builtThisFrame_ > 0 && builtThisFrame_ + work > kBuildPixelsPerFrame) return nullptr;
  if (!MakeRoom(maxPixels, 0)) return nullptr;
  builtThisFrame_ += work;
  if (when == When::kSteady) ++steadyBuiltThisFrame_;
  const Uint64 started = SDL_GetPerformanceCounter();
  Vector2 pivotOut;
  SDL_Surface* img = build(pivotOut);
  if (!img) return nullptr;
  e.sprite = {img, nullptr, img->w, img->h, pivotOut, {}, {}};
  if (img->w * img->h >= kMinPartitionPixels) e.sprite.parts = Partition(img);
  e.pixels = int64_t(e.sprite.width) * e.sprite.height;
  pixels_ += e.pixels;
  const double seconds = double(SDL_GetPerformanceCounter() - started) / double(SDL_GetPerformanceFrequency());
  stats_.buildSeconds += seconds;
  ++stats_.builds;
  if (preparing_) {
    ++stats_.prepared;
  } else {
    ++stats_.buildsLastFrame;
    stats_.buildSecondsLastFrame += seconds;
  }
  return &e.sprite;
}

const TransformedSprite* SpriteTransformCache::Get(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, int degree, bool flipX,
                                                    bool flipY, Vector2 pivot, int alphaLevel, bool whenSteady) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  if (degree != 0 && w * h > kMaxTurnedPixels) return nullptr;
  alphaLevel = std::clamp(alphaLevel, 0, kAlphaLevels);
  const Key key{&sprite, w, h, degree, (flipX ? 1 : 0) | (flipY ? 2 : 0), alphaLevel, 0};
  const int64_t work = int64_t(source->w) * source->h + int64_t(w) * h;
  if (whenSteady && degree != 0) {
    // Angles that keep changing are counted on their turn base (a few recent ones, no entry of
    // their own): a new key every frame would churn the cache for nothing.
    if (auto found = entries_.find(key); found != entries_.end() && found->second->sprite.image) {
      return Lookup(key, work, 0, When::kAtOnce, [](Vector2&) { return static_cast<SDL_Surface*>(nullptr); });
    }
    ++stats_.lookups;
    auto base = entries_.find(Key{&sprite, w, h, -1, key.flips, kAlphaLevels, 0});
    if (base == entries_.end()) return nullptr;
    std::vector<RecentAngle>& recent = base->second->recent;
    auto slot = std::find_if(recent.begin(), recent.end(), [&](const RecentAngle& r) { return r.degree == degree && r.alpha == alphaLevel; });
    if (slot == recent.end()) {
      if (recent.size() < kRecentAngles) {
        recent.push_back({degree, alphaLevel, 0, 0});
        slot = std::prev(recent.end());
      } else {
        slot = std::min_element(recent.begin(), recent.end(), [](const RecentAngle& a, const RecentAngle& b) { return a.lastFrame < b.lastFrame; });
        *slot = {degree, alphaLevel, 0, 0};
      }
    }
    if (slot->lastFrame + 1 == frame_) ++slot->framesRunning;
    else if (slot->lastFrame != frame_) slot->framesRunning = 1;
    slot->lastFrame = frame_;
    if (slot->framesRunning < kSteadyFrames || steadyBuiltThisFrame_ >= kSteadyBuildsPerFrame) return nullptr;
    --stats_.lookups;  // Lookup counts it
  }
  // The turned box is at most twice the area.
  // Small turned variants are built at once: drawing them turned through the renderer instead
  // costs about as much as the build.
  const When when = degree == 0 ? When::kSecondFrame : whenSteady ? When::kSteady : When::kAtOnce;
  return Lookup(key, work, int64_t(w) * h * (degree != 0 ? 2 : 1), when, [&](Vector2& pivotOut) {
    return Transform(source, w, h, degree, flipX, flipY, pivot, pivotOut, float(alphaLevel) / kAlphaLevels);
  });
}

const TransformedSprite* SpriteTransformCache::TurnBase(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, bool flipX, bool flipY,
                                                         Vector2 pivot) {
  if (!source || w <= 0 || h <= 0 || w * h > kMaxTurnedPixels) return nullptr;
  // Degree -1: apart from the upright variant of the same size, which has no premultiplied copy.
  const Key key{&sprite, w, h, -1, (flipX ? 1 : 0) | (flipY ? 2 : 0), kAlphaLevels, 0};
  const int64_t work = int64_t(source->w) * source->h + int64_t(w) * h;
  const TransformedSprite* t = Lookup(key, work, int64_t(w) * h * 2, When::kAtOnce, [&](Vector2& pivotOut) {
    return Transform(source, w, h, 0, flipX, flipY, pivot, pivotOut, 1.0f);
  });
  if (!t) return nullptr;
  Entry& e = *entries_.find(key)->second;
  if (!e.base) {
    e.base = true;
    // Premultiplied once, with rounding: the turned draw samples and blends these directly.
    std::vector<uint32_t>& out = e.sprite.premultiplied;
    out.resize(size_t(w) * size_t(h));
    for (int y = 0; y < h; ++y) {
      const uint32_t* row = Row(e.sprite.image, y);
      for (int x = 0; x < w; ++x) {
        const uint32_t p = row[x], a = p >> 24;
        auto pm = [a](uint32_t c) { return (c * a + 127) / 255; };
        out[size_t(y) * size_t(w) + size_t(x)] = a << 24 | pm((p >> 16) & 0xFF) << 16 | pm((p >> 8) & 0xFF) << 8 | pm(p & 0xFF);
      }
    }
    e.pixels += int64_t(w) * h;
    pixels_ += int64_t(w) * h;
  }
  return t;
}

void SpriteTransformCache::PrepareTurnBase(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, bool flipX, bool flipY,
                                           Vector2 pivot) {
  preparing_ = true;
  const int64_t before = builtThisFrame_;
  builtThisFrame_ = 0;  // ahead of the frames: not held to a frame's share
  TurnBase(sprite, source, w, h, flipX, flipY, pivot);
  builtThisFrame_ = before;
  preparing_ = false;
}

void SpriteTransformCache::PrepareUpright(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, Vector2 pivot) {
  if (!source || w <= 0 || h <= 0) return;
  preparing_ = true;
  const int64_t before = builtThisFrame_;
  builtThisFrame_ = 0;
  const Key key{&sprite, w, h, 0, 0, kAlphaLevels, 0};
  const int64_t work = int64_t(source->w) * source->h + int64_t(w) * h;
  if (Lookup(key, work, int64_t(w) * h, When::kAtOnce, [&](Vector2& pivotOut) {
        return Transform(source, w, h, 0, false, false, pivot, pivotOut, 1.0f);
      })) {
    entries_.find(key)->second->base = true;
  }
  builtThisFrame_ = before;
  preparing_ = false;
}

const TransformedSprite* SpriteTransformCache::GetSliced(const SpriteInfo& sprite, SDL_Surface* source, int w, int h,
                                                          const std::array<int, 4>& sourceBorder, const std::array<int, 4>& border) {
  if (!source || w <= 0 || h <= 0) return nullptr;
  uint64_t slices = 0;
  for (int b : border) slices = (slices << 16) | uint64_t(std::clamp(b, 0, 0xFFFF));
  const Key key{&sprite, w, h, 0, 0, kAlphaLevels, slices | (uint64_t(1) << 63)};
  const int64_t work = int64_t(source->w) * source->h + int64_t(w) * h;
  return Lookup(key, work, int64_t(w) * h, When::kSecondFrame, [&](Vector2& pivotOut) {
    pivotOut = {0.0f, 0.0f};
    return Slice(source, w, h, sourceBorder, border);
  });
}

void SpriteTransformCache::NextFrame() {
  stats_.maxBuildsInAFrame = std::max(stats_.maxBuildsInAFrame, stats_.buildsLastFrame);
  stats_.maxBuildSecondsInAFrame = std::max(stats_.maxBuildSecondsInAFrame, stats_.buildSecondsLastFrame);
  stats_.buildsLastFrame = 0;
  stats_.buildSecondsLastFrame = 0.0;
  ++frame_;
  builtThisFrame_ = 0;
  steadyBuiltThisFrame_ = 0;
  if (frame_ % 30 != 0) return;
  // The least recently used sit at the back: drop from there while they are too old (turn bases
  // and small variants by their own, longer age, passed over until then).
  for (auto it = order_.end(); it != order_.begin();) {
    --it;
    if (it->lastFrame + kKeepFrames >= frame_) break;
    const bool small = it->sprite.image && it->pixels <= kSmallPixels;
    if ((it->base || small) && it->lastFrame + kKeepBaseFrames >= frame_) continue;
    it = Drop(it);
  }
}

}  // namespace engine::render
