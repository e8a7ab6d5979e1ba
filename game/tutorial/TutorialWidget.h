#pragma once
// Something a tutorial step puts on screen (texts, pointers): shown and hidden by its step. It
// fades in when shown, so an instruction never pops up mid-turn without notice.
#include "engine/Behaviour.h"

namespace tarvik {

class TutorialWidget : public engine::Behaviour {
 public:
  static constexpr float FADE_IN_TIME = 0.25f;

  explicit TutorialWidget(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}

  virtual void Show();
  virtual void Hide();
  bool IsShown() const;
};

}  // namespace tarvik
