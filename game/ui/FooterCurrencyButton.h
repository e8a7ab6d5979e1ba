#pragma once
// The footer's currency-bonus button: a speech balloon advertising the bonus appears once the
// button is in place, and it does not bob.
#include "ui/ScreenFooterButton.h"

namespace tarvik {

class FooterCurrencyButton : public ScreenFooterButton {
 public:
  // The balloon above the button.
  void BuildBalloon(int bonusAmount);
  void PlayHideAnimation(float delay) override;
  void OnShowComplete() override;
  engine::GameObject* GetCurrencyBalloon() const { return currencyBalloon.Get(); }

 private:
  engine::Handle<engine::GameObject> currencyBalloon;
};

}  // namespace tarvik
