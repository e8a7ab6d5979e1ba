#include <gtest/gtest.h>

#include <algorithm>
#include <memory>

#include "core/PauseManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "ui/ExitPopup.h"
#include "ui/FocusNavigator.h"
#include "ui/FooterMenu.h"
#include "ui/GameModeSelection.h"
#include "ui/GameOverParameter.h"
#include "ui/Menu.h"
#include "ui/ScreenGallery.h"
#include "ui/ScreenNames.h"
#include "ui/TarvikPopup.h"
#include "ui/UserSettings.h"
#include "engine/platform/Locale.h"
#include "ScreensTestSupport.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::UI::UIManager;
using engine::KeyCode;

class ScreenNavigationTest : public ScreensTest {};

// No screen leaves the player stuck: on each one the back key closes it, opens the way out or
// (for the two that wait on something) the wait ends on its own.
TEST_F(ScreenNavigationTest, EveryScreenHasAWayOutByTheBackKeyOrItsWait) {
  int count = 0;
  const char* const* names = TarvikScreens::Names(&count);
  ASSERT_EQ(count, 21);
  for (int i = 0; i < count; ++i) {
    const std::string name = names[i];
    SCOPED_TRACE(name);
    ASSERT_TRUE(ScreenGallery::Show(name));
    // Past the countdown and the controls' entry, where the back key pauses.
    Advance(5.0);
    const std::vector<std::string> before = VisibleScreens();
    if (name == ScreenNames::TARVIK_POPUP) {
      // The gallery holds the alert as it plays, for its picture...
      EXPECT_TRUE(Visible(name));
      EXPECT_FALSE(Visible(ScreenNames::CONTINUE_POPUP));
      auto* alert = ScreenAs<TarvikPopup>(name);
      EXPECT_GT(alert->redAlertBackground->GetAlpha(), 0.2f);
      EXPECT_GT(alert->tarvikText->GetAlpha(), 0.5f);
      // ...shown as the game shows it, its way out is its own alert: it gives way to the continue offer.
      UIManager::Hide(name);
      UIManager::Show(name);
      Advance(2.0);
      EXPECT_FALSE(Visible(name));
      EXPECT_TRUE(Visible(ScreenNames::CONTINUE_POPUP));
      continue;
    }
    if (name == ScreenNames::LOADING) {
      // It waits on an answer and lets the key through to nothing; the answers hide it (below).
      ASSERT_TRUE(Visible(name));
      continue;
    }
    ASSERT_TRUE(Visible(name)) << "the gallery shows it";
    PressKey(KeyCode::Escape);
    const std::vector<std::string> after = VisibleScreens();
    EXPECT_NE(before, after) << "the back key changed nothing";
    PauseManager::Unpause();
  }
}

TEST_F(ScreenNavigationTest, LeaderboardLoginAnswersLeaveTheLoadingOverlay) {
  struct Case {
    ScreenServices::LoginOutcome outcome;
    const char* next;
  };
  // Logged in, the leaderboard loads; with no service to ask here, the load fails into the
  // connection error.
  for (Case c : {Case{ScreenServices::LoginOutcome::COMPLETE, ScreenNames::CONNECTION_ERROR_POPUP},
                 Case{ScreenServices::LoginOutcome::FAIL, ScreenNames::SOCIAL_LOGIN_AUTHORIZATION_POPUP},
                 Case{ScreenServices::LoginOutcome::UNAVAILABLE, ScreenNames::SOCIAL_LOGIN_ERROR_POPUP}}) {
    std::function<void(ScreenServices::LoginOutcome)> answer;
    ScreenServices::Get().loginAsync = [&](std::function<void(ScreenServices::LoginOutcome)> done) { answer = done; };
    UIManager::Show(ScreenNames::MENU);
    ScreenAs<Menu>(ScreenNames::MENU)->GetFooterMenu()->OnLeaderboardButtonClick();
    EXPECT_TRUE(Visible(ScreenNames::LOADING));
    ASSERT_TRUE(answer);
    answer(c.outcome);
    Frame();
    EXPECT_FALSE(Visible(ScreenNames::LOADING));
    EXPECT_TRUE(Visible(c.next));
    UIManager::Hide(c.next);
  }
}

TEST_F(ScreenNavigationTest, BackKeyOnTheMenuOpensOneExitPopupAndTheNextPressClosesIt) {
  UIManager::Show(ScreenNames::MENU);
  Frame();
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::EXIT_POPUP));
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
  EXPECT_TRUE(Visible(ScreenNames::MENU));
  // The second press may only close the popup; reaching the quit service would mean that it was
  // taken as a confirmation.
  EXPECT_EQ(calls.quit, 0);
}

