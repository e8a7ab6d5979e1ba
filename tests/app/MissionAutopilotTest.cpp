// `--autopilot --mission W-M`: the whole game from the splash, the mission flown through the
// screens (the end screen's retry starts the next run).
#include <gtest/gtest.h>

#include <cstdio>
#include <memory>
#include <string>

#include "app/AutopilotSession.h"
#include "app/CommandLine.h"
#include "app/GameScene.h"
#include "engine/Scene.h"
#include "support/TempPrefs.h"

namespace tarvik::app {
namespace {

class MissionAutopilot : public ::testing::Test {
 protected:
  // The session's exit code; its output in `printed`.
  int Fly(std::vector<std::string> args) {
    ParseResult parsed = ParseCommandLine(args);
    EXPECT_TRUE(parsed.ok()) << parsed.error;
    auto scene = std::make_unique<engine::Scene>();
    std::FILE* out = std::tmpfile();
    const int code = RunAutopilotSession(*scene, parsed.commandLine, out, 300.0, GameSceneOptions{});
    std::rewind(out);
    char buffer[512];
    printed.clear();
    while (std::fgets(buffer, sizeof buffer, out)) printed += buffer;
    std::fclose(out);
    return code;
  }

  test::TempDataDir data{"tarvik-mission"};
  engine::LogCapture log;
  std::string printed;
};

TEST_F(MissionAutopilot, FliesTheChosenMissionAndSaysHowItWent) {
  EXPECT_EQ(Fly({"--autopilot", "--mission", "1-1", "--runs", "2", "--seed", "7"}), 0);
  EXPECT_NE(printed.find("mission 1-1 run 1: won, 3 stars, "), std::string::npos) << printed;
  EXPECT_NE(printed.find("mission 1-1 run 2: "), std::string::npos) << printed;
}

TEST_F(MissionAutopilot, AMissionTheCampaignLacksIsRefused) {
  EXPECT_EQ(Fly({"--autopilot", "--mission", "9-1"}), 2);
  EXPECT_EQ(printed.find("mission 9-1"), std::string::npos);
  ParseResult bad = ParseCommandLine({"--mission", "two"});
  EXPECT_EQ(bad.error, "--mission wants WORLD-MISSION, such as 1-3, got 'two'");
}

}  // namespace
}  // namespace tarvik::app
