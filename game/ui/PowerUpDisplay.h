#pragma once
// A read-only row of the five stored power-up counts (the store shows it).
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/IPowerUpInventoryObserver.h"

namespace tarvik {

class PowerUpDisplay : public engine::Behaviour, public IPowerUpInventoryObserver {
 public:
  // Builds the five icons and counts in a row under this object's rectangle.
  void Build();

  void OnEnable() override;
  // Writes every amount again (in the player's digits, after a change of language).
  void Refresh();
  void OnDisable() override;
  void OnPowerUpAmountChange(PowerUpType type, int amount) override;
  engine::ui::RectTransform* GetPowerUpIconTransformByPowerUpType(PowerUpType type) const;

  engine::Handle<engine::ui::Text> explosiveAmountText, shieldAmountText, speedUpAmountText, slowDownAmountText,
      ghostAmountText;
  engine::Handle<engine::ui::RectTransform> explosiveIconTransform, shieldIconTransform, speedUpIconTransform,
      slowDownIconTransform, ghostIconTransform;

 private:
  engine::ui::Text* AmountText(PowerUpType type) const;
  bool observing = false;
};

}  // namespace tarvik
