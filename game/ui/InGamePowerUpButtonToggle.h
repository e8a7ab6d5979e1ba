#pragma once
// Shows the power-up buttons at the end of every countdown when any stored power-up exists, and
// hides them when the in-game screen goes.
#include <vector>

#include "engine/Behaviour.h"
#include "items/IPowerUpInventoryObserver.h"
#include "ui/InGamePowerUpButton.h"

namespace tarvik {

class InGamePowerUpButtonToggle : public engine::Behaviour, public IPowerUpInventoryObserver {
 public:
  ~InGamePowerUpButtonToggle() override;
  // One button per kind, in a column under this object.
  void Build(const std::vector<PowerUpType>& types);

  void Init();
  void OnShow();
  void OnHide();
  void OnPowerUpAmountChange(PowerUpType /*type*/, int /*amount*/) override {}

  std::vector<InGamePowerUpButton*> powerUpButtons;

 private:
  void ShowButtons();
  void HideButtons();
  bool observing = false;
};

}  // namespace tarvik
