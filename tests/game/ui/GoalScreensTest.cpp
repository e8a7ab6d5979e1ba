// The goal panels on the game's screens: the game-over panel paying goals in turn (and at once
// from its close button), the panel before the countdown replacing a just-completed goal, and
// the completion toast.
#include <gtest/gtest.h>

#include <memory>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/PauseManager.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/platform/Locale.h"
#include "engine/ui/Display.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/text/NumberFormat.h"
#include "goals/GameOverGoalCompleteWidget.h"
#include "goals/GoalCompleteWidget.h"
#include "goals/GoalManager.h"
#include "goals/GoalWidget.h"
#include "goals/InGameGoalItem.h"
#include "items/FloatingTextManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "ui/GameOver.h"
#include "ui/GameOverParameter.h"
#include "ui/InGame.h"
#include "ui/InGameParameter.h"
#include "ui/ScreenNames.h"
#include "ui/UserSettings.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;

// Sets the four fields these tests rely on and leaves the rest of the row at its defaults.
GoalRow Row(int id, const char* kind, int target, int reward) {
  GoalRow r;
  r.id = id;
  r.kind = kind;
  r.target = target;
  r.reward = reward;
  return r;
}

class GoalScreensTest : public ScreensTest {
 protected:
  // The goals run in sequence, and a token counts only for the current one. Three tokens therefore
  // finish goal 1 (target 1) and then goal 2 (target 2), worth 10 + 20 = 30 coins. Goal 3 needs 50
  // tokens, more than any test collects, so a goal always remains.
  void SetUp() override {
    ScreensTest::SetUp();
    Create("FloatingTexts")->AddComponent<FloatingTextManager>();
    goals = GoalManager::Install({Row(1, "CollectTokenGoal", 1, 10), Row(2, "CollectTokenGoal", 2, 20),
                                  Row(3, "CollectTokenGoal", 50, 30)});
    goals->Init();
  }
  void TearDown() override {
    GoalManager::ResetForTests();
    ScreensTest::TearDown();
  }
  // One event is sent per token and without a payload, so progress comes from the number of
  // events.
  void Collect(int n) {
    for (int i = 0; i < n; ++i) EventManager::Dispatch(CustomEvent::TOKEN_COLLECTED, nullptr);
  }
  // The order matters: completed goals are first made ready to claim, then the screen is shown,
  // and only then is the panel asked to present them.
  GameOverGoalCompleteWidget* ShowGameOverPanel() {
    goals->PrepareGoalsToClaim();
    auto* screen = ScreenAs<GameOver>(ScreenNames::GAME_OVER);
    UIManager::Show(ScreenNames::GAME_OVER, std::make_shared<GameOverParameter>(0, 0));
    screen->ShowGoalsPanel();
    return screen->GetGoalCompleteWidget();
  }
  GoalManager* goals = nullptr;
};

// The comparisons are strict, so rectangles that merely share an edge do not overlap: x from 0 to
// 100 against x from 100 to 200 fails at 100 < 100.
bool Overlap(const engine::ui::Rect& a, const engine::ui::Rect& b) {
  return a.x < b.xMax() && b.x < a.xMax() && a.y < b.yMax() && b.y < a.yMax();
}

// Follows child names down from root. Once a name is missing the pointer stays null to the end,
// the failure is recorded with the last name of the path, and an empty rectangle lets the test go
// on. The path needs at least one name, since the message reads its last element.
engine::ui::Rect RectOf(const engine::Transform* root, std::initializer_list<const char*> path) {
  const engine::Transform* t = root;
  for (const char* name : path) {
    t = t ? t->Find(name) : nullptr;
  }
  EXPECT_NE(t, nullptr) << *std::prev(path.end());
  return t ? t->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect() : engine::ui::Rect{};
}

