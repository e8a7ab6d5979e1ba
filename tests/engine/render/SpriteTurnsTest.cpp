// Sprites that keep turning, changing size and fading (the aircraft, missiles, sparks) are drawn
// on the software path without a variant build on any played frame once a run is prepared: turned
// as they are drawn, from an upright base, and that turn matches the pre-turned variant's.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "RenderFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SdlRenderContext.h"
#include "engine/render/SoftwareBlit.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/SpriteTransformCache.h"

namespace {

using engine::Vector2;
using engine::render::BlitOver;
using engine::render::BlitTurned;
using engine::render::OffscreenRenderer;
using engine::render::ParticleEmitter;
using engine::render::ParticleSettings;
using engine::render::SdlRenderContext;
using engine::render::SpriteAnimator;
using engine::render::SpriteRenderer;
using engine::render::SpriteTransformCache;
using namespace tarvik::test;

class SpriteTurnsTest : public RenderFixture {};

// A drawn turn lands where, and looks as, the turned variant blitted at the same place does: for
// several angles, pivots and flips, every pixel within a few levels.
TEST_F(SpriteTurnsTest, ATurnDrawnFromItsBaseMatchesThePreTurnedVariant) {
  // 30 x 18: a red and blue bar with a soft alpha ramp at its ends.
  SDL_Surface* source = SDL_CreateRGBSurfaceWithFormat(0, 30, 18, 32, SDL_PIXELFORMAT_ARGB8888);
  for (int y = 0; y < source->h; ++y) {
    for (int x = 0; x < source->w; ++x) {
      const uint32_t a = uint32_t(std::min(255, 40 + std::min(x, source->w - 1 - x) * 40));
      Pixel(source, x, y) = a << 24 | ((x < 15 ? 0xFF2010u : 0x1040F0u) + uint32_t(y));
    }
  }
  struct Case {
    int degree;
    Vector2 pivot;
    bool flipX;
  };
  const Case cases[] = {{17, {0.5f, 0.5f}, false}, {90, {0.5f, 0.5f}, false}, {143, {0.0f, 0.0f}, true},
                        {271, {0.2f, 0.8f}, false}, {359, {0.5f, 0.5f}, true}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.degree);
    Vector2 basePivot, turnedPivot;
    SDL_Surface* base = SpriteTransformCache::Transform(source, 26, 16, 0, c.flipX, false, c.pivot, basePivot);
    SDL_Surface* turned = SpriteTransformCache::Transform(source, 26, 16, c.degree, c.flipX, false, c.pivot, turnedPivot);
    ASSERT_TRUE(base && turned);
    std::vector<uint32_t> premultiplied;
    for (int y = 0; y < base->h; ++y) {
      for (int x = 0; x < base->w; ++x) {
        const uint32_t p = Pixel(base, x, y), a = p >> 24;
        auto pm = [a](uint32_t v) { return (v * a + 127) / 255; };
        premultiplied.push_back(a << 24 | pm((p >> 16) & 0xFF) << 16 | pm((p >> 8) & 0xFF) << 8 | pm(p & 0xFF));
      }
    }
    SDL_Surface* expected = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_Surface* drawn = SDL_CreateRGBSurfaceWithFormat(0, 80, 80, 32, SDL_PIXELFORMAT_ARGB8888);
    SDL_FillRect(expected, nullptr, kSky);
    SDL_FillRect(drawn, nullptr, kSky);
    BlitOver(turned, {0, 0, turned->w, turned->h}, expected, 20, 20);
    BlitTurned(premultiplied.data(), base->w, base->h, basePivot.x, basePivot.y, float(c.degree), drawn, 20.0f + turnedPivot.x,
               20.0f + turnedPivot.y, 255, 255, 255, 255);
    int worst = 0, changed = 0;
    for (int y = 0; y < 80; ++y) {
      for (int x = 0; x < 80; ++x) {
        const uint32_t e = Pixel(expected, x, y), d = Pixel(drawn, x, y);
        if (e != kSky) ++changed;
        for (int shift = 0; shift < 24; shift += 8) worst = std::max(worst, std::abs(int((e >> shift) & 0xFF) - int((d >> shift) & 0xFF)));
      }
    }
    EXPECT_GT(changed, 200);
    EXPECT_LE(worst, 4);
    for (SDL_Surface* s : {base, turned, expected, drawn}) SDL_FreeSurface(s);
  }
  SDL_FreeSurface(source);
}

// An aircraft turning a little every frame while its size pulses, and two bursts of sparks whose
// size, fade and angle all differ: once the run is prepared (the aircraft's sizes) and the first
// burst has played, no frame builds a variant.
TEST_F(SpriteTurnsTest, APreparedRunBuildsNothingOnItsFrames) {
  OffscreenRenderer r;
  ASSERT_NE(r.context().transformCache(), nullptr);
  auto* plane = Create("plane")->AddComponent<SpriteRenderer>("bar");
  ParticleSettings sparks;
  sparks.sprite = "white";
  sparks.burst = 14;
  sparks.lifetimeMin = 0.35f;
  sparks.lifetimeMax = 0.6f;
  sparks.speedMin = 2.0f;
  sparks.speedMax = 5.0f;
  sparks.startSize = 0.45f;  // 22 surface pixels, down to about 2
  sparks.endSize = 0.05f;
  auto* emitter = Create("sparks")->AddComponent<ParticleEmitter>(sparks);
  // An explosion: an animation of four frames drawn at twice their size.
  engine::GameObject* blast = Create("blast");
  blast->transform()->SetPosition({2, 2});
  blast->AddComponent<SpriteRenderer>()->SetDrawScale({2, 2});
  blast->AddComponent<SpriteAnimator>("four", true, true);
  SdlRenderContext::SetMain(&r.context());
  plane->PrepareTurns(1.0f, 1.08f);
  r.context().PrepareAnimation("four", 2.0f);
  SdlRenderContext::SetMain(nullptr);
  EXPECT_GT(r.context().preparesWaiting(), 0u);
  r.context().FinishPrepares();
  const SpriteTransformCache& cache = *r.context().transformCache();
  EXPECT_GT(cache.stats().prepared, 0u);
  EXPECT_EQ(cache.stats().prepared, cache.builds());

  auto play = [&](int frames, float firstAngle) {
    emitter->Play();
    uint64_t built = 0;
    for (int frame = 0; frame < frames; ++frame) {
      Advance(1.0 / 60.0);  // the explosion's frames
      plane->transform()->SetRotation(firstAngle + 1.7f * float(frame));
      plane->transform()->SetLocalScale(1.0f + 0.04f * (1.0f - std::cos(float(frame) * 0.3f)));
      emitter->Simulate(1.0f / 60.0f);
      r.Render();
      built += cache.stats().buildsLastFrame;
    }
    return built;
  };
  play(45, 0.0f);  // the first burst builds the sparks' few sizes
  const uint64_t before = cache.builds();
  EXPECT_LE(before - cache.stats().prepared, 12u) << before;
  EXPECT_EQ(play(45, 100.0f), 0u);
  EXPECT_EQ(cache.builds(), before);
  // What was drawn is the plane and sparks, not nothing.
  EXPECT_GT(r.CountPixelsUnlike(kSky), 200u);
}

}  // namespace
