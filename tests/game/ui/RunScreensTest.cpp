#include <gtest/gtest.h>

#include <memory>

#include "core/CustomEvent.h"
#include "core/EventManager.h"
#include "core/PauseManager.h"
#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "items/FloatingTextManager.h"
#include "items/InventoryManager.h"
#include "ui/ContinuePopup.h"
#include "ui/GameOver.h"
#include "ui/GameOverParameter.h"
#include "ui/InGame.h"
#include "ui/InGameParameter.h"
#include "ui/PausePopup.h"
#include "ui/ScreenNames.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;
using engine::KeyCode;

// Adds the floating text manager to the common screen set-up, since the game over test reads from
// it how many texts were shown.
class RunScreensTest : public ScreensTest {
 protected:
  void SetUp() override {
    ScreensTest::SetUp();
    Create("FloatingTexts")->AddComponent<FloatingTextManager>();
  }
  // The callback travels inside the parameter object and runs once the countdown is over. Without
  // one, an empty function is passed on.
  InGame* ShowInGame(std::function<void()> onCountDown = nullptr) {
    UIManager::Show(ScreenNames::IN_GAME, std::make_shared<InGameParameter>(nullptr, std::move(onCountDown)));
    return ScreenAs<InGame>(ScreenNames::IN_GAME);
  }
  GameOver* ShowGameOver(int score, int best, bool convert) {
    auto* screen = ScreenAs<GameOver>(ScreenNames::GAME_OVER);
    // The conversion has to be switched on before Show, because the coins are expected in the
    // wallet as soon as Show returns.
    if (convert) screen->EnableScoreToCurrencyConversion();
    UIManager::Show(ScreenNames::GAME_OVER, std::make_shared<GameOverParameter>(score, best));
    return screen;
  }
};

// The pause button waits for the controls; Escape pauses at once, in the countdown too, and no
// run starts behind the pause.
TEST_F(RunScreensTest, ThePauseButtonWaitsForTheControlsAndEscapePausesTheCountdownToo) {
  int started = 0;
  InGame* inGame = ShowInGame([&] { ++started; });
  EXPECT_FALSE(inGame->GetUIContainer()->gameObject()->activeSelf());
  Advance(1.5);
  inGame->OnPauseButtonClick();
  EXPECT_FALSE(PauseManager::IsPaused());
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
  EXPECT_FALSE(inGame->GetCountDownObject()->activeSelf()) << "no digit behind the pause";
  Advance(5.0);
  EXPECT_EQ(started, 0) << "the run waits behind the pause";

  // Resuming counts down from the start; Escape in that countdown pauses again.
  ScreenAs<PausePopup>(ScreenNames::PAUSE)->OnUnpauseButtonClick();
  EXPECT_FALSE(Visible(ScreenNames::PAUSE));
  Advance(1.0);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
  Advance(5.0);
  EXPECT_EQ(started, 0);
  ScreenAs<PausePopup>(ScreenNames::PAUSE)->OnUnpauseButtonClick();
  Advance(3.5);
  EXPECT_EQ(started, 0) << "the callback waits for the start word's animation";
  Advance(0.5);  // the callback has run; the controls are still growing in
  EXPECT_EQ(started, 1);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(inGame->GetUIContainer()->gameObject()->activeSelf());
  inGame->OnPauseButtonClick();
  EXPECT_FALSE(PauseManager::IsPaused());
  Advance(0.4);
  inGame->OnPauseButtonClick();
  inGame->OnPauseButtonClick();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
  EXPECT_EQ(started, 1);
}

// A player in a run never reaches the quit question: Escape on the pause resumes, on game over it
// goes to the menu; the pause's menu button ends the run first.
TEST_F(RunScreensTest, BackKeysInAndAfterARunNeverAskToQuit) {
  InGame* inGame = ShowInGame();
  Advance(5.0);
  inGame->OnPauseButtonClick();
  ASSERT_TRUE(Visible(ScreenNames::PAUSE));
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Visible(ScreenNames::PAUSE));
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
  EXPECT_TRUE(inGame->GetCountDownObject()->activeSelf()) << "resumed through the countdown";
  Advance(5.0);
  EXPECT_FALSE(PauseManager::IsPaused());

  inGame->OnPauseButtonClick();
  ScreenAs<PausePopup>(ScreenNames::PAUSE)->OnMenuButtonClick();
  EXPECT_EQ(calls.endRun, 1);
  EXPECT_TRUE(Visible(ScreenNames::MENU));
  EXPECT_FALSE(Visible(ScreenNames::PAUSE));

  ShowGameOver(5, 5, false);
  Advance(1.0);
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::MENU));
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
  EXPECT_EQ(calls.quit, 0);
}