TEST_F(ScreenNavigationTest, ABackKeyActsOnlyOnTheTopmostPopup) {
  // Settings over the pause popup: one press closes the settings and opens nothing else.
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::PAUSE);
  UIManager::Show(ScreenNames::SETTINGS_POPUP);
  Frame();
  PressKey(KeyCode::Escape);
  EXPECT_FALSE(Visible(ScreenNames::SETTINGS_POPUP));
  // A pause popup still up shows that the press stopped at the settings; the hidden exit popup
  // below shows that it did not reach the menu either.
  EXPECT_TRUE(Visible(ScreenNames::PAUSE));
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
}

TEST_F(ScreenNavigationTest, FooterShowsItsButtonsInOrderWithStaggeredDelays) {
  struct Case {
    bool video, social;
    std::vector<std::string> order;
  };
  const Case cases[] = {
      {true, true, {"LeaderboardButton", "PlayButton", "CurrencyButton", "StoreButton"}},
      {false, true, {"LeaderboardButton", "PlayButton", "StoreButton"}},
      {true, false, {"PlayButton", "CurrencyButton", "StoreButton"}},
      {false, false, {"PlayButton", "StoreButton"}},
  };
  for (const Case& c : cases) {
    // The scripted services read these flags when they are asked, so they are set before the menu
    // is shown and its row is made.
    videoReady = c.video;
    socialSupported = c.social;
    // From the second case on the menu is already current and is shown again. The row must be made
    // anew: if the first case's four buttons stayed, the second case would not find its three.
    UIManager::Show(ScreenNames::MENU);
    FooterMenu* footer = ScreenAs<Menu>(ScreenNames::MENU)->GetFooterMenu();
    const auto& shown = footer->GetShownButtons();
    ASSERT_EQ(shown.size(), c.order.size());
    for (size_t i = 0; i < shown.size(); ++i) {
      EXPECT_EQ(shown[i]->gameObject()->name(), c.order[i]);
      // The delay follows the place in the row, not the button. StoreButton waits 0.6 as the
      // fourth button, but 0.2 when only PlayButton stands before it.
      EXPECT_FLOAT_EQ(shown[i]->GetLastShowDelay(), 0.2f * static_cast<float>(i));
      EXPECT_TRUE(shown[i]->IsVisible());
    }
    // The loop sees only the buttons in the row; these two lines check that the ones left out are
    // really hidden.
    EXPECT_EQ(footer->currencyButton->IsVisible(), c.video);
    EXPECT_EQ(footer->leaderboardButton->IsVisible(), c.social);
  }
}

TEST_F(ScreenNavigationTest, TheBonusButtonJoinsTheBarWhenAVideoFinishesLoading) {
  socialSupported = true;
  UIManager::Show(ScreenNames::MENU);
  FooterMenu* footer = ScreenAs<Menu>(ScreenNames::MENU)->GetFooterMenu();
  Advance(1.0);
  EXPECT_FALSE(footer->currencyButton->IsVisible());
  videoReady = true;
  Advance(1.0);
  ASSERT_TRUE(footer->currencyButton->IsVisible());
  ASSERT_EQ(footer->GetShownButtons().size(), 4u);
  EXPECT_EQ(footer->GetShownButtons()[2], footer->currencyButton);
  // The others made room: play keeps the centre, the row is in order and inside the bar.
  float last = -1e9f;
  for (ScreenFooterButton* b : footer->GetShownButtons()) {
    const float x = b->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x;
    EXPECT_GT(x, last);
    last = x;
  }
  EXPECT_NEAR(footer->playButton->gameObject()->GetComponent<engine::ui::RectTransform>()->anchoredPosition().x, 0.0f, 0.5f);
  const engine::ui::Rect bar = footer->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
  const engine::ui::Rect store = footer->storeButton->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
  EXPECT_LE(store.x + store.width, bar.x + bar.width + 0.5f);
}