// The run's goal card under the score board leaves the "+N coins" of the run and a new best in
// view, and the play button free, at both phone sizes and in mirrored and CJK text.
TEST_F(GoalScreensTest, TheGameOverGoalCardCoversNeitherTheCoinsEarnedNorANewBestNorThePlayButton) {
  struct Size {
    int width, height;
  };
  // Language and display size are global, so they are put back even when an ASSERT leaves the
  // loops early.
  struct Restore {
    ~Restore() {
      engine::Locale::ClearOverrideLanguage();
      engine::ui::Display::Reset();
    }
  } restore;
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    // Every run scores 57. A best of 1240 makes the small screen the ordinary case, while a best
    // of 57 makes the large one a new best; each size is tried in all three languages.
    for (const auto& [size, best] : {std::pair{Size{540, 960}, 1240}, std::pair{Size{1080, 1920}, 57}}) {
      SCOPED_TRACE(std::string(language) + " " + std::to_string(size.width));
      ASSERT_TRUE(UserSettings::SetLanguage(language));
      engine::ui::Display::SetSize(size.width, size.height);
      engine::ui::Display::SetSafeArea({0, 0, static_cast<float>(size.width), static_cast<float>(size.height)});
      auto* screen = ScreenAs<GameOver>(ScreenNames::GAME_OVER);
      // Switched on before the screen is shown, so that the coins text is there to be measured;
      // the ASSERT below makes sure it is.
      screen->EnableScoreToCurrencyConversion();
      UIManager::Show(ScreenNames::GAME_OVER, std::make_shared<GameOverParameter>(57, best));
      GameOverGoalCompleteWidget* card = screen->GetGoalCompleteWidget();
      // The preview puts a goal on the card directly, so no tokens or claims are needed to measure
      // the layout.
      card->ShowPreview({goals->GetGoals().front().get()});
      // Long enough for the moving parts to settle; rectangles taken earlier would be those of a
      // passing state.
      Advance(3.0);
      ASSERT_TRUE(screen->coinsEarnedText->isActiveAndEnabled());
      ASSERT_TRUE(card->IsVisible());

      const engine::Transform* area = screen->transform()->Find("SafeArea");
      const engine::ui::Rect coins = screen->coinsEarnedText->rectTransform()->canvasRect();
      const engine::ui::Rect board = RectOf(area, {"ScoreBoard"});
      EXPECT_TRUE(coins.x >= board.x && coins.xMax() <= board.xMax() && coins.y >= board.y && coins.yMax() <= board.yMax())
          << "the coins earned sit on the score board";
      // The parts are measured one by one, so that space inside the widget where none of them lies
      // does not count as covering something.
      const engine::ui::Rect cardParts[] = {
          RectOf(area, {"GameOverGoalCompleteWidget", "Content", "Rows"}),
          RectOf(area, {"GameOverGoalCompleteWidget", "Content", "BannerFlag"}),
          RectOf(area, {"GameOverGoalCompleteWidget", "Content", "CloseButton"}),
      };
      const engine::ui::Rect play = RectOf(area, {"FooterMenu", "PlayButton"});
      const bool newBest = best == 57;
      ASSERT_EQ(screen->newBestText->isActiveAndEnabled(), newBest);
      if (newBest) {
        const engine::ui::Rect word = screen->newBestText->rectTransform()->canvasRect();
        const engine::ui::Rect value = screen->bestScoreText->rectTransform()->canvasRect();
        EXPECT_FALSE(Overlap(word, coins));
        EXPECT_FALSE(Overlap(word, value));
        for (const engine::ui::Rect& part : cardParts) EXPECT_FALSE(Overlap(word, part)) << "the card covers the new best";
      }
      // The caption gives way to the new best only while both would share its place.
      EXPECT_EQ(screen->bestScoreLabel->isActiveAndEnabled(), !newBest);
      for (const engine::ui::Rect& part : cardParts) {
        EXPECT_FALSE(Overlap(part, coins)) << "card part at y " << part.y << " covers the coins at y " << coins.y;
        EXPECT_FALSE(Overlap(part, board)) << "card part at y " << part.y << " over the board";
        EXPECT_FALSE(Overlap(part, play)) << "card part at y " << part.y << " touches the play button";
      }
      // The card and the screen are put away and given a second, so the next round does not start
      // from leftovers of this one.
      card->InstantHide();
      UIManager::Hide(ScreenNames::GAME_OVER);
      Advance(1.0);
    }
  }
}

