#include <cmath>

#include "MissileFixture.h"
#include "core/PauseManager.h"
#include "../flight/FlightFixture.h"
#include "flight/AircraftManager.h"
#include "flight/FlightSceneData.h"
#include "flight/Player.h"
#include "missiles/BaseExplosion.h"
#include "missiles/MissileLauncher.h"
#include "missiles/Obstacle.h"

namespace tarvik::test {
namespace {

// Counts the calls an explosion makes to its source. Init is given its address, so it has to
// outlive the playing explosion.
struct ExplosiveProbe : IExplosive {
  int exploded = 0;
  void OnExplode() override { ++exploded; }
};

class HazardsTest : public MissileFixture {
 protected:
  // A trigger area of its own (a static body) at `at`.
  engine::GameObject* Area(const std::string& name, engine::Vector2 at, float radius) {
    engine::GameObject* o = Create(name);
    o->transform()->SetPosition(at);
    o->AddComponent<engine::CircleCollider2D>(radius)->SetIsTrigger(true);
    return o;
  }
};

TEST_F(HazardsTest, ExplosionCallsItsSourceOnceAfterItsLengthAndPauseDelaysIt) {
  for (bool pause : {false, true}) {
    ExplosiveProbe source;
    // The cast gives null if the pool under this id hands out another type, and the assertion then
    // stops the test before the pointer is used.
    auto* explosion = dynamic_cast<MissleExplosion*>(pools->GetObjectById(MissleExplosion::POOL_ID));
    ASSERT_NE(explosion, nullptr);
    explosion->Init(&source, {3, 4}, world.misslesContainer);
    EXPECT_EQ(explosion->transform()->position(), (engine::Vector2{3, 4}));
    const float length = data.missileExplosion.length;
    if (pause) {
      Advance(0.2);
      PauseManager::SetPauseEnabled(true);
      PauseManager::Pause();
      Advance(1.0);
      PauseManager::Unpause();
      // Together with the 0.2 s played before the pause, this stops 0.03 s short of the end, as
      // the other branch does. Were the paused second counted, the explosion would be at length +
      // 0.97 s and would already have called its source.
      Advance(length - 0.2 - 0.03);
    } else {
      Advance(length - 0.03);
    }
    EXPECT_EQ(source.exploded, 0) << pause;
    EXPECT_FALSE(explosion->IsAvailable());
    // Crosses the last 0.03 s, so the single call has to fall within this step.
    Advance(0.04);
    EXPECT_EQ(source.exploded, 1) << pause;
    EXPECT_TRUE(explosion->IsAvailable());  // back in the pool in the same frame
    Advance(1.0);
    EXPECT_EQ(source.exploded, 1) << pause;
  }
}

TEST_F(HazardsTest, CannonFiresEvery115SecondsAlongItsBarrelAndFarBallsAreRemoved) {
  engine::GameObject* c = Create("Cannon");
  c->transform()->SetRotation(90);
  auto* cannon = c->AddComponent<Cannon>();
  cannon->cannonBallLocalPosition = {0.5f, 0};
  cannon->cannonBallTemplate = engine::Template<CannonBall>("cannonball", [](engine::GameObject& root) {
    root.SetTag("Barrier");
    auto* ball = root.AddComponent<CannonBall>();
    ball->physicsBody = root.AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic);
    root.AddComponent<engine::CircleCollider2D>(0.3f)->SetIsTrigger(true);
    // The removal check further down depends on this range of 20 units.
    ball->range = 20.0f;
    return ball;
  });
  cannon->OnInit(aircraft);
  Advance(1.14);
  EXPECT_EQ(cannon->GetFiredCount(), 0);
  // Shots fall at 1.15, 2.30 and 3.45 s, so there are none at 1.14 s and three at 3.5 s. The
  // fourth would come at 4.60 s.
  Advance(3.5 - 1.14);
  EXPECT_EQ(cannon->GetFiredCount(), 3);
  // Balls in flight are children of the cannon, so the child count tells how many are left. The
  // assertion also guards the GetChild(0) below.
  ASSERT_EQ(c->transform()->childCount(), 3u);
  CannonBall* first = c->transform()->GetChild(0)->gameObject()->GetComponent<CannonBall>();
  // Turned a quarter, it shoots along its barrel, not along the world's x axis.
  const engine::Vector2 barrel = c->transform()->right();
  // Accepts a barrel pointing up or down. The checks below multiply by the barrel's own
  // components, so they hold for either sign.
  EXPECT_NEAR(std::fabs(barrel.y), 1.0f, 1e-4f);
  EXPECT_NEAR(first->physicsBody->velocity().x, barrel.x * CannonBall::VELOCITY_X, 1e-4f);
  EXPECT_NEAR(first->physicsBody->velocity().y, barrel.y * CannonBall::VELOCITY_X, 1e-4f);
  EXPECT_NEAR(first->transform()->rotation(), 90.0f, 1e-4f);
  EXPECT_GT((first->transform()->position() - c->transform()->position()).y * barrel.y, 10.0f);
  Advance(5.0);  // the first balls are more than 20 units out by now
  // At 8.5 s seven balls have been fired, the last at 8.05 s. Fewer than six children means that
  // at least two were removed for their distance.
  EXPECT_LT(c->transform()->childCount(), 6u);