// Play stands at the centre of the bar whichever buttons show, in every language; the others
// keep their order from the side a line starts, never overlap, and stay inside the bar (on a
// 1080-wide canvas), the bonus balloon keeping its size when the buttons get smaller.
TEST_F(ScreenNavigationTest, PlayKeepsTheCentreOfTheFooterInEveryLanguage) {
  for (const char* language : {"English", "Arabic", "Japanese"}) {
    for (const bool video : {true, false}) {
      for (const bool social : {true, false}) {
        SCOPED_TRACE(std::string(language) + (video ? " video" : "") + (social ? " social" : ""));
        ASSERT_TRUE(UserSettings::SetLanguage(language));
        videoReady = video;
        socialSupported = social;
        UIManager::Show(ScreenNames::MENU);
        Advance(2.0);
        FooterMenu* footer = ScreenAs<Menu>(ScreenNames::MENU)->GetFooterMenu();
        const engine::ui::Rect bar = footer->gameObject()->GetComponent<engine::ui::RectTransform>()->canvasRect();
        const float centre = bar.x + bar.width / 2;
        auto rectOf = [](const ScreenFooterButton* b) {
          return b->GetButtonRectTransform()->canvasRect();
        };
        const engine::ui::Rect play = rectOf(footer->playButton);
        EXPECT_NEAR(play.x + play.width / 2, centre, 0.5f);
        const float direction = std::string(language) == "Arabic" ? -1.0f : 1.0f;
        const auto& shown = footer->GetShownButtons();
        for (size_t i = 0; i + 1 < shown.size(); ++i) {
          const engine::ui::Rect a = rectOf(shown[i]), b = rectOf(shown[i + 1]);
          // In reading order, with room between neighbours.
          if (direction > 0) {
            EXPECT_LE(a.x + a.width, b.x) << shown[i]->gameObject()->name();
          } else {
            EXPECT_LE(b.x + b.width, a.x) << shown[i]->gameObject()->name();
          }
        }
        for (const ScreenFooterButton* b : shown) {
          const engine::ui::Rect r = rectOf(b);
          EXPECT_GE(r.x, bar.x - 0.5f) << b->gameObject()->name();
          EXPECT_LE(r.x + r.width, bar.x + bar.width + 0.5f) << b->gameObject()->name();
        }
        if (video) {
          engine::GameObject* balloon = footer->currencyButton->GetCurrencyBalloon();
          ASSERT_TRUE(balloon->activeInHierarchy());
          EXPECT_NEAR(balloon->GetComponent<engine::ui::RectTransform>()->canvasRect().width, 220.0f, 1.0f);
        }
        UIManager::Hide(ScreenNames::MENU);
      }
    }
  }
  engine::Locale::ClearOverrideLanguage();
}

TEST_F(ScreenNavigationTest, PlayButtonClickedWithTheMouseStartsARunOnce) {
  UIManager::Show(ScreenNames::MENU);
  Advance(1.0);
  Click(ScreenAs<Menu>(ScreenNames::MENU)->GetFooterMenu()->playButton->GetButton());
  EXPECT_EQ(calls.playGame, 1);
}

TEST_F(ScreenNavigationTest, ArrowKeysMoveAVisibleFocusAndReturnPressesIt) {
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::EXIT_POPUP);
  Advance(0.5);
  auto* navigator = UIManager::GetMainCanvas()->gameObject()->GetComponent<FocusNavigator>();
  ASSERT_NE(navigator, nullptr);
  // The focus stays hidden until an arrow key is used, yet the navigator already works on the
  // topmost screen, which is the popup and not the menu.
  EXPECT_FALSE(navigator->IsFocusVisible());
  EXPECT_EQ(navigator->FocusScreen(), Screen(ScreenNames::EXIT_POPUP));
  auto* exit = ScreenAs<ExitPopup>(ScreenNames::EXIT_POPUP);
  // Only the popup's own buttons can take the focus, not the menu's below it.
  for (engine::ui::Button* b : navigator->Candidates()) {
    EXPECT_TRUE(b->transform()->IsChildOf(exit->transform())) << b->gameObject()->name();
  }
  PressKey(KeyCode::DownArrow);
  ASSERT_TRUE(navigator->IsFocusVisible());
  // From wherever it landed, left reaches the quit button and right the play button.
  for (int i = 0; i < 3; ++i) PressKey(KeyCode::LeftArrow);
  // If going left did not end on the quit button, the focus is taken to be in a row above it, so
  // one step down and left again should get there.
  if (navigator->GetFocused() != exit->exitButton.Get()) PressKey(KeyCode::DownArrow);
  // When the focus is already on the quit button, these presses must leave it there.
  for (int i = 0; i < 3; ++i) PressKey(KeyCode::LeftArrow);
  EXPECT_EQ(navigator->GetFocused(), exit->exitButton.Get());
  PressKey(KeyCode::RightArrow);
  EXPECT_EQ(navigator->GetFocused(), exit->playButton.Get());
  PressKey(KeyCode::Return);
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
  // Return went to the focused play button, which closes the popup without asking to quit.
  EXPECT_EQ(calls.quit, 0);
}

// Return on a screen nobody moved the focus on presses its safe choice: stay (not quit), retry,
// play. Once keys were used, the next screen shows its focus at once.
TEST_F(ScreenNavigationTest, TheFirstReturnPressesTheSafeChoice) {
  auto* navigator = UIManager::GetMainCanvas()->gameObject()->GetComponent<FocusNavigator>();
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::EXIT_POPUP);
  Advance(0.5);
  EXPECT_FALSE(navigator->IsFocusVisible()) << "a pointer player sees no ring";
  PressKey(KeyCode::Return);
  EXPECT_FALSE(Visible(ScreenNames::EXIT_POPUP));
  EXPECT_EQ(calls.quit, 0);
  EXPECT_TRUE(navigator->IsFocusVisible()) << "keys were used: the menu shows its focus";

  UIManager::Show(ScreenNames::GAME_OVER, std::make_shared<GameOverParameter>(3, 3));
  Advance(2.0);
  ASSERT_TRUE(navigator->IsFocusVisible());
  PressKey(KeyCode::Return);
  EXPECT_EQ(calls.playGame, 1) << "game over retries";

  UIManager::Show(ScreenNames::MENU);
  Advance(2.0);
  PressKey(KeyCode::Return);
  EXPECT_EQ(calls.playGame, 2) << "the menu plays";
}

