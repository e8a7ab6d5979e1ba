#pragma once
// A world's missions as numbered buttons with their best stars; a button plays its mission. Back
// (the button or the back key) returns to the worlds, the menu button to the menu.
#include <vector>

#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tarvik {

class SelectMissionButton;
class World;

class MissionSelection : public Com::Quenlow::UI::UIScreen {
 public:
  static constexpr int COLUMNS = 4;

  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;

  void OnMissionSelected();
  void OnWorldsButtonClick();
  void OnMenuButtonClick();
  const std::vector<SelectMissionButton*>& GetButtons() const { return selectMissionButtons; }

 private:
  void DestroyButtons();

  engine::Handle<engine::Transform> selectMissionButtonsContainer;
  std::vector<SelectMissionButton*> selectMissionButtons;
  World* world = nullptr;
  engine::Handle<engine::ui::Text> titleText, starsText, menuText;
};

}  // namespace tarvik
