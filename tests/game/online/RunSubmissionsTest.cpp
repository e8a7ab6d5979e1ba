// Finished runs on their way to verification, against the real service over loopback (and a
// scripted peer for the replies the service never gives): a logged-in player's run is stored
// pending and marked so on the verified boards; runs that cannot go out wait in the player's store
// and go later; no reply loses or crashes anything.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "core/RunRecord.h"
#include "engine/platform/LocalClock.h"
#include "engine/storage/PlayerPrefs.h"
#include "game/ui/ScreensTestSupport.h"
#include "online/RunSubmissions.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"
#include "server/tests/TestSupport.h"
#include "support/NetworkFrames.h"
#include "support/ScriptedHttpPeer.h"
#include "support/game/TestServiceSettings.h"
#include "ui/Leaderboard.h"
#include "ui/ScreenNames.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

constexpr int64_t kDec31NoonUnix = 1798675200LL + 12 * 3600;

WebAPISettings SettingsFor(uint16_t port) { return TestServiceSettings(port); }

struct LoggedIn : ISocialIntegrationHandler {
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GooglePlayGames; }
  void Init() override {}
  bool IsInitialized() override { return true; }
  void Login(ISocialLoginHandler* h) override { h->OnSocialLoginComplete(); }
  bool IsLoggedIn() override { return true; }
  std::string GetPlayerId() override { return "g-7"; }
  std::string GetPlayerName() override { return "Ayla"; }
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override { return nullptr; }
};

std::string RecordBytes(uint32_t seed, int score, GameModeType mode) {
  RunRecord r;
  r.baseSeed = seed;
  r.gameMode = mode == GameModeType::DAILY ? GameModeType::SURVIVAL : mode;
  r.events = {{0, RunRecord::Input::CONTROLS, 1}, {40, RunRecord::Input::CONTROLS, 0}};
  r.steps = 3000;
  r.finalScore = score;
  r.survivalMillis = 50000;
  return r.Encode();
}

class RunSubmissionsTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    engine::LocalClock::SetUtcOverride(engine::LocalClock::kUnixEpochTicks + kDec31NoonUnix * engine::LocalClock::kTicksPerSecond);
  }
  bool Drained(double seconds = 5) {
    return RunFramesUntil(scene(), [] { return RunSubmissions::QueuedCount() == 0; }, seconds).reached;
  }
  Leaderboard* Board() { return ScreenAs<Leaderboard>(ScreenNames::LEADERBOARD); }
  void OpenBoard(LeaderboardBoard board) {
    UIManager::Show(ScreenNames::MENU);
    UIManager::Show(ScreenNames::LEADERBOARD, std::make_shared<LeaderboardParameter>(board));
    ASSERT_TRUE(RunFramesUntil(scene(), [this] { return Board()->GetAwaitedLoad() < 0; }, 5).reached);
    Frame();
  }
};

