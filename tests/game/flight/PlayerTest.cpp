/*
 * Flies one aircraft through a headless scene and checks its steering, speed, shield, defeat,
 * pause, restart, skin change and gliding. InitPlayer hands the current catalogue aircraft to the
 * hidden player; Frame and Advance then run game time, and the tests read heading, position, body
 * velocity and sprites. Hits come either from trigger bodies placed in the flight path or from a
 * direct OnHit call. A defeat shows up in two ways, as a PLAYER_DEFEAT event and as an observer
 * callback, and these can come at different times. Expected distances follow from 14 units per
 * second along the nose.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "core/CustomEvent.h"
#include "core/PauseManager.h"
#include "engine/Time.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/TweenManager.h"
#include "game/flight/FlightFixture.h"
#include "items/PowerUpController.h"
#include "items/ShieldEffect.h"
#include "items/ShieldView.h"
#include "missiles/BaseExplosion.h"

namespace tarvik {
namespace {

using test::EventLog;

// Counts the observer callbacks apart from the event, so a test can tell when each of the two
// arrives and whether either repeats.
struct DefeatCounter : IPlayerObserver {
  void OnPlayerDefeated() override { ++defeats; }
  int defeats = 0;
};

class PlayerTest : public test::FlightWorld {};

// The rate is 180 degrees per second and left is positive: one second left gives 180, then half a
// second right takes 90 off.
TEST_F(PlayerTest, TurnsAtItsRateAndShowsTheTurnSprites) {
  InitPlayer();
  const Aircraft& a = *aircraftManager->GetCurrentAircraft();
  PlayerSkin* skin = player->GetSkin();
  ASSERT_NE(skin, nullptr);

  player->SetMoveToLeft(true);
  Advance(1.0, 0.02f);
  EXPECT_NEAR(player->GetHeading(), 180.0f, 1e-3f);
  EXPECT_EQ(skin->GetCurrentSprite(), a.GetTurnLeftSprite());

  // Left has to be released before right is pressed, because holding both stops the turn.
  player->SetMoveToLeft(false);
  player->SetMoveToRight(true);
  Advance(0.5, 0.02f);
  EXPECT_NEAR(player->GetHeading(), 90.0f, 1e-3f);
  EXPECT_EQ(skin->GetCurrentSprite(), a.GetTurnRightSprite());

  player->SetMoveToRight(false);
  // The sprite is compared after a frame has passed, giving the skin a chance to react to the
  // released control.
  Frame();
  EXPECT_EQ(skin->GetCurrentSprite(), a.GetForwardSprite());
}

// Rounding goes up, not to the nearest degree: 37.2 becomes 38. The sprite stays the one shown
// before the second control was pressed, here the right turn.
TEST_F(PlayerTest, BothControlsRoundTheHeadingUpAndHoldIt) {
  InitPlayer();
  player->SetMoveToRight(true);
  Frame();
  const std::string turnSprite = player->GetSkin()->GetCurrentSprite();
  player->transform()->SetRotation(37.2f);
  player->SetMoveToLeft(true);
  Advance(1.0);
  EXPECT_EQ(player->GetHeading(), 38.0f);
  EXPECT_EQ(player->GetSkin()->GetCurrentSprite(), turnSprite);

  // A whole-degree heading stays exactly itself through the physics steps.
  player->transform()->SetRotation(11.0f);
  // Since the heading is rounded up, a stored angle that drifted even slightly above 11 would jump
  // to 12, and would go on climbing if that recurred. Hence the exact comparison.
  Advance(1.0);
  EXPECT_EQ(player->GetHeading(), 11.0f);
}

// Heading 0 points to +y, so one second takes y from 4 to 18. At heading 90 the nose points to -x,
// and half a second covers 7 units.
TEST_F(PlayerTest, FliesAlongItsNoseAtFourteenUnitsPerSecond) {
  InitPlayer({3.0f, 4.0f});
  EXPECT_EQ(player->GetPosition(), (engine::Vector2{3.0f, 4.0f}));
  Advance(1.0);
  EXPECT_NEAR(player->GetPosition().x, 3.0f, 1e-3f);
  EXPECT_NEAR(player->GetPosition().y, 18.0f, 0.05f);

  player->transform()->SetRotation(90.0f);  // nose to -x
  Advance(0.5);
  EXPECT_NEAR(player->GetPosition().x, 3.0f - 7.0f, 0.05f);
  EXPECT_NEAR(player->GetPhysicsBody()->velocity().x, -14.0f, 1e-3f);
}

TEST_F(PlayerTest, BeforeInitOnlyTheTimeScaleRecovers) {
  player->gameObject()->SetActive(true);  // shown but never initialised
  engine::Time::SetTimeScale(0.5f);
  player->SetMoveToLeft(true);
  Frame(0.1f);
  EXPECT_NEAR(engine::Time::timeScale(), 0.55f, 1e-5f);  // raised by the scaled frame time
  // Each frame adds the scaled frame time, so the scale grows by a tenth of itself: from 0.55 it
  // passes 1 on the seventh of the ten frames and must stop there.
  Advance(1.0, 0.1f);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
  EXPECT_EQ(player->GetHeading(), 0.0f);
  EXPECT_EQ(player->GetPosition(), (engine::Vector2{}));
  EXPECT_FALSE(player->IsInitialized());
}

TEST_F(PlayerTest, ShieldAbsorbsOneRealHitAndTheNextOneDestroys) {
  EventLog events({CustomEvent::SHIELD_DESTROYED, CustomEvent::PLAYER_DEFEAT, CustomEvent::POWERUP_USED});
  DefeatCounter observer;
  player->RegisterObserver(&observer);
  // Registered twice on purpose: the single defeat expected at the end shows that a duplicate is
  // not called twice.
  player->RegisterObserver(&observer);
  InitPlayer();
  Frame();
  player->GetPowerUpController()->ApplyPowerUp(std::make_unique<ShieldEffect>());
  EXPECT_TRUE(player->IsShielded());
  EXPECT_TRUE(player->GetSkin()->GetShieldView()->gameObject()->activeSelf());

  // Two units ahead on the flight path. In 0.2 s the aircraft covers 2.8 units, so the contact
  // comes from its own movement.
  Obstacle("Missile", player->GetPosition() + engine::Vector2{0.0f, 2.0f});
  Advance(0.2);
  EXPECT_EQ(events.Count(CustomEvent::SHIELD_DESTROYED), 1u);
  EXPECT_FALSE(player->IsShielded());
  EXPECT_EQ(player->GetPowerUpController()->RunningCount(), 0u);
  EXPECT_TRUE(player->gameObject()->activeSelf());  // flies on
  // The obstacles are triggers, so a hit that the shield absorbs must not slow the aircraft or
  // push it aside.
  EXPECT_NEAR(player->GetPhysicsBody()->velocity().y, 14.0f, 1e-3f);

  Obstacle("Barrier", player->GetPosition() + engine::Vector2{0.0f, 2.0f});
  Advance(0.2);
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_EQ(events.Count(CustomEvent::PLAYER_DEFEAT), 1u);
  // This test sets up no explosion, and the observer has heard of the defeat within the same 0.2
  // s. With a pooled explosion it has to wait for the animation.
  EXPECT_EQ(observer.defeats, 1);
}

TEST_F(PlayerTest, TheDefeatIsReportedWhenThePooledExplosionHasPlayed) {
  PlayerExplosion* explosion = nullptr;
  // The pool entry must be added before Init, which builds the explosion. The factory lambda
  // passes its pointer out, so the assertion after Init also proves that the factory ran.
  auto* pools = Create("Pools")->AddComponent<PoolManager>();
  pools->poolConfig.emplace_back(PlayerExplosion::POOL_ID,
                                 engine::Template<PoolableObject>("PlayerExplosion",
                                                                  [&explosion](engine::GameObject& root) -> PoolableObject* {
                                                                    explosion = root.AddComponent<PlayerExplosion>();
                                                                    explosion->animationLength = 0.5f;
                                                                    return explosion;
                                                                  }),
                                 1);
  pools->Init();
  ASSERT_NE(explosion, nullptr);
  EventLog events({CustomEvent::PLAYER_DEFEAT});
  DefeatCounter observer;
  player->RegisterObserver(&observer);
  InitPlayer({4.0f, 0.0f});
  Frame();
  const engine::Vector2 hitAt = player->GetPosition();
  player->OnHit();
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_EQ(events.Count(CustomEvent::PLAYER_DEFEAT), 1u);  // raised as the explosion starts
  EXPECT_FALSE(explosion->IsAvailable());
  EXPECT_EQ(explosion->transform()->position(), hitAt);
  // Without a parent the explosion stays visible and in place while the aircraft that it came from
  // is hidden.
  EXPECT_EQ(explosion->transform()->parent(), nullptr);

  // The animation lasts 0.5 s, so the checks at 0.4 s and 0.6 s lie on either side of its end. The
  // further second shows that the report is not repeated.
  Advance(0.4);
  EXPECT_EQ(observer.defeats, 0);
  Advance(0.2);
  EXPECT_EQ(observer.defeats, 1);  // one animation length after the hit
  EXPECT_TRUE(explosion->IsAvailable());
  Advance(1.0);
  EXPECT_EQ(observer.defeats, 1);
}

TEST_F(PlayerTest, ADownedAircraftIsNotDefeatedTwice) {
  EventLog events({CustomEvent::PLAYER_DEFEAT});
  DefeatCounter observer;
  player->RegisterObserver(&observer);
  InitPlayer();
  Obstacle("Missile", player->GetPosition() + engine::Vector2{0.0f, 2.0f});
  Advance(0.2);
  ASSERT_FALSE(player->gameObject()->activeSelf());
  // An obstacle tile reports its own contact with the aircraft directly, possibly after a missile
  // of the same physics step has already brought it down.
  player->OnHit();
  Advance(0.2);
  EXPECT_EQ(events.Count(CustomEvent::PLAYER_DEFEAT), 1u);
  EXPECT_EQ(observer.defeats, 1);
}

TEST_F(PlayerTest, ContactsWithOtherTagsAreIgnored) {
  EventLog events({CustomEvent::PLAYER_DEFEAT});
  InitPlayer();
  // Placed right on the aircraft, so the two overlap from the start and the tag alone decides that
  // nothing happens.
  Obstacle("Token", player->GetPosition());
  Advance(0.1);
  EXPECT_TRUE(player->gameObject()->activeSelf());
  EXPECT_TRUE(events.heard.empty());
}

TEST_F(PlayerTest, HighSpeedEffectFollowsTheSpeed) {
  InitPlayer();
  engine::GameObject* effect = player->GetSkin()->highSpeedEffect;
  ASSERT_NE(effect, nullptr);
  EXPECT_FALSE(effect->activeSelf());
  player->SetSpeed(16.0f);
  EXPECT_TRUE(effect->activeSelf());
  EXPECT_EQ(player->GetSpeed(), 16.0f);
  player->SetSpeed(14.0f);
  EXPECT_FALSE(effect->activeSelf());
}

TEST_F(PlayerTest, PauseFreezesTheBodyAndDropsHeldControls) {
  InitPlayer();
  // A slanted heading gives the velocity two non-zero components, and both have to come back after
  // the pause.
  player->transform()->SetRotation(30.0f);
  player->SetMoveToLeft(true);
  Frame();
  // Taken after the turning frame, since that frame has already changed both the heading and the
  // direction of flight.
  const engine::Vector2 velocity = player->GetPhysicsBody()->velocity();
  const float heading = player->GetHeading();
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  EXPECT_EQ(player->GetPhysicsBody()->velocity(), (engine::Vector2{}));
  EXPECT_FALSE(player->IsMovingLeft());
  const engine::Vector2 at = player->GetPosition();
  Advance(1.0);
  EXPECT_EQ(player->GetPosition(), at);
  PauseManager::Unpause();
  EXPECT_EQ(player->GetPhysicsBody()->velocity(), velocity);
  Advance(0.2);
  EXPECT_EQ(player->GetHeading(), heading);  // not turning until pressed again
}

// The shield is running and a control is held when Restart comes, so each has something to clear.
// The player still counts as initialised afterwards.
TEST_F(PlayerTest, RestartHidesAtTheOriginWithTheHeadingReset) {
  InitPlayer({5.0f, 5.0f});
  player->GetPowerUpController()->ApplyPowerUp(std::make_unique<ShieldEffect>());
  player->SetMoveToRight(true);
  Advance(0.5);
  player->Restart();
  EXPECT_FALSE(player->gameObject()->activeSelf());
  EXPECT_EQ(player->GetPosition(), (engine::Vector2{}));
  EXPECT_EQ(player->GetHeading(), 0.0f);
  EXPECT_FALSE(player->IsMovingRight());
  EXPECT_FALSE(player->IsShielded());
  EXPECT_EQ(player->GetPowerUpController()->RunningCount(), 0u);
  EXPECT_TRUE(player->IsInitialized());
}

TEST_F(PlayerTest, AnotherAircraftReplacesTheSkin) {
  InitPlayer();
  // A handle turns false once its object is destroyed, whereas a raw pointer could not be tested
  // after the skin is replaced.
  engine::Handle<PlayerSkin> first = player->GetSkin();
  const Aircraft* second = aircraftManager->GetAircraftById(2);
  ASSERT_NE(second, nullptr);
  // Leaves the old skin on a turn sprite, so the forward sprite expected later has to come from
  // the new skin starting afresh.
  player->SetMoveToLeft(true);
  Frame();
  player->SetMoveToLeft(false);
  player->Init(*second, {});
  Frame();
  EXPECT_FALSE(first);
  ASSERT_NE(player->GetSkin(), nullptr);
  EXPECT_EQ(player->GetSkin()->GetCurrentSprite(), second->GetForwardSprite());
  EXPECT_EQ(player->transform()->childCount(), 1u);
}

TEST_F(PlayerTest, GlidingSpendsAndRechargesItsBudget) {
  InitPlayer();
  Frame();
  player->GlideRight();
  Advance(1.0);
  // 0.5 s of 42 units per second sideways: about 21 units to the right.
  EXPECT_NEAR(player->GetPosition().x, 21.0f, 0.9f);
  EXPECT_FALSE(player->GetGlidingController()->IsGliding());
  // Not exactly zero, because the budget refills during the rest of the second: half a second out
  // of about 33 gives roughly 1.5 percent.
  EXPECT_LE(player->GetGlidingRemainingTimePercentage(), 6.0f);

  // Spent: a new glide stops at the next step and adds nothing.
  player->GetGlidingController()->OnFixedUpdate();  // use up what the last frames recharged
  while (player->GetGlidingController()->GetRemainingTime() > 0.0f) player->GetGlidingController()->OnFixedUpdate();
  // Remembered with the budget empty, so any sideways movement from the refused glide would show
  // up against it.
  const float x = player->GetPosition().x;
  player->GlideLeft();
  player->GetGlidingController()->OnFixedUpdate();
  EXPECT_FALSE(player->GetGlidingController()->IsGliding());
  Frame();
  EXPECT_NEAR(player->GetPosition().x, x, 1e-3f);

  // Slightly longer than a full refill, so the exact 100 also shows that the budget stops at its
  // maximum.
  Advance(34.0, 0.1f);  // an empty budget refills in about 33 s
  EXPECT_FLOAT_EQ(player->GetGlidingRemainingTimePercentage(), 100.0f);
}

TEST_F(PlayerTest, UnknownGlideDirectionWarnsAndAddsNothing) {
  InitPlayer();
  Frame();
  // The value 7 lies outside the enum. The request is accepted here, and the warning comes from
  // the fixed step that tries to carry it out.
  player->GetGlidingController()->Glide(static_cast<GlidingController::GlidingDirection>(7));
  Frame();
  EXPECT_EQ(log.Count("[GlidingController]: {OnFixedUpdate} Direção 7 não identificada. O movimento de gliding não será iniciado."), 1u);
  EXPECT_NEAR(player->GetPhysicsBody()->velocity().x, 0.0f, 1e-4f);
}

// InitPlayer has already started the pulse, so the count taken here includes its tween. Two more
// starts must leave that count alone, and one stop must lower it by exactly one.
TEST_F(PlayerTest, HoverPulseRunsOnceHoweverOftenItStarts) {
  InitPlayer();
  PlayerSkin* skin = player->GetSkin();
  EXPECT_TRUE(skin->IsGlidingAnimationPlaying());
  const size_t running = scene().tweens().activeCount();
  skin->PlayGlidingAnimation();
  skin->PlayGlidingAnimation();
  EXPECT_EQ(scene().tweens().activeCount(), running);
  // Half a pulse lasts 0.9 s: the scale peaks at 1.08 and is back at 1.0 after 1.8 s. A second
  // tween on the same scale could disturb these values.
  Advance(0.9);
  EXPECT_NEAR(skin->spriteRenderer->transform()->localScale().x, 1.08f, 1e-3f);
  Advance(0.9);
  EXPECT_NEAR(skin->spriteRenderer->transform()->localScale().x, 1.0f, 1e-3f);
  skin->StopGlidingAnimation();
  EXPECT_FALSE(skin->IsGlidingAnimationPlaying());
  EXPECT_EQ(scene().tweens().activeCount(), running - 1);
}

}  // namespace
}  // namespace tarvik
