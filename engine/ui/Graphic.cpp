/*
 * Combines a graphic's colour factors for drawing, and looks up its RectTransform and Canvas
 * afresh on each call instead of caching them.
 */
#include "engine/ui/Graphic.h"

#include "engine/GameObject.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"

namespace engine::ui {

Color Graphic::FinalColor() const {
  float group = CanvasGroup::GroupAlpha(gameObject());
  // Group alpha scales alpha alone: 0.8 own, 0.5 tint and 0.5 group give 0.2.
  return {color_.r * tint_.r, color_.g * tint_.g, color_.b * tint_.b, color_.a * tint_.a * group};
}

bool Graphic::IsDrawn() const { return isActiveAndEnabled() && rectTransform() != nullptr; }

RectTransform* Graphic::rectTransform() const { return gameObject()->GetComponent<RectTransform>(); }

Canvas* Graphic::canvas() const { return gameObject()->GetComponentInParent<Canvas>(); }

}  // namespace engine::ui
