/*
 * Tests the camera controller's following, its conversions between world and viewport, and its
 * timed effects: zoom, shake and intro. The fixture puts the controller on the same object as the
 * camera and gives it a target to follow. Effects are started by a call and then play out as
 * simulated time is advanced, so checks sit partway through and after the end. The intro works
 * through the same position offset that following adds to the target.
 */
#include <gtest/gtest.h>

#include "core/UpdateManager.h"
#include "engine/Camera.h"
#include "engine/tween/Tween.h"
#include "flight/CameraController.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class CameraControllerTest : public test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    Create("UpdateManager")->AddComponent<UpdateManager>();
    engine::GameObject* cam = Create("Camera");
    camera = cam->AddComponent<engine::Camera>();
    // The orthographic size is half the visible height. With the aspect of 0.5 the view around the
    // origin spans x from -7.5 to 7.5 and y from -15 to 15, which the expected values below rely
    // on.
    camera->SetOrthographicSize(15.0f);
    camera->SetAspect(0.5f);  // 15 wide, 30 high
    controller = cam->AddComponent<CameraController>();
    // The values are the left, top, right and bottom limits as fractions of the view.
    controller->viewportBounds = {0.1f, 0.9f, 0.8f, 0.2f};
    aircraft = Create("Aircraft");
    controller->target = aircraft->transform();
  }
  engine::Camera* camera = nullptr;
  CameraController* controller = nullptr;
  engine::GameObject* aircraft = nullptr;
};

TEST_F(CameraControllerTest, FollowsTheTargetFromItsOffsetOnEachPhysicsStep) {
  EXPECT_EQ(CameraController::GetInstance(), controller);
  EXPECT_EQ(controller->GetCamera(), camera);
  controller->positionOffset = {0.0f, 2.0f};
  aircraft->transform()->SetPosition({10.0f, -4.0f});
  Frame(0.02f);
  // The target at (10, -4) plus the offset (0, 2) gives (10, -2) after a single step, so the
  // following has no smoothing.
  EXPECT_EQ(controller->GetPosition(), (engine::Vector2{10.0f, -2.0f}));
}

TEST_F(CameraControllerTest, OffScreenAndBoundsQuestions) {
  engine::GameObject* thing = Create("thing");
  thing->transform()->SetPosition({7.5f, 0.0f});  // viewport x = 1: on the edge
  EXPECT_FALSE(controller->IsOffScreen(thing->transform()));
  thing->transform()->SetPosition({7.51f, 0.0f});
  EXPECT_TRUE(controller->IsOffScreen(thing->transform()));
  thing->transform()->SetPosition({0.0f, -15.1f});
  EXPECT_TRUE(controller->IsOffScreen(thing->transform()));

  const CameraRect screen = controller->GetScreenBoundsInWorld();
  EXPECT_FLOAT_EQ(screen.x, -7.5f);
  EXPECT_FLOAT_EQ(screen.y, -15.0f);
  // In this result width and height hold the right and top edges, not sizes: the view is 15 wide,
  // yet width is 7.5.
  EXPECT_FLOAT_EQ(screen.width, 7.5f);
  EXPECT_FLOAT_EQ(screen.height, 15.0f);

  // Far outside maps to the nearest point of the inner limits: x 0.1..0.8, y 0.2..0.9 of the view.
  const engine::Vector2 inside = controller->GetWorldPositionInsideViewportBounds({100.0f, -100.0f});
  // The limits work out to x = -7.5 + 12 = 4.5 and y = -15 + 6 = -9.
  EXPECT_NEAR(inside.x, -7.5f + 0.8f * 15.0f, 1e-4f);
  EXPECT_NEAR(inside.y, -15.0f + 0.2f * 30.0f, 1e-4f);
  const engine::Vector2 near = controller->GetWorldPositionInsideViewportBounds({1.0f, 2.0f});
  EXPECT_NEAR(near.x, 1.0f, 1e-4f);
  EXPECT_NEAR(near.y, 2.0f, 1e-4f);
  // Viewport coordinates are clamped to 0..1, so a point beyond the left and top edges maps to
  // that corner.
  EXPECT_EQ(controller->GetViewportPositionByWorldPosition({-50.0f, 50.0f}), (engine::Vector2{0.0f, 1.0f}));
  // Crossed limits: the lower limit is tested first.
  controller->viewportBounds = {0.8f, 0.9f, 0.1f, 0.2f};
  // World x 0 is viewport 0.5, below the lower limit 0.8, and moves to 0.8. World x 7 is about
  // 0.97, passes that test, then exceeds the upper limit 0.1 and moves there.
  EXPECT_NEAR(controller->GetWorldPositionInsideViewportBounds({0.0f, 0.0f}).x, -7.5f + 0.8f * 15.0f, 1e-4f);
  EXPECT_NEAR(controller->GetWorldPositionInsideViewportBounds({7.0f, 0.0f}).x, -7.5f + 0.1f * 15.0f, 1e-4f);
  EXPECT_FLOAT_EQ(controller->GetHeight(), 30.0f);
  EXPECT_FLOAT_EQ(controller->GetWidth(), 15.0f);
}

