#pragma once
// Sound on or off, its volume, a calmer camera and the language; reachable from the menu and the
// pause popup.
#include <vector>

#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/Image.h"
#include "engine/ui/Slider.h"
#include "engine/ui/Text.h"

namespace tarvik {

class SettingsPopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnBackButtonClick(bool deviceButton) override;

  void OnSoundButtonClick();
  void OnVolumeStep(int steps);
  void OnCameraShakeButtonClick();
  void OnLanguageStep(int steps);
  void OnCloseButtonClick();

  engine::ui::Slider* GetVolumeSlider() const { return volumeSlider.Get(); }

 private:
  void Refresh();

  engine::Handle<engine::ui::Text> titleText, soundLabel, volumeLabel, shakeLabel, languageLabel, languageText;
  engine::Handle<engine::ui::Image> soundIcon, shakeIcon;
  engine::Handle<engine::ui::Slider> volumeSlider;
  // The slider and its - / + buttons, dimmed while the sound is off.
  std::vector<engine::Handle<engine::ui::CanvasGroup>> volumeRow;
  engine::Handle<engine::ui::Button> soundButton, shakeButton;
  bool refreshing = false;
};

}  // namespace tarvik
