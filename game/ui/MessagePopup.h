#pragma once
// The shape shared by the game's small popups: a title, a description and a confirm button, with
// an optional close button. Each popup fills its texts when shown and says what the buttons do.
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"

namespace tarvik {

class MessagePopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;

  virtual void OnConfirmButtonClick() {}
  virtual void OnCloseButtonClick() {}

  engine::ui::Text* GetTitleText() const { return titleText.Get(); }
  engine::ui::Text* GetDescriptionText() const { return descriptionText.Get(); }
  engine::ui::Text* GetConfirmButtonText() const { return confirmButtonText.Get(); }
  engine::ui::Button* GetConfirmButton() const { return confirmButton.Get(); }
  engine::ui::Button* GetCloseButton() const { return closeButton.Get(); }

 protected:
  // Whether the popup has a close button (set before Init).
  bool hasCloseButton = false;
  // Builds the frame; popups with more widgets add them under GetContent() afterwards.
  void BuildMessage(float height = 900.0f);
  // Sets the three texts.
  void SetTexts(const std::string& title, const std::string& description, const std::string& confirm);

  engine::Handle<engine::ui::Text> titleText, descriptionText, confirmButtonText;
  engine::Handle<engine::ui::Button> confirmButton, closeButton;
};

}  // namespace tarvik