TEST_F(RunScreensTest, ResumingFromPauseRunsACountdownThatUnpausesAtItsEnd) {
  InGame* inGame = ShowInGame();
  // Five seconds is past both the countdown and the controls' entry, so the pause button works
  // from here on.
  Advance(5.0);
  inGame->OnPauseButtonClick();
  ASSERT_TRUE(PauseManager::IsPaused());
  auto* pause = ScreenAs<PausePopup>(ScreenNames::PAUSE);
  Advance(1.5);
  pause->OnUnpauseButtonClick();
  EXPECT_FALSE(Visible(ScreenNames::PAUSE));
  EXPECT_TRUE(PauseManager::IsPaused()) << "paused until the countdown ends";
  EXPECT_FALSE(PauseManager::IsPauseEnabled());
  // The countdown has to go on while the game is paused, as it is what ends the pause.
  Advance(4.0);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(inGame->GetUIContainer()->gameObject()->activeSelf());
  // Not paused: the popup's button does nothing.
  UIManager::Show(ScreenNames::PAUSE);
  pause->OnUnpauseButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
}

TEST_F(RunScreensTest, SteeringAreasSetTheTurnFlagsAndAnnounceThem) {
  struct Listener : IEventListener {
    std::vector<std::string> heard;
    void HandleEvent(const std::string& name, IEventDispatcher*) override { heard.push_back(name); }
  } listener;
  // The listener is local to this test, so it is removed from the same four events at the end.
  // Otherwise the manager would be left with a pointer to a dead object.
  for (const char* e : {CustomEvent::TURN_LEFT_START, CustomEvent::TURN_LEFT_END, CustomEvent::TURN_RIGHT_START,
                        CustomEvent::TURN_RIGHT_END}) {
    EventManager::AddEventListener(e, &listener);
  }
  InGame* inGame = ShowInGame();
  Advance(5.0);
  // Presses are aimed at the middle of each button's rectangle on the canvas, so the test does not
  // depend on where the layout puts the buttons.
  auto rectCentre = [](engine::ui::Button* b) {
    engine::ui::Rect r = b->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
    return engine::Vector2{r.x + r.width / 2, r.y + r.height / 2};
  };
  // Two pointer ids stand for two fingers held at once. Letting go of the left one must not end
  // the right turn, which is why TURN_RIGHT_END comes last in the expected list.
  engine::Input::PointerDown(1, rectCentre(inGame->GetTurnLeftButton()));
  engine::Input::PointerDown(2, rectCentre(inGame->GetTurnRightButton()));
  Frame();
  engine::Input::PointerUp(1, rectCentre(inGame->GetTurnLeftButton()));
  Frame();
  // The keyboard holds the same control as a finger.
  engine::Input::PressKey(KeyCode::LeftArrow);
  Frame();
  engine::Input::ReleaseKey(KeyCode::LeftArrow);
  Frame();
  engine::Input::PointerUp(2, rectCentre(inGame->GetTurnRightButton()));
  Frame();
  const std::vector<std::string> expected = {"TURN_LEFT_START", "TURN_RIGHT_START", "TURN_LEFT_END", "TURN_LEFT_START",
                                             "TURN_LEFT_END", "TURN_RIGHT_END"};
  EXPECT_EQ(listener.heard, expected);
  for (const char* e : {CustomEvent::TURN_LEFT_START, CustomEvent::TURN_LEFT_END, CustomEvent::TURN_RIGHT_START,
                        CustomEvent::TURN_RIGHT_END}) {
    EventManager::RemoveEventListener(e, &listener);
  }
}

TEST_F(RunScreensTest, PowerUpButtonsAppearAtTheCountdownEndOnlyForStoredKinds) {
  InventoryManager::Init();
  InventoryManager::Add(PowerUpType::SHIELD, 1);
  InGame* inGame = ShowInGame();
  Advance(5.0);
  int visible = 0;
  // One shield is stored, so one button may be visible, and it reads "x1".
  for (InGamePowerUpButton* b : inGame->GetPowerUpButtonToggle()->powerUpButtons) {
    if (b->IsVisible()) {
      ++visible;
      EXPECT_EQ(b->powerUpType, PowerUpType::SHIELD);
      EXPECT_EQ(b->amountText->text(), "x1");
    }
  }
  EXPECT_EQ(visible, 1);
  // Without an aircraft to take it, a press keeps the stored one.
  inGame->GetPowerUpButtonToggle()->powerUpButtons[1]->OnClick();
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SHIELD), 1);
  std::vector<PowerUpType> applied;
  ScreenServices::Get().applyPowerUp = [&](PowerUpType t) {
    applied.push_back(t);
    return true;
  };
  // Index 1 is the shield's button, as the applied kind below confirms.
  InGamePowerUpButton* shield = inGame->GetPowerUpButtonToggle()->powerUpButtons[1];
  shield->OnClick();
  // The first press uses up the stored shield, 1 to 0. The second finds none left, so the handler
  // is called once in total.
  shield->OnClick();
  EXPECT_EQ(applied, std::vector<PowerUpType>{PowerUpType::SHIELD});
  EXPECT_EQ(InventoryManager::GetAmount(PowerUpType::SHIELD), 0);
  EXPECT_TRUE(shield->IsVisible()) << "an empty kind keeps its button, faded";
  EXPECT_FLOAT_EQ(shield->backgroundImage->GetAlpha(), InGamePowerUpButton::DISABLED_ALPHA_COLOR);
}

