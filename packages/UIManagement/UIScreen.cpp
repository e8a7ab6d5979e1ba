#include "UIManagement/UIScreen.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/input/Input.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

using engine::Input;
using engine::KeyCode;

void UIScreen::Update() {
  if (safeAreaEnabled) RefreshSafeArea();
  // Shown by another screen's reaction to this very press (the menu opening the exit popup): the
  // press went down while this screen was hidden, so it must not close it again at once.
  if (shownFrame == engine::Time::frameCount()) return;
  if (enableDeviceBackButton && (Input::GetKeyDown(KeyCode::Escape) || Input::GetKeyDown(KeyCode::GamepadB))) {
    OnBackButtonClick(true);
  }
}

void UIScreen::Init() {
  InstantHide();
  if (safeAreaEnabled) {
    if (!safeAreaTransform) safeAreaTransform = gameObject()->GetComponent<engine::ui::RectTransform>();
    RefreshSafeArea();
  }
}

void UIScreen::Show(UIScreenParameterPtr p) {
  parameters = std::move(p);
  shownFrame = engine::Time::frameCount();
  gameObject()->SetActive(true);
}

void UIScreen::Hide() { InstantHide(); }

void UIScreen::InstantHide() { gameObject()->SetActive(false); }

int UIScreen::GetSiblingIndex() const { return static_cast<int>(transform()->GetSiblingIndex()); }

bool UIScreen::IsVisible() const { return gameObject()->activeSelf(); }

bool UIScreen::IsOverlapTriggerFired(OverlapTrigger trigger) const {
  switch (overlapTriggerFired) {
    case OverlapTrigger::None: return false;
    case OverlapTrigger::Both:
      return trigger == OverlapTrigger::Start || trigger == OverlapTrigger::End || trigger == OverlapTrigger::Both;
    default: return trigger == overlapTriggerFired;
  }
}

void UIScreen::RefreshSafeArea() {
  engine::ui::RectTransform* rect = safeAreaTransform.Get();
  if (!safeAreaEnabled || !rect) return;
  engine::ui::Rect area = engine::ui::Display::safeArea();
  float w = static_cast<float>(engine::ui::Display::width());
  float h = static_cast<float>(engine::ui::Display::height());
  // A minimised window has no size (nor a safe area): keep the last fit until it has one again.
  if (w <= 0.0f || h <= 0.0f || area.width <= 0.0f || area.height <= 0.0f) return;
  if (area == previousSafeArea) return;
  previousSafeArea = area;
  rect->SetAnchorMin({area.x / w, area.y / h});
  rect->SetAnchorMax({(area.x + area.width) / w, (area.y + area.height) / h});
}

}  // namespace Com::Quenlow::UI
