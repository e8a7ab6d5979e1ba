/*
 * Feeds simulated fingers, mouse, wheel and gamepad input to a canvas and checks how buttons,
 * canvas groups, scroll views and sliders respond. Buttons write their signals into one journal,
 * in the order they fire, and the tests compare that journal after running a Frame, which is when
 * the queued input reaches the widgets. Coordinates are canvas units with y pointing up, on a 1080
 * x 1920 canvas. Later siblings lie on top, so the order in which boxes are created decides which
 * one is hit.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "UiFixture.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/ScrollRect.h"
#include "engine/ui/Slider.h"

namespace {

using engine::ui::Button;

class PointerEventsTest : public tarvik::test::UiFixture {
 protected:
  // A button over a box, journaling its signals as "<name>.<event>".
  Button* MakeButton(const std::string& name, float x, float y, float w, float h,
                     engine::Transform* parent = nullptr) {
    engine::ui::Image* img = ImageBox(name, x, y, w, h, parent);
    auto* b = img->gameObject()->AddComponent<Button>();
    // The name is captured by value, because the reference parameter may refer to a temporary that
    // is gone by the time a signal fires.
    b->onClick.AddListener([this, name] { journal.push_back(name + ".click"); });
    b->onPointerEnter.AddListener([this, name] { journal.push_back(name + ".enter"); });
    b->onPointerExit.AddListener([this, name] { journal.push_back(name + ".exit"); });
    return b;
  }
  // Hands over the journal and leaves it empty, so each comparison sees just the signals since the
  // previous Take.
  std::vector<std::string> Take() { return std::exchange(journal, {}); }
  std::vector<std::string> journal;
};

using Names = std::vector<std::string>;

TEST_F(PointerEventsTest, TwoFingersHoldLeftAndRightHalvesAtOnce) {
  MakeButton("Left", 0, 0, 540, 1920);
  MakeButton("Right", 540, 0, 540, 1920);
  Frame();
  Down(1, 100, 500);
  Frame();
  Down(2, 900, 500);
  Frame();
  EXPECT_EQ(Take(), (Names{"Left.enter", "Right.enter"}));

  // The left finger slides over to the right half: it leaves Left, Right stays held.
  MoveTo(1, 700, 500);
  // Right gets no second enter: finger 2 already hovers it, and enter marks the first pointer to
  // arrive, not each one.
  Frame();
  EXPECT_EQ(Take(), (Names{"Left.exit"}));
  // Finger 2 pressed and released on Right, so it clicks. The exit has to wait until finger 1, now
  // at x 700, is gone as well.
  Up(2, 900, 500);
  Frame();
  EXPECT_EQ(Take(), (Names{"Right.click"})) << "still held by the first finger";
  Up(1, 700, 500);
  Frame();
  EXPECT_EQ(Take(), (Names{"Right.exit"})) << "no click: it was pressed on Left";
}

TEST_F(PointerEventsTest, ClickNeedsPressAndReleaseOnTheSameButton) {
  MakeButton("A", 0, 0, 500, 500);
  MakeButton("B", 500, 0, 500, 500);
  Down(engine::Input::kMousePointerId, 100, 100);
  // Press and release both arrive before a single Frame, so neither may be lost or merged. The 10
  // unit move in between still counts as a click.
  Up(engine::Input::kMousePointerId, 110, 100);
  Frame();
  EXPECT_EQ(Take(), (Names{"A.enter", "A.click", "A.exit"})) << "a tap within one frame";

  Down(1, 100, 100);
  Frame();
  MoveTo(1, 700, 100);
  Frame();
  Up(1, 700, 100);
  Frame();
  // The finger is pressed on A and released on B. Both see it come and go, but neither owns a full
  // press and release, so no click is journaled.
  EXPECT_EQ(Take(), (Names{"A.enter", "A.exit", "B.enter", "B.exit"}));
}

TEST_F(PointerEventsTest, TopmostGraphicWinsAndOnlyRaycastTargetsCount) {
  MakeButton("Under", 0, 0, 1080, 1920);
  Button* over = MakeButton("Over", 0, 0, 500, 500);
  // A child graphic (an icon) hit on the button reaches the button.
  ImageBox("Icon", 10, 10, 100, 100, over->transform());
  // The point (50, 50) lies inside the icon, which has no button of its own. The signals must come
  // from Over, its parent, and not from Under.
  Down(1, 50, 50);
  Up(1, 50, 50);
  Frame();
  EXPECT_EQ(Take(), (Names{"Over.enter", "Over.click", "Over.exit"}));

  // A decoration on top that is not a raycast target lets the press through.
  engine::ui::Image* deco = ImageBox("Deco", 0, 0, 1080, 1920);
  deco->SetRaycastTarget(false);
  Down(1, 800, 800);
  Up(1, 800, 800);
  Frame();
  EXPECT_EQ(Take(), (Names{"Under.enter", "Under.click", "Under.exit"}));

  // A blocking panel on top swallows it.
  ImageBox("Blocker", 0, 0, 1080, 1920);
  Down(1, 800, 800);
  Up(1, 800, 800);
  Frame();
  EXPECT_TRUE(Take().empty());
}

TEST_F(PointerEventsTest, AnOverlayCanvasAboveTakesThePointer) {
  MakeButton("Game", 0, 0, 1080, 1920);
  engine::ui::Canvas* overlay = engine::ui::Canvas::Create(scene(), "Overlay");
  // Sorting order decides between canvases before sibling order matters: at 10 the cover gets the
  // tap although it has no handler, and at -1 further down the game's button gets it.
  overlay->SetSortingOrder(10);
  auto* cover = engine::ui::CreateUIObject("Cover", overlay->transform());
  cover->Stretch();
  cover->gameObject()->AddComponent<engine::ui::Image>();
  auto tap = [&] {
    Down(1, 500, 500);
    Up(1, 500, 500);
    Frame();
    return Take();
  };
  EXPECT_TRUE(tap().empty());
  overlay->gameObject()->SetActive(false);
  EXPECT_EQ(tap(), (Names{"Game.enter", "Game.click", "Game.exit"}));
  // Drawn below the game's canvas, it takes nothing.
  overlay->SetSortingOrder(-1);
  overlay->gameObject()->SetActive(true);
  EXPECT_EQ(tap(), (Names{"Game.enter", "Game.click", "Game.exit"}));
}

TEST_F(PointerEventsTest, CanvasGroupsAndInteractableGateEvents) {
  engine::ui::RectTransform* panel = Box("Panel", 0, 0, 1080, 1920);
  auto* group = panel->gameObject()->AddComponent<engine::ui::CanvasGroup>();
  Button* b = MakeButton("B", 0, 0, 500, 500, panel->transform());
  auto tap = [&] {
    Down(1, 50, 50);
    Up(1, 50, 50);
    Frame();
    return Take();
  };
  group->SetInteractable(false);
  // A group that is not interactable suppresses hover signals too, not just clicks, and its button
  // reports the Disabled state.
  EXPECT_TRUE(tap().empty());
  EXPECT_EQ(b->state(), engine::ui::Selectable::State::Disabled);

  group->SetInteractable(true);
  // The group is interactable again but invisible to raycasts, so the tap finds nothing to hit and
  // the journal stays empty.
  group->SetBlocksRaycasts(false);
  EXPECT_TRUE(tap().empty());

  group->SetBlocksRaycasts(true);
  b->SetInteractable(false);
  EXPECT_TRUE(tap().empty());
  b->SetInteractable(true);
  EXPECT_EQ(tap(), (Names{"B.enter", "B.click", "B.exit"}));

  // Group alpha multiplies into the drawn colour.
  group->SetAlpha(0.5f);
  auto* img = b->gameObject()->GetComponent<engine::ui::Image>();
  img->SetColor({1, 1, 1, 0.5f});
  // 0.5 from the group times 0.5 from the image's own colour gives 0.25.
  EXPECT_FLOAT_EQ(img->FinalColor().a, 0.25f);
}

TEST_F(PointerEventsTest, HeldButtonReleasesWhenHiddenOrWhenInputIsLost) {
  Button* b = MakeButton("Steer", 0, 0, 540, 1920);
  Down(1, 100, 100);
  Frame();
  // Discards the enter from the press, so that the next comparison holds just what hiding causes.
  Take();
  b->gameObject()->SetActive(false);
  // No Frame runs between the hide and this check: SetActive(false) itself must deliver the exit.
  EXPECT_EQ(Take(), (Names{"Steer.exit"}));
  b->gameObject()->SetActive(true);
  Up(1, 100, 100);
  Frame();
  // The finger still on it enters again, but the press ended with the hide: no click.
  EXPECT_EQ(Take(), (Names{"Steer.enter", "Steer.exit"}));

  Down(2, 100, 100);
  Frame();
  engine::Input::ReleaseAll();  // focus lost
  Frame();
  EXPECT_EQ(Take(), (Names{"Steer.enter", "Steer.exit"}));
  // Losing input must also forget the pointer, or a stale finger would go on holding the button.
  EXPECT_EQ(canvas->eventSystem().trackedPointers(), 0u);
}

TEST_F(PointerEventsTest, FingerHeldBeforeTheCanvasListensHoversButDoesNotClick) {
  canvas->gameObject()->SetActive(false);
  MakeButton("Steer", 0, 0, 540, 1920);
  // The press happens while the canvas is inactive. Once active, the canvas finds a finger already
  // down, which is enough for a hover but is not a press that a later release could complete.
  Down(1, 100, 100);
  Frame();
  canvas->gameObject()->SetActive(true);
  Frame();
  Up(1, 100, 100);
  Frame();
  EXPECT_EQ(Take(), (Names{"Steer.enter", "Steer.exit"}));
}

TEST_F(PointerEventsTest, HandlerThatDisablesTheCanvasMidEventIsSafe) {
  Button* b = MakeButton("Quit", 0, 0, 500, 500);
  b->onClick.AddListener([this] { canvas->gameObject()->SetActive(false); });
  Down(1, 50, 50);
  // A second finger is down when the first one's click switches the canvas off, so the event
  // system is torn down while it still has another pointer to deal with.
  Down(2, 60, 60);
  Up(1, 50, 50);
  Frame();
  EXPECT_EQ(canvas->eventSystem().trackedPointers(), 0u);
}

TEST_F(PointerEventsTest, DragScrollsAndCancelsTheClickUnderneath) {
  engine::ui::RectTransform* viewport = Box("Viewport", 0, 0, 500, 500);
  viewport->gameObject()->AddComponent<engine::ui::Image>();
  viewport->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
  // The content spans y -1500 to 500, its top level with the viewport's top at 500. That leaves
  // 2000 - 500 = 1500 units of travel, with normalized position 1 at the top and 0 at the bottom.
  engine::ui::RectTransform* content = Box("Content", 0, -1500, 500, 2000, viewport->transform());
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  MakeButton("Row", 0, 0, 500, 100, content->transform());  // at the very bottom of the content
  canvas->RunLayout();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 1.0f, 1e-4f) << "top of the content shown";

  // Rows outside the viewport are clipped: a press there does not reach them.
  ImageBox("Outside", 0, 600, 500, 100)->SetRaycastTarget(false);
  Down(1, 250, 250);
  Frame();
  // The first 100 units turn the press into a drag. The next move brings the total to 1550, past
  // the 1500 of travel, so the position must stop at 0.
  MoveTo(1, 250, 350);
  Frame();
  MoveTo(1, 250, 1800);  // dragged 1550 px up: the content stops at its end
  Frame();
  Up(1, 250, 1800);
  Frame();
  EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.0f, 1e-4f);
  EXPECT_TRUE(std::find(journal.begin(), journal.end(), "Row.click") == journal.end());
  Take();

  // The row now shows at the bottom and clicks.
  Down(1, 250, 50);
  Up(1, 250, 50);
  Frame();
  EXPECT_EQ(Take(), (Names{"Row.enter", "Row.click", "Row.exit"}));

  // Wheel and gamepad move it back up.
  engine::Input::MouseMove({250, 250});
  engine::Input::Scroll(1.0f);
  Frame();
  float afterWheel = scroll->verticalNormalizedPosition();
  EXPECT_GT(afterWheel, 0.0f);
  // The key stays held while time advances, so the scrolling comes from holding it and not from a
  // single press.
  engine::Input::PressKey(engine::KeyCode::GamepadDpadUp);
  Advance(0.5);
  EXPECT_GT(scroll->verticalNormalizedPosition(), afterWheel);
  engine::Input::ReleaseKey(engine::KeyCode::GamepadDpadUp);

  scroll->SetVerticalNormalizedPosition(0.5f);
  // Half of the 1500 units of travel puts the content's bottom at -750.
  EXPECT_NEAR(content->canvasRect().y, -750.0f, 1e-3f);
}

// A popup scaling in: its scroll view is placed while the popup's scale is still nothing or nearly
// so. The content lands where it would at full size, not at a huge value.
TEST_F(PointerEventsTest, ScrollPositionSetWhileThePopupScalesInIsThePositionAtFullSize) {
  engine::ui::RectTransform* popup = Box("Popup", 100, 100, 600, 600);
  engine::ui::RectTransform* viewport = Box("Viewport", 50, 50, 500, 500, popup->transform());
  viewport->gameObject()->AddComponent<engine::ui::RectMask2D>();
  auto* scroll = viewport->gameObject()->AddComponent<engine::ui::ScrollRect>();
  engine::ui::RectTransform* content = Box("Content", 0, -1500, 500, 2000, viewport->transform());
  scroll->SetContent(content);
  scroll->SetHorizontal(false);
  canvas->RunLayout();
  scroll->SetVerticalNormalizedPosition(0.5f);
  // The anchored position found at scale 1 is the reference for every scale below.
  const engine::Vector2 atFullSize = content->anchoredPosition();

  for (float scale : {0.0f, 1e-7f, 1e-3f, 0.3f}) {
    SCOPED_TRACE(scale);
    // Moving away to 1 first makes the next call really compute 0.5 at the small scale. Without
    // it, a call that did nothing would pass on the value left by the previous round.
    scroll->SetVerticalNormalizedPosition(1.0f);
    popup->transform()->SetLocalScale(scale);
    scroll->SetVerticalNormalizedPosition(0.5f);
    EXPECT_NEAR(content->anchoredPosition().x, atFullSize.x, 1e-3f);
    EXPECT_NEAR(content->anchoredPosition().y, atFullSize.y, 1e-3f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
    // Back at full size the position must still read 0.5, so nothing computed at the small scale
    // may distort it.
    popup->transform()->SetLocalScale(1.0f);
    EXPECT_NEAR(scroll->verticalNormalizedPosition(), 0.5f, 1e-4f);
  }
}

TEST_F(PointerEventsTest, SliderFollowsThePointerAndClampsItsValue) {
  engine::ui::RectTransform* bar = Box("Slider", 100, 100, 800, 50);
  bar->gameObject()->AddComponent<engine::ui::Image>();
  auto* fill = engine::ui::CreateUIObject("Fill", bar->transform());
  fill->Stretch();
  auto* slider = bar->gameObject()->AddComponent<engine::ui::Slider>();
  slider->SetFillRect(fill);
  std::vector<float> changes;
  slider->onValueChanged.AddListener([&](float v) { changes.push_back(v); });
  slider->SetValue(0.25f);
  // A quarter of the 800 wide bar is 200.
  EXPECT_FLOAT_EQ(fill->canvasRect().width, 200.0f);

  // The bar starts at x 100, so x 500 gives (500 - 100) / 800 = 0.5. Later x 2000 lies far past
  // the right end and is held at 1.
  Down(1, 500, 120);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 0.5f);
  MoveTo(1, 2000, 120);
  Frame();
  EXPECT_FLOAT_EQ(slider->value(), 1.0f);
  Up(1, 2000, 120);
  Frame();
  // SetValue reports a change just as dragging does, and the release at an unchanged value adds no
  // entry.
  EXPECT_EQ(changes, (std::vector<float>{0.25f, 0.5f, 1.0f}));

  slider->SetMinValue(0);
  slider->SetMaxValue(10);
  slider->SetWholeNumbers(true);
  // With the range 0 to 10 and whole numbers on, 3.6 rounds to 4, and -5 is held at the minimum 0.
  slider->SetValue(3.6f);
  EXPECT_FLOAT_EQ(slider->value(), 4.0f);
  slider->SetValue(-5);
  EXPECT_FLOAT_EQ(slider->value(), 0.0f);
  EXPECT_FLOAT_EQ(slider->normalizedValue(), 0.0f);
}

}  // namespace
