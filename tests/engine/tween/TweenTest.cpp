/*
 * Checks easing curves as plain functions, then runs tweens in a test world and examines the
 * values, callbacks and transforms they leave behind. Most tween tests start tweens through the
 * static Tween calls, let time pass with Advance or Frame, and then assert; nothing progresses in
 * between. Expected counts rest on a frame of 0.02 s, so one second gives 50 updates. Ids and
 * handles may outlive their tween, and the tests rely on stale ones being recognised.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "engine/IAlphaTarget.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

TEST(Ease, EveryCurveStartsAtZeroAndLandsOnItsEnd) {
  // Shake is taken to be the last enumerator; a curve added after it would not be visited.
  for (int i = 0; i <= static_cast<int>(Ease::Shake); ++i) {
    auto ease = static_cast<Ease>(i);
    SCOPED_TRACE(EaseName(ease));
    EXPECT_EQ(Evaluate(ease, 0.0f), 0.0f);
    // Shake ends where it began, every other curve at 1. The comparison is exact, so rounding may
    // not leave a tween just short of its target.
    EXPECT_EQ(Evaluate(ease, 1.0f), ease == Ease::Shake ? 0.0f : 1.0f);
    EXPECT_EQ(Evaluate(ease, -0.5f), 0.0f);  // clamped
    Ease parsed{};
    // Turning a curve into its name and back must give the same curve.
    ASSERT_TRUE(TryParseEase(EaseName(ease), parsed));
    EXPECT_EQ(parsed, ease);
  }
  Ease unused{};
  EXPECT_FALSE(TryParseEase("easeOutWobble", unused));
}

TEST(Ease, MidpointsFollowThePennerEquations) {
  // InOutQuad at 0.25 is 2 * 0.25 * 0.25 = 0.125, and at 0.75 it is 1 - 0.125 = 0.875. Back and
  // elastic curves leave the range 0 to 1 on purpose, and Shake is one full sine wave, 1 at a
  // quarter and -1 at three quarters.
  struct Case {
    Ease ease;
    float t, expected;
  } cases[] = {
      {Ease::Linear, 0.3f, 0.3f},         {Ease::InQuad, 0.5f, 0.25f},          {Ease::OutQuad, 0.5f, 0.75f},
      {Ease::InOutQuad, 0.25f, 0.125f},   {Ease::InOutQuad, 0.75f, 0.875f},     {Ease::InCubic, 0.5f, 0.125f},
      {Ease::OutCubic, 0.5f, 0.875f},     {Ease::OutQuart, 0.5f, 0.9375f},      {Ease::InQuint, 0.5f, 0.03125f},
      {Ease::OutQuint, 0.5f, 0.96875f},   {Ease::InSine, 0.5f, 0.29289322f},    {Ease::OutSine, 0.5f, 0.70710678f},
      {Ease::InOutSine, 0.5f, 0.5f},      {Ease::InBack, 0.5f, -0.0876975f},    {Ease::OutBack, 0.5f, 1.0876975f},
      {Ease::OutElastic, 0.5f, 1.015625f}, {Ease::OutBounce, 0.5f, 0.765625f},  {Ease::InOutCubic, 0.5f, 0.5f},
      {Ease::Shake, 0.25f, 1.0f},         {Ease::Shake, 0.75f, -1.0f},          {Ease::OutExpo, 0.5f, 0.96875f},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::string(EaseName(c.ease)) + " at " + std::to_string(c.t));
    EXPECT_NEAR(Evaluate(c.ease, c.t), c.expected, 2e-5f);
  }
}

// A fading component, as sprites and UI graphics implement it.
class Fader : public Component, public IAlphaTarget {
 public:
  float GetAlpha() const override { return alpha; }
  void SetAlpha(float a) override { alpha = a; }
  float alpha = 1.0f;
};

class TweenTest : public tarvik::test::TestWorld {};

TEST_F(TweenTest, ValueRunsOverItsDurationAndCompletesOnceOnTheExactEnd) {
  std::vector<float> seen;
  int completed = 0;
  // A null target is allowed: the tween then belongs to no object and only feeds its callbacks.
  int id = Tween::Value(nullptr, 0.0f, 10.0f, 1.0f)
               .SetOnUpdate([&](float v) { seen.push_back(v); })
               .SetOnComplete([&] { ++completed; })
               .id();
  EXPECT_TRUE(Tween::IsTweening(id));
  Advance(0.5);
  EXPECT_NEAR(seen.back(), 5.0f, 1e-4f);
  Advance(0.5);
  EXPECT_EQ(seen.back(), 10.0f);
  // 1 s at 0.02 s per frame is 50 calls, so starting the tween makes no extra call.
  EXPECT_EQ(seen.size(), 50u);
  EXPECT_EQ(completed, 1);
  EXPECT_FALSE(Tween::IsTweening(id));
  Advance(0.5);
  EXPECT_EQ(completed, 1);
}

TEST_F(TweenTest, TransformKindsReadTheirStartWhenTheDelayEnds) {
  GameObject* a = Create("a");
  a->transform()->SetPosition({1.0f, 1.0f});
  Tween::Move(a, {5.0f, -3.0f}, 0.35f).SetDelay(0.15f).SetEase(Ease::OutBack);
  Tween::Scale(a, 2.0f, 0.35f).SetEase(Ease::InQuad);
  Tween::RotateAround(a, 90.0f, 0.5f).SetDelay(0.15f);
  Advance(0.1);
  a->transform()->SetPosition({3.0f, 1.0f});  // moved during the delay: the tween starts from here
  a->transform()->SetLocalRotation(10.0f);
  Advance(0.1);  // 0.05 s into the move
  EXPECT_GT(a->transform()->position().x, 3.0f);
  Advance(0.3);
  // 0.5 s have passed, exactly the 0.15 s delay plus the 0.35 s move.
  EXPECT_EQ(a->transform()->position(), (Vector2{5.0f, -3.0f}));
  EXPECT_EQ(a->transform()->localScale(), (Vector2{2.0f, 2.0f}));
  Advance(0.2);
  // RotateAround adds to the angle found when the delay ends: 10 + 90 = 100. An angle read at
  // creation would have given 90.
  EXPECT_EQ(a->transform()->localRotation(), 100.0f);
  EXPECT_FALSE(Tween::IsTweening(a));

  GameObject* b = Create("b");
  b->transform()->SetLocalPosition({7.0f, 2.0f});
  // SetFrom replaces the current x of 7 as the start, while y stays 2. Rotate, unlike
  // RotateAround, goes to the given angle itself.
  Tween::MoveLocalX(b, 0.0f, 0.25f).SetFrom(230.0f);
  Tween::Rotate(b, -45.0f, 0.2f);
  Advance(0.25);
  EXPECT_EQ(b->transform()->localPosition(), (Vector2{0.0f, 2.0f}));
  EXPECT_EQ(b->transform()->localRotation(), -45.0f);
}

TEST_F(TweenTest, LoopsPlayTheirCountAndPingPongReturnsHome) {
  GameObject* icon = Create("icon");
  int pulses = 0;
  // A pulse: there and back once.
  Tween::Scale(icon, 1.3f, 0.15f).SetEase(Ease::InQuad).SetLoopPingPong(1).SetOnComplete([&] { ++pulses; });
  Advance(0.15);
  EXPECT_NEAR(icon->transform()->localScale().x, 1.3f, 1e-5f);
  // Reaching the far end is only half of the ping-pong, so completion has to wait for the way
  // back.
  EXPECT_EQ(pulses, 0);
  Advance(0.16);
  EXPECT_EQ(icon->transform()->localScale(), (Vector2{1.0f, 1.0f}));
  EXPECT_EQ(pulses, 1);

  // A shake repeated three times: back at the start after 0.3 s.
  std::vector<float> shake;
  int shakes = 0;
  Tween::Value(icon, 0.0f, 2.0f, 0.1f)
      .SetEase(Ease::Shake)
      .SetLoopClamp(3)
      .SetOnUpdate([&](float v) { shake.push_back(v); })
      .SetOnComplete([&] { ++shakes; });
  Advance(0.025);
  // 0.025 s is a quarter of the 0.1 s wave, where the sine is 1 and the value reaches its peak of
  // 2.
  EXPECT_NEAR(shake.back(), 2.0f * std::sin(2.0f * Mathf::PI * 0.25f), 1e-4f);
  Advance(0.275);
  EXPECT_EQ(shakes, 1);
  EXPECT_EQ(shake.back(), 0.0f);
  float lowest = *std::min_element(shake.begin(), shake.end());
  // The trough is -2, but frames may fall on either side of it, so the bound is looser.
  EXPECT_LT(lowest, -1.5f);

  // A zero count plays once; no count plays without end.
  int once = Tween::Value(icon, 0.0f, 1.0f, 0.1f).SetLoopClamp(0).id();
  int endless = Tween::Value(icon, 0.0f, 1.0f, 0.1f).SetLoopClamp().id();
  Advance(0.5);
  EXPECT_FALSE(Tween::IsTweening(once));
  EXPECT_TRUE(Tween::IsTweening(endless));

  // Without end: still going, still inside its range, long after.
  GameObject* cloud = Create("cloud");
  int id = Tween::MoveX(cloud, 40.0f, 5.0f).SetEase(Ease::InOutQuad).SetLoopPingPong().id();
  // 30 steps of 3.3 s make 99 s, nearly ten round trips of 10 s, stopping at a different phase
  // each time.
  for (int i = 0; i < 30; ++i) {
    Advance(3.3);
    float x = cloud->transform()->position().x;
    ASSERT_GE(x, 0.0f);
    ASSERT_LE(x, 40.0f);
  }
  EXPECT_TRUE(Tween::IsTweening(id));
}

TEST_F(TweenTest, CancelByIdOrObjectOptionallyCompletes) {
  GameObject* a = Create("a");
  GameObject* b = Create("b");
  int completed = 0;
  int first = Tween::MoveX(a, 10.0f, 1.0f).SetOnComplete([&] { ++completed; }).id();
  int second = Tween::Scale(a, 3.0f, 1.0f).SetOnComplete([&] { ++completed; }).id();
  int other = Tween::Scale(b, 3.0f, 1.0f).id();
  Advance(0.5);
  Tween::Cancel(first);
  EXPECT_FALSE(Tween::IsTweening(first));
  EXPECT_TRUE(Tween::IsTweening(a));
  // Only the scale tween is left on this object, so completing its tweens raises the count by one.
  // The move was cancelled without completion.
  Tween::Cancel(a, true);
  EXPECT_EQ(completed, 1);  // only the second, cancelled with completion
  EXPECT_FALSE(Tween::IsTweening(second));
  EXPECT_FALSE(Tween::IsTweening(a));
  EXPECT_TRUE(Tween::IsTweening(other));
  float x = a->transform()->position().x;
  Advance(1.0);
  EXPECT_EQ(a->transform()->position().x, x);  // nothing moves it any more
  EXPECT_EQ(completed, 1);

  // Stale ids and handles do nothing, even once their slot is reused.
  int reused = Tween::MoveX(b, 1.0f, 1.0f).id();
  Tween::Cancel(first);
  TweenHandle stale(Tween::Manager(), second);
  stale.SetDelay(100.0f);
  EXPECT_TRUE(Tween::IsTweening(reused));
  EXPECT_FALSE(stale.valid());
}

TEST_F(TweenTest, CallbacksMayCancelAndStartTweens) {
  GameObject* a = Create("a");
  int id = -1;
  int updates = 0;
  // The callback captures id by reference. It first runs on a later frame, when the assignment has
  // already happened.
  id = Tween::Value(a, 0.0f, 1.0f, 1.0f).SetOnUpdate([&](float) {
                                          ++updates;
                                          Tween::Cancel(id);  // cancels itself from inside
                                        }).id();
  // A chain: each completion starts the next step, which first runs on the next frame.
  std::vector<int> steps;
  // Held by the test and captured by reference, so it must outlive every tween that calls it.
  std::function<void(int)> step = [&](int n) {
    steps.push_back(n);
    if (n < 3) Tween::MoveX(a, static_cast<float>(n), 0.0f).SetOnComplete([&, n] { step(n + 1); });
  };
  Tween::MoveX(a, 0.0f, 0.0f).SetOnComplete([&] { step(1); });
  Frame();
  EXPECT_EQ(updates, 1);
  EXPECT_EQ(steps, (std::vector<int>{1}));
  Frame();
  // One step per frame: the first frame completes the opening tween and records 1, the next two
  // record 2 and 3. Step 3 starts nothing, so the last target is 2.
  Frame();
  EXPECT_EQ(steps, (std::vector<int>{1, 2, 3}));
  EXPECT_EQ(a->transform()->position().x, 2.0f);
  EXPECT_EQ(Tween::Manager()->activeCount(), 0u);
}

TEST_F(TweenTest, TweensOfADestroyedObjectStopSilently) {
  GameObject* a = Create("a");
  Fader* fader = a->AddComponent<Fader>();
  bool completed = false;
  int move = Tween::Move(a, {10.0f, 0.0f}, 1.0f).SetOnComplete([&] { completed = true; }).id();
  int fade = Tween::Alpha(a, 0.0f, 1.0f).id();
  Advance(0.5);
  EXPECT_NEAR(fader->alpha, 0.5f, 1e-4f);
  Destroy(a);
  Advance(1.0);
  // Destroying the object is not a completion, so the callback stays silent.
  EXPECT_FALSE(completed);
  EXPECT_FALSE(Tween::IsTweening(move));
  EXPECT_FALSE(Tween::IsTweening(fade));

  // Alpha needs something that fades.
  GameObject* plain = Create("plain");
  EXPECT_EQ(Tween::Alpha(plain, 0.0f, 1.0f).id(), -1);
  EXPECT_TRUE(log.Contains("[Tween]: {Alpha} nothing to fade on plain"));
}

TEST_F(TweenTest, PauseResumeAndUnscaledTime) {
  GameObject* world = Create("world");
  GameObject* ui = Create("ui");
  int id = Tween::MoveX(world, 1.0f, 1.0f).id();
  // Runs on unscaled time, so it covers half its path while the scale of 0 holds the other still.
  Tween::MoveX(ui, 1.0f, 1.0f).SetIgnoreTimeScale();
  Time::SetTimeScale(0.0f);
  Advance(0.5);
  EXPECT_EQ(world->transform()->position().x, 0.0f);
  EXPECT_NEAR(ui->transform()->position().x, 0.5f, 1e-4f);
  Time::SetTimeScale(1.0f);

  Tween::Pause(id);
  Tween::Pause(ui);
  Advance(0.25);
  EXPECT_EQ(world->transform()->position().x, 0.0f);
  EXPECT_NEAR(ui->transform()->position().x, 0.5f, 1e-4f);
  EXPECT_TRUE(Tween::IsTweening(id));  // paused tweens still count
  Tween::Resume(id);
  Tween::Resume(ui);
  // The paused 0.25 s are not made up: the first tween has run 0.5 s in all, the second 0.5 + 0.5
  // = 1 s.
  Advance(0.5);
  EXPECT_NEAR(world->transform()->position().x, 0.5f, 1e-4f);
  EXPECT_EQ(ui->transform()->position().x, 1.0f);
}

TEST_F(TweenTest, EightHundredAtOnceWithoutAllocatingPerFrame) {
  std::vector<GameObject*> objects;
  for (int i = 0; i < 800; ++i) objects.push_back(Create("o"));
  int done = 0;
  for (int i = 0; i < 800; ++i) {
    // Durations run from 0.5 s to 1.299 s, so the tweens finish spread over many frames.
    Tween::MoveY(objects[static_cast<size_t>(i)], 1.0f, 0.5f + 0.001f * static_cast<float>(i))
        .SetEase(Ease::OutElastic)
        .SetOnComplete([&done] { ++done; });
  }
  TweenManager& m = scene().tweens();
  EXPECT_EQ(m.activeCount(), 800u);
  EXPECT_EQ(m.capacity(), static_cast<size_t>(TweenManager::kPreallocated));
  // Read after all tweens and callbacks are set up, so only the updates are measured.
  long before = g_allocations.load();
  // Ten updates cover 0.2 s, less than the shortest duration, so no tween completes during the
  // measurement.
  for (int f = 0; f < 10; ++f) m.Update(0.02f, 0.02f);
  EXPECT_EQ(g_allocations.load() - before, 0);
  // With the 0.2 s above this makes 1.7 s, past the longest duration.
  Advance(1.5);
  EXPECT_EQ(done, 800);
  EXPECT_EQ(m.activeCount(), 0u);
  for (GameObject* o : objects) ASSERT_EQ(o->transform()->position().y, 1.0f);

  // One more than the slots made up front still runs.
  for (int i = 0; i < 801; ++i) Tween::Value(nullptr, 0.0f, 1.0f, 0.1f);
  EXPECT_EQ(m.activeCount(), 801u);
  Advance(0.2);
  EXPECT_EQ(m.activeCount(), 0u);
}

}  // namespace
