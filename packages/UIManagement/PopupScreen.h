#pragma once
// Base of the game's popups: a screen whose content panel scales in when shown.
#include "UIManagement/UIScreen.h"
#include "engine/Object.h"
#include "engine/tween/Ease.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

class PopupScreen : public UIScreen {
 public:
  static constexpr float CONTENT_ANIMATION_TIME = 0.3f;

  // The base show, then ShowContent().
  void Show(UIScreenParameterPtr parameters) override;
  // Content scales 0 -> 1 over 0.3 s, ease-out-back.
  virtual void ShowContent();
  // Content scales 1 -> 0 over 0.3 s, ease-in-back.
  virtual void HideContent();

  engine::ui::RectTransform* GetContent() const { return content.Get(); }
  void SetContent(engine::ui::RectTransform* rect) { content = rect; }

 private:
  // Restarts the content's own scale animation only: other tweens on the content are the screen's.
  void AnimateContent(float from, float to, engine::Ease ease);

  engine::Handle<engine::ui::RectTransform> content;
  int contentTween = -1;
};

}  // namespace Com::Quenlow::UI