TEST_F(RunSubmissionsTest, ALoggedInPlayersRunsGoOutOnceAndShowPendingOnTheirBoards) {
  server::test::TestService service;
  service.Clock().Set(kDec31NoonUnix * 1'000'000);
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor(service.Port())), "");

  // Logged out: nothing is queued.
  EXPECT_FALSE(RunSubmissions::SubmitLoggedIn(GameModeType::SURVIVAL, 0, 250, 50000, RecordBytes(1, 250, GameModeType::SURVIVAL)));
  EXPECT_EQ(RunSubmissions::QueuedCount(), 0u);

  SocialManager::SetHandler(std::make_unique<LoggedIn>());
  const std::string survival = RecordBytes(1, 250, GameModeType::SURVIVAL);
  ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::SURVIVAL, 0, 250, 50000, survival));
  ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::DAILY, 20261231, 300, 50000, RecordBytes(2, 300, GameModeType::DAILY)));
  EXPECT_FALSE(RunSubmissions::SubmitLoggedIn(GameModeType::CAMPAIGN, 0, 9, 50000, survival));
  ASSERT_TRUE(Drained());

  const auto sent = RunSubmissions::LatestOn(GameModeType::SURVIVAL, 0);
  ASSERT_TRUE(sent);
  EXPECT_GT(sent->runId, 0);
  EXPECT_EQ(sent->status, "pending");
  auto client = service.Connect();
  const auto status = client->Request("GET", "/runs/" + std::to_string(sent->runId));
  ASSERT_TRUE(status);
  EXPECT_EQ(status->Json().value("status", ""), "pending");
  EXPECT_EQ(status->Json().value("score", 0), 250);
  const auto daily = RunSubmissions::LatestOn(GameModeType::DAILY, 20261231);
  ASSERT_TRUE(daily);
  EXPECT_NE(daily->runId, sent->runId);

  // The same record again (a second launch resending it): the service keeps one run.
  ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::SURVIVAL, 0, 250, 50000, survival));
  ASSERT_TRUE(Drained());
  EXPECT_EQ(RunSubmissions::LatestOn(GameModeType::SURVIVAL, 0)->runId, sent->runId);

  // The boards: nothing verified yet, the player's runs marked pending, in the player's numbers.
  OpenBoard(LeaderboardBoard::VERIFIED);
  EXPECT_TRUE(Visible(ScreenNames::LEADERBOARD));
  EXPECT_EQ(Board()->GetBoard(), LeaderboardBoard::VERIFIED);
  EXPECT_TRUE(Board()->IsEmptyPanelShown());
  ASSERT_TRUE(Board()->pendingText->gameObject()->activeSelf());
  EXPECT_EQ(Board()->pendingText->text(), "Your run: 250 pts, pending check");
  Board()->ShowBoard(LeaderboardBoard::DAILY);
  ASSERT_TRUE(RunFramesUntil(scene(), [this] { return Board()->GetAwaitedLoad() < 0; }, 5).reached);
  EXPECT_EQ(Board()->GetShownDailyDay(), 20261231u);
  EXPECT_EQ(Board()->pendingText->text(), "Your run: 300 pts, pending check");
  // Yesterday's board: no run of the player's there.
  Board()->ShowBoard(LeaderboardBoard::DAILY, true);
  ASSERT_TRUE(RunFramesUntil(scene(), [this] { return Board()->GetAwaitedLoad() < 0; }, 5).reached);
  EXPECT_EQ(Board()->GetShownDailyDay(), 20261230u);
  EXPECT_FALSE(Board()->pendingText->gameObject()->activeSelf());
  // The classic board is one tap away and holds no hash score (none was sent).
  Board()->ShowBoard(LeaderboardBoard::CLASSIC);
  ASSERT_TRUE(RunFramesUntil(scene(), [this] { return Board()->GetAwaitedLoad() < 0; }, 5).reached);
  EXPECT_EQ(Board()->GetBoard(), LeaderboardBoard::CLASSIC);
  EXPECT_FALSE(Board()->pendingText->gameObject()->activeSelf());
  EXPECT_EQ(VisibleScreens(), (std::vector<std::string>{ScreenNames::LEADERBOARD}));
}

