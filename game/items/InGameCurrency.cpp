/*
 * Slides a panel in when a wallet balance changes, counts the shown amounts towards the new
 * balances and slides it out after a delay. The change callbacks store a target and call Show;
 * when the slide ends, the two groups pop in and waitingToHide is set. That flag lets Update run
 * the count and the hide timer. Hide slides the panel out and ends in InstantHide, which clears
 * the state.
 */
#include "items/InGameCurrency.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "economy/WalletManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "engine/Transform.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {
namespace {
// Rounds to the nearest whole number, so 12.6 midway through a count reads as 13.
void SetAmountText(engine::ui::Text* text, float amount) {
  if (text) text->SetText(engine::NumberFormat::Integer(std::lround(amount)));
}
}  // namespace

void InGameCurrency::Awake() {
  // Shown amount and target start equal, so there is nothing to count until a balance changes.
  softCurrencyAmount = targetSoftCurrencyAmount = static_cast<float>(WalletManager::GetSoftCurrency());
  hardCurrencyAmount = targetHardCurrencyAmount = static_cast<float>(WalletManager::GetHardCurrency());
  SetAmountText(softCurrencyText, softCurrencyAmount);
  SetAmountText(hardCurrencyText, hardCurrencyAmount);
}

void InGameCurrency::Init() {
  WalletManager::AddObservers(this);
  observing = true;
  // The widgets may have been set after creation: show the balances they stand for.
  SetAmountText(softCurrencyText, softCurrencyAmount);
  SetAmountText(hardCurrencyText, hardCurrencyAmount);
}

void InGameCurrency::OnDestroy() {
  // Pairs with Init: without it no observer was added, so none is removed.
  if (observing) WalletManager::RemoveObservers(this);
  observing = false;
}

void InGameCurrency::OnSoftCurrencyChange(int amount) {
  targetSoftCurrencyAmount = static_cast<float>(amount);
  Show();
}

void InGameCurrency::OnHardCurrencyChange(int amount) {
  targetHardCurrencyAmount = static_cast<float>(amount);
  Show();
}

float InGameCurrency::Width() const {
  auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
  // With no rectangle the width is zero, and the slide starts and ends at the same x.
  return rect ? rect->size().x : 0.0f;
}

float InGameCurrency::OffScreenX() const {
  // Out past the edge the panel is anchored to: the left one, or the right one when the layout is
  // mirrored for a right-to-left language.
  auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
  const bool right = rect && rect->anchorMin().x >= 0.5f;
  return right ? Width() : -Width();
}

void InGameCurrency::CancelAnimations() {
  engine::Tween::Cancel(gameObject());
  if (softCurrencyContainer) engine::Tween::Cancel(softCurrencyContainer);
  if (hardCurrencyContainer) engine::Tween::Cancel(hardCurrencyContainer);
}

void InGameCurrency::Show() {
  if (isShowing) {
    // Already in or on its way in: restarting the timer keeps the panel up, and Update works
    // towards the new target.
    elapsedTimeUntilHide = 0.0f;
    return;
  }
  isShowing = true;
  isHidding = false;
  // Update does nothing until this is set again, so the count waits for the slide and the pop.
  waitingToHide = false;
  elapsedTimeUntilHide = 0.0f;
  gameObject()->SetActive(true);
  if (softCurrencyContainer) softCurrencyContainer->SetActive(false);
  if (hardCurrencyContainer) hardCurrencyContainer->SetActive(false);
  CancelAnimations();
  engine::Tween::MoveLocalX(gameObject(), 0.0f, SLIDE_DURATION)
      .SetFrom(OffScreenX())
      .SetEase(engine::Ease::OutQuad)
      .SetOnComplete([this] {
        for (engine::GameObject* group : {softCurrencyContainer, hardCurrencyContainer}) {
          if (!group) continue;
          group->SetActive(true);
          engine::Tween::Cancel(group);
        }
        if (softCurrencyContainer) {
          engine::Tween::Scale(softCurrencyContainer, 1.0f, POP_DURATION).SetFrom(engine::Vector2{2.0f, 2.0f}).SetEase(engine::Ease::OutQuad);
        }
        // Both pops last POP_DURATION, so the end of this one stands for both. Without this group
        // the flag is set at once; otherwise the panel would neither count nor hide.
        if (hardCurrencyContainer) {
          engine::Tween::Scale(hardCurrencyContainer, 1.0f, POP_DURATION)
              .SetFrom(engine::Vector2{2.0f, 2.0f})
              .SetEase(engine::Ease::OutQuad)
              .SetOnComplete([this] { waitingToHide = true; });
        } else {
          waitingToHide = true;
        }
      });
}

