/*
 * Sends game events through the static AnalyticsManager calls and reads back the JSON lines its
 * three tools write, each to a file found by its sink name. One scenario is compared with three
 * tables because the tools word the same event differently. Other tests fix the order of the
 * tools, the size-based rotation of the files and the delayed answer of the cloud start-up. The
 * manager, the cloud singleton and the service settings are shared static state, so a test sets
 * its limits before sending events and the fixture puts the singletons back afterwards.
 */
#include <gtest/gtest.h>

#include <fstream>

#include <nlohmann/json.hpp>

#include "support/ServicesFixture.h"
#include "engine/platform/AnalyticsSink.h"
#include "engine/platform/Device.h"
#include "services/AnalyticsManager.h"
#include "services/CustomEventAnalyticsTool.h"
#include "services/FirebaseAnalyticsTool.h"
#include "services/GameAnalyticsTool.h"
#include "services/FirebaseManager.h"

namespace tarvik::test {
namespace {

using engine::platform::AnalyticsSink;
using engine::platform::ServiceSettings;
using nlohmann::json;

// Parses one JSON value per line. A missing file gives an empty list, which the size checks catch,
// while a half-written line makes json::parse throw and fails the test.
std::vector<json> ReadLines(const std::filesystem::path& file) {
  std::vector<json> lines;
  std::ifstream in(file);
  std::string line;
  while (std::getline(in, line)) lines.push_back(json::parse(line));
  return lines;
}

// Drops the per-line time stamp, which the forms below do not fix.
json Form(json line) {
  // Erasing a key that is absent does nothing, so the same helper serves lines with and without a
  // user id.
  line.erase("time");
  line.erase("userId");
  return line;
}

class AnalyticsTest : public ServicesFixture {
 protected:
  // Tools and cloud manager are static and outlive the fixture object, so they are put back here
  // before the base class tears down.
  void TearDown() override {
    AnalyticsManager::RestoreTools();
    FirebaseManager::ResetInstance();
    ServicesFixture::TearDown();
  }
};

TEST_F(AnalyticsTest, EachToolWritesItsOwnEventFormToItsOwnFile) {
  AnalyticsManager::Init();
  AnalyticsManager::OnGameStart(GameModeType::SURVIVAL);
  AnalyticsManager::OnGameEnd(GameModeType::CAMPAIGN, 812);
  AnalyticsManager::OnRetry();
  AnalyticsManager::OnShowLeaderboard();
  AnalyticsManager::OnPowerUpPurchased(PowerUpType::GHOST);
  AnalyticsManager::OnOpenStore("Menu");
  AnalyticsManager::OnGoalComplete(3, GoalType::FlyAway);

  auto custom = ReadLines(AnalyticsSink::Get("custom-events").Path());
  // An ASSERT, because the lines below index into the list and would read past its end if an event
  // were lost.
  ASSERT_EQ(custom.size(), 7u);
  EXPECT_EQ(custom[0]["userId"], engine::Device::GetUniqueIdentifier());
  // The forms differ in detail as well as in key names: the power-up is the number 6 here but
  // "GHOST" in the other two files, and the goal id 3 is a field here, absent from the cloud form
  // and part of "goal3" in the design form.
  const json customForms[] = {
      {{"name", "game start"}, {"data", {{"gameModeType", "SURVIVAL"}}}},
      {{"name", "game end"}, {"data", {{"gameModeType", "CAMPAIGN"}, {"score", 812}}}},
      {{"name", "retry"}, {"data", json::object()}},
      {{"name", "show leaderboard"}, {"data", json::object()}},
      {{"name", "powerUp purchased"}, {"data", {{"powerUpType", 6}}}},
      {{"name", "open store"}, {"data", {{"originScreenName", "Menu"}}}},
      {{"name", "goal complete"}, {"data", {{"id", 3}, {"type", "FlyAway"}}}},
  };
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Form(custom[i]), customForms[i]) << i;

  auto cloud = ReadLines(AnalyticsSink::Get("cloud-analytics").Path());
  const json cloudForms[] = {
      {{"event", "gameStart"}, {"parameters", {{"gameModeType", "SURVIVAL"}}}},
      {{"event", "gameComplete"}, {"parameters", {{"gameModeType", "CAMPAIGN"}, {"score", 812}}}},
      {{"event", "retry"}, {"parameters", json::object()}},
      {{"event", "openLeaderboard"}, {"parameters", json::object()}},
      {{"event", "powerUpPurchased"}, {"parameters", {{"powerUpType", "GHOST"}}}},
      {{"event", "openStore"}, {"parameters", {{"from", "Menu"}}}},
      {{"event", "goalComplete"}, {"parameters", {{"goalType", "FlyAway"}}}},
  };
  ASSERT_EQ(cloud.size(), 7u);
  for (size_t i = 0; i < 7; ++i) EXPECT_EQ(Form(cloud[i]), cloudForms[i]) << i;