TEST_F(ScreenNavigationTest, AnOverlayCanvasTakesTheFocusWhileItHasButtons) {
  UIManager::Show(ScreenNames::MENU);
  Advance(0.5);
  // An ad's close button on a canvas of its own, above the screens.
  engine::ui::Canvas* ad = engine::ui::Canvas::Create(scene(), "AdOverlay");
  // A high sorting order puts this canvas above the one that holds the screens, which is what
  // gives its button the focus first.
  ad->SetSortingOrder(1000);
  int closed = 0;
  engine::ui::RectTransform* rt = engine::ui::CreateUIObject("Close", ad->transform());
  rt->SetSizeDelta({200, 200});
  auto* image = rt->gameObject()->AddComponent<engine::ui::Image>();
  auto* close = rt->gameObject()->AddComponent<engine::ui::Button>();
  close->SetTargetGraphic(image);
  // The counter is captured by reference; the canvas is destroyed before the test ends.
  close->onClick.AddListener([&] { ++closed; });
  Frame();
  auto* navigator = UIManager::GetMainCanvas()->gameObject()->GetComponent<FocusNavigator>();
  PressKey(KeyCode::DownArrow);
  EXPECT_EQ(navigator->GetFocused(), close);
  PressKey(KeyCode::Return);
  EXPECT_EQ(closed, 1);
  EXPECT_EQ(calls.playGame, 0) << "the menu below was not pressed";
  // The focused button goes away with its canvas. After the frame the navigator must have let go
  // of it and, on the next arrow key, pick one of the menu's buttons again.
  engine::Destroy(ad->gameObject());
  Frame();
  PressKey(KeyCode::DownArrow);
  ASSERT_NE(navigator->GetFocused(), nullptr);
  EXPECT_TRUE(navigator->GetFocused()->transform()->IsChildOf(Screen(ScreenNames::MENU)->transform()));
}

TEST_F(ScreenNavigationTest, ScreensKeepToTheSafeAreaAndKeepTheirFitWhileTheWindowHasNoSize) {
  UIManager::Show(ScreenNames::MENU);
  Frame();
  engine::ui::RectTransform* area = Screen(ScreenNames::MENU)->GetSafeAreaTransform();
  ASSERT_NE(area, nullptr);
  // A notch of 96 pixels at the top of a 1080 x 1920 display.
  engine::ui::Display::SetSafeArea({0, 0, 1080, 1824});
  Frame();
  // The anchor is the area's top edge as a share of the display height: 1824 / 1920 = 0.95, so the
  // top twentieth stays free.
  EXPECT_FLOAT_EQ(area->anchorMax().y, 1824.0f / 1920.0f);
  // Minimised: no size at all. The fit stays as it was, never a division by zero.
  engine::ui::Display::SetSize(0, 0);
  engine::ui::Display::SetSafeArea({0, 0, 0, 0});
  Frame();
  EXPECT_FLOAT_EQ(area->anchorMax().y, 1824.0f / 1920.0f);
  EXPECT_FLOAT_EQ(area->anchorMin().x, 0.0f);
  engine::ui::Display::Reset();
  Frame();
  // The kept fit must not be final: once the display has a size again, the area returns to the
  // full height.
  EXPECT_FLOAT_EQ(area->anchorMax().y, 1.0f);
}

TEST_F(ScreenNavigationTest, CampaignChoiceSelectsTheCampaignAndOpensTheWorlds) {
  int campaignSelected = 0;
  ScreenServices::Get().selectCampaignGameMode = [&] { ++campaignSelected; };
  UIManager::Show(ScreenNames::MENU);
  UIManager::Show(ScreenNames::GAME_MODE_SELECTION);
  ScreenAs<GameModeSelection>(ScreenNames::GAME_MODE_SELECTION)->OnCampaignGameModeButtonClick();
  EXPECT_EQ(campaignSelected, 1);
  EXPECT_TRUE(Visible(ScreenNames::WORLD_SELECTION));
  PressKey(KeyCode::Escape);
  EXPECT_TRUE(Visible(ScreenNames::GAME_MODE_SELECTION));
}

}  // namespace
}  // namespace tarvik::test