void InGameCurrency::Update() {
  if (!waitingToHide) return;
  elapsedTimeUntilHide += engine::Time::deltaTime();
  if (elapsedTimeUntilHide >= static_cast<float>(DELAY_TO_HIDE)) {
    elapsedTimeUntilHide = 0.0f;
    waitingToHide = false;
    Hide();
  }
  UpdateAmount(updatingSoftCurrencyAmount, softCurrencyUpdateStep, softCurrencyAmount, targetSoftCurrencyAmount, softCurrencyText,
               softCurrencyIcon);
  UpdateAmount(updatingHardCurrencyAmount, hardCurrencyUpdateStep, hardCurrencyAmount, targetHardCurrencyAmount, hardCurrencyText,
               hardCurrencyIcon);
}

void InGameCurrency::UpdateAmount(bool& updating, float& step, float& amount, float target, engine::ui::Text* text,
                                  engine::GameObject* icon) {
  if (!updating) {
    if (amount == target) return;
    updating = true;
    // Units per second, fixed when a count starts: from 100 to 160 it is 60 /
    // UPDATE_CURRENCY_DURATION. If the target rises further midway, the step stays and the count
    // takes longer.
    step = (target - amount) / UPDATE_CURRENCY_DURATION;
  }
  const long before = std::lround(amount);
  // When counting up, the last step cannot overshoot and lands exactly on the target, so the
  // equality test below can end the count.
  amount = std::min(amount + step * engine::Time::deltaTime(), target);
  const long now = std::lround(amount);
  // Text and icon change with the rounded number: 10.2 to 10.4 does nothing, 10.4 to 10.6 shows
  // 11.
  if (now != before) {
    Pulse(icon);
    SetAmountText(text, amount);
  }
  if (amount == target) {
    updating = false;
    step = 0.0f;
  }
}

void InGameCurrency::Pulse(engine::GameObject* icon) {
  // A pulse under way is left to finish, so a fast count does not keep restarting it.
  if (!icon || engine::Tween::IsTweening(icon)) return;
  engine::Tween::Scale(icon, 1.3f, POP_DURATION).SetFrom(engine::Vector2{1.0f, 1.0f}).SetEase(engine::Ease::InQuad).SetLoopPingPong(1);
}

void InGameCurrency::Hide() {
  if (isHidding) return;
  // Cleared before the slide out, so a balance change during it gets past Show's early return and
  // brings the panel back.
  isShowing = false;
  isHidding = true;
  CancelAnimations();
  engine::Tween::MoveLocalX(gameObject(), OffScreenX(), SLIDE_DURATION).SetFrom(0.0f).SetEase(engine::Ease::InBack).SetOnComplete([this] {
    InstantHide();
  });
}

// Jumps to where the current slide was heading: hidden when sliding out, fully in and ready to
// count when sliding in.
void InGameCurrency::SettleSlide() {
  if (isHidding) {
    InstantHide();
    return;
  }
  // The pops run on the groups, not on this object, so once the slide in is over this returns and
  // lets them finish.
  if (!isShowing || waitingToHide || !engine::Tween::IsTweening(gameObject())) return;
  CancelAnimations();
  gameObject()->transform()->SetLocalPosition({0.0f, gameObject()->transform()->localPosition().y});
  for (engine::GameObject* group : {softCurrencyContainer, hardCurrencyContainer}) {
    if (!group) continue;
    group->SetActive(true);
    // The size at which the skipped pop would have ended.
    group->transform()->SetLocalScale(1.0f);
  }
  waitingToHide = true;
}

void InGameCurrency::InstantHide() {
  CancelAnimations();
  isShowing = false;
  isHidding = false;
  waitingToHide = false;
  elapsedTimeUntilHide = 0.0f;
  gameObject()->SetActive(false);
}

}  // namespace tarvik
