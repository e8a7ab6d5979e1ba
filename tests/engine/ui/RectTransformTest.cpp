/*
 * Checks where UI rectangles end up in canvas space: from anchors, pivot and size delta, through
 * parent scale and rotation, canvas scaling, layout groups, and the safe area. Tests set
 * properties on a RectTransform and read canvasRect, whose origin is the bottom left with y
 * pointing up. Layout groups, size fitters and safe areas take effect through canvas->RunLayout,
 * so it has to run between a change and the check. The Display size is shared state, and tests
 * that depend on another size set it themselves.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "UiFixture.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/VerticalLayoutGroup.h"

namespace {

using engine::Vector2;
using engine::ui::Rect;
using engine::ui::RectTransform;

class RectLayoutTest : public tarvik::test::UiFixture {};

// Compares within 0.001 units, because the rectangles come from chained float arithmetic.
void ExpectRect(const Rect& r, float x, float y, float w, float h) {
  EXPECT_NEAR(r.x, x, 1e-3f);
  EXPECT_NEAR(r.y, y, 1e-3f);
  EXPECT_NEAR(r.width, w, 1e-3f);
  EXPECT_NEAR(r.height, h, 1e-3f);
}

TEST_F(RectLayoutTest, AnchorsPivotPositionAndSizeDeltaTable) {
  struct Case {
    const char* name;
    Vector2 anchorMin, anchorMax, pivot, position, sizeDelta;
    Rect expected;  // canvas space, inside a 1080 x 1920 canvas
  };
  // The anchors span a region of the parent, sizeDelta is added to its size, and position moves
  // the pivot from its matching point in that region. For the top bar the region is the line y =
  // 1920, the pivot is the top edge and lands at 1910, and height 150 puts the bottom at 1760.
  // With margins, 1080 - 40 = 1040 is centred, so x is 20.
  const Case cases[] = {
      {"centred box", {0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {200, 100}, {440, 910, 200, 100}},
      {"stretched", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}, {0, 0, 1080, 1920}},
      {"stretched with margins", {0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -100}, {20, 50, 1040, 1820}},
      {"top bar", {0, 1}, {1, 1}, {0.5f, 1}, {0, -10}, {0, 150}, {0, 1760, 1080, 150}},
      {"bottom right corner", {1, 0}, {1, 0}, {1, 0}, {-30, 30}, {100, 50}, {950, 30, 100, 50}},
      {"half width anchor", {0, 0.25f}, {0.5f, 0.75f}, {0, 0}, {10, 0}, {0, 0}, {10, 480, 540, 960}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    auto* rt = engine::ui::CreateUIObject(c.name, canvas->transform());
    rt->SetAnchors(c.anchorMin, c.anchorMax);
    rt->SetPivot(c.pivot);
    rt->SetAnchoredPosition(c.position);
    rt->SetSizeDelta(c.sizeDelta);
    ExpectRect(rt->canvasRect(), c.expected.x, c.expected.y, c.expected.width, c.expected.height);
  }
}

TEST_F(RectLayoutTest, ChildFollowsParentSizeScaleAndRotation) {
  RectTransform* parent = Box("Parent", 100, 200, 400, 300);
  auto* child = engine::ui::CreateUIObject("Child", parent->transform());
  child->Stretch();
  child->SetSizeDelta({-20, -20});
  // Stretched over 400 x 300 with -20 on each axis, the child is 380 x 280 with a margin of 10 on
  // every side.
  ExpectRect(child->canvasRect(), 110, 210, 380, 280);

  // The popup animation scales the parent about its pivot (bottom left here).
  parent->transform()->SetLocalScale(0.5f);
  // The parent's corner (100, 200) stays put, and the child's offset of 10 shrinks to 5 and its
  // size to 190 x 140.
  ExpectRect(child->canvasRect(), 105, 205, 190, 140);

  parent->transform()->SetLocalScale(1.0f);
  parent->SetPivot({0.5f, 0.5f});
  // With the pivot now central, (300, 350) is the centre the parent already had, so the rotation
  // turns it in place.
  parent->SetAnchoredPosition({300, 350});
  parent->transform()->SetLocalRotation(90.0f);
  Rect r = child->canvasRect();
  EXPECT_NEAR(r.width, 280, 1e-2f);
  EXPECT_NEAR(r.height, 380, 1e-2f);
  // Turned by 90 degrees, the child reaches 140 sideways and 190 up from its centre. A point 180
  // above is inside, and one 180 to the right is outside.
  EXPECT_TRUE(child->ContainsCanvasPoint({300, 350 + 180}));
  EXPECT_FALSE(child->ContainsCanvasPoint({300 + 180, 350}));

  // Scaled to nothing: never contains a point, no division by zero.
  parent->transform()->SetLocalScale(0.0f);
  EXPECT_FALSE(child->ContainsCanvasPoint({300, 350}));
}

TEST_F(RectLayoutTest, CanvasScalesToDisplayKeepingReferenceVisible) {
  struct Case {
    int w, h;
    float scale;
    Vector2 size;
  };
  // The scale is the smaller of w / 1080 and h / 1920, and the canvas size is the display size
  // divided by it. The square display gives min(1.78, 1) = 1, so the extra width becomes canvas
  // units instead of cropping the height.
  const Case cases[] = {
      {1080, 1920, 1.0f, {1080, 1920}},
      {540, 960, 0.5f, {1080, 1920}},
      {1080, 2400, 1.0f, {1080, 2400}},   // a tall phone: more height
      {1920, 1920, 1.0f, {1920, 1920}},   // square: more width
  };
  for (const Case& c : cases) {
    engine::ui::Display::SetSize(c.w, c.h);
    canvas->Refresh();
    EXPECT_FLOAT_EQ(canvas->scaleFactor(), c.scale);
    EXPECT_FLOAT_EQ(canvas->size().x, c.size.x);
    EXPECT_FLOAT_EQ(canvas->size().y, c.size.y);
    EXPECT_FLOAT_EQ(canvas->CanvasToScreen({100, 100}).x, 100 * c.scale);
  }
}

TEST_F(RectLayoutTest, HorizontalLayoutPlacesActiveChildrenInSiblingOrder) {
  RectTransform* bar = Box("Bar", 0, 0, 1000, 200);
  auto* layout = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  layout->SetPadding({10, 10, 20, 20});
  layout->SetSpacing(30);
  layout->SetChildAlignment(engine::ui::TextAnchor::MiddleCenter);
  RectTransform* a = Box("A", 0, 0, 100, 50, bar->transform());
  RectTransform* b = Box("B", 0, 0, 200, 80, bar->transform());
  RectTransform* c = Box("C", 0, 0, 100, 50, bar->transform());
  canvas->RunLayout();
  // 100 + 30 + 200 + 30 + 100 = 460 wide, centred in 980: starts at 10 + 260.
  ExpectRect(a->canvasRect(), 270, 75, 100, 50);
  // B follows A at 270 + 100 + 30 = 400. Vertically the padding leaves 20 to 180, centred on 100,
  // so a height of 80 starts at 60 and a height of 50 at 75.
  ExpectRect(b->canvasRect(), 400, 60, 200, 80);
  ExpectRect(c->canvasRect(), 630, 75, 100, 50);

  // A hidden child leaves no gap; moving a child to the front re-orders.
  b->gameObject()->SetActive(false);
  c->transform()->SetSiblingIndex(0);
  canvas->RunLayout();
  // C now comes first: 100 + 30 + 100 = 230 wide, centred in 980, starts at 10 + 375 = 385.
  ExpectRect(c->canvasRect(), 385, 75, 100, 50);
  ExpectRect(a->canvasRect(), 515, 75, 100, 50);

  // Forced expansion shares the free width between the children.
  layout->SetChildAlignment(engine::ui::TextAnchor::UpperLeft);
  layout->SetChildForceExpandWidth(true);
  layout->SetChildControlWidth(true);
  canvas->RunLayout();
  // The free width 980 - 30 = 950 is split into 475 each. The height stays 50, because only the
  // width is controlled, and the top padding puts the row at 200 - 20 - 50 = 130.
  ExpectRect(c->canvasRect(), 10, 130, 475, 50);
  ExpectRect(a->canvasRect(), 515, 130, 475, 50);
}

// The canvas keeps the layout groups it found while no tree changes; every kind of change that
// adds or takes one away is seen on the next layout.
TEST_F(RectLayoutTest, LayoutGroupsComeAndGoWithEveryKindOfTreeChange) {
  engine::GameObject* outside = Create("Outside");
  RectTransform* bar = Box("Bar", 0, 0, 1000, 200);
  RectTransform* child = Box("Child", 0, 0, 100, 50, bar->transform());
  // Where the child is when a group on the bar lays it out (upper left, no padding).
  auto laidOut = [&] {
    // Moves the child far away first, so a position left over from an earlier layout cannot pass
    // as a fresh one.
    child->SetAnchoredPosition({777, 777});
    canvas->RunLayout();
    return std::abs(child->canvasRect().x) < 1e-3f && std::abs(child->canvasRect().y - 150) < 1e-3f;
  };
  EXPECT_FALSE(laidOut());

  auto* group = bar->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>();
  EXPECT_TRUE(laidOut()) << "a group added";
  group->SetEnabled(false);
  EXPECT_FALSE(laidOut()) << "the group disabled";
  group->SetEnabled(true);
  EXPECT_TRUE(laidOut()) << "enabled again";
  bar->gameObject()->SetActive(false);
  child->SetAnchoredPosition({777, 777});
  // This layout runs while the bar is hidden, so the canvas settles on a list without the group.
  // Showing the bar again must bring the group back.
  canvas->RunLayout();
  bar->gameObject()->SetActive(true);
  EXPECT_TRUE(laidOut()) << "its object shown again";
  bar->transform()->SetParent(outside->transform(), false);
  EXPECT_FALSE(laidOut()) << "moved off the canvas";
  bar->transform()->SetParent(canvas->transform(), false);
  EXPECT_TRUE(laidOut()) << "moved back";
  engine::Destroy(group);
  Frame();
  EXPECT_FALSE(laidOut()) << "the group destroyed";
}

TEST_F(RectLayoutTest, VerticalLayoutWithFitterGrowsAListFromTheTop) {
  RectTransform* viewport = Box("Viewport", 0, 0, 600, 1000);
  auto* content = engine::ui::CreateUIObject("Content", viewport->transform());
  // Anchored to the viewport's top edge with the pivot at its own top, the content keeps its top
  // fixed and any added height extends downwards.
  content->SetAnchors({0, 1}, {1, 1});
  content->SetPivot({0.5f, 1});
  content->SetSizeDelta({0, 0});
  auto* column = content->gameObject()->AddComponent<engine::ui::VerticalLayoutGroup>();
  column->SetPadding({0, 0, 20, 20});
  column->SetSpacing(10);
  column->SetChildControlWidth(true);
  column->SetChildForceExpandWidth(true);
  auto* fitter = content->gameObject()->AddComponent<engine::ui::ContentSizeFitter>();
  fitter->SetVerticalFit(engine::ui::ContentSizeFitter::FitMode::PreferredSize);
  std::vector<RectTransform*> rows;
  for (int i = 0; i < 3; ++i) rows.push_back(Box("Row" + std::to_string(i), 0, 0, 50, 100, content->transform()));
  canvas->RunLayout();
  ExpectRect(content->canvasRect(), 0, 1000 - 360, 600, 360);  // 20 + 3 x 100 + 2 x 10 + 20
  ExpectRect(rows[0]->canvasRect(), 0, 1000 - 20 - 100, 600, 100);
  // The last row sits just above the bottom padding: 640 + 20 = 660.
  ExpectRect(rows[2]->canvasRect(), 0, 1000 - 360 + 20, 600, 100);

  // Another row: the content grows downwards, the first row stays put.
  rows.push_back(Box("Row3", 0, 0, 50, 100, content->transform()));
  canvas->RunLayout();
  // One more row adds 100 and one more gap of 10, taking 360 to 470.
  EXPECT_NEAR(content->canvasRect().height, 470, 1e-3f);
  ExpectRect(rows[0]->canvasRect(), 0, 1000 - 20 - 100, 600, 100);
}

TEST_F(RectLayoutTest, SafeAreaFitsAnchorsToTheDisplaysSafeArea) {
  engine::ui::Display::SetSize(1080, 2340);
  engine::ui::Display::SetSafeArea({0, 90, 1080, 2160});
  // The initial 10 x 10 size must be replaced entirely. At 1080 x 2340 the canvas scale is 1, so
  // the safe area's pixels equal canvas units.
  RectTransform* panel = Box("Panel", 0, 0, 10, 10);
  panel->gameObject()->AddComponent<engine::ui::SafeArea>();
  canvas->RunLayout();
  ExpectRect(panel->canvasRect(), 0, 90, 1080, 2160);
}

}  // namespace
