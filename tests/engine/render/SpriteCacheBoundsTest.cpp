// The software renderer's variant cache stays within its bounds by dropping the least recently
// used variants, never one the current frame draws.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "engine/render/OffscreenRenderer.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteTransformCache.h"

namespace {

using engine::render::SpriteInfo;
using engine::render::SpriteTransformCache;

class SpriteCacheBoundsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    source_ = SDL_CreateRGBSurfaceWithFormat(0, 4, 4, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(source_, nullptr, 0xFFFF8000u);
    sprite_.id = "square";
    sprite_.width = 4;
    sprite_.height = 4;
  }
  void TearDown() override { SDL_FreeSurface(source_); }

  // Asked for in two frames, as the renderer does before it builds a variant.
  const engine::render::TransformedSprite* Build(SpriteTransformCache& cache, int w, int h, int degree = 0) {
    cache.NextFrame();
    cache.Get(sprite_, source_, w, h, degree, false, false, {0.5f, 0.5f});
    cache.NextFrame();
    return cache.Get(sprite_, source_, w, h, degree, false, false, {0.5f, 0.5f});
  }

  engine::render::OffscreenRenderer target_{8, 8};
  SDL_Surface* source_ = nullptr;
  SpriteInfo sprite_;
};

TEST_F(SpriteCacheBoundsTest, ThePixelBudgetDropsTheLeastRecentlyUsedVariants) {
  SpriteTransformCache cache(target_.renderer());
  const int side = 1024;  // a million pixels a variant: eight fit
  ASSERT_NE(Build(cache, side, side - 1), nullptr);
  for (int i = 0; i < 10; ++i) {
    cache.NextFrame();
    ASSERT_NE(cache.Get(sprite_, source_, side, side - 1, 0, false, false, {0.5f, 0.5f}), nullptr);  // kept in use
    ASSERT_NE(Build(cache, side, side + i), nullptr) << i;
    EXPECT_LE(cache.pixels(), SpriteTransformCache::kPixelBudget);
  }
  EXPECT_GE(cache.stats().evictions, 3u);
  // The one drawn every few frames survived; the oldest of the others did not.
  cache.NextFrame();
  EXPECT_NE(cache.Get(sprite_, source_, side, side - 1, 0, false, false, {0.5f, 0.5f}), nullptr);
  EXPECT_EQ(cache.Get(sprite_, source_, side, side + 0, 0, false, false, {0.5f, 0.5f}), nullptr);
  EXPECT_NE(cache.Get(sprite_, source_, side, side + 9, 0, false, false, {0.5f, 0.5f}), nullptr);
}

TEST_F(SpriteCacheBoundsTest, KeysAreCappedAndCountedAsHitsAndBuilds) {
  SpriteTransformCache cache(target_.renderer());
  // Every frame asks for new angles, as turning missiles do: keys pile up to the cap, no further.
  for (int frame = 0; frame < 40; ++frame) {
    cache.NextFrame();
    for (int i = 0; i < 200; ++i) cache.Get(sprite_, source_, 3 + i % 20, 3 + frame % 20, (frame * 7 + i) % 360, false, false, {0.5f, 0.5f});
    EXPECT_LE(cache.size(), SpriteTransformCache::kMaxEntries);
  }
  EXPECT_EQ(cache.size(), SpriteTransformCache::kMaxEntries);
  EXPECT_GT(cache.stats().evictions, 0u);

  SpriteTransformCache counted(target_.renderer());
  Build(counted, 10, 10);
  for (int i = 0; i < 3; ++i) counted.Get(sprite_, source_, 10, 10, 0, false, false, {0.5f, 0.5f});
  const engine::render::SpriteCacheStats& s = counted.stats();
  EXPECT_EQ(s.lookups, 5u);
  EXPECT_EQ(s.hits, 3u);
  EXPECT_EQ(s.builds, 1u);
  EXPECT_EQ(s.buildsLastFrame, 1u);
  EXPECT_DOUBLE_EQ(s.hitRate(), 0.6);
}

}  // namespace

namespace {

// Soft round puffs need no turned variants; anything with a direction does.
TEST(SpriteTurnsAlikeTest, OnlyRoundImagesLookTheSameTurned) {
  auto make = [](int w, int h, auto alphaAt) {
    SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, w, h, 32, SDL_PIXELFORMAT_ARGB8888);
    for (int y = 0; y < h; ++y) {
      for (int x = 0; x < w; ++x) {
        auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(s->pixels) + size_t(y) * size_t(s->pitch));
        row[x] = (uint32_t(alphaAt(float(x) + 0.5f - float(w) * 0.5f, float(y) + 0.5f - float(h) * 0.5f)) << 24) | 0xFFFFFFu;
      }
    }
    return s;
  };
  auto puff = [](float dx, float dy) { return int(255.0f * std::max(0.0f, 1.0f - std::sqrt(dx * dx + dy * dy) / 12.5f)); };
  auto square = [](float dx, float dy) { return std::fabs(dx) < 8 && std::fabs(dy) < 8 ? 255 : 0; };
  auto arrow = [&](float dx, float dy) { return dy < 0 ? puff(dx, dy) : 0; };
  struct Case {
    SDL_Surface* image;
    bool round;
  };
  const Case cases[] = {{make(25, 25, puff), true}, {make(25, 25, square), false}, {make(25, 25, arrow), false},
                        {make(25, 20, puff), false}};
  for (const Case& c : cases) {
    EXPECT_EQ(SpriteTransformCache::TurnsAlike(c.image), c.round) << c.image->w << "x" << c.image->h;
    SDL_FreeSurface(c.image);
  }
}

}  // namespace

