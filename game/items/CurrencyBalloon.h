#pragma once
// The small balloon bobbing over the menu footer's currency button.
#include "engine/Behaviour.h"

namespace tarvik {

class CurrencyBalloon : public engine::Behaviour {
 public:
  static constexpr float LOW_Y = 60.0f;
  static constexpr float HIGH_Y = 70.0f;
  static constexpr float BOB_DURATION = 0.45f;

  void Show();
  void Hide();
};

}  // namespace tarvik
