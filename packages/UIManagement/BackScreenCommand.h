#pragma once
// One back-stack entry: the screen to return to and the parameters it was showing with.
#include <string>

#include "UIManagement/IUIScreenParameter.h"
#include "engine/Object.h"

namespace Com::Quenlow::UI {

class UIScreen;

class BackScreenCommand {
 public:
  BackScreenCommand(UIScreen* screen, UIScreenParameterPtr parameters);

  // The screen's registered name (its object's name); empty once the screen is gone.
  std::string GetScreenName() const;
  const UIScreenParameterPtr& GetParameters() const { return screenParamenters; }
  UIScreen* GetScreen() const { return screen.Get(); }
  bool Equals(const UIScreen* other) const;

 private:
  engine::Handle<UIScreen> screen;
  UIScreenParameterPtr screenParamenters;
};

}  // namespace Com::Quenlow::UI
