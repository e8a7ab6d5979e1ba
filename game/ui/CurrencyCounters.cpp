/*
 * Builds two rows of icon and number and keeps the numbers equal to the wallet's balances while
 * the component is enabled. OnEnable registers it as a wallet observer, later changes arrive
 * through the two change methods, and OnDisable unregisters it.
 */
#include "ui/CurrencyCounters.h"

#include <string>

#include "economy/WalletManager.h"
#include "engine/GameObject.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

namespace {

RectTransform* Counter(engine::Transform* parent, const char* name, const char* icon, float y,
                       engine::Handle<engine::ui::Text>& text, engine::Handle<RectTransform>& iconRect) {
  RectTransform* box = ui::Node(parent, name, {1, 1}, {-190, y}, {360, 110});
  // Neither the images here nor the icon take raycasts, so the counters don't catch pointer
  // presses.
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

void CurrencyCounters::Build() {
  if (softText) return;
  // Only the coin icon is kept, as the target for flying coins; the gem icon's handle is dropped
  // when Build returns.
  engine::Handle<RectTransform> unused;
  softContainer = Counter(transform(), "SoftCurrency", "icon/coin", -70, softText, softIcon);
  hardContainer = Counter(transform(), "HardCurrency", "icon/gem", -195, hardText, unused);
}

void CurrencyCounters::Show(int softCurrency, int hardCurrency) {
  OnSoftCurrencyChange(softCurrency);
  OnHardCurrencyChange(hardCurrency);
}

void CurrencyCounters::OnEnable() {
  WalletManager::AddObservers(this);
  // Changes made while disabled were not reported here, so both balances are read afresh.
  Show(WalletManager::GetSoftCurrency(), WalletManager::GetHardCurrency());
}

void CurrencyCounters::OnDisable() { WalletManager::RemoveObservers(this); }

void CurrencyCounters::OnSoftCurrencyChange(int amount) {
  if (softText) softText->SetText(std::to_string(amount));
}

void CurrencyCounters::OnHardCurrencyChange(int amount) {
  if (hardText) hardText->SetText(std::to_string(amount));
}

}  // namespace tarvik