  auto design = ReadLines(AnalyticsSink::Get("design-events").Path());
  // Eight entries for seven events: Init itself writes the "initialize" line here, so each event
  // sits one index later than in the other two files.
  const json designForms[] = {
      {{"category", "initialize"}},
      {{"category", "progression"}, {"status", "Start"}, {"progression01", "SURVIVAL"}},
      {{"category", "progression"}, {"status", "Complete"}, {"progression01", "CAMPAIGN"}, {"score", 812}},
      {{"category", "design"}, {"eventId", "retry"}},
      {{"category", "design"}, {"eventId", "openLeaderboard"}},
      {{"category", "design"}, {"eventId", "powerUpPurchased:GHOST"}},
      {{"category", "design"}, {"eventId", "openStore:Menu"}},
      {{"category", "design"}, {"eventId", "goalComplete:goal3:FlyAway"}},
  };
  ASSERT_EQ(design.size(), 8u);
  for (size_t i = 0; i < 8; ++i) EXPECT_EQ(Form(design[i]), designForms[i]) << i;
}

TEST_F(AnalyticsTest, ReportsReachTheToolsInTheirFixedOrder) {
  // dynamic_cast gives null for a tool of another type, so each check ties a type to its index.
  // Reordering the tools breaks this test even if every file stays correct.
  const auto& tools = AnalyticsManager::GetTools();
  EXPECT_NE(dynamic_cast<CustomEventAnalyticsTool*>(tools[0]), nullptr);
  EXPECT_NE(dynamic_cast<FirebaseAnalyticsTool*>(tools[1]), nullptr);
  EXPECT_NE(dynamic_cast<GameAnalyticsTool*>(tools[2]), nullptr);
}

TEST_F(AnalyticsTest, FilesRotateBySizeAndKeepABoundedNumber) {
  // Both limits are set before the first event. An event's JSON takes at least 50 bytes, so 200 of
  // them come to about 10,000 bytes, far beyond the 3 * 1024 that three files may hold, and old
  // files have to be dropped.
  ServiceSettings::Current().analyticsMaxBytes = 1024;
  ServiceSettings::Current().analyticsFiles = 2;
  for (int i = 0; i < 200; ++i) AnalyticsManager::OnOpenStore("Menu");
  const auto folder = AnalyticsSink::Get("cloud-analytics").Path().parent_path();
  std::uintmax_t total = 0;
  int files = 0;
  for (const auto& entry : std::filesystem::directory_iterator(folder)) {
    // rfind with position 0 matches only at the start of the name, which makes it a prefix test
    // and leaves out files of other sinks in the folder.
    if (entry.path().filename().string().rfind("cloud-analytics", 0) != 0) continue;
    ++files;
    EXPECT_LE(entry.file_size(), 1024u) << entry.path();
    total += entry.file_size();
  }
  EXPECT_EQ(files, 3);  // the current file and two old ones
  EXPECT_LE(total, 3u * 1024u);
  // Old files are numbered upwards from the current one, so with two kept, ".2" is the highest
  // suffix that may exist.
  EXPECT_TRUE(std::filesystem::exists(folder / "cloud-analytics.2.jsonl"));
  EXPECT_FALSE(std::filesystem::exists(folder / "cloud-analytics.3.jsonl"));
}

// Keeps a list instead of a flag, so a repeated answer shows up as a second element.
struct StartupObserver : IFirebaseObserver {
  std::vector<bool> answers;
  void OnFirebaseInitializationComplete(bool success) override { answers.push_back(success); }
};

TEST_F(AnalyticsTest, CloudStartupAnswersItsObserverOnceOnALaterFrame) {
  // Both outcomes run in one test, so the manager and the platform services are reset each time;
  // availability is set after the resets and before Init, which starts the attempt.
  for (bool available : {true, false}) {
    SCOPED_TRACE(available ? "available" : "unavailable");
    FirebaseManager::ResetInstance();
    engine::platform::PlatformServices::ResetAll();
    ServiceSettings::Current().cloudAvailable = available;
    StartupObserver observer;
    FirebaseManager::GetInstance()->Init(&observer);
    // Init must return before the observer hears anything, so callers may finish their own set-up
    // after calling it.
    EXPECT_TRUE(observer.answers.empty());
    Frame();
    Frame();
    // After two frames the list must hold exactly one answer; a missing one and a repeated one
    // both fail.
    EXPECT_EQ(observer.answers, std::vector<bool>{available});
    EXPECT_EQ(FirebaseManager::GetInstance()->IsInitialized(), available);
    // The crash-report user id is set only by a successful start: with available true, empty() has
    // to be false, and the other way round.
    EXPECT_EQ(engine::platform::CloudServices::CrashlyticsUserId().empty(), !available);
  }
}

}  // namespace
}  // namespace tarvik::test
