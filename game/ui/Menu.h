#pragma once
// The main menu: the wordmark, the best score, the balances and the footer with the play button.
#include <vector>

#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/Random.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyCounters.h"
#include "ui/FooterMenu.h"

namespace tarvik {

class Menu : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr int CURRENCY_BONUS = 10;

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;
  // Twice a second: the bonus button follows a video that finished loading, or the bonus's wait.
  void Update() override;

  void OnPlayButtonClick();
  void OnStoreButtonClick();
  void OnCurrencyButtonClick();
  void OnSettingsButtonClick();
  void OnGameModeButtonClick();
  void OnVideoComplete(bool rewarded);

  CurrencyCounters* GetCurrencyDisplay() const { return currencyDisplay.Get(); }
  FooterMenu* GetFooterMenu() const { return footerMenu.Get(); }

  engine::Handle<engine::ui::Text> bestScoreLabel, bestScoreText;
  engine::Handle<engine::ui::RectTransform> bestScoreTitleRectTransform, bestScoreValueRectTransform;
  std::vector<engine::Handle<engine::ui::RectTransform>> clouds;

 private:
  void PlayShowAnimation();

  engine::Handle<CurrencyCounters> currencyDisplay;
  engine::Handle<FooterMenu> footerMenu;
  float untilFooterCheck = 0.0f;
  std::vector<engine::Vector2> cloudHomes;
  // The clouds' drift has its own source: decoration never shifts the game's draws.
  engine::Random cloudRandom{0xC10Du};
};

}  // namespace tarvik
