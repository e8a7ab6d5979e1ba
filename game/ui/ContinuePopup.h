#pragma once
// The one continue of a run: watch a video or pay gems to fly on from where the aircraft was hit;
// closing it ends the run. Showing it uses the continue up, whatever the player chooses.
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tarvik {

class ContinuePopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  // The back key declines, as the close button does.
  void OnBackButtonClick(bool deviceButton) override;

  void OnADsButtonClick();
  void OnHardCurrencyButtonClick();
  void OnCloseButtonClick();
  void OnVideoComplete(bool rewarded);

  engine::Handle<engine::ui::Text> titleText, descriptionText, confirmButtonText, costText;
  engine::Handle<engine::ui::Button> videoButton, hardCurrencyButton, closeButton;
};

}  // namespace tarvik
