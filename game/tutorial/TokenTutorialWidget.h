#pragma once
// The token step's instructions, and the caption that goes with the token: beside its pointer at
// the view's edge while it is out of view, beside the token itself once it shows, always on the
// side towards the middle of the screen.
#include <vector>

#include "tutorial/TutorialWidget.h"

namespace engine::ui {
class RectTransform;
class Text;
}  // namespace engine::ui

namespace tarvik {

class TokenTutorialWidget : public TutorialWidget {
 public:
  // How far from the pointer the caption sits, towards the middle, in canvas units.
  static constexpr float CAPTION_DISTANCE = 150.0f;

  TokenTutorialWidget() : TutorialWidget(engine::kEngineLateUpdate) {}

  // Set in the scene.
  engine::ui::Text* collectTokenText01 = nullptr;
  engine::ui::Text* collectTokenText02 = nullptr;
  engine::ui::Text* findTokenText = nullptr;
  // The caption's rectangle, placed by anchors over the widget's full-screen layer.
  engine::ui::RectTransform* findTokenTransform = nullptr;
  // Panels the caption keeps clear of (on the pointer's side of each): the instructions, the glide
  // gauge's caption. Anchored at a point of the layer, centred.
  std::vector<engine::ui::RectTransform*> keepClearOf;

  void Show() override;
  void LateUpdate() override;
};

}  // namespace tarvik
