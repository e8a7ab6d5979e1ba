/*
 * Adds a scale animation of the content panel to the base screen's show. Without a content panel
 * the popup simply appears.
 */
#include "UIManagement/PopupScreen.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {

void PopupScreen::Show(UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  ShowContent();
}

void PopupScreen::ShowContent() { AnimateContent(0.0f, 1.0f, engine::Ease::OutBack); }

// Only animates: the screen object stays active until Hide is called.
void PopupScreen::HideContent() { AnimateContent(1.0f, 0.0f, engine::Ease::InBack); }

void PopupScreen::AnimateContent(float from, float to, engine::Ease ease) {
  if (!content) return;
  engine::GameObject* o = content->gameObject();
  engine::Tween::Cancel(contentTween);
  // Sets the starting scale at once instead of leaving it to the tween's first step.
  o->transform()->SetLocalScale(from);
  contentTween = engine::Tween::Scale(o, engine::Vector2{to, to}, CONTENT_ANIMATION_TIME)
                     .SetFrom(engine::Vector2{from, from})
                     .SetEase(ease)
                     .id();
}

}  // namespace Com::Quenlow::UI
