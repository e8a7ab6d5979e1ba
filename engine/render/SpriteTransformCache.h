#pragma once
// For software renderers only: sprites pre-scaled (and, when small, pre-turned in 1 degree steps)
// to the exact pixel size they are drawn at, so each frame's draw is a plain unscaled blit — the
// software renderer's scaled and rotated copies cost many times more. A variant is built once it
// has been asked for in two frames (sizes that change every frame, as in a zoom, are not cached),
// small turned ones at once (turning them through the renderer costs about as much).
// The cache is bounded: at most kMaxEntries keys and kPixelBudget pixels; past either, the least
// recently used variants go first (never one drawn in the current frame), and any unused for two
// seconds go anyway (small ones after a minute).
#include <array>
#include <cstdint>
#include <list>
#include <unordered_map>
#include <vector>

#include "engine/Math.h"

struct SDL_Renderer;
struct SDL_Surface;
struct SDL_Texture;

namespace engine::render {

struct SpriteInfo;

// A rectangle of a variant, output pixels from its top left: every pixel in it fully opaque, or a
// mix to blend.
struct SpritePart {
  int x = 0, y = 0, w = 0, h = 0;
  bool opaque = false;
};

struct TransformedSprite {
  SDL_Surface* image = nullptr;            // ARGB8888, blitted directly onto offscreen targets
  mutable SDL_Texture* texture = nullptr;  // made from the image when first drawn through SDL
  int width = 0, height = 0;  // output pixels
  Vector2 pivot;              // where the sprite's pivot lies in it, output pixels from the top left
  // Large variants only (else empty): the image less its fully transparent regions, so a draw
  // skips those and copies the opaque ones without blending (clouds are mostly either).
  std::vector<SpritePart> parts;
  // Turn bases only (see TurnBase): the image premultiplied, row after row, for BlitTurned.
  std::vector<uint32_t> premultiplied;
};

// What the cache did: lookups that found a built variant, builds, and what the bounds pushed out.
struct SpriteCacheStats {
  uint64_t lookups = 0;
  uint64_t hits = 0;
  uint64_t builds = 0;
  uint64_t evictions = 0;  // variants dropped for the bounds (not for age)
  uint64_t buildsLastFrame = 0;  // in the frame drawn last (reset when the next one starts)
  uint64_t maxBuildsInAFrame = 0;
  uint64_t prepared = 0;      // of the builds, those made ahead of the frames that draw them (Prepare)
  double buildSeconds = 0.0;  // spent building, prepared ones included
  double maxBuildSecondsInAFrame = 0.0;
  double buildSecondsLastFrame = 0.0;
  double hitRate() const { return lookups ? double(hits) / double(lookups) : 0.0; }
};

class SpriteTransformCache {
 public:
  static constexpr int kMaxTurnedPixels = 160 * 160;   // larger sprites are only pre-scaled
  // 32 MB of variants: the clouds at the far camera and the UI's big panels fit many times over.
  static constexpr int64_t kPixelBudget = 8 * 1024 * 1024;
  static constexpr size_t kMaxEntries = 4096;
  static constexpr uint64_t kKeepFrames = 120;
  // Turn bases and small variants (an explosion's frames, icons, a token) cost little room, and a
  // run keeps coming back to them (the next explosion): kept a minute unused.
  static constexpr uint64_t kKeepBaseFrames = 3600;
  static constexpr int64_t kSmallPixels = 128 * 128;
  // Source pixels worked through per frame beyond the first build, so that a zoom that settles
  // does not stall one frame with every cloud at once.
  static constexpr int64_t kBuildPixelsPerFrame = 1024 * 1024;
  // Turned variants of sprites that hold their angle (asked for kSteadyFrames frames in a row: a
  // slow turn keeps a whole degree for a frame or two), built in one frame (each a fraction of a ms).
  static constexpr uint32_t kSteadyFrames = 8;
  static constexpr int kSteadyBuildsPerFrame = 2;

  explicit SpriteTransformCache(SDL_Renderer* renderer) : renderer_(renderer) {}
  ~SpriteTransformCache();
  SpriteTransformCache(const SpriteTransformCache&) = delete;
  SpriteTransformCache& operator=(const SpriteTransformCache&) = delete;

  static constexpr int kAlphaLevels = 32;
  // Variants of at least this many pixels are drawn by parts.
  static constexpr int kMinPartitionPixels = 192 * 192;

