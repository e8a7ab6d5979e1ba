// The software renderer's variant cache stays within its bounds by dropping the least recently
// used variants, never one the current frame draws.
#include <gtest/gtest.h>

#include <SDL2/SDL.h>

#include <algorithm>
#include <cmath>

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