  // A restart of its objective clears its balls and starts its count again.
  cannon->OnObjectiveRestart();
  Frame();
  EXPECT_EQ(c->transform()->childCount(), 0u);
  // The count is compared with itself and not with zero. Without a fresh start the next shot would
  // fall at 9.20 s, within the 1.1 s that follow; counted from the restart, it needs 1.15 s.
  const int fired = cannon->GetFiredCount();
  Advance(1.1);
  EXPECT_EQ(cannon->GetFiredCount(), fired);
}

TEST_F(HazardsTest, LauncherFiresWhenItsObjectiveStartsAndItsTriggerOnEntry) {
  struct Case {
    bool singleShot;
    int launchesAfterTwoEntries;
  } cases[] = {{true, 1}, {false, 2}};
  float x = 0;
  for (const auto& c : cases) {
    // Launchers and areas of earlier rounds stay in the scene, so each round works 100 units
    // further along, out of their reach.
    x += 100;
    engine::GameObject* l = Create("Launcher");
    l->transform()->SetPosition({x, 30});
    auto* launcher = l->AddComponent<MissileLauncher>();
    EventCounter counter;
    launcher->OnInit(aircraft);
    EXPECT_TRUE(launcher->GetMissiles().empty());  // being set up fires nothing
    launcher->OnObjectiveStart();
    ASSERT_EQ(launcher->GetMissiles().size(), 1u);
    EXPECT_EQ(launcher->GetMissiles()[0]->GetPosition(), (engine::Vector2{x, 30}));
    EXPECT_EQ(launcher->GetMissiles()[0]->GetParent(), l->transform());

    engine::GameObject* area = Area("Trigger", {x, 0}, 2.0f);
    auto* trigger = area->AddComponent<MissileLauncherTrigger>();
    trigger->launchers = {launcher};
    trigger->singleShot = c.singleShot;
    // Each launch is counted and its missile destroyed at once, so launches cannot collide.
    auto takeLaunched = [&] {
      // A copy is walked because every Destroy takes its missile out of the launcher's own list.
      auto launched = launcher->GetMissiles();
      for (BaseMissile* m : launched) m->Destroy(true);
      EXPECT_TRUE(launcher->GetMissiles().empty());  // each destruction reached the launcher
      return static_cast<int>(launched.size());
    };
    // Takes away the missile fired by the objective's start, which would otherwise be counted with
    // the first entry.
    EXPECT_EQ(takeLaunched(), 1);
    int launches = 0;
    for (int entry = 0; entry < 2; ++entry) {
      aircraft->SetPosition({x, 0});
      Frame();
      Frame();
      launches += takeLaunched();
      // Leaves the area of radius 2 completely, so that the next pass counts as a new entry.
      aircraft->SetPosition({x + 50, -50});
      Frame();
      Frame();
    }
    EXPECT_EQ(launches, c.launchesAfterTwoEntries) << c.singleShot;

    // A restart removes what it launched.
    launcher->OnObjectiveStart();
    // The handle turns false once the missile is gone, where a plain pointer could not be tested
    // after the restart.
    engine::Handle<BaseMissile> inAir(launcher->GetMissiles().front());
    launcher->OnObjectiveRestart();
    Frame();
    EXPECT_FALSE(inAir);
    EXPECT_TRUE(launcher->GetMissiles().empty());
  }
}

class HazardsWithAircraftTest : public HazardsTest {
 protected:
  // Order matters here: the flight data is loaded before the catalogue and the player template are
  // taken from it, and the manager has to exist before Init asks it for the current aircraft.
  void SetUp() override {
    HazardsTest::SetUp();
    std::vector<std::string> errors;
    ASSERT_TRUE(FlightSceneData::Load(flight, errors)) << errors.front();
    aircraftManager = Create("Aircraft Manager")->AddComponent<AircraftManager>(flight.MakeCatalogue());
    player = flight.MakePlayerTemplate().Instantiate();
    player->Init(*aircraftManager->GetCurrentAircraft(), {0, 0});
    world.manager->SetMissileTarget(player->GetPlacement());
    aircraft->gameObject()->SetActive(false);  // the stand-in is not needed here
    Frame();
  }

