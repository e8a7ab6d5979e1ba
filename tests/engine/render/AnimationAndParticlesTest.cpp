/*
 * Moves scene time on in chosen steps and checks what sprite animations and particle emitters have
 * become. An animation is judged by the frame name it puts on the SpriteRenderer of the same
 * object, and by its completion callback. Emitters are judged by particle counts and positions,
 * and at the end by pixels of an offscreen frame. Most advances stop short of or just past a
 * boundary, so small rounding in the time steps does not change the result.
 */
#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/render/ParticleEmitter.h"
#include "engine/render/SpriteAnimator.h"
#include "engine/render/SpriteRenderer.h"

namespace {

using engine::render::OffscreenRenderer;
using engine::render::ParticleEmitter;
using engine::render::ParticleSettings;
using engine::render::SpriteAnimator;
using engine::render::SpriteRenderer;
using namespace tarvik::test;

class AnimationAndParticlesTest : public RenderFixture {};

TEST_F(AnimationAndParticlesTest, AnimationStepsThroughFramesAndCompletesOnce) {
  auto* go = Create();
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* anim = go->AddComponent<SpriteAnimator>("four");
  int completions = 0;
  anim->SetOnComplete([&] { ++completions; });
  EXPECT_EQ(sprite->sprite(), "f0");  // the first frame shows at once
  struct Step {
    double advance;
    const char* frame;
  };
  // 0.4 s over four frames: 0.1 s each. Frames of 0.02 s.
  for (Step s : {Step{0.06, "f0"}, {0.06, "f1"}, {0.1, "f2"}, {0.1, "f3"}}) {
    // The running totals are 0.06, 0.12, 0.22 and 0.32 s, each inside a different 0.1 s frame.
    Advance(s.advance);
    EXPECT_EQ(sprite->sprite(), s.frame) << anim->time();
  }
  EXPECT_EQ(completions, 0);
  // The total is now 0.42 s, just past the end at 0.4 s.
  Advance(0.1);
  EXPECT_EQ(completions, 1);
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_EQ(sprite->sprite(), "f3");  // stays on the last frame
  Advance(1.0);
  EXPECT_EQ(completions, 1);

  // Play starts again from time zero, here looping; a loop passes its end without calling the
  // completion callback.
  anim->Play("four", true);
  Advance(0.86);
  EXPECT_TRUE(anim->isPlaying());
  EXPECT_EQ(completions, 1);
  EXPECT_EQ(sprite->sprite(), "f0");  // 0.86 s into a 0.4 s loop: the first frame of the third cycle
}

TEST_F(AnimationAndParticlesTest, DisabledAnimationHoldsAndTimeScaleSlowsIt) {
  auto* go = Create();
  auto* sprite = go->AddComponent<SpriteRenderer>();
  auto* anim = go->AddComponent<SpriteAnimator>("four");
  // Disabling pauses the animation without stopping it: isPlaying stays true, and the second that
  // passes is not caught up on after enabling.
  anim->SetEnabled(false);
  Advance(1.0);
  EXPECT_EQ(sprite->sprite(), "f0");
  EXPECT_TRUE(anim->isPlaying());
  anim->SetEnabled(true);
  scene().SetTimeScale(0.5f);
  Advance(0.4);  // 0.2 s of animation time
  EXPECT_EQ(sprite->sprite(), "f2");
  EXPECT_NEAR(anim->normalizedTime(), 0.5f, 0.06f);

  anim->Play("missing");
  EXPECT_FALSE(anim->isPlaying());
  EXPECT_TRUE(log.Contains("[SpriteAnimator]: animation \"missing\" is not in the sprite manifest"));
}

TEST_F(AnimationAndParticlesTest, BurstRateLifetimeAndPoolBound) {
  ParticleSettings s;
  s.sprite = "white";
  s.burst = 10;
  s.maxParticles = 25;
  // Equal minimum and maximum leave no random spread, so all ten particles expire together,
  // between 0.48 and 0.52 s.
  s.lifetimeMin = s.lifetimeMax = 0.5f;
  auto* emitter = Create()->AddComponent<ParticleEmitter>(s);
  emitter->Play();
  // The burst comes out inside Play itself, before any time has passed.
  EXPECT_EQ(emitter->particleCount(), 10);
  Advance(0.48);
  EXPECT_EQ(emitter->particleCount(), 10);
  Advance(0.04);
  EXPECT_EQ(emitter->particleCount(), 0);
  EXPECT_FALSE(emitter->isAlive());

  // Three bursts at once: the pool holds 25.
  for (int i = 0; i < 3; ++i) emitter->Play();
  EXPECT_EQ(emitter->particleCount(), 25);
  // Empties the pool, so the count in the next part starts from zero.
  emitter->Clear();

  s.burst = 0;
  s.rate = 40.0f;
  s.duration = 0.5f;
  // Particles outlive the 2 s advance and the pool of 100 is not reached, so the final count is
  // exactly what was emitted.
  s.lifetimeMin = s.lifetimeMax = 5.0f;
  s.maxParticles = 100;
  emitter->SetSettings(s);
  emitter->Play();
  Advance(2.0);
  EXPECT_EQ(emitter->particleCount(), 20);  // 40 per second for half a second
  EXPECT_FALSE(emitter->isEmitting());
}

TEST_F(AnimationAndParticlesTest, ParticlesFlyOutFadeAndDraw) {
  ParticleSettings s;
  s.sprite = "white";
  s.burst = 8;
  s.speedMin = s.speedMax = 2.0f;
  s.direction = 0.0f;  // along +x
  s.spread = 0.0f;
  s.lifetimeMin = s.lifetimeMax = 2.0f;
  s.startSize = 0.5f;
  s.endSize = 0.5f;
  s.startAlpha = s.endAlpha = 1.0f;
  auto* go = Create();
  go->transform()->SetPosition({-4, 0});
  auto* emitter = go->AddComponent<ParticleEmitter>(s);
  emitter->Play();
  Advance(1.0);
  // In 1 s at speed 2 the particles went from x = -4 to -2. Moving the emitter now must not carry
  // them along.
  go->transform()->SetPosition({0, 5});  // world-space particles stay behind
  for (int i = 0; i < emitter->particleCount(); ++i) {
    EXPECT_NEAR(emitter->particle(i).position.x, -2.0f, 1e-3f);
    EXPECT_NEAR(emitter->particle(i).position.y, 0.0f, 1e-3f);
  }
  OffscreenRenderer r;
  r.Render();
  // A particle of size 0.5 covers x from -2.25 to -1.75, so the starting point at -4 shows plain
  // sky again.
  EXPECT_NE(At(r, -2, 0), kSky);
  EXPECT_EQ(At(r, -4, 0), kSky);
}

}  // namespace
