#pragma once
// Places its active children side by side, left to right in sibling order, inside its padding.
// Sizes stay the children's own unless the group controls them (then a LayoutElement's preferred
// size, or 0); forced expansion shares the free width between the children's slots.
#include "engine/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/TextAnchor.h"

namespace engine::ui {

struct RectOffset {
  float left = 0, right = 0, top = 0, bottom = 0;
};

class HorizontalLayoutGroup : public Behaviour, public ILayoutController {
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

  void SetLayout() override;

 private:
  RectOffset padding_;
  float spacing_ = 0.0f;
  TextAnchor alignment_ = TextAnchor::UpperLeft;
  bool controlWidth_ = false, controlHeight_ = false;
  bool expandWidth_ = false, expandHeight_ = false;
  bool reverse_ = false;
};

}  // namespace engine::ui
