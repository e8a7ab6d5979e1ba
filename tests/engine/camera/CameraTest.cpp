/*
 * Checks how a camera maps points between world units, viewport fractions and screen pixels, and
 * which camera counts as the main one. Known points are converted both ways first; once zoom, roll
 * and tilt are involved, round trips take over from hand-worked numbers. The orthographic size is
 * half the view's height, so size 15 shows 30 units.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "engine/Camera.h"
#include "support/TestWorld.h"

using namespace engine;

namespace {

class CameraTest : public tarvik::test::TestWorld {
 protected:
  Camera* MakeCamera(const std::string& name, Vector2 at, float size) {
    GameObject* go = Create(name);
    go->transform()->SetPosition(at);
    auto* cam = go->AddComponent<Camera>();
    cam->SetOrthographicSize(size);
    return cam;
  }
};

void ExpectNear(Vector2 a, Vector2 b, float eps = 1e-4f) {
  EXPECT_NEAR(a.x, b.x, eps);
  EXPECT_NEAR(a.y, b.y, eps);
}

TEST_F(CameraTest, ConvertsBetweenWorldViewportAndScreen) {
  Camera* cam = MakeCamera("cam", {10.0f, -4.0f}, 15.0f);  // portrait 1080 x 1920 by default
  EXPECT_FLOAT_EQ(cam->aspect(), 1080.0f / 1920.0f);
  EXPECT_FLOAT_EQ(cam->height(), 30.0f);
  EXPECT_FLOAT_EQ(cam->width(), 30.0f * 0.5625f);

  // The view is 16.875 by 30 units around (10, -4), so its edges lie 8.4375 to either side and at
  // y -19 and 11. Viewport (0, 0) is the bottom left corner.
  struct Case {
    Vector2 world, viewport, screen;
  } cases[] = {
      {{10.0f, -4.0f}, {0.5f, 0.5f}, {540.0f, 960.0f}},
      {{10.0f - 8.4375f, -19.0f}, {0.0f, 0.0f}, {0.0f, 0.0f}},
      {{10.0f + 8.4375f, 11.0f}, {1.0f, 1.0f}, {1080.0f, 1920.0f}},
      {{10.0f + 16.875f, -4.0f}, {1.5f, 0.5f}, {1620.0f, 960.0f}},  // beyond the view
  };
  for (const Case& c : cases) {
    ExpectNear(cam->WorldToViewportPoint(c.world), c.viewport);
    ExpectNear(cam->ViewportToWorldPoint(c.viewport), c.world);
    // Pixel values run into the thousands, where a float is coarser, hence the wider tolerance.
    ExpectNear(cam->WorldToScreenPoint(c.world), c.screen, 1e-2f);
    ExpectNear(cam->ScreenToWorldPoint(c.screen), c.world);
  }

  // Zoom, window size, aspect override and roll all take part, and the round trips hold.
  cam->SetOrthographicSize(17.0f);
  cam->SetPixelSize(1280, 800);
  cam->transform()->SetRotation(30.0f);
  for (Vector2 p : {Vector2{3.0f, 7.0f}, Vector2{-40.0f, 2.5f}, Vector2{10.0f, -4.0f}}) {
    ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint(p)), p);
    ExpectNear(cam->ScreenToWorldPoint(cam->WorldToScreenPoint(p)), p);
  }
  EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
  cam->SetAspect(2.0f);
  // Size 17 gives a height of 34, and the overriding aspect of 2 makes that 68 wide.
  EXPECT_FLOAT_EQ(cam->width(), 68.0f);
  cam->ResetAspect();
  cam->SetPixelSize(0, -3);  // ignored
  EXPECT_FLOAT_EQ(cam->aspect(), 1.6f);
}

TEST_F(CameraTest, TiltShiftsTheViewByItsDistanceToThePlane) {
  Camera* cam = MakeCamera("cam", {0.0f, 0.0f}, 15.0f);
  cam->SetTilt(1.0f);
  Vector2 v = cam->WorldToViewportPoint({0.0f, 0.0f});
  // The shift is the distance to the plane times the sine of the tilt, in world units. Dividing by
  // the view height of 30 turns it into a viewport fraction, added to the centre at 0.5.
  EXPECT_NEAR(v.y, 0.5f + Camera::kDistanceToPlane * std::sin(Mathf::Deg2Rad) / 30.0f, 1e-6f);
  EXPECT_FLOAT_EQ(v.x, 0.5f);
  ExpectNear(cam->ViewportToWorldPoint(cam->WorldToViewportPoint({4.0f, -9.0f})), {4.0f, -9.0f});
  cam->SetTilt(0.0f);
  // The tolerance is zero on purpose: without tilt no trace of the shift may remain.
  ExpectNear(cam->WorldToViewportPoint({0.0f, 0.0f}), {0.5f, 0.5f}, 0.0f);
}

TEST_F(CameraTest, MainPrefersTheTaggedActiveCamera) {
  EXPECT_EQ(Camera::main(), nullptr);
  Camera* first = MakeCamera("first", {}, 5.0f);
  Camera* tagged = MakeCamera("tagged", {}, 5.0f);
  // With no tagged camera, the one created first is returned.
  EXPECT_EQ(Camera::main(), first);
  tagged->gameObject()->SetTag("MainCamera");
  EXPECT_EQ(Camera::main(), tagged);
  tagged->gameObject()->SetActive(false);
  EXPECT_EQ(Camera::main(), first);
  first->SetEnabled(false);
  EXPECT_EQ(Camera::main(), nullptr);
  // Switched on again so that the pending destruction alone rules it out; "first" is still
  // disabled, which leaves no camera to return.
  tagged->gameObject()->SetActive(true);
  Destroy(tagged->gameObject());
  EXPECT_EQ(Camera::main(), nullptr);  // on its way out
  Frame();
  first->SetEnabled(true);
  EXPECT_EQ(Camera::main(), first);
}

}  // namespace
