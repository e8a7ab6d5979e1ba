/*
 * Lays out a row in three passes: pick the children that take part, work out their widths and
 * heights, then write anchors, size and position to each. Positions run from the bottom-left
 * corner of the group, and nothing changes when no child qualifies.
 */
#include "engine/ui/HorizontalLayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

void HorizontalLayoutGroup::SetLayout() {
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  if (!own) return;
  std::vector<RectTransform*> children;
  for (Transform* t : transform()->children()) {
    GameObject* o = t->gameObject();
    if (!o->activeSelf()) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    if (auto* le = o->GetComponent<LayoutElement>(); le && le->enabled() && le->ignoreLayout()) continue;
    children.push_back(rt);
  }
  if (children.empty()) return;
  if (reverse_) std::reverse(children.begin(), children.end());

  Rect r = own->rect();
  float innerW = r.width - padding_.left - padding_.right;
  float innerH = r.height - padding_.top - padding_.bottom;
  size_t n = children.size();

  std::vector<float> widths(n), heights(n);
  for (size_t i = 0; i < n; ++i) {
    auto* le = children[i]->gameObject()->GetComponent<LayoutElement>();
    Vector2 size = children[i]->size();
    // A negative preferred width counts as unset and gives 0.
    widths[i] = controlWidth_ ? (le && le->preferredWidth() >= 0 ? le->preferredWidth() : 0.0f) : size.x;
    if (controlHeight_) {
      heights[i] = expandHeight_ ? innerH : (le && le->preferredHeight() >= 0 ? le->preferredHeight() : 0.0f);
    } else {
      heights[i] = size.y;
    }
  }
  float total = spacing_ * static_cast<float>(n - 1);
  for (float w : widths) total += w;
  float free = innerW - total;
  // Inner width 320 with three children of 80 and spacing 10 uses 260; the free 60 gives slots of
  // 100.
  float extra = (expandWidth_ && free > 0.0f) ? free / static_cast<float>(n) : 0.0f;
  float ax = HorizontalFraction(alignment_);
  float ay = VerticalFraction(alignment_);
  // Expanded slots already fill the row; otherwise the leftover, negative when the children
  // overflow, shifts the start by the alignment.
  float x = padding_.left + (extra > 0.0f ? 0.0f : (innerW - total) * ax);

  for (size_t i = 0; i < n; ++i) {
    float slot = widths[i] + extra;
    float w = controlWidth_ ? slot : widths[i];
    float cx = x + (slot - w) * ax;
    float h = heights[i];
    float cy = padding_.bottom + (innerH - h) * ay;
    RectTransform* c = children[i];
    c->SetAnchors({0, 0}, {0, 0});
    c->SetSizeDelta({w, h});
    Vector2 p = c->pivot();
    // The position names the pivot, so a child 80 wide with pivot 0.5 starting at 10 is placed at
    // 50.
    c->SetAnchoredPosition({cx + p.x * w, cy + p.y * h});
    x += slot + spacing_;
  }
}

}  // namespace engine::ui
