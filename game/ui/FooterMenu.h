#pragma once
// The bar of buttons shared by the menu and the game-over screen: leaderboard, play, currency
// bonus and store. Play, store and currency call the hosting screen; the leaderboard button logs
// in first.
#include <functional>
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "ui/FooterCurrencyButton.h"
#include "ui/ScreenFooterButton.h"
#include "ui/ScreenServices.h"

namespace tarvik {

class CurrencyDisplay;
using CurrencyCounters = CurrencyDisplay;

class FooterMenu : public engine::Behaviour {
 public:
  static constexpr float SHOW_DELAY_STEP = 0.2f;
  static constexpr int CURRENCY_BONUS = 10;

  struct Handlers {
    std::function<void()> onPlay, onStore, onCurrency;
  };
  // Builds the four buttons under this object's rectangle (a bar along the bottom).
  void Build(Handlers handlers);

  void Show(bool showCurrencyButton);
  // The currency button comes or goes while the bar is up (a video finished loading): it rises
  // alone and the others slide over to make room.
  void Refresh(bool showCurrencyButton);
  void Hide();
  // A watched bonus video's reward: the coins, their count and the icons flying from the currency
  // button of `footer` (when there is one) to `display`'s coin; the menu and the game-over screen
  // pay it alike.
  static void PayVideoBonus(const FooterMenu* footer, const CurrencyCounters* display);
  void OnLeaderboardButtonClick();
  void OnSocialLoginComplete();
  void OnSocialLoginFail();
  void OnSocialLoginUnavailable();

  ScreenFooterButton* playButton = nullptr;
  ScreenFooterButton* leaderboardButton = nullptr;
  ScreenFooterButton* storeButton = nullptr;
  FooterCurrencyButton* currencyButton = nullptr;

  // The buttons of the latest show, in order.
  const std::vector<ScreenFooterButton*>& GetShownButtons() const { return shown; }

 private:
  // Where each button of the list sits along the bar, and its size there.
  struct Slot {
    float x = 0.0f, scale = 1.0f;
  };
  std::vector<Slot> Positions() const;
  void BuildList(bool showCurrencyButton);
  std::vector<ScreenFooterButton*> shown;
};

}  // namespace tarvik
