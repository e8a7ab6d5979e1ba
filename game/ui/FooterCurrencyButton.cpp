/*
 * Hangs a speech balloon with a coin and a signed amount above a footer button. BuildBalloon makes
 * it once and leaves it inactive; OnShowComplete turns it on and pops it up, and PlayHideAnimation
 * drops it before the button leaves. SetButtonScale keeps the inverse of the button's scale in
 * balloonScale, the size at which the pop-up ends, so it belongs before the show animation.
 */
#include "ui/FooterCurrencyButton.h"

#include <string>

#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"

namespace tarvik {

void FooterCurrencyButton::BuildBalloon(int bonusAmount) {
  if (currencyBalloon || !buttonRectTransform) return;
  engine::ui::RectTransform* b = ui::Node(buttonRectTransform->transform(), "CurrencyBalloon", {0.5f, 1}, {0, 70}, {220, 96});
  ui::AddImage(b, "ui/panel", {1, 1, 1, 1})->SetRaycastTarget(false);
  engine::ui::RectTransform* coin = ui::Node(b->transform(), "Coin", {0, 0.5f}, {50, 2}, {64, 64});
  ui::AddImage(coin, "icon/coin")->SetRaycastTarget(false);
  engine::ui::RectTransform* t = ui::Node(b->transform(), "Amount", {0.5f, 0.5f}, {28, 2}, {130, 70});
  amountText = ui::AddLabel(t, 48, ui::INK, true);
  bonus = bonusAmount;
  currencyBalloon = b->gameObject();
  b->gameObject()->SetActive(false);
  PlaceForLanguage();
}

void FooterCurrencyButton::SetButtonScale(float scale) {
  transform()->SetLocalScale(scale);
  // The inverse cancels the button's own scale: at 0.8 the balloon gets 1.25, and 0.8 * 1.25 is 1.
  // The lean below becomes 24 * 1.25 = 30 for the same reason. Zero or less falls back to 1
  // instead of dividing.
  balloonScale = scale > 0.0f ? 1.0f / scale : 1.0f;
  engine::GameObject* balloon = currencyBalloon.Get();
  if (!balloon) return;
  // A pop-up in progress is left to finish, since writing the scale here would fight its tween.
  if (!engine::Tween::IsTweening(balloon)) balloon->transform()->SetLocalScale(balloonScale);
  // On a smaller button the full-size balloon leans away from play (which comes before it), so
  // that it does not touch play's corner.
  const float lean = scale < 1.0f ? 24.0f * balloonScale : 0.0f;
  if (auto* rt = balloon->GetComponent<engine::ui::RectTransform>()) {
    rt->SetAnchoredPosition({ui::RightToLeft() ? -lean : lean, rt->anchoredPosition().y});
  }
}

void FooterCurrencyButton::PlaceForLanguage() {
  engine::GameObject* balloon = currencyBalloon.Get();
  if (!balloon) return;
  ui::MirrorForLanguage(balloon->transform(), {"Coin", "Amount"});
  // "+10" keeps its sign in front in right-to-left text too.
  if (engine::ui::Text* t = amountText.Get()) t->SetText(engine::NumberFormat::Signed(bonus));
}

void FooterCurrencyButton::PlayHideAnimation(float delay) {
  if (engine::GameObject* balloon = currencyBalloon.Get()) balloon->SetActive(false);
  ScreenFooterButton::PlayHideAnimation(delay);
}

void FooterCurrencyButton::OnShowComplete() {
  if (engine::ui::RectTransform* part = buttonRectTransform.Get()) engine::Tween::Cancel(part->gameObject());
  engine::GameObject* balloon = currencyBalloon.Get();
  if (!balloon) return;
  balloon->SetActive(true);
  engine::Tween::Scale(balloon, balloonScale, 0.3f).SetFrom(engine::Vector2{0, 0}).SetEase(engine::Ease::OutBack).SetIgnoreTimeScale();
}

}  // namespace tarvik
