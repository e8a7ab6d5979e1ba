/*
 * Checks the pointers that show where objects outside the camera's view are. A test places a
 * Beacon in the world, runs a frame and then reads the pointer back from the Beacon or looks
 * through the container that holds the pointers. Pointers are made, moved, hidden and removed
 * while frames run, so each change to an object needs a Frame() before its effect can be checked.
 * Only the token and missile test starts a run; in the others the container holds nothing but the
 * pointers of the test's own objects.
 */
#include <gtest/gtest.h>

#include "engine/render/SpriteRenderer.h"
#include "game/items/ItemsFixture.h"
#include "items/Indicator.h"
#include "items/IndicatorManager.h"

namespace tarvik {
namespace {

// Something to find, as a test places it.
struct Beacon : IndicableObject {
  // Open to change, so a test can recolour the object between two pointers.
  engine::Color colour{0.2f, 0.4f, 0.6f, 1.0f};
  engine::Color GetIndicatorColor() const override { return colour; }
  IndicatorType GetIndicatorType() const override { return IndicatorType::POINTER; }
};

class IndicatorTest : public test::ItemsWorld {
 protected:
  // The camera looks at the origin: 15 units wide, 30 high.
  Beacon* At(engine::Vector2 p) {
    // The object is put in place before it gets its Beacon, so the component never sees it at the
    // origin, which is in view.
    engine::GameObject* o = Create("beacon");
    o->transform()->SetPosition(p);
    return o->AddComponent<Beacon>();
  }
  // Gives the pointer's place as fractions of the view, the same units as the camera controller's
  // viewportBounds.
  engine::Vector2 Viewport(const Indicator* i) {
    return cameraController->GetViewportPositionByWorldPosition(i->transform()->position());
  }
};

TEST_F(IndicatorTest, AnObjectOutOfViewGetsAPointerOnTheEdgeTowardsItTurnedToIt) {
  struct Case {
    const char* side;
    engine::Vector2 at;
    float heading;  // the pointer's up axis towards the object
    bool horizontal;
    bool high;  // the right or top edge
  };
  // The view reaches 7.5 units to each side and 15 up and down, so 40 and 60 are well outside.
  // Angles grow counter-clockwise from up, which makes right -90 and left 90.
  const Case cases[] = {{"right", {40.0f, 0.0f}, -90.0f, true, true},
                        {"left", {-40.0f, 0.0f}, 90.0f, true, false},
                        {"top", {0.0f, 60.0f}, 0.0f, false, true},
                        {"bottom", {0.0f, -60.0f}, 180.0f, false, false}};
  for (const Case& c : cases) {
    Beacon* b = At(c.at);
    Frame();
    Indicator* pointer = b->GetIndicator();
    ASSERT_NE(pointer, nullptr) << c.side;
    EXPECT_TRUE(pointer->IsVisible()) << c.side;
    EXPECT_EQ(pointer->spriteRenderer->color(), b->colour) << c.side;
    EXPECT_EQ(pointer->spriteRenderer->sprite(), itemData.indicatorSprites.front().sprite) << c.side;
    const engine::Vector2 v = Viewport(pointer);
    // Inside the HUD-free bounds (x 0.06..0.94, y 0.24..0.88: above the steering hints and the glide
    // gauge), against the object's side.
    EXPECT_TRUE(v.x >= 0.06f && v.x <= 0.94f && v.y >= 0.24f && v.y <= 0.88f) << c.side << " " << v.x << "," << v.y;
    // Only the axis on which the object is out of view tells the edge. The limits leave some room:
    // the bounds end at 0.94 and 0.88 on the high side and at 0.06 and 0.24 on the low side.
    const float across = c.horizontal ? v.x : v.y;
    EXPECT_TRUE(c.high ? across > 0.8f : across < 0.3f) << c.side << " " << across;
    // A rotation may come back as 270 instead of -90; taking off full turns brings it to 180 or
    // less.
    float heading = pointer->transform()->rotation();
    while (heading > 180.0f) heading -= 360.0f;
    // Straight down can read as 180 or -180. A value such as -179.9 becomes 180.1 and passes the
    // 0.5 tolerance.
    if (c.heading == 180.0f && heading < 0.0f) heading += 360.0f;
    EXPECT_NEAR(heading, c.heading, 0.5f) << c.side;
    // Removing the object also empties the container for the next case.
    engine::Destroy(b->gameObject());
    Frame();
    EXPECT_EQ(items.indicators->indicatorsContainer->childCount(), 0u) << c.side << ": removed with its object";
  }
}

TEST_F(IndicatorTest, InViewThePointerHidesAndComesBackWithoutANewOne) {
  Beacon* b = At({40.0f, 0.0f});
  Frame();
  Indicator* pointer = b->GetIndicator();
  b->transform()->SetPosition({1.0f, 1.0f});
  Frame();
  // The pointer is kept while its object is in view and only made invisible, so the same one
  // serves again on the other side.
  EXPECT_EQ(b->GetIndicator(), pointer);
  EXPECT_FALSE(pointer->IsVisible());
  b->transform()->SetPosition({-40.0f, 0.0f});
  Frame();
  EXPECT_EQ(b->GetIndicator(), pointer);
  EXPECT_TRUE(pointer->IsVisible());
}

TEST_F(IndicatorTest, HidingRemovesThePointerAndAHiddenObjectNeverMakesOne) {
  Beacon* b = At({40.0f, 0.0f});
  Frame();
  b->Hide();
  // Hide() alone is not enough for the check; the pointer is gone after the next frame.
  Frame();
  EXPECT_EQ(b->GetIndicator(), nullptr);
  EXPECT_EQ(items.indicators->indicatorsContainer->childCount(), 0u);
  Frame();
  EXPECT_EQ(items.indicators->indicatorsContainer->childCount(), 0u) << "inactive: no pointer";
  // Changed while no pointer exists, so the new colour can only come from the pointer made after
  // Show().
  b->colour = engine::Color::White();
  b->Show();
  Frame();
  ASSERT_NE(b->GetIndicator(), nullptr);
  EXPECT_EQ(b->GetIndicator()->spriteRenderer->color(), engine::Color::White()) << "a fresh pointer with the current colour";
}

TEST_F(IndicatorTest, TokensAndMissilesShowTheirOwnColours) {
  BeginRun();
  Advance(2.0);  // the first missile is on its way in from outside the view
  ASSERT_GT(missiles.manager->GetLiveMissileCount(), 0);
  std::vector<engine::Color> colours;
  for (engine::Transform* t : items.indicators->indicatorsContainer->children()) {
    colours.push_back(t->gameObject()->GetComponent<Indicator>()->spriteRenderer->color());
  }
  EXPECT_NE(std::find(colours.begin(), colours.end(), engine::Color::Yellow()), colours.end()) << "the token's yellow";
  // Red is tested as a range, not as one exact colour.
  EXPECT_NE(std::find_if(colours.begin(), colours.end(), [](engine::Color c) { return c.r > 0.5f && c.g < 0.3f; }), colours.end())
      << "a missile's red";
  // The frame after this lets the pointers of the destroyed missiles go before the container is
  // looked through again.
  missiles.manager->DestroyMissiles(true);
  Frame();
  for (engine::Transform* t : items.indicators->indicatorsContainer->children()) {
    EXPECT_EQ(t->gameObject()->GetComponent<Indicator>()->spriteRenderer->color(), engine::Color::Yellow()) << "missile pointers go with them";
  }
}

TEST_F(IndicatorTest, WithoutACameraItWarnsAndChangesNothing) {
  // From here on the fixture's cameraController points to a destroyed object, so Viewport() must
  // not be called in this test.
  engine::Destroy(cameraController->gameObject());
  Frame();
  Beacon* b = At({40.0f, 0.0f});
  Frame();
  EXPECT_EQ(b->GetIndicator(), nullptr);
  // The message is matched word for word in Portuguese; rewording it in the game means changing it
  // here.
  EXPECT_TRUE(log.Contains("[IndicableObject]: {OnUpdate} Referência para o controlador da câmera (CameraController) não deve ser nula."));
}

}  // namespace
}  // namespace tarvik
