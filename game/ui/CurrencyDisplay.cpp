/*
 * Shows the two wallet balances and animates changes to them. Build makes the boxes and keeps
 * handles to their texts and icons; OnEnable subscribes to the wallet and puts the current
 * balances up at once through Show. Later changes arrive at the two observer methods, which both
 * go through CountTo. A Counter holds the number now on screen and the id of the tween moving it,
 * with 0 for no tween.
 */
#include "ui/CurrencyDisplay.h"

#include <cmath>
#include <string>

#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

namespace {

RectTransform* CounterBox(engine::Transform* parent, const char* name, const char* icon, float y,
                       engine::Handle<engine::ui::Text>& text, engine::Handle<RectTransform>& iconRect) {
  RectTransform* box = ui::Node(parent, name, {1, 1}, {-190, y}, {360, 110});
  ui::AddImage(box, "ui/panel/dark", {1, 1, 1, 0.85f})->SetRaycastTarget(false);
  RectTransform* i = ui::Node(box->transform(), "Icon", {0, 0.5f}, {52, 0}, {96, 96});
  ui::AddImage(i, icon)->SetRaycastTarget(false);
  iconRect = i;
  RectTransform* t = ui::Node(box->transform(), "Amount", {0.5f, 0.5f}, {40, 0}, {240, 84});
  text = ui::AddLabel(t, 54, ui::WHITE, true);
  text->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  return box;
}

}  // namespace

void CurrencyDisplay::Build() {
  if (softText) return;
  // The boxes sit 125 apart (-70 and -195) and are 110 high, which leaves a gap of 15 between
  // them.
  softContainer = CounterBox(transform(), "SoftCurrency", "icon/coin", -70, softText, softIcon);
  hardContainer = CounterBox(transform(), "HardCurrency", "icon/gem", -195, hardText, hardIcon);
  MirrorForLanguage();
}

void CurrencyDisplay::MirrorForLanguage() {
  // Each box keeps to its side of the display's corner, and inside it the icon and the number trade places.
  for (RectTransform* box : {softContainer.Get(), hardContainer.Get()}) {
    if (!box) continue;
    ui::MirrorForLanguage(box);
    // These names must match the nodes made in CounterBox; a part that is not found is skipped.
    for (const char* part : {"Icon", "Amount"}) {
      if (engine::Transform* t = box->transform()->Find(part)) ui::MirrorForLanguage(t->gameObject()->GetComponent<RectTransform>());
    }
  }
  const auto align = ui::RightToLeft() ? engine::ui::TextAnchor::MiddleLeft : engine::ui::TextAnchor::MiddleRight;
  for (engine::ui::Text* text : {softText.Get(), hardText.Get()}) {
    if (text) text->SetAlignment(align);
  }
}

void CurrencyDisplay::Write(engine::ui::Text* text, int value) {
  if (text) text->SetText(engine::NumberFormat::Integer(value));
}

void CurrencyDisplay::Show(int softCurrency, int hardCurrency) {
  MirrorForLanguage();
  // Running counts stop first, or their next update would overwrite the numbers written below.
  for (int id : {soft.tween, hard.tween}) {
    if (id) Tween::Cancel(id);
  }
  soft = {softCurrency, 0};
  hard = {hardCurrency, 0};
  Write(softText.Get(), softCurrency);
  Write(hardText.Get(), hardCurrency);
}

void CurrencyDisplay::OnEnable() {
  WalletManager::AddObservers(this);
  // Changes made while disabled did not reach this observer, so the balances are read again and
  // shown without counting.
  Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
}

void CurrencyDisplay::OnDisable() {
  WalletManager::RemoveObservers(this);
  for (int id : {soft.tween, hard.tween}) {
    if (id) Tween::Cancel(id);
  }
  soft.tween = hard.tween = 0;
}

void CurrencyDisplay::Pulse(RectTransform* icon) {
  // Counting calls this on every update; while a tween runs on the icon the call does nothing, so
  // a pulse is not restarted halfway.
  if (!icon || Tween::IsTweening(icon->gameObject())) return;
  Tween::Scale(icon->gameObject(), 1.3f, 0.15f).SetEase(engine::Ease::InQuad).SetLoopPingPong(1);
}

void CurrencyDisplay::CountTo(Counter& counter, engine::ui::Text* text, RectTransform* icon, int amount) {
  // A change during a count takes over from the number on screen: going from 100 to 200 and
  // interrupted at 150 by a balance of 300, it counts on from 150 to 300.
  if (counter.tween) Tween::Cancel(counter.tween);
  counter.tween = 0;
  if (!text || amount == counter.shown) {
    counter.shown = amount;
    Write(text, amount);
    return;
  }
  engine::Handle<engine::ui::Text> label(text);
  engine::Handle<RectTransform> iconHandle(icon);
  // The callbacks point into this object's own counter, so the tween must not outlive the display;
  // OnDisable cancels it.
  Counter* target = &counter;
  counter.tween = Tween::Value(gameObject(), static_cast<float>(counter.shown), static_cast<float>(amount), COUNT_SECONDS)
                      .SetEase(engine::Ease::OutQuad)
                      .SetOnUpdate([target, label, iconHandle](float v) {
                        target->shown = static_cast<int>(std::nearbyint(v));  // halves to even
                        Write(label.Get(), target->shown);
                        Pulse(iconHandle.Get());
                      })
                      .SetOnComplete([target, label, amount] {
                        // The count runs in floats, which cannot hold every integer above
                        // 16,777,216, so the end writes the exact amount.
                        target->shown = amount;
                        target->tween = 0;
                        Write(label.Get(), amount);
                      })
                      .id();
}

void CurrencyDisplay::OnSoftCurrencyChange(int amount) { CountTo(soft, softText.Get(), softIcon.Get(), amount); }

void CurrencyDisplay::OnHardCurrencyChange(int amount) { CountTo(hard, hardText.Get(), hardIcon.Get(), amount); }

}  // namespace tarvik
