#pragma once
// The in-flight wallet panel: slides in from the edge it is anchored to (the left, or the right in a
// mirrored layout) whenever a balance changes, counts the shown amounts up to the new ones over
// 1.2 s (a decrease shows at once), and slides out 3 s after its entry, each further change keeping
// it up 3 s longer. Self-contained: a screen adds it, calls
// Init() once and InstantHide() when it opens.
#include "economy/IWalletObserver.h"
#include "engine/Behaviour.h"

namespace engine {
class GameObject;
}
namespace engine::ui {
class Text;
}

namespace tarvik {

class InGameCurrency : public engine::Behaviour, public IWalletObserver {
 public:
  static constexpr int DELAY_TO_HIDE = 3;
  static constexpr float UPDATE_CURRENCY_DURATION = 1.2f;
  static constexpr float SLIDE_DURATION = 0.35f;
  static constexpr float POP_DURATION = 0.15f;

  InGameCurrency() : engine::Behaviour(engine::kEngineUpdate) {}

  // Set in the screen layout.
  engine::ui::Text* softCurrencyText = nullptr;
  engine::ui::Text* hardCurrencyText = nullptr;
  engine::GameObject* softCurrencyIcon = nullptr;
  engine::GameObject* hardCurrencyIcon = nullptr;
  engine::GameObject* softCurrencyContainer = nullptr;
  engine::GameObject* hardCurrencyContainer = nullptr;

  void Awake() override;
  void OnDestroy() override;
  void Update() override;

  void Init();
  void OnSoftCurrencyChange(int amount) override;
  void OnHardCurrencyChange(int amount) override;
  void Show();
  void Hide();
  void InstantHide();
  // Ends a slide under way at once: a panel coming in stands in place, one leaving is gone (for
  // a layout that changed sides mid-slide).
  void SettleSlide();

  bool IsShowing() const { return isShowing; }
  bool IsHidding() const { return isHidding; }
  bool IsWaitingToHide() const { return waitingToHide; }
  float GetSoftCurrencyAmount() const { return softCurrencyAmount; }
  float GetHardCurrencyAmount() const { return hardCurrencyAmount; }

 private:
  void UpdateAmount(bool& updating, float& step, float& amount, float target, engine::ui::Text* text,
                    engine::GameObject* icon);
  void Pulse(engine::GameObject* icon);
  void CancelAnimations();
  float Width() const;
  float OffScreenX() const;

  bool isShowing = false;
  bool isHidding = false;
  bool waitingToHide = false;
  bool observing = false;
  float elapsedTimeUntilHide = 0.0f;
  bool updatingSoftCurrencyAmount = false;
  bool updatingHardCurrencyAmount = false;
  float softCurrencyUpdateStep = 0.0f;
  float hardCurrencyUpdateStep = 0.0f;
  float softCurrencyAmount = 0.0f;
  float hardCurrencyAmount = 0.0f;
  float targetSoftCurrencyAmount = 0.0f;
  float targetHardCurrencyAmount = 0.0f;
};

}  // namespace tarvik
