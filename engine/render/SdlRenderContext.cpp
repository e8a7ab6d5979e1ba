// The frame, the draws every renderer shares, clips.
#include "engine/render/SdlRenderContext.h"

#include <SDL.h>

#include <algorithm>
#include <cmath>

#include "engine/Log.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/WorldDrawable.h"
#include "engine/render/SdlDrawShared.h"

namespace engine::render {

using namespace sdl_draw;

namespace {
SdlRenderContext* g_main = nullptr;  // the window's
}  // namespace

// Owns neither the renderer nor the catalog. A null catalog stands for the main one, looked up at
// each use, so RenderFrame can notice when that one is replaced.
SdlRenderContext::SdlRenderContext(SDL_Renderer* renderer, const SpriteCatalog* catalog)
    : renderer_(renderer), catalog_(catalog) {
  if (renderer_) {
    SDL_RenderSetLogicalSize(renderer_, kReferenceWidth, kReferenceHeight);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
    SDL_RendererInfo info;
    // The flags are read only after a successful query; info holds nothing usable otherwise.
    software_ = SDL_GetRendererInfo(renderer_, &info) == 0 && (info.flags & SDL_RENDERER_SOFTWARE) != 0;
    SetTransformCache(software_);
  }
}

// Switching on twice keeps the present cache and its images; switching off drops them, and sprites
// are then drawn from their textures.
void SdlRenderContext::SetTransformCache(bool on) {
  if (on && !cache_) cache_ = std::make_unique<SpriteTransformCache>(renderer_);
  if (!on) cache_.reset();
}

// Has to run while the renderer still exists, since destroying an SDL renderer also frees its
// textures. Resetting the preload joins its workers first.
SdlRenderContext::~SdlRenderContext() {
  if (g_main == this) g_main = nullptr;
  preload_.reset();
  cache_.reset();
  natives_.clear();
  for (auto& [id, tex] : textures_) {
    if (tex) SDL_DestroyTexture(tex);
  }
  for (auto& [id, surface] : sources_) SDL_FreeSurface(surface);
}

const SpriteCatalog& SdlRenderContext::catalog() const { return catalog_ ? *catalog_ : SpriteCatalog::Main(); }

// Returns null for an unknown id. insert().second is true only the first time an id goes in, so a
// sprite asked for in every frame is warned about once.
const SpriteInfo* SdlRenderContext::Sprite(const std::string& id) {
  const SpriteInfo* s = catalog().Find(id);
  if (!s && missing_.insert(id).second) Log::Warning("[Renderer]: sprite \"" + id + "\" is not in the sprite manifest");
  return s;
}

SdlRenderContext* SdlRenderContext::Main() { return g_main; }
void SdlRenderContext::SetMain(SdlRenderContext* context) { g_main = context; }

// The tint stays on the texture until it is set again, so each draw sets it before its copy, even
// when the tint is plain white.
void SdlRenderContext::ApplyTint(SDL_Texture* texture, Color tint) {
  SDL_SetTextureColorMod(texture, Channel(tint.r), Channel(tint.g), Channel(tint.b));
  SDL_SetTextureAlphaMod(texture, Channel(tint.a));
}

void SdlRenderContext::RenderFrame(const WorldView& view) {
  stats_.draws = 0;
  stats_.batches = 0;
  stats_.culled = 0;
  ++stats_.frames;
  if (!catalog_ && catalogGeneration_ != SpriteCatalog::MainGeneration()) {
    if (catalogGeneration_ != 0) ForgetSprites();
    catalogGeneration_ = SpriteCatalog::MainGeneration();
  }
  if (cache_) cache_->NextFrame();
  if (!prepares_.empty()) RunPrepares(kPrepareSeconds);
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
  // Bars only where the window is not 9:16; the sky is an opaque fill (no blending: much cheaper
  // on the software renderer).
  int outW = 0, outH = 0;
  SDL_GetRendererOutputSize(renderer_, &outW, &outH);
  // Cached sprites go straight onto the target surface when the canvas fills it (no bars).
  // A software window draws on the window's own surface: that is the target then.
  frameTarget_ = target_;
  if (!frameTarget_ && cache_) {
    if (SDL_Window* window = SDL_RenderGetWindow(renderer_)) frameTarget_ = SDL_GetWindowSurface(window);
  }
  SDL_Surface* t = frameTarget_;
  direct_ = t && cache_ && !SDL_MUSTLOCK(t) && IsDirectFormat(t->format->format) && t->w == outW && t->h == outH &&
            outW * kReferenceHeight == outH * kReferenceWidth;
  if (outW * kReferenceHeight != outH * kReferenceWidth) {
    SDL_SetRenderDrawColor(renderer_, 0, 0, 0, 255);
    SDL_RenderClear(renderer_);
  }
  Color sky = catalog().skyColor();
  if (direct_) {
    // SDL fills large areas with non-temporal stores, which leave the surface out of the cache
    // right before every sprite blends onto it: plain stores make the frame much cheaper.
    SDL_RenderFlush(renderer_);
    const uint32_t c = SDL_MapRGBA(frameTarget_->format, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    for (int y = 0; y < frameTarget_->h; ++y) {
      std::fill_n(reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(frameTarget_->pixels) + size_t(y) * size_t(frameTarget_->pitch)),
                  frameTarget_->w, c);
    }
  } else if (outW * kReferenceHeight == outH * kReferenceWidth) {
    // No bars: a clear, which GPUs do much faster than drawing a screen-sized rectangle.
    SDL_SetRenderDrawColor(renderer_, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    SDL_RenderClear(renderer_);
  } else {
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_NONE);
    SDL_SetRenderDrawColor(renderer_, Channel(sky.r), Channel(sky.g), Channel(sky.b), 255);
    SDL_FRect all{0, 0, float(kReferenceWidth), kH};
    SDL_RenderFillRectF(renderer_, &all);
    SDL_SetRenderDrawBlendMode(renderer_, SDL_BLENDMODE_BLEND);
  }

  for (WorldDrawable* d : WorldDrawable::Sorted()) {
    if (d->ShouldDraw()) d->DrawWorld(*this, view);
  }
  for (IRenderLayer* layer : RenderLayers::Sorted()) layer->Draw(*this);
  FlushBatch();
  clips_.clear();
  SDL_RenderSetClipRect(renderer_, nullptr);
}

void SdlRenderContext::DrawSpriteAt(const SpriteInfo& sprite, Vector2 pivotPosition, Vector2 sizePx, float degrees, bool flipX,
                                    bool flipY, Color tint) {
  if (tint.a <= 0.0f || sizePx.x <= 0.0f || sizePx.y <= 0.0f) return;
  if (!Placeable(pivotPosition) || !Placeable(Vector2{sizePx.x, sizePx.y})) return;
  if (software_) {
    if (const std::vector<Piece>* pieces = PiecesOf(sprite)) {
      DrawPieces(sprite, *pieces, pivotPosition, sizePx, degrees, flipX, flipY, tint);
      return;
    }
  }
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  float px = flipX ? 1.0f - sprite.pivot.x : sprite.pivot.x;
  float py = flipY ? 1.0f - sprite.pivot.y : sprite.pivot.y;
  SDL_FRect dst{pivotPosition.x - px * sizePx.x, kH - (pivotPosition.y - py * sizePx.y) - sizePx.y, sizePx.x, sizePx.y};
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  bool turned = std::fabs(degrees) >= 0.01f;
  // A round puff looks the same at any angle: the software renderer skips turning it.
  if (turned && cache_ && px == 0.5f && py == 0.5f && roundSprites_.count(sprite.id)) turned = false, degrees = 0.0f;
  if (cache_) {
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    int w = int(std::lround(sizePx.x * sx)), h = int(std::lround(sizePx.y * sy));
    int degree = turned ? ((int(std::lround(degrees)) % 360) + 360) % 360 : 0;
    const bool directNow = direct_ && clips_.empty();
    // A spark's size, fade and angle change every frame: drawn straight onto the target, tiny
    // turned sprites take a few sizes (two output pixels apart, under half a pixel off at each
    // edge) and fade by the tint rather than by variant, so a whole burst uses a handful of bases.
    const bool tiny = directNow && turned && std::max(w, h) <= kTinySide;
    if (tiny && (w != sprite.width || h != sprite.height)) {
      w = std::max(2, (w + 1) / 2 * 2);
      h = std::max(2, (h + 1) / 2 * 2);
    }
    if (turned || flip || w != sprite.width || h != sprite.height) {
      bool small = w * h <= SpriteTransformCache::kMaxTurnedPixels;
      int alphaLevel = small && !tiny ? int(std::lround(Mathf::Clamp01(tint.a) * SpriteTransformCache::kAlphaLevels))
                                      : SpriteTransformCache::kAlphaLevels;
      if (alphaLevel == 0) return;
      if (turned && small && directNow) {
        // Drawn straight onto the target: a turned variant only for a sprite that holds its angle
        // (tiny ones never); one that keeps turning (the aircraft, homing missiles, pointers, sparks) is
        // turned as it is drawn from its upright base, so no frame waits on a build.
        const TransformedSprite* base = cache_->TurnBase(sprite, SourceFor(sprite), w, h, flipX, flipY, {px, py});
        const TransformedSprite* t =
            tiny ? nullptr : cache_->Get(sprite, SourceFor(sprite), w, h, degree, flipX, flipY, {px, py}, alphaLevel, true);
        if (!t) {
          if (base) {
            SDL_RenderFlush(renderer_);  // what SDL has queued lies below
            BlitTurned(base->premultiplied.data(), base->width, base->height, base->pivot.x, base->pivot.y, degrees, frameTarget_,
                       pivotPosition.x * sx, (kH - pivotPosition.y) * sy, Channel(tint.r), Channel(tint.g), Channel(tint.b), Channel(tint.a));
            ++stats_.draws;
            return;
          }
        } else {
          SDL_FRect at{pivotPosition.x - t->pivot.x / sx, kH - pivotPosition.y - t->pivot.y / sy, 0.0f, 0.0f};
          SDL_RenderFlush(renderer_);
          const int x = int(at.x * sx), y = int(at.y * sy);
          const Color drawn{tint.r, tint.g, tint.b, 1.0f};
          if (t->parts.empty()) BlitDirect(t->image, {0, 0, t->width, t->height}, x, y, false, drawn);
          for (const SpritePart& p : t->parts) BlitDirect(t->image, {p.x, p.y, p.w, p.h}, x + p.x, y + p.y, p.opaque, drawn);
          ++stats_.draws;
          return;
        }
      }
      if (const TransformedSprite* t = cache_->Get(sprite, SourceFor(sprite), w, h, degree, flipX, flipY, {px, py}, alphaLevel)) {
        // A plain blit: the software renderer takes it unscaled when the sizes match exactly.
        SDL_FRect at{pivotPosition.x - t->pivot.x / sx, kH - pivotPosition.y - t->pivot.y / sy, (float(t->width) + 0.25f) / sx,
                     (float(t->height) + 0.25f) / sy};
        Color drawn = small && !tiny ? Color{tint.r, tint.g, tint.b, 1.0f} : tint;
        if (direct_ && clips_.empty()) {
          SDL_RenderFlush(renderer_);  // what SDL has queued lies below
          int x = int(at.x * sx), y = int(at.y * sy);  // where SDL would put it
          if (t->parts.empty()) BlitDirect(t->image, {0, 0, t->width, t->height}, x, y, false, drawn);
          for (const SpritePart& p : t->parts) BlitDirect(t->image, {p.x, p.y, p.w, p.h}, x + p.x, y + p.y, p.opaque, drawn);
          ++stats_.draws;
          return;
        }
        if (SDL_Texture* variant = cache_->TextureOf(*t)) {
          ApplyTint(variant, drawn);
          if (t->parts.empty()) SDL_RenderCopyF(renderer_, variant, nullptr, &at);
          else DrawParts(*t, variant, int(at.x * sx), int(at.y * sy), sx, sy, tint);
          ++stats_.draws;
          return;
        }
      }
    } else if (const TransformedSprite* n = Native(sprite)) {
      // Drawn at its own size (art shipped at the size it is drawn): its parts straight from the
      // decoded image, transparent regions skipped and opaque ones copied.
      const int x = int(std::lround((pivotPosition.x - px * sizePx.x) * sx));
      const int y = int(std::lround((kH - pivotPosition.y - (1.0f - py) * sizePx.y) * sy));
      if (direct_ && clips_.empty()) {
        SDL_RenderFlush(renderer_);
        for (const SpritePart& p : n->parts) BlitDirect(n->image, {p.x, p.y, p.w, p.h}, x + p.x, y + p.y, p.opaque, tint);
        ++stats_.draws;
        return;
      }
      ApplyTint(tex, tint);
      DrawParts(*n, tex, x, y, sx, sy, tint);
      ++stats_.draws;
      return;
    } else {
      // At its own size: placed on whole output pixels, so the renderer copies it unscaled (a
      // size a hair under the image's would make it a scaled blit one pixel short).
      const int x = int(std::lround((pivotPosition.x - px * sizePx.x) * sx));
      const int y = int(std::lround((kH - pivotPosition.y - (1.0f - py) * sizePx.y) * sy));
      // The renderer truncates toward zero: a quarter pixel inside, on the side zero lies.
      auto logical = [](int v, float scale) { return (float(v) + (v < 0 ? -0.25f : 0.25f)) / scale; };
      SDL_FRect at{logical(x, sx), logical(y, sy), (float(w) + 0.25f) / sx, (float(h) + 0.25f) / sy};
      ApplyTint(tex, tint);
      SDL_RenderCopyF(renderer_, tex, nullptr, &at);
      ++stats_.draws;
      return;
    }
  }
  if (!software_) {
    if (flip == 0 && !turned) {
      if (auto v = visible_.find(sprite.id); v != visible_.end()) {
        FlushBatch();
        ApplyTint(tex, tint);
        DrawVisibleParts(v->second, tex, dst);
        ++stats_.draws;
        return;
      }
    }
    Batch(tex, dst, turned ? -degrees : 0.0f, px * sizePx.x, (1.0f - py) * sizePx.y, flipX, flipY, tint);
    ++stats_.draws;
    return;
  }
  ApplyTint(tex, tint);
  if (flip == 0 && !turned) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &dst);
  } else {
    SDL_FPoint center{px * sizePx.x, (1.0f - py) * sizePx.y};
    SDL_RenderCopyExF(renderer_, tex, nullptr, &dst, -degrees, &center, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.draws;
}

void SdlRenderContext::PrepareTurns(const SpriteInfo& sprite, Vector2 smallestPx, Vector2 largestPx, bool flipX, bool flipY) {
  if (!cache_ || !Placeable(smallestPx) || !Placeable(largestPx)) return;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  // Every output size in between, found as DrawSpriteAt rounds them (and as it rounds tiny ones).
  const float span = std::max(std::fabs(largestPx.x - smallestPx.x) * sx, std::fabs(largestPx.y - smallestPx.y) * sy);
  const int steps = std::clamp(int(std::ceil(span)) * 4, 1, 1024);
  int lastW = -1, lastH = -1;
  for (int i = 0; i <= steps; ++i) {
    const float k = float(i) / float(steps);
    int w = int(std::lround((smallestPx.x + (largestPx.x - smallestPx.x) * k) * sx));
    int h = int(std::lround((smallestPx.y + (largestPx.y - smallestPx.y) * k) * sy));
    if (std::max(w, h) <= kTinySide && (w != sprite.width || h != sprite.height)) {
      w = std::max(2, (w + 1) / 2 * 2);
      h = std::max(2, (h + 1) / 2 * 2);
    }
    if (w <= 0 || h <= 0 || w * h > SpriteTransformCache::kMaxTurnedPixels || (w == lastW && h == lastH)) continue;
    lastW = w;
    lastH = h;
    prepares_.push_back({&sprite, w, h, flipX, flipY, true});
  }
}

void SdlRenderContext::PrepareUpright(const SpriteInfo& sprite, Vector2 sizePx) {
  if (!cache_ || !Placeable(sizePx)) return;
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  const int w = int(std::lround(sizePx.x * sx)), h = int(std::lround(sizePx.y * sy));
  if (w <= 0 || h <= 0 || (w == sprite.width && h == sprite.height)) return;  // drawn from the image itself
  prepares_.push_back({&sprite, w, h, false, false, false});
}

void SdlRenderContext::PrepareAnimation(const std::string& animation, float drawScale) {
  const AnimationInfo* a = cache_ ? catalog().FindAnimation(animation) : nullptr;
  if (!a) return;
  const float ppu = WorldView::Current().PixelsPerUnit();
  for (const std::string& id : a->frames) {
    const SpriteInfo* s = catalog().Find(id);
    if (!s) continue;
    const float k = std::fabs(drawScale) * ppu / catalog().PixelsPerUnitOf(*s);
    PrepareUpright(*s, {float(s->width) * k, float(s->height) * k});
  }
}

void SdlRenderContext::RunPrepares(double budgetSeconds) {
  const Uint64 start = SDL_GetPerformanceCounter();
  const double freq = double(SDL_GetPerformanceFrequency());
  while (!prepares_.empty() && cache_) {
    const PrepareJob job = prepares_.front();
    prepares_.pop_front();
    if (TextureFor(*job.sprite)) {
      if (SDL_Surface* source = SourceFor(*job.sprite)) {
        const float px = job.flipX ? 1.0f - job.sprite->pivot.x : job.sprite->pivot.x;
        const float py = job.flipY ? 1.0f - job.sprite->pivot.y : job.sprite->pivot.y;
        if (job.turned) cache_->PrepareTurnBase(*job.sprite, source, job.w, job.h, job.flipX, job.flipY, {px, py});
        else cache_->PrepareUpright(*job.sprite, source, job.w, job.h, {px, py});
      }
    }
    if (double(SDL_GetPerformanceCounter() - start) / freq >= budgetSeconds) break;
  }
}

void SdlRenderContext::FinishPrepares() { RunPrepares(1e9); }

void SdlRenderContext::DrawSprite(const SpriteInfo& sprite, const RectF& dst, Color tint, float degrees, bool flipX, bool flipY) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || !Placeable(dst)) return;
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  SDL_FRect d = ToSdl(dst);
  ApplyTint(tex, tint);
  int flip = (flipX ? SDL_FLIP_HORIZONTAL : 0) | (flipY ? SDL_FLIP_VERTICAL : 0);
  if (flip == 0 && std::fabs(degrees) < 0.01f) {
    SDL_RenderCopyF(renderer_, tex, nullptr, &d);
  } else {
    SDL_RenderCopyExF(renderer_, tex, nullptr, &d, -degrees, nullptr, static_cast<SDL_RendererFlip>(flip));
  }
  ++stats_.draws;
}

