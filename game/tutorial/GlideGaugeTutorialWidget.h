#pragma once
// A caption beside the glide gauge saying what it shows.
#include "tutorial/TutorialWidget.h"

namespace engine::ui {
class Text;
}

namespace tarvik {

class GlideGaugeTutorialWidget : public TutorialWidget {
 public:
  // Set in the scene.
  engine::ui::Text* glideGaugeText = nullptr;

  void Show() override;
};

}  // namespace tarvik
