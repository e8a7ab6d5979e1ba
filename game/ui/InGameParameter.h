#pragma once
// The in-game screen's argument: the mode that runs and what to call when its countdown ends
// (the opening countdown or the one after a continue).
#include <functional>
#include <utility>

#include "UIManagement/IUIScreenParameter.h"

namespace tarvik {

class GameMode;

class InGameParameter : public Com::Quenlow::UI::IUIScreenParameter {
 public:
  InGameParameter(GameMode* gameMode, std::function<void()> onCountDownCompleteCallback)
      : gameMode(gameMode), onCountDownCompleteCallback(std::move(onCountDownCompleteCallback)) {}

  GameMode* GetGameMode() const { return gameMode; }
  const std::function<void()>& GetCountDownCompleteCallback() const { return onCountDownCompleteCallback; }

 private:
  GameMode* gameMode;
  std::function<void()> onCountDownCompleteCallback;
};

}  // namespace tarvik
