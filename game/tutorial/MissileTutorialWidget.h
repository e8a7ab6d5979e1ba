#pragma once
// The missile step's warning: what missiles do, and that one is coming.
#include "tutorial/TutorialWidget.h"

namespace engine::ui {
class Text;
}

namespace tarvik {

class MissileTutorialWidget : public TutorialWidget {
 public:
  // Set in the scene.
  engine::ui::Text* missileTutorialText = nullptr;
  engine::ui::Text* missileIndicatorTutorialText = nullptr;

  void Show() override;
};

}  // namespace tarvik
