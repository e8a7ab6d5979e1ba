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

void PopupScreen::ShowContent() {
  if (!content) return;
  engine::GameObject* o = content->gameObject();
  engine::Tween::Cancel(o);
  o->transform()->SetLocalScale(0.0f);
  engine::Tween::Scale(o, engine::Vector2{1.0f, 1.0f}, CONTENT_ANIMATION_TIME)
      .SetFrom(engine::Vector2{0.0f, 0.0f})
      .SetEase(engine::Ease::OutBack);
}

void PopupScreen::HideContent() {
  if (!content) return;
  engine::GameObject* o = content->gameObject();
  engine::Tween::Cancel(o);
  engine::Tween::Scale(o, engine::Vector2{0.0f, 0.0f}, CONTENT_ANIMATION_TIME)
      .SetFrom(engine::Vector2{1.0f, 1.0f})
      .SetEase(engine::Ease::InBack);
}

}  // namespace Com::Quenlow::UI
