#pragma once
// A red alert flashing over the run that then gives way to the continue offer.
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/Text.h"

namespace tarvik {

class TarvikPopup : public Com::Quenlow::UI::PopupScreen {
 public:
  static constexpr float ALERT_DELAY = 0.1f;
  static constexpr float ALERT_TIME = 0.35f;
  static constexpr float ALERT_RED = 0.66f;  // the red's alpha at a flash's height

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  // Stops the alert halfway up its first flash and keeps it there, never giving way to the
  // continue offer: a picture of the alert as it plays.
  void HoldAlert();

  engine::Handle<engine::ui::Text> tarvikText;
  engine::Handle<engine::ui::Image> redAlertBackground;
};

}  // namespace tarvik
