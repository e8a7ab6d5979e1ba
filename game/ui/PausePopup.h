#pragma once
// The pause popup: the run waits until the player resumes (through a new countdown; Escape resumes
// too), changes the settings or goes back to the menu.
#include <cstdint>

#include "UIManagement/PopupScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

class GoalWidget;

class PausePopup : public Com::Quenlow::UI::PopupScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;
  // A gamepad's Start resumes, as it paused.
  void Update() override;
  void OnUnpauseButtonClick();
  void OnSettingsButtonClick();
  // Ends the run as the game-over screen would (score kept, coins paid) and shows the menu.
  void OnMenuButtonClick();

  engine::Handle<engine::ui::Text> pauseText;
  engine::Handle<engine::ui::RectTransform> pauseTextRectTransform, unpauseButton;
  // The run's goal, above the title.
  engine::Handle<GoalWidget> goalWidget;

 private:
  uint64_t shownAt = 0;
};

}  // namespace tarvik
