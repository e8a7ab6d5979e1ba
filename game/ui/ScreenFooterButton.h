#pragma once
// One button of the footer bar: it rises into place when shown and may bob gently afterwards.
#include <functional>
#include <string>

#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Button.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {

class ScreenFooterButton : public engine::Behaviour {
 public:
  static constexpr float HIDDEN_Y = -300.0f;
  static constexpr float START_Y = -185.0f;
  static constexpr float ANIMATION_TIME = 0.5f;

  // Builds the moving part (sprite, icon, handler) under this object.
  void Build(const std::string& sprite, const std::string& icon, engine::Vector2 size, std::function<void()> onClick);

  void Show();
  void Hide();
  bool IsVisible() const;
  engine::ui::RectTransform* GetButtonRectTransform() const { return buttonRectTransform.Get(); }
  engine::ui::Button* GetButton() const { return button.Get(); }
  void PlayShowAnimation(float delay);
  virtual void PlayHideAnimation(float delay);
  virtual void OnShowComplete();

  bool playHighlightAnimation = false;
  // The delay of the latest show animation (tests read it).
  float GetLastShowDelay() const { return lastShowDelay; }

 protected:
  engine::Handle<engine::ui::RectTransform> buttonRectTransform;
  engine::Handle<engine::ui::Button> button;
  float lastShowDelay = -1.0f;
};

}  // namespace tarvik
