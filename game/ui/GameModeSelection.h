#pragma once
// The choice between the endless survival mode, the campaign and the daily challenge (today's UTC
// date and the time until the next day's sky, counting down while the screen is up).
#include <cstdint>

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
  void OnDailyGameModeButtonClick();
  // The daily entry's date and countdown follow the clock.
  void Update() override;

  engine::Handle<engine::ui::Text> dailyText, dailyDateText, dailyTimeLeftText;

 private:
  void RefreshDaily();

  engine::Handle<engine::ui::Text> titleText, survivalText, campaignText;
  int64_t shownSecondsLeft = -1;
  uint32_t shownDay = 0;
};

}  // namespace tarvik
