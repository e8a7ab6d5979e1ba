#pragma once
// The token step's instructions, and the caption that goes with the pointer to the token.
#include "tutorial/TutorialWidget.h"

namespace engine::ui {
class Text;
}

namespace tarvik {

class TokenTutorialWidget : public TutorialWidget {
 public:
  // Set in the scene.
  engine::ui::Text* collectTokenText01 = nullptr;
  engine::ui::Text* collectTokenText02 = nullptr;
  engine::ui::Text* findTokenText = nullptr;

  void Show() override;
};

}  // namespace tarvik