// Each reply the service (or something in its place) may give to a waiting run: kept for later,
// taken, or refused for good; the board of a service without verification says so.
TEST_F(RunSubmissionsTest, RepliesKeepTakeOrDropTheRunAndNoneCrashes) {
  SocialManager::SetHandler(std::make_unique<LoggedIn>());
  struct Case {
    const char* what;
    int status;  // 0: nobody listening
    const char* body;
    size_t queuedAfter;
    const char* sentStatus;  // what the device remembers, "" for nothing
  } cases[] = {
      {"nobody listening", 0, "", 1, ""},
      {"a service without verification", 404, R"({"erros":["no such endpoint"]})", 1, ""},
      {"a 500", 500, R"({"erros":["boom"]})", 1, ""},
      {"too many requests", 429, R"({"erros":["slow down"]})", 1, ""},
      {"a captive portal's page", 200, "<html>Sign in</html>", 0, "pending"},
      {"taken", 202, R"({"runId":77,"status":"pending"})", 0, "pending"},
      {"a day past", 400, R"({"erros":["\"dailyDay\" is neither today nor yesterday"]})", 0, ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    ScriptedHttpPeer peer([&](ScriptedHttpPeer::Connection& conn) { conn.Reply(c.status, c.body); });
    ASSERT_EQ(WebAPIManager::Configure(SettingsFor(c.status ? peer.Port() : ScriptedHttpPeer::ClosedPort())), "");
    engine::PlayerPrefs::DeleteKey(RunSubmissions::SENT_KEY);
    ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::DAILY, 20261231, 120, 50000, RecordBytes(3, 120, GameModeType::DAILY)));
    ASSERT_TRUE(RunFramesUntil(scene(), [&] { return c.status == 0 ? RunSubmissions::GetRetryWait() > 0 : !peer.Requests().empty(); }, 5).reached);
    RunFramesUntil(scene(), [] { return RunSubmissions::GetRetryWait() > 0 || RunSubmissions::QueuedCount() == 0; }, 3);
    EXPECT_EQ(RunSubmissions::QueuedCount(), c.queuedAfter);
    const auto sent = RunSubmissions::LatestOn(GameModeType::DAILY, 20261231);
    EXPECT_EQ(sent ? sent->status : "", c.sentStatus);
    if (c.status == 202) {
      EXPECT_EQ(sent->runId, 77);
      // The body on the wire: the contract's members, the record in Base64.
      const std::string request = peer.Requests().front();
      EXPECT_EQ(request.rfind("POST /runs ", 0), 0u) << request;
      for (const char* member : {R"("gameModeId":3)", R"("dailyDay":20261231)", R"("score":120)", R"("survivalMillis":50000)",
                                 R"("socialPlatformUserId":"g-7")", R"("record":")"}) {
        EXPECT_NE(request.find(member), std::string::npos) << member;
      }
    }
    if (c.status == 404) {
      // Its board says there is no verification there, with the classic board one tap away.
      OpenBoard(LeaderboardBoard::DAILY);
      EXPECT_TRUE(Visible(ScreenNames::LEADERBOARD));
      EXPECT_TRUE(Board()->IsEmptyPanelShown());
      EXPECT_EQ(Board()->emptyLeaderboardText->text(), "This server does not check runs yet.");
      // The run waiting to be sent is the player's pending one.
      EXPECT_EQ(Board()->pendingText->text(), "Your run: 120 pts, pending check");
      UIManager::BackToPreviousScreen();
    }
    RunSubmissions::ResetForTests();
    engine::PlayerPrefs::DeleteKey(RunSubmissions::OUTBOX_KEY);
  }
}

// A run that could not go out is in the player's store: the next launch sends it. A damaged list
// in the store is set aside, never a crash, and new runs still go.
TEST_F(RunSubmissionsTest, WaitingRunsOutliveTheLaunchAndADamagedListIsSetAside) {
  SocialManager::SetHandler(std::make_unique<LoggedIn>());
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor(ScriptedHttpPeer::ClosedPort())), "");
  ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::SURVIVAL, 0, 90, 50000, RecordBytes(4, 90, GameModeType::SURVIVAL)));
  ASSERT_TRUE(RunFramesUntil(scene(), [] { return RunSubmissions::GetRetryWait() > 0; }, 5).reached);

  RunSubmissions::ResetForTests();  // the game closed; the store keeps the run
  EXPECT_EQ(RunSubmissions::QueuedCount(), 1u);
  server::test::TestService service;
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor(service.Port())), "");
  RunSubmissions::Resume();
  ASSERT_TRUE(Drained());
  EXPECT_EQ(RunSubmissions::LatestOn(GameModeType::SURVIVAL, 0)->status, "pending");

  RunSubmissions::ResetForTests();
  engine::PlayerPrefs::SetString(RunSubmissions::OUTBOX_KEY, "[\"half a list");
  EXPECT_EQ(RunSubmissions::QueuedCount(), 0u);
  EXPECT_EQ(engine::PlayerPrefs::GetString(std::string(RunSubmissions::OUTBOX_KEY) + ".unreadable"), "[\"half a list");
  ASSERT_TRUE(RunSubmissions::SubmitLoggedIn(GameModeType::SURVIVAL, 0, 95, 50000, RecordBytes(5, 95, GameModeType::SURVIVAL)));
  ASSERT_TRUE(Drained());
}

}  // namespace
}  // namespace tarvik::test
