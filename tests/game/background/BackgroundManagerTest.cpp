/*
 * Checks the three by three grid of cloud tiles that is kept around a moving aircraft. The tests
 * move the aircraft's transform, run a frame and read back the rows, the columns and the current
 * tile. Tile centres lie 20 units apart across and 25 units apart up, so the current tile ends 10
 * units to either side of its centre and 12.5 units above and below it. Going beyond a border
 * takes the row or column left farthest behind and places it ahead, and the neighbour tile becomes
 * the current one.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "background/BackgroundManager.h"
#include "background/BackgroundSceneData.h"
#include "core/UpdateManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class BackgroundTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::vector<std::string> errors;
    // A failed load returns from SetUp at once, leaving manager null. The first error text is read
    // only in that case, so an empty list is never touched.
    ASSERT_TRUE(BackgroundSceneData::Load(data, errors)) << errors.front();
    Create("UpdateManager")->AddComponent<UpdateManager>();
    aircraft = Create("Aircraft");
    container = Create("Background");
    manager = Create("BackgroundManager")->AddComponent<BackgroundManager>();
    // Templates and container are assigned before Init, which builds the nine tiles and puts them
    // under the container.
    manager->cloudGroupTemplates = data.MakeTemplates();
    manager->backgroundContainer = container->transform();
    manager->Init(aircraft->transform());
    Frame();
  }

  // Moves the aircraft and lets one frame's after-update pass run.
  void FlyTo(engine::Vector2 p) {
    aircraft->transform()->SetPosition(p);
    Frame();
  }

  // Flies there in steps of at most one unit, a frame each, as the aircraft would.
  void FlyAlong(engine::Vector2 to) {
    engine::Vector2 at = aircraft->transform()->position();
    // The distance is rounded up: from y 12.6 to y 40 is 27.4 units, so 28 steps. With no distance
    // there are no steps, so no frame runs and nothing is divided by zero.
    const int steps = static_cast<int>(std::ceil((to - at).Magnitude()));
    // Each point is worked out from the fixed start, so rounding does not build up from step to
    // step.
    for (int i = 1; i <= steps; ++i) FlyTo(at + (to - at) * (static_cast<float>(i) / static_cast<float>(steps)));
  }

  // Needs a built grid, because the row getters return null after Clear. The tiles of the top row
  // are checked too, since a row could report its new position without having moved them.
  void ExpectRows(float top, float middle, float bottom) {
    EXPECT_FLOAT_EQ(manager->GetTopRow()->GetPositionY(), top);
    EXPECT_FLOAT_EQ(manager->GetMiddleRow()->GetPositionY(), middle);
    EXPECT_FLOAT_EQ(manager->GetBottomRow()->GetPositionY(), bottom);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(manager->GetTopRow()->GetCloudGroupAt(i)->GetPosition().y, top);
  }
  void ExpectColumns(float left, float middle, float right) {
    EXPECT_FLOAT_EQ(manager->GetLeftColumn()->GetPositionX(), left);
    EXPECT_FLOAT_EQ(manager->GetMiddleColumn()->GetPositionX(), middle);
    EXPECT_FLOAT_EQ(manager->GetRightColumn()->GetPositionX(), right);
    for (int i = 0; i < 3; ++i) EXPECT_FLOAT_EQ(manager->GetRightColumn()->GetCloudGroupAt(i)->GetPosition().x, right);
  }

  BackgroundSceneData data;
  engine::GameObject* aircraft = nullptr;
  engine::GameObject* container = nullptr;
  BackgroundManager* manager = nullptr;
};

TEST_F(BackgroundTest, LaysOutANineTileGridWithTheCentreCurrent) {
  EXPECT_EQ(manager->CloudGroupCount(), 9u);
  ExpectRows(25.0f, 0.0f, -25.0f);
  ExpectColumns(-20.0f, 0.0f, 20.0f);
  ASSERT_NE(manager->GetCurrentCloudGroup(), nullptr);
  EXPECT_EQ(manager->GetCurrentCloudGroup()->GetPosition(), (engine::Vector2{0.0f, 0.0f}));
  EXPECT_EQ(manager->GetCurrentCloudGroup()->transform()->parent(), container->transform());
  // A column holds indexes 0 to 2; one past either end gives null.
  EXPECT_EQ(manager->GetMiddleColumn()->GetCloudGroupAt(3), nullptr);
  EXPECT_EQ(manager->GetMiddleColumn()->GetCloudGroupAt(-1), nullptr);
}

TEST_F(BackgroundTest, FlyingUpMovesTheBottomRowOnTop) {
  FlyTo({0.0f, 12.5f});  // on the border: outside the tile, but not beyond it
  ExpectRows(25.0f, 0.0f, -25.0f);
  // Just past 12.5, the bottom row jumps from -25 to 50, three tile heights up, and the other two
  // rows keep their places under new roles.
  FlyTo({0.0f, 12.6f});
  ExpectRows(50.0f, 25.0f, 0.0f);
  EXPECT_EQ(manager->GetCurrentCloudGroup()->GetPosition(), (engine::Vector2{0.0f, 25.0f}));
  // Only the border at 37.5 is crossed on the way to 40, so the grid shifts once more.
  FlyAlong({0.0f, 40.0f});
  ExpectRows(75.0f, 50.0f, 25.0f);
  FlyAlong({0.0f, 0.0f});  // and back down
  ExpectRows(25.0f, 0.0f, -25.0f);
}

TEST_F(BackgroundTest, ExitsLeftRightAndDown) {
  // Past the left border at -10, the right column moves from 20 to -40.
  FlyTo({-10.5f, 0.0f});
  ExpectColumns(-40.0f, -20.0f, 0.0f);
  FlyTo({-10.0f, 0.0f});  // exactly on the border of the current tile: outside it, nothing moves
  ExpectColumns(-40.0f, -20.0f, 0.0f);
  // The borders at -10, 10 and 30 are crossed in turn, so the centre column goes from -20 through
  // 0 and 20 to 40.
  FlyAlong({30.5f, 0.0f});  // three tiles to the right
  ExpectColumns(20.0f, 40.0f, 60.0f);
  EXPECT_EQ(manager->GetCurrentCloudGroup()->GetPosition(), (engine::Vector2{40.0f, 0.0f}));
  FlyAlong({30.5f, -13.0f});
  ExpectRows(0.0f, -25.0f, -50.0f);
}

TEST_F(BackgroundTest, ACornerExitShiftsARowAndAColumnInOneFrame) {
  // 11 is past the side border at 10 and 13 is past the upper one at 12.5, so both shifts fall due
  // in the same frame.
  FlyTo({11.0f, 13.0f});
  ExpectRows(50.0f, 25.0f, 0.0f);
  ExpectColumns(0.0f, 20.0f, 40.0f);
  EXPECT_EQ(manager->GetCurrentCloudGroup()->GetPosition(), (engine::Vector2{20.0f, 25.0f}));
  // Every tile still sits on the 3 x 3 grid around the current one.
  for (int i = 0; i < 3; ++i) {
    // After both shifts, a tile that belongs to a moved row and a moved column must still agree
    // with its column.
    for (CloudGroupColumn* c : {manager->GetLeftColumn(), manager->GetMiddleColumn(), manager->GetRightColumn()}) {
      EXPECT_FLOAT_EQ(c->GetCloudGroupAt(i)->GetPosition().x, c->GetPositionX());
    }
  }
}

TEST_F(BackgroundTest, ClearRemovesEveryTileAndInitBuildsAFreshGrid) {
  const size_t before = scene().ObjectCount();
  manager->Clear();
  Frame();
  EXPECT_EQ(manager->CloudGroupCount(), 0u);
  EXPECT_EQ(manager->GetCurrentCloudGroup(), nullptr);
  EXPECT_EQ(manager->GetTopRow(), nullptr);
  EXPECT_EQ(scene().ObjectCount(), before - 18);  // nine tiles with their cloud art
  FlyTo({100.0f, 100.0f});                        // nothing to shift, nothing breaks
  aircraft->transform()->SetPosition({});
  manager->Init(aircraft->transform());
  EXPECT_EQ(manager->CloudGroupCount(), 9u);
  ASSERT_NE(manager->GetCurrentCloudGroup(), nullptr);
}

}  // namespace
}  // namespace tarvik
