/*
 * Stacks one button per power-up kind in a column and shows those in stock. Build creates the
 * buttons once, Init hides them, and OnShow and OnHide then switch them and keep the inventory
 * subscription paired through the observing flag.
 */
#include "ui/InGamePowerUpButtonToggle.h"

#include <string>

#include "engine/GameObject.h"
#include "items/InventoryManager.h"
#include "ui/UIKit.h"

namespace tarvik {

InGamePowerUpButtonToggle::~InGamePowerUpButtonToggle() {
  if (observing) InventoryManager::RemovePowerUpObserver(this);
}

void InGamePowerUpButtonToggle::Build(const std::vector<PowerUpType>& types) {
  if (!powerUpButtons.empty()) return;
  float y = 0.0f;
  for (PowerUpType type : types) {
    // The y offsets run -85, -260, -435: a step of 175 leaves 15 between slots 160 high.
    engine::ui::RectTransform* slot =
        ui::Node(transform(), "PowerUp" + PowerUpTypeName(type), {0.5f, 1}, {0, -85 - y}, {160, 160});
    auto* button = slot->gameObject()->AddComponent<InGamePowerUpButton>();
    button->Build(type);
    powerUpButtons.push_back(button);
    y += 175.0f;
  }
}

void InGamePowerUpButtonToggle::Init() { HideButtons(); }

void InGamePowerUpButtonToggle::OnShow() {
  bool any = false;
  for (InGamePowerUpButton* b : powerUpButtons) any = any || b->HasAny();
  if (any) {
    ShowButtons();
  } else {
    HideButtons();
  }
  if (!observing) InventoryManager::AddPowerUpObserver(this);
  observing = true;
}

void InGamePowerUpButtonToggle::OnHide() {
  HideButtons();
  if (observing) InventoryManager::RemovePowerUpObserver(this);
  observing = false;
}

void InGamePowerUpButtonToggle::ShowButtons() {
  gameObject()->SetActive(true);
  int index = 0;
  for (InGamePowerUpButton* b : powerUpButtons) {
    // Visible buttons are skipped so that a later countdown does not replay their slide, and one
    // that has run out stays up, dimmed, until OnHide.
    if (!b->IsVisible() && b->HasAny()) b->Show(index);
    ++index;
  }
}

void InGamePowerUpButtonToggle::HideButtons() {
  for (InGamePowerUpButton* b : powerUpButtons) {
    if (b->IsVisible()) b->Hide();
  }
}

}  // namespace tarvik