TEST_F(RunScreensTest, GameOverTurnsTheScoreIntoCoinsOnceAndCountsUp) {
  struct Case {
    int score;
    int coins;
    int floatingTexts;
  };
  // A score of 0 pays nothing and shows no floating text, while 57 pays 57 coins with one "+57".
  // Both are measured as differences, because the wallet and the text counter carry on from case
  // to case.
  for (Case c : {Case{0, 0, 0}, Case{57, 57, 1}}) {
    const int walletBefore = WalletManager::GetSoftCurrency();
    const int textsBefore = FloatingTextManager::GetInstance()->GetShownCount();
    GameOver* screen = ShowGameOver(c.score, 120, true);
    EXPECT_EQ(WalletManager::GetSoftCurrency() - walletBefore, c.coins);
    EXPECT_EQ(FloatingTextManager::GetInstance()->GetShownCount() - textsBefore, c.floatingTexts);
    if (c.floatingTexts) {
      EXPECT_EQ(FloatingTextManager::GetInstance()->GetLastShown().text, "+57");
    }
    // The payment is immediate but the shown score counts up, so the labels are read after two
    // seconds.
    Advance(2.0);
    EXPECT_EQ(screen->scoreText->text(), std::to_string(c.score));
    EXPECT_EQ(screen->bestScoreText->text(), "120");
  }
  // Shown again without a parameter (after a bonus video): the same numbers, no second payment.
  const int wallet = WalletManager::GetSoftCurrency();
  UIManager::Show(ScreenNames::GAME_OVER);
  Advance(2.0);
  auto* screen = ScreenAs<GameOver>(ScreenNames::GAME_OVER);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), wallet);
  EXPECT_EQ(screen->scoreText->text(), "57");
}

// The game-over screen names itself, says what the run paid and celebrates a new best only.
TEST_F(RunScreensTest, GameOverShowsItsTitleTheCoinsEarnedAndANewBest) {
  struct Case {
    int score, best;
    bool newBest;
  };
  for (const Case& c : {Case{57, 57, true}, Case{30, 120, false}}) {
    SCOPED_TRACE(c.score);
    GameOver* screen = ShowGameOver(c.score, c.best, true);
    EXPECT_FALSE(screen->titleText->text().empty());
    ASSERT_TRUE(screen->coinsEarnedText->gameObject()->activeSelf());
    // The signed number is isolated, so it keeps its order inside right-to-left text.
    EXPECT_EQ(screen->coinsEarnedText->text(), "\u2068+" + std::to_string(c.score) + "\u2069 coins");
    Advance(3.0);
    EXPECT_EQ(screen->newBestText->gameObject()->activeSelf(), c.newBest);
  }
}

// A panel on the run's screen before the countdown (the run's goals) is reached by keys: Return
// presses its button. Once the controls are up, the keys steer and press nothing.
TEST_F(RunScreensTest, KeysReachAPanelOnTheRunsScreenBeforeTheControls) {
  InGame* inGame = ShowInGame();
  int pressed = 0;
  engine::ui::RectTransform* rt = engine::ui::CreateUIObject("PlayButton", inGame->transform());
  rt->SetSizeDelta({200, 200});
  auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
  auto* button = rt->gameObject()->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(image);
  button->onClick.AddListener([&] { ++pressed; });
  Frame();
  PressKey(KeyCode::Return);
  EXPECT_EQ(pressed, 1);
  Advance(5.0);
  ASSERT_TRUE(inGame->GetUIContainer()->gameObject()->activeSelf());
  PressKey(KeyCode::Return);
  EXPECT_EQ(pressed, 1);
}