TEST_F(CameraControllerTest, AnimatedZoomEasesInOutwardAndOutInward) {
  controller->SetCameraMediumDistance(true);
  Advance(0.175, 0.0175f);
  // Quadratic ease-in at half time covers a quarter of the way: 15 + 2 * 0.25.
  EXPECT_NEAR(camera->orthographicSize(), 15.5f, 0.02f);
  // 0.375 s have passed in total, more than the 0.35 s animation, so the size rests exactly on its
  // end value.
  Advance(0.2, 0.02f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 17.0f);

  controller->SetCameraSmallDistance(true);
  Advance(0.175, 0.0175f);
  // Ease-out at half time covers three quarters: 17 - 2 * 0.75.
  EXPECT_NEAR(camera->orthographicSize(), 15.5f, 0.02f);
  Advance(0.2, 0.02f);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 15.0f);

  // Without animation the size changes within the call, before any frame runs.
  controller->SetCameraLargeDistance(false);
  EXPECT_FLOAT_EQ(camera->orthographicSize(), 20.0f);
}

TEST_F(CameraControllerTest, ShakeForceFromTheCollisionDistance) {
  // The force falls as 1 - distance / 3 and stops at 0.5: a distance of 0.75 gives 0.75, while 4
  // would be negative without the lower bound.
  const std::vector<std::pair<float, float>> cases = {{0.0f, 1.0f}, {0.75f, 0.75f}, {1.5f, 0.5f}, {4.0f, 0.5f}};
  for (auto [distance, force] : cases) EXPECT_FLOAT_EQ(CameraController::CollisionShakeForce(distance), force) << distance;

  controller->Shake(0.85f, 5);
  EXPECT_TRUE(engine::Tween::IsTweening(controller->gameObject()));
  Advance(0.25);
  EXPECT_TRUE(engine::Tween::IsTweening(controller->gameObject()));  // five repeats of 0.1 s
  // 0.55 s in total exceeds the 0.5 s of shaking, and the tilt must then be back at zero.
  Advance(0.3);
  EXPECT_FALSE(engine::Tween::IsTweening(controller->gameObject()));
  EXPECT_FLOAT_EQ(camera->tilt(), 0.0f);
}

TEST_F(CameraControllerTest, IntroDescendsTwentyUnitsInThreeSeconds) {
  int calls = 0;
  controller->PlayIntroAnimation([&] { ++calls; });
  EXPECT_FLOAT_EQ(controller->positionOffset.y, 20.0f);
  Advance(1.5, 0.05f);
  // The descent is linear: half of the three seconds covers half of the 20 units.
  EXPECT_NEAR(controller->positionOffset.y, 10.0f, 1e-3f);
  EXPECT_EQ(calls, 0);
  Advance(1.6, 0.05f);
  EXPECT_EQ(controller->positionOffset.y, 0.0f);
  EXPECT_EQ(calls, 1);
  EXPECT_FALSE(controller->IsPlayingIntroAnimation());
  // Further time must not call the completion callback again.
  Advance(1.0);
  EXPECT_EQ(calls, 1);
}

}  // namespace
}  // namespace tarvik
