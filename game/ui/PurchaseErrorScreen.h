#pragma once
// Says that an app-store purchase could not be completed.
#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tarvik {

class PurchaseErrorScreen : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void OnBackButtonClick(bool deviceButton) override;
  void OnCloseButtonClick();

  engine::Handle<engine::ui::Text> titleText, descriptionText, confirmButtonText;
};

}  // namespace tarvik
