/*
 * Drives the leaderboard screen and the in-run rival card through loading, paging, failure and
 * late replies. Replies arrive in two ways: over HTTP from a test service or scripted peer, or
 * handed straight to OnLoadComplete with the number from GetAwaitedLoad, which needs no server.
 * That number ties a reply to the load that asked for it, and a negative one means nothing is
 * awaited. Tests that use a server call Configure before opening the screen, since showing it
 * starts the load.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "flight/AircraftManager.h"
#include "game/ui/ScreensTestSupport.h"
#include "online/WebAPIManager.h"
#include "server/tests/TestSupport.h"
#include "support/NetworkFrames.h"
#include "support/ScriptedHttpPeer.h"
#include "support/game/TestServiceSettings.h"
#include "ui/Leaderboard.h"
#include "ui/LeaderboardGallery.h"
#include "ui/LeaderboardWidgetManager.h"
#include "ui/ScreenNames.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::Networking::Response::HTTPResponse;
using Com::Quenlow::UI::UIManager;

WebAPISettings SettingsFor(uint16_t port) { return TestServiceSettings(port); }

// One leaderboard entry as JSON. The player id and aircraft are the same in each row, so tests
// tell rows apart by name and score; the name is pasted in unescaped and must not contain quotes
// or backslashes.
std::string Row(const std::string& name, int score) {
  return R"({"player":{"id":1,"name":")" + name + R"("},"score":)" + std::to_string(score) + R"(,"aircraftId":1})";
}

class LeaderboardScreensTest : public ScreensTest {
 protected:
  Leaderboard* Board() { return ScreenAs<Leaderboard>(ScreenNames::LEADERBOARD); }
  // Shows the menu first so that there is a screen to go back to; several tests leave the board
  // and expect the menu again.
  void Open(LeaderboardBoard board = LeaderboardBoard::CLASSIC) {
    UIManager::Show(ScreenNames::MENU);
    UIManager::Show(ScreenNames::LEADERBOARD, std::make_shared<LeaderboardParameter>(board));
  }
  // Until the load has been answered one way or the other.
  void AwaitLoad() {
    // Inside a helper a failed ASSERT ends only the helper, so the calling test still runs its own
    // checks afterwards.
    ASSERT_TRUE(RunFramesUntil(scene(), [this] { return Board()->GetAwaitedLoad() < 0; }, 5).reached);
    Frame();
  }
  std::vector<std::string> Positions() {
    std::vector<std::string> out;
    for (LeaderboardScreenItem* row : Board()->GetRows()) out.push_back(row->rankingPositionText->text());
    return out;
  }
  void ScrollToBottom() {
    Frame();  // the list's size catches up with the rows added last
    // Normalized position 0 is the bottom of the list; the frame after it lets the board notice
    // and add its next page.
    Board()->GetScroll()->SetVerticalNormalizedPosition(0.0f);
    Frame();
  }
};

TEST_F(LeaderboardScreensTest, TheServicesWeeklyListShowsBehindLoadingThenInOrder) {
  server::test::TestService service;
  auto client = service.Connect();
  // Posted out of score order on purpose: Bruno's 900 is sent second and must still come out
  // first.
  for (const auto& [name, score] : std::vector<std::pair<std::string, int>>{{"Ayla", 120}, {"Bruno", 900}, {"Chen", 40}}) {
    ASSERT_EQ(client->Status("POST", "/leaderboard", server::test::ScoreBody(name, "id-" + name, 1, score, 1)), 200u);
  }
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor(service.Port())), "");
  Open();
  EXPECT_TRUE(Visible(ScreenNames::LOADING));
  EXPECT_FALSE(Visible(ScreenNames::LEADERBOARD)) << "the panel waits behind the loading popup";
  AwaitLoad();
  EXPECT_TRUE(Visible(ScreenNames::LEADERBOARD));
  EXPECT_FALSE(Visible(ScreenNames::LOADING));
  EXPECT_TRUE(Board()->IsWeeklyShown());
  EXPECT_EQ(Positions(), (std::vector<std::string>{"1st", "2nd", "3rd"}));
  EXPECT_EQ(Board()->GetRows()[0]->playerNameText->text(), "Bruno");
  EXPECT_EQ(Board()->GetRows()[0]->scoreText->text(), "900 pts");
  EXPECT_EQ(Board()->titleText->text(), "LEADERBOARD");

  // Hidden and shown again: the lists are loaded anew.
  UIManager::BackToPreviousScreen();
  EXPECT_TRUE(Visible(ScreenNames::MENU));
  // Leaving the screen empties the rows, so the three found after reopening must come from the new
  // load.
  EXPECT_EQ(Board()->GetRowCount(), 0u);
  UIManager::Show(ScreenNames::LEADERBOARD, std::make_shared<LeaderboardParameter>(LeaderboardBoard::CLASSIC));
  EXPECT_TRUE(Visible(ScreenNames::LOADING));
  AwaitLoad();
  EXPECT_EQ(Board()->GetRowCount(), 3u);
}

TEST_F(LeaderboardScreensTest, PagesOfFiftyLoadAsTheListIsScrolledToItsEnd) {
  struct Case {
    int entries;
    std::vector<size_t> rowsAfterEachScroll;  // first value: before any scroll
  };
  // 120 entries fill two pages of 50 and one of 20, and a further scroll adds nothing. 50 entries
  // are exactly one full page, the edge where a needless second page would show up.
  for (const Case& c : {Case{120, {50, 100, 120, 120}}, Case{50, {50, 50}}}) {
    SCOPED_TRACE(c.entries);
    Open();
    Board()->OnLoadComplete(Board()->GetAwaitedLoad(), LeaderboardResponse(HTTPResponse(LeaderboardGallery::SampleBody(c.entries))));
    Frame();
    EXPECT_FALSE(Board()->IsEmptyPanelShown());
    for (size_t i = 0; i < c.rowsAfterEachScroll.size(); ++i) {
      if (i > 0) ScrollToBottom();
      EXPECT_EQ(Board()->GetRowCount(), c.rowsAfterEachScroll[i]) << "after scroll " << i;
    }
    EXPECT_TRUE(Board()->IsPaginationComplete());
    // Goes back so that the next case opens the screen afresh with a load of its own.
    UIManager::BackToPreviousScreen();
  }
}

TEST_F(LeaderboardScreensTest, AnEmptyWeeklyListShowsTheEmptyPanelAndTheGlobalTabItsRows) {
  Open();
  // One reply carries both lists; here only the global one has rows, so the weekly tab shown first
  // is empty.
  const std::string body = R"({"gameModeId":1,"weeklyLeaderboardItems":[],"leaderboardItems":[)" + Row("Ayla", 30) + "," +
                           Row("Bo", 20) + "]}";
  Board()->OnLoadComplete(Board()->GetAwaitedLoad(), LeaderboardResponse(HTTPResponse(body)));
  Frame();
  EXPECT_TRUE(Board()->IsEmptyPanelShown());
  EXPECT_FALSE(Board()->GetScroll()->gameObject()->activeSelf());
  EXPECT_EQ(Board()->emptyLeaderboardText->text(), "No scores yet. Be the first!");
  // No reply is delivered after this switch, so the two rows come from the one already received.
  Board()->ShowGlobalLeaderboard();
  EXPECT_FALSE(Board()->IsEmptyPanelShown());
  EXPECT_TRUE(Board()->GetScroll()->gameObject()->activeSelf());
  EXPECT_EQ(Board()->GetRowCount(), 2u);
  // The button of the tab on show is disabled, and the other stays clickable.
  EXPECT_FALSE(Board()->globalLeaderboardButton->interactable());
  EXPECT_TRUE(Board()->weeklyLeaderboardButton->interactable());
}

TEST_F(LeaderboardScreensTest, AFailedOrUndecodableLoadShowsTheConnectionErrorAndItsButtonGoesBack) {
  ScriptedHttpPeer portal([](ScriptedHttpPeer::Connection& c) { c.Reply(200, "<html>Sign in to the Wi-Fi</html>"); });
  ScriptedHttpPeer broken([](ScriptedHttpPeer::Connection& c) { c.Reply(500, R"({"erros":["boom"]})"); });
  // Port 0 marks the case without settings, in which the loop resets the manager instead of
  // configuring it. The captive portal answers 200, so only decoding the body can reveal that
  // failure.
  const std::vector<std::pair<std::string, uint16_t>> services = {
      {"nothing listening", ScriptedHttpPeer::ClosedPort()}, {"a captive portal", portal.Port()}, {"a 500", broken.Port()},
      {"no settings", 0}};
  for (const auto& [what, port] : services) {
    SCOPED_TRACE(what);
    if (port) {
      ASSERT_EQ(WebAPIManager::Configure(SettingsFor(port)), "");
    } else {
      WebAPIManager::ResetForTests();
    }
    Open();
    AwaitLoad();
    // The popup must stand alone, with neither the loading popup nor an empty board left behind
    // it.
    EXPECT_EQ(VisibleScreens(), (std::vector<std::string>{ScreenNames::CONNECTION_ERROR_POPUP}));
    UIManager::GetScreenByName(ScreenNames::CONNECTION_ERROR_POPUP)->OnBackButtonClick(true);
    Frame();
    EXPECT_EQ(VisibleScreens(), (std::vector<std::string>{ScreenNames::MENU}));
  }
}

TEST_F(LeaderboardScreensTest, AReplyAfterTheScreenWasLeftIsDropped) {
  // The peer holds its answer back, so the screen is already left when the reply arrives.
  ScriptedHttpPeer slow([](ScriptedHttpPeer::Connection& c) {
    if (c.Wait(300)) c.Reply(200, LeaderboardGallery::SampleBody(3));
  });
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor(slow.Port())), "");
  Open();
  UIManager::Show(ScreenNames::GAME_MODE_SELECTION);  // the game went elsewhere meanwhile
  // Without this wait the test could pass with no request ever sent, and so no late reply to drop.
  ASSERT_TRUE(RunFramesUntil(scene(), [&] { return slow.Requests().size() == 1; }, 3).reached);
  // The condition is never true, so the frames run for the whole time and the late reply can come
  // in.
  RunFramesUntil(scene(), [] { return false; }, 0.6);
  // Neither the leaderboard nor an error popup may cover the screen the player moved to.
  EXPECT_EQ(VisibleScreens(), (std::vector<std::string>{ScreenNames::GAME_MODE_SELECTION}));
}

TEST_F(LeaderboardScreensTest, TheRivalIsTheLowestRankedPlayerStillAboveTheScore) {
  engine::GameObject* host = Create("Rivals");
  host->AddComponent<engine::ui::RectTransform>();
  auto* rivals = host->AddComponent<LeaderboardWidgetManager>();
  int completes = 0;
  rivals->Init([&] { ++completes; }, nullptr);
  // Ranks follow the order of the list, and B and C tie at 500 to show which of two equals is
  // chosen.
  const std::string body = R"({"gameModeId":1,"weeklyLeaderboardItems":[],"leaderboardItems":[)" + Row("A", 900) + "," +
                           Row("B", 500) + "," + Row("C", 500) + "," + Row("D", 200) + "]}";
  rivals->OnLoadComplete(rivals->GetAwaitedLoad(), LeaderboardResponse(HTTPResponse(body)));
  EXPECT_TRUE(rivals->IsInitialized());
  EXPECT_EQ(completes, 1);
  // Score, then the rival's name and position (none: no card).
  const std::vector<std::tuple<int, std::string, std::string>> steps = {
      {0, "D", "#4"}, {150, "D", "#4"}, {200, "C", "#3"}, {499, "C", "#3"}, {500, "A", "#1"}, {899, "A", "#1"}, {900, "", ""}};
  // The rival's score must be strictly higher. At 200 D no longer counts and the next one up is C,
  // the lower placed of the tied pair; at 500 both B and C drop out, leaving A; at 900 nobody is
  // above.
  for (const auto& [score, name, position] : steps) {
    SCOPED_TRACE(score);
    rivals->OnScoreChange(score);
    LeaderboardWidget* card = rivals->GetCurrentWidget();
    if (name.empty()) {
      EXPECT_EQ(card, nullptr);
      continue;
    }
    ASSERT_NE(card, nullptr);
    EXPECT_EQ(card->nameText->text(), name);
    EXPECT_EQ(card->rankingPositionText->text(), position);
  }
  // Hiding is animated, so time has to pass before the children are counted.
  Advance(0.5);
  // A card hidden shrinks away and goes.
  size_t cards = 0;
  for (engine::Transform* child : host->transform()->children()) cards += child->gameObject()->GetComponent<LeaderboardWidget>() ? 1 : 0;
  EXPECT_EQ(cards, 0u);

  // The run ends while a new load is under way: its late reply changes nothing.
  rivals->Init(nullptr, nullptr);
  // Read before Clear, so that the reply carries the number of the load that was under way when
  // the run ended.
  const int late = rivals->GetAwaitedLoad();
  rivals->Clear();
  rivals->OnLoadComplete(late, LeaderboardResponse(HTTPResponse(body)));
  EXPECT_FALSE(rivals->IsInitialized());
  rivals->OnScoreChange(0);
  EXPECT_EQ(rivals->GetCurrentWidget(), nullptr);

  // An undecodable list leaves it uninitialised.
  bool failed = false;
  rivals->Init(nullptr, [&] { failed = true; });
  // Valid JSON but without the lists: it has to reach the failure callback, not count as an empty
  // leaderboard.
  rivals->OnLoadComplete(rivals->GetAwaitedLoad(), LeaderboardResponse(HTTPResponse(R"({"gameModeId":1})")));
  EXPECT_TRUE(failed);
  EXPECT_FALSE(rivals->IsInitialized());
  EXPECT_TRUE(rivals->IsInitializationFailed());
}

TEST_F(LeaderboardScreensTest, ARowWhoseAircraftIsNotInTheCatalogueShowsAircraftOne) {
  // Has to come before the AircraftManager is created below, as it checks the built-in path used
  // without one.
  EXPECT_EQ(LeaderboardScreenItem::AircraftSprite(3), "aircraft/1/forward");  // no catalogue at all
  std::vector<Aircraft> catalogue;
  // These sprite names differ from the built-in path, so the last check shows that id 99 falls
  // back to the catalogue's own aircraft 1.
  catalogue.emplace_back("One", 1, "", 0, engine::Template<PlayerSkin>{}, "one/forward", "one/left", "one/right");
  catalogue.emplace_back("Two", 2, "", 0, engine::Template<PlayerSkin>{}, "two/forward", "two/left", "two/right");
  Create("Aircraft")->AddComponent<AircraftManager>(catalogue);
  EXPECT_EQ(LeaderboardScreenItem::AircraftSprite(2), "two/forward");
  EXPECT_EQ(LeaderboardScreenItem::AircraftSprite(99), "one/forward");
}

}  // namespace
}  // namespace tarvik::test
