#pragma once
// Offers to turn the player's gems into coins (140 coins a gem). The player may keep them; after
// that the offer comes back only once the gem balance has grown past what was kept.
#include "UIManagement/IUIScreenParameter.h"
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "ui/CurrencyDisplay.h"

namespace tarvik {

struct CurrencyConversionPopupParameter : public Com::Quenlow::UI::IUIScreenParameter {
  explicit CurrencyConversionPopupParameter(int amount = 0) : hardCurrencyAmount(amount) {}
  void Clear() { hardCurrencyAmount = 0; }
  int hardCurrencyAmount = 0;
};

class CurrencyConversionPopup : public Com::Quenlow::UI::PopupScreen {
 public:
  // The gem balance the player chose to keep.
  static constexpr const char* DECLINED_KEY = "currencyConversionDeclined";

  // Whether the menu should offer the conversion of `hardCurrency` gems now.
  static bool ShouldOffer(int hardCurrency);
  // Converts up to `hardCurrency` gems: the coins are added first, then the gems removed, and only
  // as many gems as the coin balance can still take are converted. Returns the gems converted.
  static int Convert(int hardCurrency);

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnBackButtonClick(bool deviceButton) override;
  void OnConfirmButtonClick();
  // Keeps the gems, and remembers how many.
  void OnDeclineButtonClick();

  engine::ui::Button* GetConfirmButton() const { return confirmButton.Get(); }
  engine::ui::Button* GetDeclineButton() const { return declineButton.Get(); }

 private:
  engine::Handle<engine::ui::Text> titleText, coinText, gemText, confirmText, declineText;
  engine::Handle<engine::ui::RectTransform> coinContainer, gemContainer, arrow;
  engine::Handle<engine::ui::Button> confirmButton, declineButton;
  engine::Handle<CurrencyDisplay> currencyDisplay;
  std::shared_ptr<CurrencyConversionPopupParameter> parameter;
  bool answered = false;
};

}  // namespace tarvik
