#include "MissileFixture.h"
#include "core/PauseManager.h"
#include "engine/input/Input.h"
#include "missiles/DevelopmentAndTest.h"
#include "missiles/MissileAlert.h"
#include "missiles/MissileLinks.h"
#include "missiles/SpawnPoint.h"
#include "missiles/SpawnPointController.h"

namespace tarvik::test {
namespace {

class SpawnPointTest : public MissileFixture {};

TEST_F(SpawnPointTest, InitMovesPointsInsideTheViewToItsBorder) {
  // View from (-8, -15) to (8, 15) around a camera at the origin.
  const ViewBounds view{-8, -15, 8, 15};
  struct Case {
    engine::Vector2 from, to;
  } cases[] = {
      {{-3, 2}, {-8, 2}},      // inside, left of the camera: out to the left edge
      {{3, -2}, {8, -2}},      // inside, right: to the right edge
      {{-11, 5}, {-11, 5}},    // outside: stays
      {{0, 10}, {0, 15}},      // straight above the camera: to the top
      {{0, -10}, {0, -15}},    // below: to the bottom
      {{-20, -30}, {-20, -30}},
  };
  for (const auto& c : cases) {
    engine::GameObject* o = Create("point");
    o->transform()->SetPosition(c.from);
    auto* p = o->AddComponent<SpawnPoint>();
    p->Init({0, 0}, view);
    EXPECT_EQ(p->GetPosition(), c.to) << c.from.x << "," << c.from.y;
  }
}

TEST_F(SpawnPointTest, PointsFollowTheAircraftAlsoWhilePausedAndAlertsSitInsideTheView) {
  aircraft->SetPosition({0, 0});
  world.manager->SetMissileTarget(aircraft);
  SpawnPoint* p = world.freeSpawnPoints->spawnPoints[4];  // (11, 0): right of the view
  engine::Vector2 offset = p->GetPositionOffset();
  EXPECT_EQ(offset, data.freeSpawnPoints[4]);
  aircraft->SetPosition({40, -7});
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  Frame();
  EXPECT_EQ(p->GetPosition(), (engine::Vector2{40, -7} + offset));
  PauseManager::Unpause();

  aircraft->SetPosition({0, 0});
  Frame();
  MissileAlert* alert = world.alerts->CreateAlert(MissileType::LATITUDINAL_MOVE, p);
  Frame();
  // Brought inside the view's limits, then moved in by half its width on the point's side.
  engine::Vector2 inside = MissileLinks::WorldPositionInsideViewportBounds(p->GetPosition());
  EXPECT_FLOAT_EQ(alert->transform()->position().x, inside.x - data.alertSize.x / 2.0f);
  EXPECT_FALSE(alert->IsShowing());  // made, not shown
}

TEST_F(SpawnPointTest, DevelopmentObjectRaisesUnstartedAlertsFromTheArrowKeys) {
  auto* dev = Create("Development")->AddComponent<DevelopmentAndTest>();
  dev->spawnPointUp = world.waveSpawnPoints[0];
  dev->spawnPointDown = world.waveSpawnPoints[1];
  dev->spawnPointLeft = world.waveSpawnPoints[2];
  dev->spawnPointRight = world.waveSpawnPoints[3];
  Frame();
  engine::Input::PressKey(engine::KeyCode::UpArrow);
  engine::Input::PressKey(engine::KeyCode::LeftArrow);
  Frame();
  Frame();  // held keys raise nothing more
  engine::Input::ReleaseKey(engine::KeyCode::UpArrow);
  engine::Input::ReleaseKey(engine::KeyCode::LeftArrow);
  std::vector<MissileAlert*> alerts;
  world.alerts->alertsContainer->gameObject()->GetComponentsInChildren(alerts);
  ASSERT_EQ(alerts.size(), 2u);
  EXPECT_EQ(alerts[0]->GetMissileType(), MissileType::LONGITUDINAL_MOVEMENT);
  EXPECT_EQ(alerts[0]->GetSpawnPoint(), world.waveSpawnPoints[0]);
  EXPECT_EQ(alerts[1]->GetMissileType(), MissileType::LATITUDINAL_MOVE);
  for (MissileAlert* a : alerts) EXPECT_FALSE(a->IsShowing());
}

}  // namespace
}  // namespace tarvik::test
