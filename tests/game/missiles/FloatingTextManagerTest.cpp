/*
 * Checks the defaults that the shorter Show forms fill in, and how a text tied to a canvas element
 * gets its position. The manager's record of the last shown text is read after each call, so every
 * check must come before the next Show.
 */
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/RectTransform.h"
#include "items/FloatingTextManager.h"
#include "support/TestWorld.h"

namespace tarvik {
namespace {

class FloatingTextManagerTest : public test::TestWorld {};

TEST_F(FloatingTextManagerTest, FormsFillInWhiteAndMediumAndCanvasTextsSumTheirAncestorsBelowTheRoot) {
  auto* texts = Create("Texts")->AddComponent<FloatingTextManager>();
  ASSERT_EQ(FloatingTextManager::GetInstance(), texts);
  using Size = FloatingText::FontSize;
  using Anim = FloatingText::AnimationType;
  const engine::Color grey{0.5f, 0.5f, 0.5f, 1.0f};

  texts->Show("a", {1, 2}, Anim::MOVE_UP);
  EXPECT_EQ(texts->GetLastShown().colour, engine::Color::White());
  EXPECT_EQ(texts->GetLastShown().fontSize, Size::MEDIUM);
  texts->Show("b", {1, 2}, grey, Anim::MOVE_DOWN);
  EXPECT_EQ(texts->GetLastShown().colour, grey);
  EXPECT_EQ(texts->GetLastShown().fontSize, Size::MEDIUM);
  texts->Show("c", {1, 2}, Size::SMALL, Anim::MOVE_UP);
  EXPECT_EQ(texts->GetLastShown().colour, engine::Color::White());
  EXPECT_EQ(texts->GetLastShown().fontSize, Size::SMALL);

  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene());
  // The root's large offset is there to be noticed: if it were wrongly included, the position
  // below would be above 1000.
  canvas->gameObject()->GetComponent<engine::ui::RectTransform>()->SetAnchoredPosition({1000, 1000});
  engine::ui::RectTransform* panel = engine::ui::CreateUIObject("panel", canvas->transform());
  panel->SetAnchoredPosition({10, 20});
  engine::ui::RectTransform* button = engine::ui::CreateUIObject("button", panel->transform());
  button->SetAnchoredPosition({3, -4});

  texts->ShowInsideCanvas("+5", button, grey, Size::LARGE, Anim::MOVE_UP);
  EXPECT_TRUE(texts->GetLastShown().insideCanvas);
  // Panel and button offsets add up per axis: 10 + 3 = 13 and 20 - 4 = 16.
  EXPECT_EQ(texts->GetLastShown().position, (engine::Vector2{13, 16}));
  EXPECT_EQ(texts->GetLastShown().fontSize, Size::LARGE);

  int shown = texts->GetShownCount();
  // A null element shows nothing, so the count must stay as it was.
  texts->ShowInsideCanvas("lost", nullptr, grey, Size::LARGE, Anim::MOVE_UP);
  EXPECT_EQ(texts->GetShownCount(), shown);
}

}  // namespace
}  // namespace tarvik
