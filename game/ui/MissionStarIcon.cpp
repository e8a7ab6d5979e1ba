/*
 * Drops one star of a row into place with a delayed scale tween; the tween's id is kept so that a
 * repeated show or a hide can cancel it.
 */
#include "ui/MissionStarIcon.h"

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"

namespace tarvik {

void MissionStarIcon::Show() {
  engine::GameObject* s = star.Get();
  if (!s) return;
  s->SetActive(true);
  engine::Tween::Cancel(tween);
  // The star waits at triple size through its delay: starIndex 2 gives 0.4 seconds.
  s->transform()->SetLocalScale(3.0f);
  tween = engine::Tween::Scale(s, 1.0f, DROP_DURATION)
              .SetFrom(engine::Vector2{3, 3})
              .SetEase(engine::Ease::InQuad)
              .SetDelay(GetDelay())
              .SetIgnoreTimeScale()
              .id();
}

void MissionStarIcon::Hide() {
  engine::Tween::Cancel(tween);
  if (engine::GameObject* s = star.Get()) s->SetActive(false);
}

bool MissionStarIcon::IsShown() const {
  engine::GameObject* s = star.Get();
  return s && s->activeSelf();
}

}  // namespace tarvik
