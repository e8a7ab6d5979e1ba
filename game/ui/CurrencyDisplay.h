#pragma once
// The coin and gem balances (menu, game over, store, conversion): an icon and an amount each. While
// enabled it follows the wallet: a new balance counts up (or down) from the one shown over 1.85 s,
// and the icon pulses as it goes.
#include "economy/IWalletObserver.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class CurrencyDisplay : public engine::Behaviour, public IWalletObserver {
 public:
  static constexpr float COUNT_SECONDS = 1.85f;

  // Builds both counters as children of this object's rectangle, right-aligned.
  void Build();
  // Writes both numbers at once, placed for the player's language.
  void Show(int softCurrency, int hardCurrency);
  // Right to left, the boxes reach the other way from the display's corner and the icon sits right
  // of the number (the parent places the display itself).
  void MirrorForLanguage();

  void OnEnable() override;
  void OnDisable() override;
  void OnSoftCurrencyChange(int softCurrencyAmount) override;
  void OnHardCurrencyChange(int hardCurrencyAmount) override;

  engine::ui::RectTransform* GetSoftCurrencyContainer() const { return softContainer.Get(); }
  engine::ui::RectTransform* GetHardCurrencyContainer() const { return hardContainer.Get(); }
  engine::ui::RectTransform* GetSoftCurrencyIcon() const { return softIcon.Get(); }
  engine::ui::RectTransform* GetHardCurrencyIcon() const { return hardIcon.Get(); }
  // Where flying coins and gems aim.
  engine::ui::RectTransform* GetSoftCurrencyIconTransform() const { return softIcon.Get(); }
  engine::ui::RectTransform* GetHardCurrencyIconTransform() const { return hardIcon.Get(); }
  engine::ui::Text* GetSoftCurrencyText() const { return softText.Get(); }
  engine::ui::Text* GetHardCurrencyText() const { return hardText.Get(); }
  int GetShownSoftCurrency() const { return soft.shown; }
  int GetShownHardCurrency() const { return hard.shown; }

 private:
  struct Counter {
    int shown = 0;
    int tween = 0;
  };
  void CountTo(Counter& counter, engine::ui::Text* text, engine::ui::RectTransform* icon, int amount);
  static void Write(engine::ui::Text* text, int value);
  static void Pulse(engine::ui::RectTransform* icon);

  engine::Handle<engine::ui::RectTransform> softContainer, hardContainer, softIcon, hardIcon;
  engine::Handle<engine::ui::Text> softText, hardText;
  Counter soft, hard;
};

}  // namespace tarvik