TEST_F(RunScreensTest, InterstitialsFollowTheBlockRule) {
  struct Case {
    bool ready;
    float draw;
    std::vector<int> shownAfterEachRetry;
  };
  const Case cases[] = {
      {true, 100.0f, {0, 0, 0, 1, 2, 2, 2, 2, 3, 4}},  // forced: the 4th and 5th of every block of five
      {true, 60.0f, {1, 2, 3, 4, 5}},                  // by chance: every ready retry
      {false, 0.0f, {0, 0, 0}},                        // nothing ready: counters untouched
  };
  for (const Case& c : cases) {
    interstitialReady = c.ready;
    draw = c.draw;
    calls.interstitials = 0;
    GameOver* screen = ShowGameOver(3, 3, false);
    for (size_t i = 0; i < c.shownAfterEachRetry.size(); ++i) {
      screen->OnRetryButtonClick();
      EXPECT_EQ(calls.interstitials, c.shownAfterEachRetry[i]) << "retry " << i + 1 << " with draw " << c.draw;
      OpenInterstitial();
      CloseInterstitial();
    }
    if (!c.ready) {
      EXPECT_EQ(screen->GetInterstitialAttempts(), 0);
    }
    // A fresh block for the next case.
    while (screen->GetInterstitialAttempts() != 0) {
      interstitialReady = true;
      screen->OnRetryButtonClick();
      OpenInterstitial();
      CloseInterstitial();
    }
  }
}

TEST_F(RunScreensTest, AnInterstitialHoldsTheRunUntilItCloses) {
  interstitialReady = true;
  draw = 0.0f;  // shown by chance
  GameOver* screen = ShowGameOver(3, 3, false);
  screen->OnRetryButtonClick();
  ASSERT_EQ(calls.interstitials, 1);
  OpenInterstitial();
  Advance(4.0);
  screen->OnRetryButtonClick();  // a second press behind the ad starts nothing either
  EXPECT_EQ(calls.playGame, 0) << "no run (and no countdown) starts behind the ad";
  EXPECT_EQ(calls.interstitials, 1);
  CloseInterstitial();
  EXPECT_EQ(calls.playGame, 1) << "the run starts as the ad closes";
  EXPECT_FALSE(PauseManager::IsPaused());

  // A pause the player asked for outlives the ad's close.
  PauseManager::SetPauseEnabled(true);
  screen->OnRetryButtonClick();
  PauseManager::Pause();
  OpenInterstitial();
  CloseInterstitial();
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_EQ(calls.playGame, 2);

  // An ad that never opens holds nothing for long.
  PauseManager::Unpause();
  screen->OnRetryButtonClick();
  ASSERT_EQ(calls.interstitials, 3);
  Advance(2.5);
  EXPECT_EQ(calls.playGame, 3);
  CloseInterstitial();
  EXPECT_EQ(calls.playGame, 3);
}

TEST_F(RunScreensTest, ContinueOfferUsesTheContinueAndEndsOrResumesTheRun) {
  auto* popup = ScreenAs<ContinuePopup>(ScreenNames::CONTINUE_POPUP);
  // Declined.
  UIManager::Show(ScreenNames::CONTINUE_POPUP);
  EXPECT_EQ(calls.revive, 1) << "showing the offer uses the continue";
  popup->OnCloseButtonClick();
  EXPECT_FALSE(Visible(ScreenNames::CONTINUE_POPUP));
  EXPECT_EQ(calls.gameOver, 1);
  // A video without reward ends the run; with reward it continues.
  for (bool rewarded : {false, true}) {
    videoRewards = rewarded;
    UIManager::Show(ScreenNames::CONTINUE_POPUP);
    popup->OnADsButtonClick();
    EXPECT_FALSE(Visible(ScreenNames::CONTINUE_POPUP));
  }
  EXPECT_EQ(calls.gameOver, 2);
  EXPECT_EQ(calls.onContinue, 1);
  // Gems: too few opens the store over the still-open offer; enough pays and continues.
  UIManager::Show(ScreenNames::CONTINUE_POPUP);
  popup->OnHardCurrencyButtonClick();
  EXPECT_TRUE(Visible(ScreenNames::CONTINUE_POPUP));
  EXPECT_TRUE(Visible(ScreenNames::STORE_POPUP));
  UIManager::Hide(ScreenNames::STORE_POPUP);
  EXPECT_EQ(calls.onContinue, 1);
  WalletManager::AddHardCurrency(50);
  popup->OnHardCurrencyButtonClick();
  EXPECT_EQ(calls.onContinue, 2);
  EXPECT_LT(WalletManager::GetHardCurrency(), 50);
  EXPECT_FALSE(Visible(ScreenNames::CONTINUE_POPUP));
}

TEST_F(RunScreensTest, TheAlertGivesWayToTheContinueOfferAfterItsTwoFlashes) {
  UIManager::Show(ScreenNames::TARVIK_POPUP);
  // The flashes end at 0.1 + 2 * (0.35 + 0.35) = 1.5 s. The checks at 1.45 s and 1.55 s sit on
  // either side of that moment.
  Advance(1.45);  // 0.1 s delay + two times 0.35 s there and back
  EXPECT_TRUE(Visible(ScreenNames::TARVIK_POPUP));
  Advance(0.1);
  EXPECT_FALSE(Visible(ScreenNames::TARVIK_POPUP));
  EXPECT_TRUE(Visible(ScreenNames::CONTINUE_POPUP));
}

}  // namespace
}  // namespace tarvik::test