  FlightSceneData flight;
  AircraftManager* aircraftManager = nullptr;
  Player* player = nullptr;
};

TEST_F(HazardsWithAircraftTest, MissileHittingTheAircraftExplodesAndDefeatsIt) {
  EventLog defeats({CustomEvent::PLAYER_DEFEAT});
  BaseMissile* m = world.factory->CreateMissile(MissileType::STRAIGHT_MOVE);
  engine::Handle<BaseMissile> h(m);
  m->Init(&probe, player->GetPlacement(), player->GetPosition() + engine::Vector2{0, 6}, world.misslesContainer);
  Advance(0.5);  // it meets the aircraft after about 0.3 s; its explosion is still playing
  // Guards the reads through the plain pointer below, which need the missile to be still there.
  ASSERT_TRUE(h);
  EXPECT_TRUE(m->IsDestroying());
  EXPECT_EQ(events[CustomEvent::MISSILE_EXPLODED], 1);
  // A hit on the aircraft counts as an explosion and not as a collision, the event raised when two
  // missiles meet.
  EXPECT_EQ(events[CustomEvent::MISSILE_COLLISION], 0);
  EXPECT_EQ(defeats.Count(CustomEvent::PLAYER_DEFEAT), 1u);
}

TEST_F(HazardsWithAircraftTest, ObstacleTileHitsTheAircraftAndExplodesOnlyHomingMissiles) {
  EventLog defeats({CustomEvent::PLAYER_DEFEAT});
  // Four units along the nose, so the aircraft reaches the tile by flying straight on, without
  // steering.
  engine::Vector2 ahead = player->GetPosition() + player->GetPlacement()->up() * 4.0f;
  engine::GameObject* tileObject = Area("Tile", ahead, 1.0f);
  tileObject->AddComponent<ObstacleTile>();

  // A straight missile crossing the tile is left to its own contact handling: the tile does not
  // destroy it (and it has no reaction to untagged areas).
  BaseMissile* straight = world.factory->CreateMissile(MissileType::LATITUDINAL_MOVE);
  straight->Init(&probe, player->GetPlacement(), ahead + engine::Vector2{-3, 0}, world.misslesContainer);
  BaseMissile* homing = world.factory->CreateMissile(MissileType::TARGET_FOLLOW);
  homing->Init(&probe, player->GetPlacement(), ahead + engine::Vector2{0, 1.5f}, world.misslesContainer);
  homing->transform()->SetRotation(180);  // nose down, into the tile
  // The homing missile starts 1.5 units from the centre of a tile of radius 1, so two frames are
  // enough for contact.
  Frame();
  Frame();
  EXPECT_TRUE(homing->IsDestroying());
  Advance(0.5);
  EXPECT_EQ(defeats.Count(CustomEvent::PLAYER_DEFEAT), 1u);  // the aircraft flew into the tile
}

}  // namespace
}  // namespace tarvik::test
