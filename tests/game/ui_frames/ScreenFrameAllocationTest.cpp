#include <gtest/gtest.h>

#include <memory>

#include "UIManagement/UIManager.h"
#include "engine/input/Input.h"
#include "engine/render/OffscreenRenderer.h"
#include "engine/ui/Display.h"
#include "support/AllocationCounter.h"
#include "support/TestWorld.h"
#include "ui/InGame.h"
#include "ui/InGameParameter.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/TarvikScreens.h"

namespace tarvik::test {
namespace {

class ScreenFrameAllocationTest : public TestWorld {};

// The run's screen with both steering areas held and the focus, back-key and safe-area checks of
// every screen running: a frame of it allocates nothing once the screen is up.
TEST_F(ScreenFrameAllocationTest, TheRunsScreenHeldByTwoThumbsAllocatesNothingPerFrame) {
  engine::ui::Display::Reset();
  ScreenServices::Reset();
  TarvikScreens::Build(scene());
  Com::Quenlow::UI::UIManager::Show(ScreenNames::IN_GAME, std::make_shared<InGameParameter>(nullptr, nullptr));
  engine::render::OffscreenRenderer renderer(540, 960);
  ASSERT_TRUE(renderer.ok());
  for (int i = 0; i < 300; ++i) Frame(1.0f / 60.0f);  // countdown and the controls' entry
  auto* inGame = dynamic_cast<InGame*>(Com::Quenlow::UI::UIManager::GetScreenByName(ScreenNames::IN_GAME));
  ASSERT_NE(inGame, nullptr);
  ASSERT_TRUE(inGame->GetUIContainer()->gameObject()->activeSelf());
  engine::Input::PointerDown(1, {200, 600});
  engine::Input::PointerDown(2, {880, 600});
  for (int i = 0; i < 10; ++i) {
    Frame(1.0f / 60.0f);
    renderer.Render();
  }
  ASSERT_TRUE(inGame->GetTurnLeftButton()->isHeld());
  ASSERT_TRUE(inGame->GetTurnRightButton()->isHeld());
  const long before = g_allocations.load();
  for (int i = 0; i < 120; ++i) {
    Frame(1.0f / 60.0f);
    renderer.Render();
  }
  EXPECT_EQ(g_allocations.load() - before, 0) << "allocations in 120 frames of the run's screen";
  engine::Input::PointerUp(1, {200, 600});
  engine::Input::PointerUp(2, {880, 600});
  Frame(1.0f / 60.0f);
  ScreenServices::Reset();
}

}  // namespace
}  // namespace tarvik::test
