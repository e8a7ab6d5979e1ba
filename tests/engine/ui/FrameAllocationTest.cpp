/*
 * Builds one busy UI scene, warms it up for three frames, then requires that five more frames
 * leave the allocation counter unchanged. The order of steps carries the test: the scene, the
 * renderer, the two held pointers and the layer list all come before the counter is read, so that
 * only repeated per-frame work is measured. The text and the buttons are then checked for work
 * that should have happened once.
 */
#include <gtest/gtest.h>

#include <vector>

#include "UiFixture.h"
#include "engine/render/IRenderLayer.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/HorizontalLayoutGroup.h"
#include "engine/ui/RectMask2D.h"
#include "engine/ui/Text.h"
#include "support/AllocationCounter.h"

namespace {

using engine::ui::Image;

class FrameAllocationTest : public tarvik::test::UiFixture {};

TEST_F(FrameAllocationTest, HeldSteeringAreasLayoutAndTextsAllocateNothingPerFrame) {
  // The in-game picture: two halves held by two fingers under a faded group, a laid-out row, a
  // radial fill, a clipped child and an upper-cased text longer than a short-string buffer.
  engine::ui::RectTransform* panel = Box("Panel", 0, 0, 1080, 1920);
  panel->gameObject()->AddComponent<engine::ui::CanvasGroup>()->SetAlpha(0.9f);
  int enters = 0;
  for (float x : {0.0f, 540.0f}) {
    auto* half = ImageBox("Half", x, 0, 540, 1920, panel->transform())->gameObject()->AddComponent<engine::ui::Button>();
    half->onPointerEnter.AddListener([&enters] { ++enters; });
  }
  engine::ui::RectTransform* row = Box("Row", 0, 1600, 1080, 200, panel->transform());
  row->gameObject()->AddComponent<engine::ui::HorizontalLayoutGroup>()->SetSpacing(10);
  for (int i = 0; i < 3; ++i) ImageBox("Cell", 0, 0, 100, 100, row->transform());
  Image* radial = ImageBox("Radial", 100, 100, 100, 100, panel->transform());
  radial->SetType(Image::Type::Filled);
  radial->SetFillMethod(Image::FillMethod::Radial360);
  radial->SetFillAmount(0.6f);
  engine::ui::RectTransform* mask = Box("Mask", 300, 300, 100, 100, panel->transform());
  mask->gameObject()->AddComponent<engine::ui::RectMask2D>();
  ImageBox("Clipped", 0, 0, 300, 100, mask->transform());
  auto* text = Box("Label", 0, 1400, 1080, 200, panel->transform())->gameObject()->AddComponent<engine::ui::Text>();
  text->SetText("Hold left or right to turn the aircraft");
  text->SetUpperCase(true);
  text->SetBestFit(true, 20, 60);

  engine::render::OffscreenRenderer renderer(1080, 1920);
  ASSERT_TRUE(renderer.ok());
  // Both points miss the radial image (x 100 to 200, y 100 to 200) and the mask, so each finger
  // lands on its own half: 100 lies in 0 to 540, 900 in 540 to 1080.
  Down(1, 100, 500);
  Down(2, 900, 500);
  // Warm-up: the enter events and the text's single rasterization happen here, outside the
  // measured frames.
  for (int i = 0; i < 3; ++i) {
    Frame();
    renderer.Render();
  }
  ASSERT_EQ(enters, 2);
  // Taken before the counter is read, because filling this vector allocates.
  const std::vector<engine::render::IRenderLayer*> layers = engine::render::RenderLayers::Sorted();
  ASSERT_FALSE(layers.empty());

  long before = g_allocations;
  for (int i = 0; i < 5; ++i) {
    Frame();
    // Draws the layers directly rather than through Render(), which keeps the renderer's own work
    // out of the count.
    for (engine::render::IRenderLayer* layer : layers) layer->Draw(renderer.context());
  }
  EXPECT_EQ(g_allocations - before, 0);
  EXPECT_EQ(text->rasterizations(), 1);
  EXPECT_EQ(enters, 2) << "still fingers enter once";
}

}  // namespace
