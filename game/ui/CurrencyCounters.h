#pragma once
// The coin and gem balances at the top of the menu and the game-over screen: an icon and an amount
// each, kept up to date with the wallet while shown.
#include "economy/IWalletObserver.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class CurrencyCounters : public engine::Behaviour, public IWalletObserver {
 public:
  // Builds both counters as children of this object's rectangle, right-aligned.
  void Build();
  void Show(int softCurrency, int hardCurrency);

  void OnEnable() override;
  void OnDisable() override;
  void OnSoftCurrencyChange(int softCurrencyAmount) override;
  void OnHardCurrencyChange(int hardCurrencyAmount) override;

  engine::ui::RectTransform* GetSoftCurrencyContainer() const { return softContainer.Get(); }
  engine::ui::RectTransform* GetHardCurrencyContainer() const { return hardContainer.Get(); }
  engine::ui::RectTransform* GetSoftCurrencyIcon() const { return softIcon.Get(); }
  engine::ui::Text* GetSoftCurrencyText() const { return softText.Get(); }
  engine::ui::Text* GetHardCurrencyText() const { return hardText.Get(); }

 private:
  engine::Handle<engine::ui::RectTransform> softContainer, hardContainer, softIcon;
  engine::Handle<engine::ui::Text> softText, hardText;
};

}  // namespace tarvik
