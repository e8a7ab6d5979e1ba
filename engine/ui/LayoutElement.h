#pragma once
// The size a layout group gives a child whose size it controls (negative: none, i.e. 0).
#include "engine/Behaviour.h"

namespace engine::ui {

class LayoutElement : public Behaviour {
 public:
  float preferredWidth() const { return preferredWidth_; }
  float preferredHeight() const { return preferredHeight_; }
  void SetPreferredWidth(float w) { preferredWidth_ = w; }
  void SetPreferredHeight(float h) { preferredHeight_ = h; }
  bool ignoreLayout() const { return ignoreLayout_; }
  void SetIgnoreLayout(bool ignore) { ignoreLayout_ = ignore; }

 private:
  float preferredWidth_ = -1.0f;
  float preferredHeight_ = -1.0f;
  bool ignoreLayout_ = false;
};

}  // namespace engine::ui
