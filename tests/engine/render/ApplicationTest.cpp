#include <gtest/gtest.h>

#include "RenderFixture.h"
#include "engine/platform/Device.h"
#include "engine/render/Application.h"
#include "engine/render/SpriteRenderer.h"
#include "engine/render/Window.h"

namespace {

using namespace tarvik::test;

class ApplicationTest : public RenderFixture {};

// The main loop on SDL's dummy video driver (software renderer): frames are counted, real time
// moves the scene in whole ticks of 1/60 s, the last frame is written out, a scripted player is
// called around each tick, and a quit request ends the loop.
TEST_F(ApplicationTest, RunsFramesWritesTheScreenshotAndHonoursQuit) {
  engine::render::Window window;
  ASSERT_TRUE(window.Open({"Tarvik test", 270, 480, false, false, true}));
  EXPECT_FALSE(window.accelerated());
  auto* sprite = Create()->AddComponent<engine::render::SpriteRenderer>("white");
  sprite->SetColor(engine::Color::Red());
  auto png = tempDir() / "window.png";
  auto result = engine::render::Application::Run(scene(), window, {5, png.string(), 60});
  EXPECT_EQ(result.exitCode, 0);
  EXPECT_EQ(result.frames, 5u);
  // About a tick a frame (a late frame catches up, a short one after it may run none).
  const uint64_t ticks = scene().stats().frames;
  EXPECT_GE(ticks, 2u);
  EXPECT_LE(ticks, 20u);
  EXPECT_NEAR(scene().time(), static_cast<float>(ticks) / 60.0f, 1e-4f) << "the scene moves in whole ticks";
  EXPECT_GE(result.seconds, 4.0 / 60.0);  // paced to 60 frames per second
  ASSERT_TRUE(std::filesystem::exists(png));
  EXPECT_EQ(window.context()->stats().draws, 1u);

  // A scripted player sees every frame from both sides, and its quit request ends the loop at once.
  engine::render::RunOptions scripted;
  uint64_t before = 0, after = 0;
  scripted.beforeFrame = [&] {
    EXPECT_EQ(before++, scene().stats().frames - ticks);  // ahead of the tick's scene updates
    if (before == 3) engine::Device::Quit();
  };
  scripted.afterFrame = [&] { ++after; };
  auto played = engine::render::Application::Run(scene(), window, scripted);
  engine::Device::ClearQuitRequest();
  EXPECT_GE(played.frames, 1u);
  EXPECT_LE(played.frames, 3u);
  EXPECT_EQ(before, 3u);
  EXPECT_EQ(after, 3u);

  engine::Device::Quit();
  auto quitted = engine::render::Application::Run(scene(), window, {});
  engine::Device::ClearQuitRequest();
  EXPECT_EQ(quitted.frames, 0u);
}

}  // namespace
