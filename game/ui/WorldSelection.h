#pragma once
// The campaign's first screen: a strip of world cards scrolled one at a time with the arrows, the
// current world confirmed into its mission list. It opens on the world selected last.
#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/Text.h"
#include "ui/WorldSelectionScrollController.h"

namespace tarvik {

class WorldSelection : public Com::Quenlow::UI::UIScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;
  void OnBackButtonClick(bool deviceButton) override;

  void OnConfirmButtonClick();
  void OnCloseButtonClick();
  void MoveToNextWorld();
  void MoveToPreviousWorld();

  WorldSelectionScrollController& GetScrollController() { return scrollController; }
  engine::GameObject* GetLeftArrow() const { return leftArrow.Get(); }
  engine::GameObject* GetRightArrow() const { return rightArrow.Get(); }

 private:
  void RefreshArrows();

  WorldSelectionScrollController scrollController;
  engine::Handle<engine::Transform> worldsViewsContainer;
  engine::Handle<engine::GameObject> leftArrow, rightArrow;
  engine::Handle<engine::ui::Text> titleText, confirmText;
};

}  // namespace tarvik