void SdlRenderContext::DrawSpritePart(const SpriteInfo& sprite, const RectF& src, const RectF& dst, Color tint) {
  FlushBatch();
  if (tint.a <= 0.0f || dst.w <= 0.0f || dst.h <= 0.0f || src.w <= 0.0f || src.h <= 0.0f || !Placeable(dst)) return;
  SDL_Texture* tex = TextureFor(sprite);
  if (!tex) return;
  // Source pixels counted from the image's bottom edge.
  SDL_Rect s{int(std::lround(src.x)), int(std::lround(float(sprite.height) - src.y - src.h)), int(std::lround(src.w)),
             int(std::lround(src.h))};
  if (s.w <= 0 || s.h <= 0) return;
  SDL_FRect d = ToSdl(dst);
  if (software_) {
    // The software renderer truncates a copy's position and size each on its own: two parts that
    // meet at a fractional output row (the cells of a sliced panel at half scale) would leave that
    // row undrawn between them. Each edge rounded to an output pixel instead, so that neighbours
    // share theirs, aimed a quarter pixel inside so the truncation lands on it.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    const int x0 = int(std::lround(d.x * sx)), x1 = int(std::lround((d.x + d.w) * sx));
    const int y0 = int(std::lround(d.y * sy)), y1 = int(std::lround((d.y + d.h) * sy));
    if (x1 <= x0 || y1 <= y0) return;
    auto logical = [](int px, float scale) { return (float(px) + (px < 0 ? -0.25f : 0.25f)) / scale; };
    d = {logical(x0, sx), logical(y0, sy), (float(x1 - x0) + 0.25f) / sx, (float(y1 - y0) + 0.25f) / sy};
  }
  ApplyTint(tex, tint);
  SDL_RenderCopyF(renderer_, tex, &s, &d);
  ++stats_.draws;
}