TEST_F(GoalScreensTest, TheGameOverPanelPaysEachGoalAsItsRowComesInThenCloses) {
  Collect(3);  // goals 1 and 2, one after the other
  // Read after the tokens are collected, so whatever is added from here on was paid by the panel.
  const int before = WalletManager::GetSoftCurrency();
  GameOverGoalCompleteWidget* panel = ShowGameOverPanel();
  ASSERT_EQ(panel->GetGoals().size(), 2u);
  EXPECT_EQ(panel->GetGoals()[0]->GetId(), 2);  // the last completed comes first
  Advance(1.0);                                // the panel and the first row are in
  // Only goal 2 has been paid, 20 coins; goal 1 waits for its own row.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 20);
  EXPECT_TRUE(panel->IsVisible());
  Advance(2.5);  // 1.65 s on view, out, and the second row in
  // The second row adds goal 1's 10 coins to the 20 already paid.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 30);
  Advance(3.0);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(goals->HasUnclaimedGoals());
  // Unchanged since the second row, so closing the panel pays nothing on top.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 30);
}

TEST_F(GoalScreensTest, CloseWhileTheFirstRowComesInPaysEveryGoalOnceAndNothingIsOfferedAgain) {
  Collect(3);
  const int before = WalletManager::GetSoftCurrency();
  GameOverGoalCompleteWidget* panel = ShowGameOverPanel();
  Advance(0.5);
  panel->OnCloseButtonClick();
  // No frame has run since the click, so both goals, 20 + 10, are paid within the click itself.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 30);
  Advance(5.0);  // the row still finishing its entry pays nothing more
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 30);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_FALSE(goals->HasUnclaimedGoals());
}

TEST_F(GoalScreensTest, LeavingTheGameOverScreenBeforeThePanelFinishedPaysTheRest) {
  Collect(3);
  const int before = WalletManager::GetSoftCurrency();
  ShowGameOverPanel();
  Advance(1.0);
  // Makes sure one goal is paid and the other still open before the screen is left.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 20);
  UIManager::Show(ScreenNames::MENU);
  Frame();
  // Leaving pays just the 10 coins outstanding; paying all goals over again would give 50.
  EXPECT_EQ(WalletManager::GetSoftCurrency(), before + 30);
  EXPECT_FALSE(goals->HasUnclaimedGoals());
}

TEST_F(GoalScreensTest, ThePanelBeforeTheCountdownShowsAJustCompletedGoalThenTheNextOne) {
  Collect(1);  // goal 1 done, goal 2 current
  // Both the screen's own callback and the one given to the panel add to this counter, so a final
  // value of 1 means that just one of them ran, and ran once.
  int countDowns = 0;
  UIManager::Show(ScreenNames::IN_GAME, std::make_shared<InGameParameter>(nullptr, [&] { ++countDowns; }));
  auto* inGame = ScreenAs<InGame>(ScreenNames::IN_GAME);
  inGame->ShowGoalsPanel([&] { ++countDowns; });
  GoalWidget* panel = inGame->GetGoalWidget();
  Advance(1.0);  // the panel (0.45 s) and its row (0.35 s) are in
  ASSERT_EQ(panel->GetGoalItems().size(), 1u);
  auto* row = dynamic_cast<InGameGoalItem*>(panel->GetGoalItems()[0]);
  ASSERT_NE(row, nullptr);
  EXPECT_EQ(row->GetGoal()->GetId(), 1);
  EXPECT_TRUE(row->GetCheckIcon()->gameObject()->activeSelf());
  EXPECT_EQ(row->GetProgressText()->text(), "1/1");
  Advance(1.5);  // 0.45 s after the entry it slides out; the next goal comes in
  ASSERT_EQ(panel->GetGoalItems().size(), 1u);
  // The row is fetched again because the panel has put another item in its place.
  row = dynamic_cast<InGameGoalItem*>(panel->GetGoalItems()[0]);
  EXPECT_EQ(row->GetGoal()->GetId(), 2);
  EXPECT_FALSE(row->GetCheckIcon()->gameObject()->activeSelf());
  // The token that finished goal 1 is not carried over, so goal 2 starts from zero.
  EXPECT_EQ(row->GetProgressText()->text(), "0/2");
  EXPECT_EQ(countDowns, 0) << "the run waits for the player";
  inGame->OnCloseGoalsButtonClick();
  // The panel gets time to slide out before the counter is checked.
  Advance(0.5);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_EQ(countDowns, 1);
}

