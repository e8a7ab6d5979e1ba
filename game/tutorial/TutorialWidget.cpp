/*
 * Activates a tutorial widget's object, fading it in where it has a CanvasGroup, and deactivates
 * it without a fade.
 */
#include "tutorial/TutorialWidget.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"

namespace tarvik {

void TutorialWidget::Show() {
  engine::GameObject* o = gameObject();
  o->SetActive(true);
  if (auto* group = o->GetComponent<engine::ui::CanvasGroup>()) {
    // A fade left from an earlier Show would compete with the new one over the same alpha.
    engine::Tween::Cancel(o);
    group->SetAlpha(0.0f);
    engine::Tween::Alpha(group, 1.0f, FADE_IN_TIME).SetFrom(0.0f).SetEase(engine::Ease::OutQuad);
  }
}

void TutorialWidget::Hide() {
  engine::Tween::Cancel(gameObject());
  gameObject()->SetActive(false);
}

bool TutorialWidget::IsShown() const { return gameObject()->activeSelf(); }

}  // namespace tarvik
