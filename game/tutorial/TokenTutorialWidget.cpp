/*
 * Shows the token instructions and, each late update, places the caption beside the first
 * uncollected token. The target goes from world to viewport (0 to 1) and then to canvas units,
 * where the caption is pushed towards the middle, kept on the screen and moved off the panels in
 * keepClearOf. With no camera or no such token the caption is hidden.
 */
#include "tutorial/TokenTutorialWidget.h"

#include <algorithm>
#include <cmath>

#include "engine/Camera.h"
#include "engine/GameObject.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "items/Indicator.h"
#include "items/ItemManager.h"
#include "items/TokenItemHandler.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void TokenTutorialWidget::Show() {
  if (collectTokenText01) collectTokenText01->SetText(LocalizationManager::GetText("tutorial.collect-token-step01"));
  if (collectTokenText02) collectTokenText02->SetText(LocalizationManager::GetText("tutorial.collect-token-step02"));
  if (findTokenText) findTokenText->SetText(LocalizationManager::GetText("tutorial.collect-token-indicator"));
  TutorialWidget::Show();
  // Places the caption at once instead of leaving it at its previous spot until the next late
  // update.
  LateUpdate();
}

void TokenTutorialWidget::LateUpdate() {
  if (!findTokenTransform) return;
  engine::Camera* camera = engine::Camera::main();
  ItemManager* items = ItemManager::GetInstance();
  TokenItemHandler* tokens = items ? items->GetTokenItemHandler() : nullptr;
  GameItem* token = nullptr;
  if (tokens) {
    for (const auto& h : tokens->GetItems()) {
      if (GameItem* item = h.Get(); item && !item->IsCollected()) {
        token = item;
        break;
      }
    }
  }
  const bool placed = camera && token;
  findTokenTransform->gameObject()->SetActive(placed);
  if (!placed) return;
  Indicator* pointer = token->GetIndicator();
  const engine::Vector2 at = pointer && pointer->IsVisible() ? pointer->transform()->position() : token->transform()->position();
  engine::Vector2 v = camera->WorldToViewportPoint(at);
  // A target out of view gives values outside 0 to 1; clamping holds the anchor at the screen's
  // edge.
  v.x = std::clamp(v.x, 0.0f, 1.0f);
  v.y = std::clamp(v.y, 0.0f, 1.0f);
  engine::Vector2 towardsMiddle{0.5f - v.x, 0.5f - v.y};
  const float length = std::sqrt(towardsMiddle.x * towardsMiddle.x + towardsMiddle.y * towardsMiddle.y);
  // A target in the exact middle has no direction towards it, so straight up is used instead of
  // dividing by almost zero. A target at (1, 0.5) gives (-0.5, 0), length 0.5, hence (-1, 0): the
  // caption sits 150 units to its left.
  towardsMiddle = length > 1e-4f ? towardsMiddle / length : engine::Vector2{0.0f, 1.0f};
  findTokenTransform->SetAnchors(v, v);
  // Kept inside the screen: the caption's half width from the side edges.
  engine::Vector2 offset = towardsMiddle * CAPTION_DISTANCE;
  const engine::Vector2 size = findTokenTransform->sizeDelta();
  engine::ui::RectTransform* layer = findTokenTransform->parentRect();
  if (!layer) return;
  const engine::Vector2 canvas = layer->size();
  // std::clamp needs a low bound no greater than the high one, which the inner max ensures for a
  // caption wider than the canvas: 600 on 500 makes both bounds 300. A width of 200 on 1000 allows
  // 100 to 900.
  const float x = std::clamp(v.x * canvas.x + offset.x, size.x * 0.5f, std::max(size.x * 0.5f, canvas.x - size.x * 0.5f));
  float y = std::clamp(v.y * canvas.y + offset.y, size.y * 0.5f, std::max(size.y * 0.5f, canvas.y - size.y * 0.5f));
  for (engine::ui::RectTransform* panel : keepClearOf) {
    if (!panel || !panel->gameObject()->activeInHierarchy()) continue;
    // The panel's box in the layer's space.
    const engine::Vector2 panelSize = panel->sizeDelta();
    const engine::Vector2 centre{panel->anchorMin().x * canvas.x + panel->anchoredPosition().x,
                                 panel->anchorMin().y * canvas.y + panel->anchoredPosition().y};
    const float top = centre.y + panelSize.y * 0.5f, bottom = centre.y - panelSize.y * 0.5f;
    const float half = size.y * 0.5f + 10.0f;
    const bool overlapsX = std::abs(x - centre.x) < (panelSize.x + size.x) * 0.5f;
    // The target's height against the panel's centre picks the side. For a panel centred at 300
    // and 100 high, with a caption 40 high, top is 350 and half is 30, so a target above moves the
    // caption to 380. Each panel tests the y left by the one before.
    if (overlapsX && y + half > bottom && y - half < top) y = v.y * canvas.y > centre.y ? top + half : bottom - half;
  }
  // The anchored position counts from the anchor, so the anchor's own place on the canvas is taken
  // off again.
  findTokenTransform->SetAnchoredPosition({x - v.x * canvas.x, y - v.y * canvas.y});
}

}  // namespace tarvik