// A returning player's run opens on the goals panel. Escape there closes it as its button does
// (the countdown follows), does nothing while it leaves, and never opens the pause over it.
TEST_F(GoalScreensTest, EscapeOnThePanelBeforeTheCountdownClosesItInsteadOfPausing) {
  // Set before the screen is shown, since this is what makes the run open on the goals panel
  // without a call to ShowGoalsPanel.
  SaveManger::GetSaveData<TarvikSaveData>()->SetAlreadyPlayed(true);
  UIManager::Show(ScreenNames::IN_GAME, std::make_shared<InGameParameter>(nullptr, nullptr));
  auto* inGame = ScreenAs<InGame>(ScreenNames::IN_GAME);
  GoalWidget* panel = inGame->GetGoalWidget();
  Advance(1.0);
  ASSERT_TRUE(panel->IsVisible());
  ASSERT_FALSE(inGame->GetCountDownObject()->activeSelf()) << "the run waits for the panel";
  PressKey(engine::KeyCode::Escape);
  PressKey(engine::KeyCode::Escape);  // the panel is leaving
  EXPECT_FALSE(Visible(ScreenNames::PAUSE));
  // The pause state is checked apart from the pause screen, because the game could be halted
  // without that screen showing.
  EXPECT_FALSE(PauseManager::IsPaused());
  Advance(0.5);
  EXPECT_FALSE(panel->IsVisible());
  EXPECT_TRUE(inGame->GetCountDownObject()->activeSelf()) << "the countdown follows the panel";
  PressKey(engine::KeyCode::Escape);  // in the countdown Escape pauses, as ever
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
}

TEST_F(GoalScreensTest, ACompletionDuringARunDropsTheToastWhichLeavesOnItsOwn) {
  UIManager::Show(ScreenNames::IN_GAME, std::make_shared<InGameParameter>(nullptr, nullptr));
  auto* inGame = ScreenAs<InGame>(ScreenNames::IN_GAME);
  GoalCompleteWidget* toast = inGame->GetGoalCompleteWidget();
  EXPECT_FALSE(toast->IsVisible());
  Collect(1);
  // No frame runs after the token, so the toast must appear while the event is being dispatched.
  EXPECT_TRUE(toast->IsVisible());
  EXPECT_EQ(toast->GetDescriptionText()->text(), goals->GetGoal(1)->GetDescription());
  Advance(0.5);
  EXPECT_TRUE(toast->GetCheckIcon()->gameObject()->activeSelf());
  Advance(3.0);
  // After 3.5 seconds in all the toast is gone without any input.
  EXPECT_FALSE(toast->IsVisible());
}

TEST(GoalProgressTextTest, DistancesShowTwoDecimalsAtMostInThePlayersNumbers) {
  // Thousands are grouped and both decimals are kept; the next check shows that whole numbers
  // carry no decimals at all.
  EXPECT_EQ(InGameGoalItem::ProgressText(812.57f, 3000.0f), "812.57/3,000");
  EXPECT_EQ(InGameGoalItem::ProgressText(3.0f, 5.0f), "3/5");
  engine::NumberFormat::SetLocale("ar");
  // The escapes are the Arabic-Indic digits three and five; the slash between them stays as it is.
  EXPECT_EQ(InGameGoalItem::ProgressText(3.0f, 5.0f), "\u0663/\u0665");
}

}  // namespace
}  // namespace tarvik::test
