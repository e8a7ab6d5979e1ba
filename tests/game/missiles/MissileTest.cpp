#include <cmath>

#include "MissileFixture.h"
#include "core/PauseManager.h"
#include "engine/Headless.h"
#include "engine/render/SpriteRenderer.h"
#include "missiles/MissleTargetFollow.h"
#include "missiles/MissleTrail.h"
#include "missiles/StraightMoveMissile.h"

namespace tarvik::test {
namespace {

class MissileTest : public MissileFixture {};

TEST_F(MissileTest, CollidingPairScoresOnceRaisesCollisionOnceAndExplodesBoth) {
  // Both missiles home on the aircraft, so it is put far below, where it turns them little and
  // cannot be hit itself.
  aircraft->SetPosition({0, -100});
  BaseMissile* a = Launch(MissileType::TARGET_FOLLOW, {-2, 0});
  BaseMissile* b = Launch(MissileType::TARGET_FOLLOW, {2, 0});
  // Rotation 0 points up and positive angles turn left, so -90 faces right and 90 faces left. The
  // missiles start 4 units apart and close at about 2 x 16 units per second, so they meet well
  // within the 0.3 s.
  a->transform()->SetRotation(-90);  // nose to nose
  b->transform()->SetRotation(90);
  engine::Handle<BaseMissile> ha(a), hb(b);
  int scoreBefore = ScoreManager::GetScore();

  Advance(0.3);
  EXPECT_EQ(ScoreManager::GetScore(), scoreBefore + 1);
  EXPECT_EQ(events[CustomEvent::MISSILE_COLLISION], 1);
  // Each missile explodes and reports its own destruction, so these counts are two, while the
  // score and the collision event belong to the pair and rise by one.
  EXPECT_EQ(events[CustomEvent::MISSILE_EXPLODED], 2);
  EXPECT_EQ(probe.destroyed, 2);
  EXPECT_EQ(texts->GetLastShown().text, "+1");
  ASSERT_TRUE(ha && hb);  // hidden while their explosions play
  EXPECT_FALSE(a->gameObject()->activeSelf());

  // The explosions began before this wait, so one whole length more is enough to see both missiles
  // removed.
  Advance(data.missileExplosion.length + 0.05);
  EXPECT_FALSE(ha);
  EXPECT_FALSE(hb);
  EXPECT_EQ(events[CustomEvent::MISSILE_DEACTIVATED], 0);
}

TEST_F(MissileTest, ContactsByTag) {
  struct Case {
    const char* tag;
    bool explodes;
  } cases[] = {{"Player", true}, {"Barrier", true}, {"Token", false}, {"Untagged", false}};
  float x = 0;
  for (const auto& c : cases) {
    // Each case gets its own column 40 units further on, so missiles left flying by the harmless
    // tags do not meet later targets.
    x += 40;
    engine::GameObject* other = Create(c.tag);
    other->SetTag(c.tag);
    other->transform()->SetPosition({x, 2});
    other->AddComponent<engine::CircleCollider2D>(0.5f)->SetIsTrigger(true);
    // Straight above the missile, which therefore flies up through the other object at y = 2 and
    // stays well short of the aircraft.
    aircraft->SetPosition({x, 200});
    BaseMissile* m = Launch(MissileType::LONGITUDINAL_MOVEMENT, {x, 0});
    // Made anew for each case, because the fixture's own counter would add up over all of them.
    EventCounter local;
    Advance(0.3);
    EXPECT_EQ(local[CustomEvent::MISSILE_EXPLODED], c.explodes ? 1 : 0) << c.tag;
    EXPECT_EQ(m->IsDestroying(), c.explodes) << c.tag;
    EXPECT_EQ(local[CustomEvent::MISSILE_COLLISION], 0) << c.tag;
  }
}

TEST_F(MissileTest, LifeTimeExpiryDeactivatesShrinksAndNotifiesOnce) {
  aircraft->SetPosition({0, 100});
  BaseMissile* m = Launch(MissileType::LONGITUDINAL_MOVEMENT, {30, 0});  // flies up, far from the aircraft
  engine::Handle<BaseMissile> h(m);
  Advance(2.9);
  EXPECT_FALSE(m->IsDestroying());
  // The two checks at 2.9 and 3.1 s enclose the moment of expiry.
  Advance(0.2);
  EXPECT_TRUE(m->IsDestroying());
  EXPECT_EQ(events[CustomEvent::MISSILE_DEACTIVATED], 1);
  EXPECT_EQ(probe.destroyed, 1);
  m->Destroy(true);  // a second Destroy does nothing
  m->Destroy(false);
  EXPECT_EQ(probe.destroyed, 1);
  Advance(0.4);
  // At 3.5 s the missile has to be partly shrunk but still present; by 4.0 s it has to be gone.
  // The assertion guards the reads through m.
  ASSERT_TRUE(h);
  EXPECT_LT(m->transform()->localScale().x, 1.0f);
  EXPECT_GT(m->GetPhysicsBody()->velocity().Magnitude(), 1.0f);  // still flying while it shrinks
  Advance(0.5);
  EXPECT_FALSE(h);
  EXPECT_EQ(events[CustomEvent::MISSILE_EXPLODED], 0);
  EXPECT_EQ(events[CustomEvent::MISSILE_DEACTIVATED], 1);
}

TEST_F(MissileTest, SlowMotionSlowsFlightAndTurningButNotTheLifeTime) {
  aircraft->SetPosition({100, 0});  // 90 degrees to the right of the nose
  // Set before the launch, so the missile has to learn the scale when it starts and not from a
  // later change.
  time->SetSlowMotion();
  int shownBefore = texts->GetShownCount();
  auto* slow = static_cast<MissleTargetFollow*>(Launch(MissileType::TARGET_FOLLOW, {0, 0}));
  float lifeAtLaunch = slow->GetLifeTime();
  Frame();  // started: the time manager tells it the scale at once, before its first update
  EXPECT_FLOAT_EQ(slow->GetLocalTimeScale(), 0.65f);
  EXPECT_EQ(texts->GetShownCount(), shownBefore + 1);
  EXPECT_EQ(texts->GetLastShown().text, "SLOW");
  EXPECT_EQ(texts->GetLastShown().fontSize, FloatingText::FontSize::SMALL);
  EXPECT_EQ(texts->GetLastShown().animationType, FloatingText::AnimationType::MOVE_DOWN);
  EXPECT_EQ(texts->GetLastShown().colour, (engine::Color{0.8745f, 0.8745f, 0.8745f, 1.0f}));
  // Turned by 65% of the normal share, flying at 65% of its speed, ageing at the full rate.
  EXPECT_NEAR(slow->transform()->rotation(), -90.0f * slow->GetRotationSpeed() * 0.65f * 0.02f, 0.02f);
  // 16 x 0.65 gives 10.4 units per second.
  EXPECT_NEAR(slow->GetPhysicsBody()->velocity().Magnitude(), 16.0f * 0.65f, 1e-3f);
  // The life time drops by the full 0.02 s of the frame; slowed like the flight, it would drop by
  // 0.013 s.
  EXPECT_NEAR(lifeAtLaunch - slow->GetLifeTime(), 0.02f, 1e-5f);

  time->SetDefaultScale();
  // The missile hears of the new scale at once, without a frame in between, but its velocity
  // follows only after the next one.
  EXPECT_FLOAT_EQ(slow->GetLocalTimeScale(), 1.0f);
  Frame();
  EXPECT_NEAR(slow->GetPhysicsBody()->velocity().Magnitude(), 16.0f, 1e-3f);
}

TEST_F(MissileTest, HomingClosesAShareOfItsAngleEachFrameAndStraightKindsKeepTheirLine) {
  aircraft->SetPosition({20, 0});
  auto* homing = static_cast<MissleTargetFollow*>(Launch(MissileType::TARGET_FOLLOW, {0, 0}));
  BaseMissile* straight = Launch(MissileType::STRAIGHT_MOVE, {0, -20});
  BaseMissile* lat = Launch(MissileType::LATITUDINAL_MOVE, {-10, 5});
  BaseMissile* lon = Launch(MissileType::LONGITUDINAL_MOVEMENT, {3, 30});
  // From (0, -20) to (20, 0) the way is (20, 20), of length sqrt(800), so x is about 0.707. The
  // directions are read before any frame because they are set at launch.
  EXPECT_NEAR(straight->GetNoseDirection().x, 20.0f / std::sqrt(800.0f), 1e-5f);
  EXPECT_NEAR(lat->GetNoseDirection().x, 1.0f, 1e-6f);
  EXPECT_NEAR(lon->GetNoseDirection().y, -1.0f, 1e-6f);
  Frame();
  // The first turn: the nose was up, the aircraft 90 degrees to the right; the share closed is
  // the rotation speed times the frame time.
  float first = -90.0f * homing->GetRotationSpeed() * 0.02f;
  EXPECT_NEAR(homing->transform()->rotation(), first, 0.05f);
  Frame();
  // The second turn closes the same share of what is left, not of the first 90 degrees. With a
  // share s per frame, the heading after two frames is -90 x (1 - (1 - s)^2). The tolerance is
  // wider because the missile has moved, which shifts the bearing slightly.
  float second = first + (-90.0f - first) * homing->GetRotationSpeed() * 0.02f;
  EXPECT_NEAR(homing->transform()->rotation(), second, 0.1f);
  float latHeading = lat->transform()->rotation();
  // The target jumps to the other side, which would swing a missile that still followed it.
  aircraft->SetPosition({-50, 80});
  Advance(0.5);
  EXPECT_FLOAT_EQ(lat->transform()->rotation(), latHeading);
}

TEST_F(MissileTest, LatitudinalMissileLevelWithTheTargetStillLaunches) {
  aircraft->SetPosition({5, -20});
  // Missile and aircraft share x = 5, so the difference that chooses between left and right is
  // zero. The launch must still give a missile that flies on.
  BaseMissile* m = Launch(MissileType::LATITUDINAL_MOVE, {5, -3});
  engine::Handle<BaseMissile> h(m);
  Advance(0.5);
  EXPECT_TRUE(h);
  EXPECT_FALSE(m->IsDestroying());
}

TEST_F(MissileTest, PauseFreezesAndResumesTheVelocity) {
  aircraft->SetPosition({0, 100});
  BaseMissile* m = Launch(MissileType::LONGITUDINAL_MOVEMENT, {0, 0});
  Advance(0.1);
  engine::Vector2 v = m->GetPhysicsBody()->velocity();
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  // Read with no frame in between: pausing stops the body at once, and resuming below gives back
  // exactly the velocity copied before.
  EXPECT_EQ(m->GetPhysicsBody()->velocity(), engine::Vector2{});
  engine::Vector2 at = m->GetPosition();
  Advance(1.0);
  EXPECT_EQ(m->GetPosition(), at);
  PauseManager::Unpause();
  EXPECT_EQ(m->GetPhysicsBody()->velocity(), v);
}

TEST_F(MissileTest, TrailPiecesAreLaidAboutOnePieceApartAndFadeOut) {
  aircraft->SetPosition({0, 1000});
  BaseMissile* m = Launch(MissileType::TARGET_FOLLOW, {0, 0});
  (void)m;
  // Steps frames of 1/60 s and not the usual length, so pieces are laid at uneven distances.
  Advance(1.0, 1.0f / 60.0f);
  std::vector<MissleTrail*> pieces;
  world.misslesContainer->gameObject()->GetComponentsInChildren(pieces);
  // 16 units per second with 0.5-unit pieces: 25 to 32 a second, as the physics steps and the
  // frames fall, each at least one piece length from the one before.
  EXPECT_GE(pieces.size(), 24u);
  EXPECT_LE(pieces.size(), 33u);
  for (size_t i = 1; i < pieces.size(); ++i) {
    float gap = engine::Vector2::Distance(pieces[i]->transform()->position(), pieces[i - 1]->transform()->position());
    EXPECT_GE(gap, 0.5f - 1e-4f);
    EXPECT_LT(gap, 1.0f);
  }
  // Starts above the 2.5 s a piece lives, so any piece found replaces it. The first was laid near
  // the launch and should have about 1.5 s left.
  float oldest = 3.0f;
  for (MissleTrail* p : pieces) oldest = std::min(oldest, p->GetRemainingLifeTime());
  EXPECT_NEAR(oldest, 2.5f - 1.0f, 0.1f);
  if (pieces.front()->trailSpriteRenderer) {
    // Alpha is the share of life left: 1.5 s of 2.5 s gives 0.6.
    EXPECT_NEAR(pieces.front()->trailSpriteRenderer->GetAlpha(), pieces.front()->GetRemainingLifeTime() / 2.5f, 1e-5f);
  }
}

TEST_F(MissileTest, WithNothingDrawnNoTrailIsLaidAndTheMissileFliesTheSame) {
  auto flight = [&](bool headless, size_t& piecesLaid) {
    engine::Headless::Set(headless);
    // Both flights start from the same seed, so a random draw made for the trail alone would show
    // up as a difference in the results.
    engine::Random::InitState(11);
    aircraft->SetPosition({0, 1000});
    aircraftBody->SetVelocity({});
    BaseMissile* m = Launch(MissileType::TARGET_FOLLOW, {0, 0});
    // Turned 30 degrees off the target, so the flight includes steering and the heading is worth
    // comparing.
    m->transform()->SetRotation(30);
    Advance(1.0);
    std::vector<MissleTrail*> pieces;
    world.misslesContainer->gameObject()->GetComponentsInChildren(pieces);
    piecesLaid = pieces.size();
    const engine::Vector2 at = m->GetPosition();
    const float heading = m->GetRotation();
    m->InstantDestroy();
    // Clears the pieces so that the second flight counts its own. Position and heading were copied
    // before the missile was destroyed.
    for (MissleTrail* p : pieces) p->Destroy();
    Advance(0.1);
    return std::pair{at, heading};
  };
  size_t drawnPieces = 0, headlessPieces = 0;
  const auto drawn = flight(false, drawnPieces);
  const auto headless = flight(true, headlessPieces);
  EXPECT_GT(drawnPieces, 20u);
  EXPECT_EQ(headlessPieces, 0u);
  // Compared exactly, without a tolerance, since drawing must have no part in the flight.
  EXPECT_EQ(headless.first, drawn.first);
  EXPECT_EQ(headless.second, drawn.second);
  // InstantDestroy ends a missile without telling its observer, unlike Destroy.
  EXPECT_EQ(probe.destroyed, 0);
}

}  // namespace
}  // namespace tarvik::test
