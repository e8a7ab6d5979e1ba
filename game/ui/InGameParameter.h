#pragma once
// What "InGame" is shown with: the mode of the run and what to call when its countdown ends (the
// start of play, or the end of a continue).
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
