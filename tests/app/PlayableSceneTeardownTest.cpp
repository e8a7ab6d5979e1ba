// The app's own scene, built and torn down the way each run form does it. These catch teardown
// faults (an observer signing off from an object already freed) under the asan preset.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/WindowRun.h"
#include "engine/Scene.h"
#include "support/TempPrefs.h"

namespace tarvik::app {
namespace {

class PlayableSceneTeardown : public ::testing::Test {
 protected:
  test::TempDataDir data{"tarvik-teardown"};
  engine::LogCapture log;
};

TEST_F(PlayableSceneTeardown, BuiltPlayedAndDestroyed) {
  // Twice: the static managers a first scene leaves behind must not trip the second.
  for (int round = 0; round < 2; ++round) {
    auto scene = std::make_unique<engine::Scene>();
    std::vector<std::string> errors;
    ASSERT_TRUE(BuildPlayableScene(*scene, errors)) << (errors.empty() ? "" : errors.front());
    for (int i = 0; i < 120; ++i) scene->Tick(1.0f / 60.0f);
    EXPECT_GT(scene->ObjectCount(), 0u);
    scene.reset();
  }
}

TEST_F(PlayableSceneTeardown, ScreenshotAndWindowRunsEndCleanly) {
  const std::string shot = (data.path() / "shot.png").string();
  ParseResult screenshot = ParseCommandLine({"--screenshot", shot, "--frames", "30"});
  ASSERT_TRUE(screenshot.ok());
  EXPECT_EQ(RunScreenshot(screenshot.commandLine, PlayableSceneBuilder()), 0);

  // The test environment names SDL's dummy video driver, which the window takes as asked.
  ParseResult window = ParseCommandLine({"--frames", "30"});
  ASSERT_TRUE(window.ok());
  EXPECT_EQ(RunWindow(window.commandLine, PlayableSceneBuilder()), 0);
}

}  // namespace
}  // namespace tarvik::app
