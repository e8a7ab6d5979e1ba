#pragma once
// A button for one kind of stored power-up: shows the count, and uses one when pressed.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/IPowerUpInventoryObserver.h"
#include "items/PowerUpType.h"

namespace tarvik {

class InGamePowerUpButton : public engine::Behaviour, public IPowerUpInventoryObserver {
 public:
  static constexpr float DISABLED_ALPHA_COLOR = 0.5f;

  // Builds the sliding button with the type's icon under this object.
  void Build(PowerUpType type);

  void Start() override;
  void OnDestroy() override;

  void Show(int buttonIndex);
  void Hide();
  bool IsVisible() const;
  bool HasAny() const;
  void OnClick();
  void OnPowerUpAmountChange(PowerUpType type, int amount) override;

  PowerUpType powerUpType = PowerUpType::EXPLOSIVE;
  engine::Handle<engine::ui::Text> amountText;
  engine::Handle<engine::ui::Image> backgroundImage;
  engine::Handle<engine::ui::RectTransform> innerButton;
  engine::ui::Button* GetButton() const { return button.Get(); }

 private:
  void Refresh(int amount);
  engine::Handle<engine::ui::Button> button;
  bool observing = false;
};

// The sprite of a power-up kind's icon.
const char* PowerUpIconSprite(PowerUpType type);

}  // namespace tarvik
