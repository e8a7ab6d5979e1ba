#include <gtest/gtest.h>

#include "UiFixture.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"

namespace {

using engine::Color;

// Drawn headless at full reference size, so canvas units are pixels (rows counted from the top).
class CanvasDrawTest : public tarvik::test::UiFixture {
 protected:
  uint32_t At(engine::render::OffscreenRenderer& r, int x, int canvasY) { return r.PixelAt(x, 1919 - canvasY); }
  static int Red(uint32_t p) { return static_cast<int>((p >> 16) & 0xFF); }
  static int Green(uint32_t p) { return static_cast<int>((p >> 8) & 0xFF); }
  static int Blue(uint32_t p) { return static_cast<int>(p & 0xFF); }
};

TEST_F(CanvasDrawTest, OrderMasksGroupsAndTextAlignment) {
  ImageBox("Back", 0, 0, 1080, 1920)->SetColor(Color::Black());
  ImageBox("Red", 100, 100, 400, 400)->SetColor(Color::Red());
  ImageBox("Blue", 300, 300, 400, 400)->SetColor(Color::Blue());  // later sibling: on top

  // A mask clips its child to itself.
  engine::ui::RectTransform* mask = Box("Mask", 100, 800, 200, 200);
  mask->gameObject()->AddComponent<engine::ui::RectMask2D>();
  ImageBox("Wide", 0, 0, 600, 200, mask->transform())->SetColor({0, 1, 0, 1});

  // A faded-out group hides everything under it.
  engine::ui::RectTransform* group = Box("Group", 600, 800, 300, 300);
  group->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.0f);
  ImageBox("Hidden", 0, 0, 300, 300, group->transform())->SetColor(Color::White());

  // A right-aligned label lights only the right side of its box.
  engine::ui::RectTransform* label = Box("Label", 0, 1400, 1080, 200);
  auto* text = label->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("Score");
  text->SetFontSize(80);
  text->SetAlignment(engine::ui::TextAnchor::MiddleRight);

  engine::render::OffscreenRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.ok());
  Frame();
  renderer.Render();

  EXPECT_GT(Red(At(renderer, 150, 150)), 200);
  EXPECT_GT(Blue(At(renderer, 400, 400)), 200);
  EXPECT_LT(Red(At(renderer, 400, 400)), 50) << "the later sibling covers the earlier";
  EXPECT_GT(Green(At(renderer, 150, 900)), 200);
  EXPECT_LT(Green(At(renderer, 450, 900)), 50) << "clipped outside the mask";
  EXPECT_LT(Red(At(renderer, 750, 950)), 50) << "group alpha 0 draws nothing";

  int leftLit = 0, rightLit = 0;
  for (int y = 1400; y < 1600; y += 2) {
    for (int x = 0; x < 1080; x += 2) {
      if (Red(At(renderer, x, y)) > 200) (x < 540 ? leftLit : rightLit)++;
    }
  }
  EXPECT_EQ(leftLit, 0);
  EXPECT_GT(rightLit, 100);

  // A second frame with nothing changed rasterises nothing new.
  renderer.Render();
  EXPECT_EQ(text->rasterizations(), 1);
}

}  // namespace
