/*
 * Shows the stock of one power-up kind and spends it on a press. Build creates the button, Start
 * subscribes to the inventory, and Show reads the current amount and slides the button in. A press
 * does not redraw the count itself: the label follows the inventory's change call through Refresh.
 */
#include "ui/InGamePowerUpButton.h"

#include "core/RunRecorder.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "items/InventoryManager.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"

namespace tarvik {

const char* PowerUpIconSprite(PowerUpType type) {
  switch (type) {
    case PowerUpType::EXPLOSIVE: return "icon/powerup/explosive";
    case PowerUpType::SHIELD: return "icon/powerup/shield";
    case PowerUpType::SPEED_UP: return "icon/powerup/speed_up";
    case PowerUpType::SLOW_DOWN: return "icon/powerup/slow_down";
    case PowerUpType::GHOST: return "icon/powerup/ghost";
    case PowerUpType::RANDOM: return "icon/powerup/random";
  }
  // Reached by a value that matches no case, so the caller still gets a usable sprite name.
  return "icon/powerup/random";
}

void InGamePowerUpButton::Build(PowerUpType type) {
  powerUpType = type;
  if (innerButton) return;
  engine::ui::Button* b = ui::MakeButton(transform(), "InnerButton", "ui/button/round", {0.5f, 0.5f}, {0, 0}, {150, 150},
                                         [this] { OnClick(); });
  button = b;
  backgroundImage = b->gameObject()->GetComponent<engine::ui::Image>();
  innerButton = b->gameObject()->GetComponent<engine::ui::RectTransform>();
  ui::AddIcon(b, PowerUpIconSprite(type), {104, 104}, {0, 6});
  engine::ui::RectTransform* count = ui::Node(b->transform(), "Amount", {1, 0}, {-10, 14}, {96, 60});
  amountText = ui::AddLabel(count, 44, ui::WHITE, true);
  amountText->SetOutline(true, ui::INK, 4);
}

void InGamePowerUpButton::Start() {
  // The flag keeps adding and removing paired: one registration however often Start runs, and no
  // removal without one.
  if (observing) return;
  InventoryManager::AddPowerUpObserver(this);
  observing = true;
}

void InGamePowerUpButton::OnDestroy() {
  if (observing) InventoryManager::RemovePowerUpObserver(this);
  observing = false;
}

void InGamePowerUpButton::Show(int /*buttonIndex*/) {
  gameObject()->SetActive(true);
  // Reads the stock directly, so the label is right even if no change has been reported yet.
  Refresh(InventoryManager::GetAmount(powerUpType));
  if (engine::ui::RectTransform* inner = innerButton.Get()) {
    // Stops a slide still under way, so that two tweens do not move the same button. The new one
    // runs from -60 to 0 and OutBack carries it slightly past 0 before it settles.
    engine::Tween::Cancel(inner->gameObject());
    inner->SetAnchoredPosition({-60, 0});
    engine::Tween::MoveLocalX(inner->gameObject(), 0.0f, 0.25f).SetFrom(-60.0f).SetEase(engine::Ease::OutBack);
  }
}

void InGamePowerUpButton::Hide() { gameObject()->SetActive(false); }
bool InGamePowerUpButton::IsVisible() const { return gameObject()->activeSelf(); }
bool InGamePowerUpButton::HasAny() const { return InventoryManager::GetAmount(powerUpType) > 0; }

void InGamePowerUpButton::OnClick() {
  if (!InventoryManager::HasEnought(powerUpType, 1)) return;
  // Spent only once the aircraft took its effect: never for nothing.
  const auto& apply = ScreenServices::Get().applyPowerUp;
  // A missing effect function counts as a refusal. With 2 in stock, an accepted press leaves 1; a
  // refused one leaves 2 and records no use.
  if (!apply || !apply(powerUpType)) return;
  InventoryManager::Remove(powerUpType, 1);
  RunRecorder::NotePowerUpUsed(static_cast<int32_t>(powerUpType));
}

void InGamePowerUpButton::OnPowerUpAmountChange(PowerUpType type, int amount) {
  // Changes to other kinds must not overwrite this button's count.
  if (type != powerUpType) return;
  Refresh(amount);
}

void InGamePowerUpButton::Refresh(int amount) {
  if (amountText) amountText->SetText("x" + engine::NumberFormat::Integer(amount));
  // An amount of 0 gives x0 at half opacity, 3 gives x3 at full. The dimming is only visual;
  // OnClick's stock test is what stops the press.
  if (engine::ui::Image* back = backgroundImage.Get()) back->SetAlpha(amount != 0 ? 1.0f : DISABLED_ALPHA_COLOR);
}

}  // namespace tarvik