namespace {

// With background builds, no frame builds a variant itself: the frames that first ask draw without
// it, and once the worker has caught up a played frame finds every variant, each the same picture
// the frame would have built.
TEST(SpriteBackgroundBuildsTest, PlayedFramesBuildNothingAndGetTheSameVariants) {
  engine::render::OffscreenRenderer target{8, 8};
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < source->h; ++y) {
    auto* row = reinterpret_cast<uint32_t*>(static_cast<uint8_t*>(source->pixels) + size_t(y) * size_t(source->pitch));
    for (int x = 0; x < source->w; ++x) row[x] = (uint32_t(40 + 9 * x) << 24) | (uint32_t(10 * y) << 16) | (uint32_t(7 * x) << 8) | 0x30u;
  }
  SpriteInfo sprite;
  sprite.id = "gradient";
  sprite.width = source->w;
  sprite.height = source->h;
  struct Ask {
    int w, h, degree;
    bool flipX;
    int alpha;
  };
  // Turned (built as soon as asked), scaled (built when asked twice), faded, flipped; a large one.
  const Ask asks[] = {{24, 16, 37, false, 32}, {30, 20, 0, false, 32}, {12, 8, 200, true, 17}, {48, 32, 359, false, 5},
                      {500, 400, 0, true, 32}};
  auto frame = [&](SpriteTransformCache& cache) {
    cache.NextFrame();
    int found = 0;
    for (const Ask& a : asks) found += cache.Get(sprite, source, a.w, a.h, a.degree, a.flipX, false, {0.3f, 0.6f}, a.alpha) != nullptr;
    return found;
  };

  SpriteTransformCache onFrame(target.renderer());
  SpriteTransformCache background(target.renderer());
  background.SetBackgroundBuilds(true);
  ASSERT_TRUE(background.backgroundBuilds());
  for (int i = 0; i < 3; ++i) {
    frame(onFrame);
    frame(background);
    EXPECT_EQ(background.stats().buildsLastFrame, 0u) << "warm-up frame " << i;
  }
  background.FinishBackgroundBuilds();
  const uint64_t built = background.stats().builds;
  EXPECT_EQ(built, std::size(asks));
  EXPECT_EQ(background.stats().backgroundBuilds, built);
  for (int i = 0; i < 5; ++i) {
    EXPECT_EQ(frame(background), int(std::size(asks))) << "played frame " << i;
    EXPECT_EQ(background.stats().buildsLastFrame, 0u);
  }
  EXPECT_EQ(background.stats().builds, built);
  EXPECT_EQ(background.stats().maxBuildsInAFrame, 0u);

  for (const Ask& a : asks) {
    const auto* mine = onFrame.Get(sprite, source, a.w, a.h, a.degree, a.flipX, false, {0.3f, 0.6f}, a.alpha);
    const auto* theirs = background.Get(sprite, source, a.w, a.h, a.degree, a.flipX, false, {0.3f, 0.6f}, a.alpha);
    ASSERT_TRUE(mine && theirs) << a.w << "x" << a.h << " at " << a.degree;
    ASSERT_EQ(mine->width, theirs->width);
    ASSERT_EQ(mine->height, theirs->height);
    EXPECT_EQ(mine->pivot.x, theirs->pivot.x);
    EXPECT_EQ(mine->pivot.y, theirs->pivot.y);
    EXPECT_EQ(mine->parts.size(), theirs->parts.size());
    bool same = true;
    for (int y = 0; y < mine->height && same; ++y) {
      same = std::memcmp(static_cast<uint8_t*>(mine->image->pixels) + size_t(y) * size_t(mine->image->pitch),
                         static_cast<uint8_t*>(theirs->image->pixels) + size_t(y) * size_t(theirs->image->pitch),
                         size_t(mine->width) * 4) == 0;
    }
    EXPECT_TRUE(same) << a.w << "x" << a.h << " at " << a.degree;
  }

  // Work still queued when the cache goes (a new size every frame, then gone at once) is dropped
  // without a leak or a late write.
  {
    SpriteTransformCache leaving(target.renderer());
    leaving.SetBackgroundBuilds(true);
    for (int i = 0; i < 40; ++i) {
      leaving.NextFrame();
      leaving.Get(sprite, source, 300 + i, 300, 0, false, false, {0.5f, 0.5f});
      leaving.NextFrame();
      leaving.Get(sprite, source, 300 + i, 300, 0, false, false, {0.5f, 0.5f});
    }
    EXPECT_EQ(leaving.stats().buildsLastFrame, 0u);
  }
  SDL_FreeSurface(source);
}

}  // namespace
