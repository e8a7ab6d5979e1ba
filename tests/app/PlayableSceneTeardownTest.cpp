// The app's own scene, built and torn down the way each run form does it. These catch teardown
// faults (an observer signing off from an object already freed) under the asan preset.
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>
#include <vector>

#include "app/AutopilotSession.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "app/WindowRun.h"
#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "engine/Scene.h"
#include "support/TempPrefs.h"

namespace tarvik::app {
namespace {

class PlayableSceneTeardown : public ::testing::Test {
 protected:
  test::TempDataDir data{"tarvik-teardown"};
  engine::LogCapture log;
};

struct DefeatCount : IEventListener {
  int hits = 0;
  void HandleEvent(const std::string&, IEventDispatcher*) override { ++hits; }
};

TEST_F(PlayableSceneTeardown, BuiltPlayedThroughALostAircraftAndDestroyed) {
  // Twice: the static managers a first scene leaves behind must not trip the second.
  for (int round = 0; round < 2; ++round) {
    DefeatCount defeats;
    EventManager::AddEventListener(CustomEvent::PLAYER_DEFEAT, &defeats);
    auto scene = std::make_unique<engine::Scene>();
    // The whole game from the splash: the autopilot plays two runs through the screens, the
    // second one started again from the game-over screen.
    CommandLine commandLine;
    commandLine.runs = 2;
    commandLine.level = 12;
    std::FILE* out = std::tmpfile();
    EXPECT_EQ(RunAutopilotSession(*scene, commandLine, out, 600.0, GameSceneOptions{}), 0) << "round " << round;
    std::fclose(out);
    EXPECT_GE(defeats.hits, 2) << "round " << round;
    scene.reset();
    EventManager::RemoveEventListener(CustomEvent::PLAYER_DEFEAT, &defeats);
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

TEST_F(PlayableSceneTeardown, AnAutopilotRefusedForItsLevelLeavesNoListenerBehind) {
  const size_t before = EventManager::ListenerCount(CustomEvent::PLAYER_DEFEAT);
  ParseResult tooHigh = ParseCommandLine({"--headless", "--autopilot", "--level", "26"});
  ASSERT_TRUE(tooHigh.ok());
  std::FILE* out = std::tmpfile();
  EXPECT_EQ(RunAutopilot(tooHigh.commandLine, out), 2);
  std::fclose(out);
  EXPECT_EQ(EventManager::ListenerCount(CustomEvent::PLAYER_DEFEAT), before);
}

}  // namespace
}  // namespace tarvik::app
