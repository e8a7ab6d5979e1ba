#pragma once
// Places the active children of its object in a row (horizontal) or a column (vertical, top to
// bottom) in sibling order, inside its padding. Sizes stay the children's own unless the group
// controls them (then a LayoutElement's preferred size, or 0); forced expansion shares the free
// space between the children's slots. With a ContentSizeFitter on the same object the group first
// resizes itself to fit its children (scroll view contents that grow with their rows).
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class LayoutGroup : public Behaviour, public ILayoutController {
 public:
  const RectOffset& padding() const { return padding_; }
  void SetPadding(RectOffset p) { padding_ = p; }
  float spacing() const { return spacing_; }
  void SetSpacing(float s) { spacing_ = s; }
  TextAnchor childAlignment() const { return alignment_; }
  void SetChildAlignment(TextAnchor a) { alignment_ = a; }
  void SetChildControlWidth(bool on) { controlWidth_ = on; }
  void SetChildControlHeight(bool on) { controlHeight_ = on; }
  void SetChildForceExpandWidth(bool on) { expandWidth_ = on; }
  void SetChildForceExpandHeight(bool on) { expandHeight_ = on; }
  void SetReverseArrangement(bool on) { reverse_ = on; }

  // Padding, children and spacing along each axis.
  Vector2 PreferredSize() const;
  void SetLayout() override;

 protected:
  explicit LayoutGroup(bool horizontal) : horizontal_(horizontal) {}

 private:
  struct Child {
    class RectTransform* rect;
    float main, cross;  // sizes along and across the group's axis
  };
  // Fills the reused list (no allocation per frame) and returns it.
  const std::vector<Child>& Children() const;

  bool horizontal_;
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
  bool reverse_ = false;
  mutable std::vector<Child> children_;
};

// Fits its object's size to its layout group's preferred size, on the axes asked for.
class ContentSizeFitter : public Behaviour {
 public:
  enum class FitMode { Unconstrained, PreferredSize };
  FitMode horizontalFit() const { return horizontal_; }
  FitMode verticalFit() const { return vertical_; }
  void SetHorizontalFit(FitMode m) { horizontal_ = m; }
  void SetVerticalFit(FitMode m) { vertical_ = m; }

 private:
  FitMode horizontal_ = FitMode::Unconstrained;
  FitMode vertical_ = FitMode::Unconstrained;
};

}  // namespace engine::ui