void SdlRenderContext::DrawTriangles(const SpriteInfo* sprite, const Vertex* vertices, int vertexCount, const int* indices,
                                     int indexCount) {
  FlushBatch();
  if (!vertices || vertexCount <= 0) return;
  for (int i = 0; i < vertexCount; ++i) {
    if (!Placeable(vertices[i].position)) return;
  }
  SDL_Texture* tex = nullptr;
  if (sprite) {
    tex = TextureFor(*sprite);
    if (!tex) return;
    ApplyTint(tex, Color::White());
  }
  std::vector<SDL_Vertex>& v = vertexScratch_;
  v.resize(static_cast<size_t>(vertexCount));
  for (int i = 0; i < vertexCount; ++i) {
    const Vertex& in = vertices[i];
    v[size_t(i)].position = {in.position.x, kH - in.position.y};
    v[size_t(i)].color = {Channel(in.color.r), Channel(in.color.g), Channel(in.color.b), Channel(in.color.a)};
    v[size_t(i)].tex_coord = {in.uv.x, 1.0f - in.uv.y};
  }
  SDL_RenderGeometry(renderer_, tex, v.data(), vertexCount, indices, indices ? indexCount : 0);
  ++stats_.draws;
}

void SdlRenderContext::FillRect(const RectF& rect, Color color) {
  FlushBatch();
  RectF dst = rect;
  if (color.a <= 0.0f || !OnCanvas(dst)) return;
  SDL_FRect d = ToSdl(dst);
  if (direct_) {
    // SDL's own blended fill goes a pixel at a time; the same sum, a row at a time. Placed as SDL
    // places it (truncated), cut to the clip as SDL cuts it.
    float sx = 1.0f, sy = 1.0f;
    SDL_RenderGetScale(renderer_, &sx, &sy);
    SDL_RenderFlush(renderer_);
    SDL_Rect area{int(d.x * sx), int(d.y * sy), int(d.w * sx), int(d.h * sy)};
    if (ClipDirect(area)) FillOver(frameTarget_, area, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
    ++stats_.draws;
    return;
  }
  SDL_SetRenderDrawColor(renderer_, Channel(color.r), Channel(color.g), Channel(color.b), Channel(color.a));
  SDL_RenderFillRectF(renderer_, &d);
  ++stats_.draws;
}

// A nested clip can only shrink the one around it: 0 to 100 inside 80 to 200 leaves 80 to 100.
void SdlRenderContext::PushClip(const RectF& rect) {
  RectF r = rect;
  if (!clips_.empty()) {
    const RectF& o = clips_.back();
    float x0 = std::max(r.x, o.x), y0 = std::max(r.y, o.y);
    float x1 = std::min(r.xMax(), o.xMax()), y1 = std::min(r.yMax(), o.yMax());
    // Without overlap the size would be negative; as zero it stays empty, and so does every clip
    // pushed on top of it.
    r = {x0, y0, std::max(0.0f, x1 - x0), std::max(0.0f, y1 - y0)};
  }
  clips_.push_back(r);
  ApplyClip();
}

// Brings back the clip below, or none. A pop too many leaves clipping off.
void SdlRenderContext::PopClip() {
  if (!clips_.empty()) clips_.pop_back();
  ApplyClip();
}

void SdlRenderContext::ApplyClip() {
  FlushBatch();
  if (clips_.empty()) {
    SDL_RenderSetClipRect(renderer_, nullptr);
    return;
  }
  const RectF& r = clips_.back();
  SDL_Rect c{int(std::floor(r.x)), int(std::floor(kH - r.yMax())), int(std::ceil(r.w)), int(std::ceil(r.h))};
  // An empty clip would switch clipping off in SDL: clip to a pixel outside the canvas instead.
  if (c.w <= 0 || c.h <= 0) c = {-2, -2, 1, 1};
  SDL_RenderSetClipRect(renderer_, &c);
  // The direct blits cut to the same output pixels SDL clips to.
  float sx = 1.0f, sy = 1.0f;
  SDL_RenderGetScale(renderer_, &sx, &sy);
  clipOut_[0] = int(double(c.x) * double(sx));  // SDL truncates each
  clipOut_[1] = int(double(c.y) * double(sy));
  clipOut_[2] = int(double(c.w) * double(sx));
  clipOut_[3] = int(double(c.h) * double(sy));
}

bool SdlRenderContext::ClipDirect(SDL_Rect& fill) const {
  if (clips_.empty()) return fill.w > 0 && fill.h > 0;
  const SDL_Rect clip{clipOut_[0], clipOut_[1], clipOut_[2], clipOut_[3]};
  SDL_Rect inside;
  if (!SDL_IntersectRect(&fill, &clip, &inside)) return false;
  fill = inside;
  return true;
}

bool SdlRenderContext::ClipDirect(SDL_Rect& area, int& x, int& y) const {
  if (clips_.empty()) return area.w > 0 && area.h > 0;
  SDL_Rect placed{x, y, area.w, area.h};
  if (!ClipDirect(placed)) return false;
  area = {area.x + placed.x - x, area.y + placed.y - y, placed.w, placed.h};
  x = placed.x;
  y = placed.y;
  return true;
}

}  // namespace engine::render
