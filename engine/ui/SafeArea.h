#pragma once
// Keeps its rectangle exactly over the display's safe area (refitted when the area changes, e.g.
// on rotation).
#include "engine/Behaviour.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Display.h"

namespace engine::ui {

class SafeArea : public Behaviour, public ILayoutController {
 public:
  void SetLayout() override;

 private:
  Rect applied_{};
  int width_ = 0, height_ = 0;
};

}  // namespace engine::ui
