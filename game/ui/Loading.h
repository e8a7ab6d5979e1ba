#pragma once
// The overlay shown while the game waits for an answer (start-up, a login). A popup, so that it
// never takes a place on the back stack.
#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/ui/Text.h"

namespace tarvik {

class Loading : public Com::Quenlow::UI::UIScreen {
 public:
  void Init() override;
  void Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) override;
  void Hide() override;

  engine::Handle<engine::ui::Text> loadingText;

 private:
  engine::Handle<engine::GameObject> spinner;
};

}  // namespace tarvik
