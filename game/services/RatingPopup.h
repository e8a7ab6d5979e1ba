#pragma once
// "RatePopup": offered when the in-app review card could not be shown; its button opens the
// store page.
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace engine {
class Transform;
}

namespace Com::Quenlow::Rating {

class RatingPopup : public Com::Quenlow::UI::PopupScreen {
 public:
  static constexpr const char* SCREEN_NAME = "RatePopup";

  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnRateButtonClick();
  void OnCloseButtonClick();
  // The device's back key closes it, as its close button does.
  void OnBackButtonClick(bool) override { OnCloseButtonClick(); }

  // Builds the popup's panel, texts and buttons under `parent` (the screen manager's canvas),
  // inactive, named "RatePopup".
  static RatingPopup* Create(engine::Transform* parent);

  engine::Handle<engine::ui::Text> titleText;
  engine::Handle<engine::ui::Text> descriptionText;
  engine::Handle<engine::ui::Text> reviewButtonText;
};

}  // namespace Com::Quenlow::Rating
