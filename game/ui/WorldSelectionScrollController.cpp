#include "ui/WorldSelectionScrollController.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"
#include "ui/WorldView.h"

namespace tarvik {

void WorldSelectionScrollController::Init() {
  worldsViews.clear();
  currentWorldViewIndex = 0;
}

void WorldSelectionScrollController::AddWorldView(WorldView* view) {
  if (!view) return;
  if (auto* rect = view->gameObject()->GetComponent<engine::ui::RectTransform>()) {
    // Laid out in a row: each card one step after the one before, in reading order (to the left
    // in a right-to-left language).
    float x = 0.0f;
    for (int i = 0; i < GetCount(); ++i) x += Step(i);
    rect->SetAnchoredPosition({ui::RightToLeft() ? -x : x, 0});
  }
  worldsViews.push_back(view);
}

float WorldSelectionScrollController::Step(int index) const {
  WorldView* v = worldsViews[static_cast<size_t>(index)].Get();
  return (v ? v->GetWidth() : WorldView::WIDTH) + SPACING;
}

void WorldSelectionScrollController::MoveToNextWorld() {
  if (currentWorldViewIndex >= GetCount() - 1) return;
  ++currentWorldViewIndex;
  MoveStrip(StripX(currentWorldViewIndex));
}

void WorldSelectionScrollController::MoveToPreviousWorld() {
  if (currentWorldViewIndex < 1) return;
  --currentWorldViewIndex;
  MoveStrip(StripX(currentWorldViewIndex));
}

void WorldSelectionScrollController::JumpTo(int index) {
  if (GetCount() == 0) {
    currentWorldViewIndex = 0;
    return;
  }
  if (index < 0) index = 0;
  if (index > GetCount() - 1) index = GetCount() - 1;
  currentWorldViewIndex = index;
  engine::Tween::Cancel(moveTween);
  moveTween = -1;
  if (engine::ui::RectTransform* strip = containerToMove.Get()) {
    strip->SetAnchoredPosition({StripX(index), strip->anchoredPosition().y});
  }
}

// Where the strip rests with the card at `index` in view. Taken from the index, not from where
// a running move has got to, so quick presses never leave the strip between cards.
float WorldSelectionScrollController::StripX(int index) const {
  float x = 0.0f;
  for (int i = 1; i <= index; ++i) x -= Step(i);
  return ui::RightToLeft() ? -x : x;
}

void WorldSelectionScrollController::MoveStrip(float targetX) {
  engine::ui::RectTransform* strip = containerToMove.Get();
  if (!strip) return;
  engine::Tween::Cancel(moveTween);
  const float y = strip->anchoredPosition().y;
  engine::Handle<engine::ui::RectTransform> handle(strip);
  moveTween = engine::Tween::Value(strip->gameObject(), strip->anchoredPosition().x, targetX, MOVE_DURATION)
                  .SetEase(engine::Ease::OutSine)
                  .SetIgnoreTimeScale()
                  .SetOnUpdate([handle, y](float x) {
                    if (engine::ui::RectTransform* r = handle.Get()) r->SetAnchoredPosition({x, y});
                  })
                  .id();
}

bool WorldSelectionScrollController::HasNext() const { return currentWorldViewIndex < GetCount() - 1; }

bool WorldSelectionScrollController::HasPrevious() const { return currentWorldViewIndex > 0; }

WorldView* WorldSelectionScrollController::GetCurrentWorldView() const {
  if (worldsViews.empty()) return nullptr;
  return worldsViews[static_cast<size_t>(currentWorldViewIndex)].Get();
}

void WorldSelectionScrollController::Clear() {
  for (auto& v : worldsViews) {
    if (WorldView* view = v.Get()) view->Destroy();
  }
  worldsViews.clear();
  currentWorldViewIndex = 0;
  engine::Tween::Cancel(moveTween);
  moveTween = -1;
  if (engine::ui::RectTransform* strip = containerToMove.Get()) strip->SetAnchoredPosition({0, strip->anchoredPosition().y});
}

}  // namespace tarvik
