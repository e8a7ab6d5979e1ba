/*
 * Measures a group's active children, then sizes and places them one after another along a main
 * axis; the other axis is called cross, so rows and columns share the same arithmetic. SetLayout
 * may first resize its own rectangle from PreferredSize, then reads that rectangle and writes
 * anchors, size and position to the children. Both steps go through Children, which refills one
 * shared list, so a reference from an earlier call shows the newest contents.
 */
#include "engine/ui/LayoutGroup.h"

#include <algorithm>
#include <vector>

#include "engine/GameObject.h"
#include "engine/ui/LayoutElement.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

const std::vector<LayoutGroup::Child>& LayoutGroup::Children() const {
  std::vector<Child>& out = children_;
  out.clear();
  for (Transform* t : transform()->children()) {
    GameObject* o = t->gameObject();
    if (!o->activeSelf()) continue;
    auto* rt = o->GetComponent<RectTransform>();
    if (!rt) continue;
    auto* le = o->GetComponent<LayoutElement>();
    // A disabled element counts as absent, so its ignoreLayout flag has no effect either.
    if (le && !le->enabled()) le = nullptr;
    if (le && le->ignoreLayout()) continue;
    Vector2 size = rt->size();
    float preferredW = le && le->preferredWidth() >= 0 ? le->preferredWidth() : 0.0f;
    float preferredH = le && le->preferredHeight() >= 0 ? le->preferredHeight() : 0.0f;
    float w = controlWidth_ ? preferredW : size.x;
    float h = controlHeight_ ? preferredH : size.y;
    out.push_back({rt, horizontal_ ? w : h, horizontal_ ? h : w});
  }
  if (reverse_) std::reverse(out.begin(), out.end());
  return out;
}

Vector2 LayoutGroup::PreferredSize() const {
  const auto& children = Children();
  float main = 0.0f, cross = 0.0f;
  for (const Child& c : children) {
    main += c.main;
    cross = std::max(cross, c.cross);
  }
  // The empty check matters because size() is unsigned: 0 - 1 would wrap round to a huge number of
  // gaps.
  if (!children.empty()) main += spacing_ * static_cast<float>(children.size() - 1);
  float padW = padding_.left + padding_.right, padH = padding_.top + padding_.bottom;
  return horizontal_ ? Vector2{main + padW, cross + padH} : Vector2{cross + padW, main + padH};
}

void LayoutGroup::SetLayout() {
  RectTransform* own = gameObject()->GetComponent<RectTransform>();
  if (!own) return;
  // Comes before the list below is built, because a child with stretched anchors takes its size
  // from this rectangle.
  if (auto* fitter = gameObject()->GetComponent<ContentSizeFitter>(); fitter && fitter->enabled()) {
    Vector2 preferred = PreferredSize();
    if (fitter->horizontalFit() == ContentSizeFitter::FitMode::PreferredSize) {
      own->SetSizeWithCurrentAnchors(RectTransform::Axis::Horizontal, preferred.x);
    }
    if (fitter->verticalFit() == ContentSizeFitter::FitMode::PreferredSize) {
      own->SetSizeWithCurrentAnchors(RectTransform::Axis::Vertical, preferred.y);
    }
  }
  const auto& children = Children();
  if (children.empty()) return;

  Rect r = own->rect();
  float innerW = r.width - padding_.left - padding_.right;
  float innerH = r.height - padding_.top - padding_.bottom;
  float innerMain = horizontal_ ? innerW : innerH;
  float innerCross = horizontal_ ? innerH : innerW;
  bool controlMain = horizontal_ ? controlWidth_ : controlHeight_;
  bool controlCross = horizontal_ ? controlHeight_ : controlWidth_;
  bool expandMain = horizontal_ ? expandWidth_ : expandHeight_;
  bool expandCross = horizontal_ ? expandHeight_ : expandWidth_;
  // Fractions along each axis: 0 at the start of the flow (left, or top for columns).
  float ax = HorizontalFraction(alignment_);
  float ayFromTop = 1.0f - VerticalFraction(alignment_);
  float alignMain = horizontal_ ? ax : ayFromTop;
  float alignCross = horizontal_ ? ayFromTop : ax;

  size_t n = children.size();
  float total = spacing_ * static_cast<float>(n - 1);
  for (const Child& c : children) total += c.main;
  // With innerMain 320 and three children of 80 spaced by 10, total is 260 and free is 60.
  // Expanding gives slots of 100 starting at 0, 110 and 220; otherwise the block starts at 60 *
  // alignMain, which is 30 when centred. When the children overflow, free is negative and the same
  // product moves the start backwards.
  float free = innerMain - total;
  float extra = (expandMain && free > 0.0f) ? free / static_cast<float>(n) : 0.0f;
  float pos = (extra > 0.0f ? 0.0f : free * alignMain);

  for (const Child& c : children) {
    float slot = c.main + extra;
    float mainSize = controlMain ? slot : c.main;
    float mainAt = pos + (slot - mainSize) * alignMain;
    float crossSize = (controlCross && expandCross) ? innerCross : c.cross;
    float crossAt = (innerCross - crossSize) * alignCross;
    // Back to the rectangle's own axes, measured from its bottom-left corner.
    float x, y, w, h;
    if (horizontal_) {
      w = mainSize;
      h = crossSize;
      x = padding_.left + mainAt;
      // crossAt runs down from the top while y runs up, hence the subtraction: with innerH 100,
      // bottom padding 10, crossAt 0 and h 30, y is 80 and the top edge 110.
      y = padding_.bottom + innerH - crossAt - h;
    } else {
      w = crossSize;
      h = mainSize;
      x = padding_.left + crossAt;
      y = padding_.bottom + innerH - mainAt - h;
    }
    RectTransform* rt = c.rect;
    // With both anchors on the parent's bottom-left corner the anchor span is zero, so sizeDelta
    // is the size itself and the position only needs the pivot offset added.
    rt->SetAnchors({0, 0}, {0, 0});
    rt->SetSizeDelta({w, h});
    Vector2 p = rt->pivot();
    rt->SetAnchoredPosition({x + p.x * w, y + p.y * h});
    pos += slot + spacing_;
  }
}

}  // namespace engine::ui
