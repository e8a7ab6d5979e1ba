#pragma once
// The footer's currency-bonus button: a speech balloon advertising the bonus appears once the
// button is in place, and it does not bob.
#include "engine/Object.h"
#include "engine/ui/Text.h"
#include "ui/ScreenFooterButton.h"

namespace tarvik {

class FooterCurrencyButton : public ScreenFooterButton {
 public:
  // The balloon above the button.
  void BuildBalloon(int bonusAmount);
  // The balloon's amount written for the player's language, its coin on the side the line starts.
  void PlaceForLanguage();
  // The balloon keeps its size when the button is shown smaller (a full bar).
  void SetButtonScale(float scale);
  void PlayHideAnimation(float delay) override;
  void OnShowComplete() override;
  engine::GameObject* GetCurrencyBalloon() const { return currencyBalloon.Get(); }

 private:
  engine::Handle<engine::GameObject> currencyBalloon;
  engine::Handle<engine::ui::Text> amountText;
  int bonus = 0;
  float balloonScale = 1.0f;
};

}  // namespace tarvik