  // The variant of `sprite` (image `source`, ARGB8888) at w x h output pixels turned by `degree`
  // (0..359, counter-clockwise) with the given flips and pivot, its alpha multiplied by
  // alphaLevel / kAlphaLevels (small sprites fade by variant: changing a texture's alpha on every
  // draw is slow on the software renderer); nullptr when it is not (yet) cached.
  // `whenSteady`: a turned variant is built only once it is asked for in kSteadyFrames frames
  // running (a sprite that holds its angle), at most kSteadyBuildsPerFrame such a frame; a sprite that keeps
  // turning is drawn from its turn base instead.
  const TransformedSprite* Get(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, int degree, bool flipX, bool flipY,
                               Vector2 pivot, int alphaLevel = kAlphaLevels, bool whenSteady = false);
  // The upright variant at w x h with the flips and full alpha that turned draws sample from
  // (BlitTurned), with its premultiplied pixels: built at once and kept kKeepBaseFrames. nullptr
  // when the bounds leave no room.
  const TransformedSprite* TurnBase(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, bool flipX, bool flipY, Vector2 pivot);
  // Builds a turn base, or the upright variant at w x h (unflipped, full alpha), ahead of the
  // frames that draw it (a run's start); counted as prepared, kept as long as a turn base.
  void PrepareTurnBase(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, bool flipX, bool flipY, Vector2 pivot);
  void PrepareUpright(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, Vector2 pivot);
  // A 9-sliced variant at w x h output pixels: the source's border (left, bottom, right, top, source
  // pixels) drawn `border` output pixels wide, the middle stretched. nullptr when not (yet) cached.
  const TransformedSprite* GetSliced(const SpriteInfo& sprite, SDL_Surface* source, int w, int h, const std::array<int, 4>& sourceBorder,
                                     const std::array<int, 4>& border);
  // The variant's texture for drawing through the renderer, made on first use; nullptr on failure.
  SDL_Texture* TextureOf(const TransformedSprite& sprite);
  // Called once per frame: ages and drops unused variants.
  void NextFrame();
  size_t size() const { return entries_.size(); }
  int64_t pixels() const { return pixels_; }
  uint64_t builds() const { return stats_.builds; }
  const SpriteCacheStats& stats() const { return stats_; }

  // Exposed for tests: the transformed image (premultiplied-correct scaling and bilinear turning).
  static SDL_Surface* Transform(SDL_Surface* source, int w, int h, int degree, bool flipX, bool flipY, Vector2 pivot,
                                Vector2& pivotOut, float alpha = 1.0f);
  // The non-transparent regions of an ARGB8888 image as disjoint rectangles, each either fully
  // opaque or to blend; empty when leaving out transparent pixels would save little.
  static std::vector<SpritePart> Partition(SDL_Surface* image);
  // True when turning the (small, square, ARGB8888) image about its centre leaves it as it is, to
  // a few levels: a soft round puff. Such sprites need no turned variants.
  static bool TurnsAlike(SDL_Surface* source);
  // Exposed for tests: the 9-sliced image (each cell resampled within itself, so no cell bleeds
  // into its neighbour).
  static SDL_Surface* Slice(SDL_Surface* source, int w, int h, const std::array<int, 4>& sourceBorder, const std::array<int, 4>& border);

 private:
  struct Key {
    const SpriteInfo* sprite;
    int w, h, degree, flips, alpha;
    uint64_t slices = 0;  // the drawn border of a 9-sliced variant, 16 bits an edge; 0 for none
    bool operator==(const Key&) const = default;
  };
  struct KeyHash {
    size_t operator()(const Key& k) const {
      uint64_t h = reinterpret_cast<uintptr_t>(k.sprite);
      h = h * 1000003u ^ uint64_t(k.w);
      h = h * 1000003u ^ uint64_t(k.h);
      h = h * 1000003u ^ uint64_t(k.degree);
      h = h * 1000003u ^ uint64_t(k.flips);
      h = h * 1000003u ^ uint64_t(k.alpha);
      h = h * 1000003u ^ k.slices;
      return size_t(h);
    }
  };
  static void Release(TransformedSprite& sprite);
  struct RecentAngle {
    int degree, alpha;
    uint64_t lastFrame;
    uint32_t framesRunning;
  };
  static constexpr size_t kRecentAngles = 8;
  struct Entry {
    Key key;
    TransformedSprite sprite;
    uint64_t lastFrame = 0;
    uint64_t firstFrame = 0;
    int64_t pixels = 0;  // counted against the budget
    // Turn bases: the angles lately asked for turned (with their alpha level), and for how many
    // frames in a row each.
    std::vector<RecentAngle> recent = {};
    bool base = false;   // a turn base or a prepared variant (kept longer)
  };
  using Order = std::list<Entry>;  // most recently used first
  // The entry of `key`, built by `build` (`work`: source and output pixels it goes through) on the
  // second frame it is asked for (`atOnce`: the first), within the bounds.
  // How Lookup treats a key that is not built yet.
  enum class When { kSecondFrame, kAtOnce, kSteady };
  template <class Build>
  const TransformedSprite* Lookup(const Key& key, int64_t work, int64_t maxPixels, When when, Build&& build);
  Order::iterator Drop(Order::iterator it);
  // Makes room for `pixels` more and `keys` more keys by dropping the least recently used variants
  // not drawn this frame; false when the frame's own variants fill the budget.
  bool MakeRoom(int64_t pixels, size_t keys);

  SDL_Renderer* renderer_;
  Order order_;
  std::unordered_map<Key, Order::iterator, KeyHash> entries_;
  uint64_t frame_ = 1;
  int64_t pixels_ = 0;
  int64_t builtThisFrame_ = 0;
  int steadyBuiltThisFrame_ = 0;
  bool preparing_ = false;
  SpriteCacheStats stats_;
};

}  // namespace engine::render
