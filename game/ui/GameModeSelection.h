#pragma once
// The choice between the endless survival mode and the campaign.
#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tarvik {

class GameModeSelection : public Com::Quenlow::UI::UIScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  // Desktop habit: the back key returns where the player came from.
  void OnBackButtonClick(bool deviceButton) override;

  void OnSurvivalGameModeButtonClick();
  void OnCampaignGameModeButtonClick();

 private:
  engine::Handle<engine::ui::Text> titleText, survivalText, campaignText;
};

}  // namespace tarvik
