#pragma once
// A row of children, left to right in sibling order (see LayoutGroup).
#include "engine/ui/LayoutGroup.h"

namespace engine::ui {

class HorizontalLayoutGroup : public LayoutGroup {
 public:
  HorizontalLayoutGroup() : LayoutGroup(true) {}
};

}  // namespace engine::ui
