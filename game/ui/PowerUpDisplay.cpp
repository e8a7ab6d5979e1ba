/*
 * Lays out five power-up icons with their counts and keeps the counts current while the object is
 * enabled. Build creates the nodes but writes no amounts; those come from Refresh, which reads the
 * inventory, or from the observer callback when one amount changes. Both paths end in
 * OnPowerUpAmountChange, so the format is decided in one place.
 */
#include "ui/PowerUpDisplay.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "items/InventoryManager.h"
#include "ui/InGamePowerUpButton.h"
#include "ui/UIKit.h"

namespace tarvik {

namespace {
// Build pairs this order by index with its two handle arrays. Reordering it alone would tie a
// handle to another type's icon, and a sixth entry also needs the loop bound and both lookups
// extended.
constexpr PowerUpType kShown[] = {PowerUpType::EXPLOSIVE, PowerUpType::SHIELD, PowerUpType::SPEED_UP,
                                  PowerUpType::SLOW_DOWN, PowerUpType::GHOST};
}

void PowerUpDisplay::Build() {
  if (explosiveAmountText) return;
  engine::Handle<engine::ui::Text>* texts[] = {&explosiveAmountText, &shieldAmountText, &speedUpAmountText,
                                               &slowDownAmountText, &ghostAmountText};
  engine::Handle<engine::ui::RectTransform>* icons[] = {&explosiveIconTransform, &shieldIconTransform,
                                                        &speedUpIconTransform, &slowDownIconTransform,
                                                        &ghostIconTransform};
  for (int i = 0; i < 5; ++i) {
    // Centres the row with a spacing of 170: index 0 lands at -340, index 2 at 0 and index 4 at
    // 340.
    const float x = (static_cast<float>(i) - 2.0f) * 170.0f;
    engine::ui::RectTransform* icon = ui::Node(transform(), "Icon" + PowerUpTypeName(kShown[i]), {0.5f, 0.5f},
                                               {x, 20}, {110, 110});
    ui::AddImage(icon, PowerUpIconSprite(kShown[i]))->SetRaycastTarget(false);
    *icons[i] = icon;
    engine::ui::RectTransform* t = ui::Node(transform(), "Amount" + PowerUpTypeName(kShown[i]), {0.5f, 0.5f},
                                            {x, -60}, {140, 56});
    *texts[i] = ui::AddLabel(t, 44, ui::INK, true);
  }
}

void PowerUpDisplay::Refresh() {
  for (PowerUpType type : kShown) OnPowerUpAmountChange(type, InventoryManager::GetAmount(type));
}

void PowerUpDisplay::OnEnable() {
  Refresh();
  // The flag keeps one registration per enabled period. Refresh comes first because amounts may
  // have changed while nothing was observed.
  if (!observing) InventoryManager::AddPowerUpObserver(this);
  observing = true;
}

void PowerUpDisplay::OnDisable() {
  if (observing) InventoryManager::RemovePowerUpObserver(this);
  observing = false;
}

engine::ui::Text* PowerUpDisplay::AmountText(PowerUpType type) const {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return explosiveAmountText.Get();
    case PowerUpType::SHIELD: return shieldAmountText.Get();
    case PowerUpType::SPEED_UP: return speedUpAmountText.Get();
    case PowerUpType::SLOW_DOWN: return slowDownAmountText.Get();
    case PowerUpType::GHOST: return ghostAmountText.Get();
    // RANDOM has no slot in the row, so it falls through to null and callers must check for that.
    case PowerUpType::RANDOM: break;
  }
  return nullptr;
}

void PowerUpDisplay::OnPowerUpAmountChange(PowerUpType type, int amount) {
  // An amount of 3 reads "x3". Types without a label, and calls made before Build, are skipped.
  if (engine::ui::Text* t = AmountText(type)) t->SetText("x" + engine::NumberFormat::Integer(amount));
}

// Null for RANDOM and for icons that are not built or no longer exist.
engine::ui::RectTransform* PowerUpDisplay::GetPowerUpIconTransformByPowerUpType(PowerUpType type) const {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return explosiveIconTransform.Get();
    case PowerUpType::SHIELD: return shieldIconTransform.Get();
    case PowerUpType::SPEED_UP: return speedUpIconTransform.Get();
    case PowerUpType::SLOW_DOWN: return slowDownIconTransform.Get();
    case PowerUpType::GHOST: return ghostIconTransform.Get();
    case PowerUpType::RANDOM: break;
  }
  return nullptr;
}

}  // namespace tarvik
