/*
 * Applies the real power-up effects to a player in a running game and checks what they change
 * around it: shield, speed, time scale, layer collisions and missile creation. Effects come from
 * the factory and go through the player's own controller, except in the first test, where the
 * player flies through an item. Most checks depend on game time, so the advances are chosen to
 * land just before or just after an effect's end. Missile creation is live from the start of each
 * test, and tests that read an effect over a long time switch it off first.
 */
#include <gtest/gtest.h>

#include "core/CustomEvent.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/tween/Tween.h"
#include "game/items/ItemsFixture.h"
#include "items/EmpView.h"
#include "items/GhostView.h"
#include "items/PowerUpEffectFactory.h"
#include "items/PowerUpTypeExtension.h"
#include "items/PowerUpTypeHelper.h"
#include "items/Powerup.h"
#include "items/ShieldView.h"
#include "missiles/BaseMissile.h"
#include "missiles/MissileFactory.h"
#include "missiles/MissileStrategy.h"

namespace tarvik {
namespace {

using test::Heard;

class PowerUpEffectsTest : public test::ItemsWorld {
 protected:
  void SetUp() override {
    ItemsWorld::SetUp();
    BeginRun();
  }
  // No missiles: nothing may hit the aircraft while a test reads its effects.
  void QuietSky() { missiles.manager->DisableMissileCreation(true); }
  PowerUpController& Controller() { return *player->GetPowerUpController(); }
  void Use(PowerUpType type) { Controller().ApplyPowerUp(PowerUpEffectFactory::CreatePowerUpEffect(type)); }
  // Returns -1 for a kind that is not running, which cannot be confused with an effect that has 0
  // s left.
  float Remaining(PowerUpType type) {
    PowerupEffect* e = Controller().GetCurrentPowerUpEffectByPowerUpType(type);
    return e ? e->GetRemainingTime() : -1.0f;
  }
  bool PlayerAndMissilesCollide() { return !engine::Physics2D::GetIgnoreLayerCollision(Layer("Player"), Layer("Missile")); }
  // A power-up item of `type` from the shipped templates, placed in the sky by its handler.
  GameItem* PowerUpInTheSky(PowerUpType type) {
    // The kind is read from an instance, so each template is instantiated in turn and the ones
    // that do not match are destroyed again. Null means no template has the wanted kind, and
    // callers must check for it.
    for (auto& t : items.powerUps->powerUpTemplates) {
      GameItem* item = t.Instantiate();
      if (auto* p = dynamic_cast<Powerup*>(item); p && p->GetPowerUpType() == type) {
        item->Init(items.powerUps, {3.0f, 3.0f}, items.itemsContainer);
        return item;
      }
      engine::Destroy(item->gameObject());
    }
    return nullptr;
  }
};

TEST_F(PowerUpEffectsTest, CollectingAPowerUpItemStartsItsEffect) {
  GameItem* item = PowerUpInTheSky(PowerUpType::SHIELD);
  ASSERT_NE(item, nullptr);
  Heard heard({CustomEvent::POWERUP_COLLECTED, CustomEvent::POWERUP_USED, CustomEvent::SHIELD_POWERUP_USED});
  // The sender's address is taken while the item is still there. After the fly-through it is only
  // compared, not dereferenced, because collecting may have removed the item.
  IEventDispatcher* sender = dynamic_cast<IEventDispatcher*>(item);
  FlyThrough(item);
  EXPECT_EQ(heard.heard, (std::vector<std::string>{CustomEvent::POWERUP_COLLECTED, CustomEvent::POWERUP_USED,
                                                   CustomEvent::SHIELD_POWERUP_USED}));
  EXPECT_EQ(heard.senders.front(), sender);
  EXPECT_TRUE(player->IsShielded());
  EXPECT_TRUE(player->GetSkin()->GetShieldView()->gameObject()->activeSelf());
  EXPECT_TRUE(items.powerUps->IsItemCreationEnabled()) << "collecting switches power-up creation back on";
}

TEST_F(PowerUpEffectsTest, TheSameKindAgainRestartsItsFullDurationAndKindsRunSideBySide) {
  QuietSky();
  Use(PowerUpType::SHIELD);
  Use(PowerUpType::SLOW_DOWN);
  Advance(8.0);
  // 45 s minus the 8 s played leaves 37 s; the tolerance absorbs a frame's worth of rounding.
  EXPECT_NEAR(Remaining(PowerUpType::SHIELD), 37.0f, 0.03f);
  Use(PowerUpType::SHIELD);
  EXPECT_FLOAT_EQ(Remaining(PowerUpType::SHIELD), 45.0f);
  EXPECT_TRUE(player->GetSkin()->GetShieldView()->gameObject()->activeSelf());
  EXPECT_FLOAT_EQ(time->GetTimeScale(), TimeManager::SLOW_MOTION_TIME_SCALE);
  // This makes 10.1 s since the slow-down began, past its end, while the restarted shield still
  // has about 43 s.
  Advance(2.1);
  EXPECT_EQ(Controller().GetCurrentPowerUpEffectByPowerUpType(PowerUpType::SLOW_DOWN), nullptr);
  EXPECT_FLOAT_EQ(time->GetTimeScale(), TimeManager::DEFAULT_TIME_SCALE);
  EXPECT_TRUE(player->IsShielded()) << "the shield runs on alone";
}

TEST_F(PowerUpEffectsTest, ASecondSpeedUpNeverStacksItsBonus) {
  Use(PowerUpType::SPEED_UP);
  Advance(5.0);
  Use(PowerUpType::SPEED_UP);
  // The bonus is 2 in total. A stacked one would give 4 here.
  EXPECT_FLOAT_EQ(player->GetSpeed(), Player::DEFAULT_MOVEMENT_SPEED + 2.0f);
  Advance(15.1);
  // 15.1 s after the second use the speed must be back at exactly the default; a bonus left over
  // from the replaced effect would keep it 2 higher.
  EXPECT_FLOAT_EQ(player->GetSpeed(), Player::DEFAULT_MOVEMENT_SPEED);
}

TEST_F(PowerUpEffectsTest, TheShieldFadesWithItsTimeAndBlinksInItsLastQuarter) {
  QuietSky();
  Use(PowerUpType::SHIELD);
  ShieldView* view = player->GetSkin()->GetShieldView();
  struct Case {
    double at;
    float alpha;
  };
  // alpha = remaining / 45 + 0.5, from 1.5 down to 0.75 when a quarter (11.25 s) is left.
  for (Case c : {Case{0.02, 1.5f}, Case{15.0, 1.1667f}, Case{33.0, 0.7667f}}) {
    // The times in the table count from the start of the clock, so each step advances only by the
    // difference. Advancing by the table values themselves would add up to 48 s and outlast the 45
    // s shield. At 15 s, 30 s remain and 30 / 45 + 0.5 = 1.1667.
    Advance(c.at - engine::Time::time() + 0.02);
    EXPECT_NEAR(view->spriteRenderer->GetAlpha(), c.alpha, 0.01f) << "at " << c.at << " s";
    EXPECT_FALSE(view->IsBlinking());
  }
  // At 33 s about 12 s were left, just above the 11.25 s limit. One more second leaves about 11 s
  // and starts the blinking.
  Advance(1.0);
  EXPECT_TRUE(view->IsBlinking());
  EXPECT_TRUE(engine::Tween::IsTweening(view->spriteRenderer->gameObject()));
}

TEST_F(PowerUpEffectsTest, TheGhostLetsMissilesPassAndTheRunEndRestoresEverythingWithoutEndCalls) {
  Use(PowerUpType::GHOST);
  Use(PowerUpType::SPEED_UP);
  Use(PowerUpType::SLOW_DOWN);
  Use(PowerUpType::SHIELD);
  Use(PowerUpType::EXPLOSIVE);
  EXPECT_FALSE(PlayerAndMissilesCollide());
  EXPECT_TRUE(player->GetSkin()->GetGhostView()->gameObject()->activeSelf());
  EXPECT_FALSE(missiles.manager->IsMissileCreationEnabled());

  // The end of a run as the game does it: the scheduler first, then the aircraft.
  missiles.manager->Restart();
  player->Restart();
  EXPECT_EQ(Controller().RunningCount(), 0u);
  EXPECT_FLOAT_EQ(player->GetSpeed(), Player::DEFAULT_MOVEMENT_SPEED);
  EXPECT_FLOAT_EQ(time->GetTimeScale(), TimeManager::DEFAULT_TIME_SCALE);
  EXPECT_TRUE(PlayerAndMissilesCollide());
  EXPECT_FALSE(player->IsShielded());
  EXPECT_FALSE(missiles.manager->IsMissileCreationEnabled()) << "no missile creation between runs";
  const int created = missiles.manager->GetRunCounters().created;
  // 10 s is longer than the explosive's 5 s pause, so a re-enabling still pending from before the
  // restart would show up as a rise in the created count.
  Advance(10.0);
  EXPECT_EQ(missiles.manager->GetRunCounters().created, created);
  EXPECT_EQ(missiles.manager->GetLiveMissileCount(), 0);
}

TEST_F(PowerUpEffectsTest, AGhostIsNotHitByAMissileFlyingThroughIt) {
  QuietSky();
  Use(PowerUpType::GHOST);
  Heard heard({CustomEvent::PLAYER_DEFEAT});
  BaseMissile* m = missiles.factory->CreateMissile(MissileType::TARGET_FOLLOW);
  // The missile starts at the player's own position, so the two overlap from the first frame and
  // only the ghost's ignored layer collision prevents a defeat.
  m->Init(missiles.manager, player->transform(), player->GetPosition(), missiles.misslesContainer);
  Advance(0.1);
  EXPECT_EQ(heard.Count(CustomEvent::PLAYER_DEFEAT), 0);
  EXPECT_TRUE(player->gameObject()->activeSelf());
}

TEST_F(PowerUpEffectsTest, TheExplosiveClearsTheSkyPausesCreationFor5SecondsAndRingsOut) {
  Advance(3.0);
  // Without a missile in the sky beforehand, the zero count after the explosion would prove
  // nothing.
  ASSERT_GT(missiles.manager->GetLiveMissileCount(), 0);
  Heard heard({CustomEvent::EXPLOSIVE_POWERUP_USED, CustomEvent::MISSILE_EXPLODED});
  Use(PowerUpType::EXPLOSIVE);
  EXPECT_EQ(heard.Count(CustomEvent::EXPLOSIVE_POWERUP_USED), 1);
  EXPECT_EQ(missiles.manager->GetLiveMissileCount(), 0);
  EXPECT_EQ(pools->PoolSize(EmpView::POOL_ID), 1u);
  auto rings = scene().FindObjectOfType<EmpView>();
  ASSERT_NE(rings, nullptr);
  EXPECT_NEAR(rings->transform()->localScale().x, EmpView::MinScale, 1e-4f);
  Advance(0.46);
  EXPECT_TRUE(rings->IsAvailable()) << "the ring went back to its pool";
  EXPECT_NEAR(rings->transform()->localScale().x, EmpView::MaxScale, 1e-3f);
  // About 4.5 s have passed since the explosion, still inside the 5 s pause. The next step takes
  // it to about 5.7 s, when missiles must be back.
  Advance(4.0);
  EXPECT_EQ(missiles.manager->GetLiveMissileCount(), 0);
  Advance(1.2);
  EXPECT_TRUE(missiles.manager->IsMissileCreationEnabled());
  EXPECT_GT(missiles.manager->GetLiveMissileCount(), 0) << "missiles come back once the pause is over";
}

TEST_F(PowerUpEffectsTest, AWaveWhoseAlertEndsDuringTheExplosivePauseDoesNotHoldCreationBack) {
  ASSERT_FALSE(missiles.manager->missileStrategies.empty());
  // Clearing the sky first means that missiles counted at the end were created after this point.
  missiles.manager->DestroyMissiles(true);
  Use(PowerUpType::EXPLOSIVE);
  // A wave started while creation is paused (a development or tutorial start): its alerts end
  // inside the pause and cannot launch.
  missiles.manager->StartMissileStrategy(missiles.manager->missileStrategies.front().get());
  Advance(4.9);
  // If the wave were still current here, it could hold ordinary creation back after the pause,
  // which is what the checks at 5.9 s rule out.
  EXPECT_EQ(missiles.manager->GetCurrentMissileStrategy(), nullptr) << "a wave that cannot launch is given up";
  Advance(1.0);
  EXPECT_TRUE(missiles.manager->IsMissileCreationEnabled());
  EXPECT_GT(missiles.manager->GetLiveMissileCount(), 0);
}

TEST_F(PowerUpEffectsTest, KindsWithoutAnEffectWarnAndIconsAndRandomKindsFollowTheMembers) {
  EXPECT_EQ(PowerUpEffectFactory::CreatePowerUpEffect(PowerUpType::RANDOM), nullptr);
  EXPECT_TRUE(log.Contains("[PowerUpEffectFactory]: {CreatePowerupEffect} Não foi possível criar PowerUpEffect para o PowerUp "
                           "RANDOM. PowerUp NÃO identificado."));
  EXPECT_EQ(PowerUpTypeExtension::GetSprite(PowerUpType::SPEED_UP), "icon/powerup/speed_up");
  // The draw is random, so one call would say little; 200 calls make an unwanted RANDOM very
  // likely to show.
  for (int i = 0; i < 200; ++i) EXPECT_NE(PowerUpTypeHelper::GetRandom(false), PowerUpType::RANDOM);
  EXPECT_NE(PowerUpTypeHelper::GetLastRandomlyGeneratedPowerUpType(), PowerUpType::RANDOM);
}

}  // namespace
}  // namespace tarvik
