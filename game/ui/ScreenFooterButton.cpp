/*
 * Animates a footer button by moving a child part while its own object stays put. Build must come
 * first, as the animations return early without that part. A show slides the part up to y = 0 and
 * then hands over to OnShowComplete, which may start an endless bob. Show and Hide switch the
 * object on or off at once, without animation.
 */
#include "ui/ScreenFooterButton.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"

namespace tarvik {

void ScreenFooterButton::Build(const std::string& sprite, const std::string& icon, engine::Vector2 size,
                               std::function<void()> onClick) {
  engine::ui::Button* b = ui::MakeButton(transform(), "Button", sprite, {0.5f, 0.5f}, {0, 0}, size, std::move(onClick));
  ui::AddIcon(b, icon, {size.x * 0.5f, size.y * 0.5f}, {0, 6});
  button = b;
  buttonRectTransform = b->gameObject()->GetComponent<engine::ui::RectTransform>();
}

void ScreenFooterButton::Show() { gameObject()->SetActive(true); }
void ScreenFooterButton::Hide() { gameObject()->SetActive(false); }
bool ScreenFooterButton::IsVisible() const { return gameObject()->activeSelf(); }

void ScreenFooterButton::PlayShowAnimation(float delay) {
  // Recorded before the early return, so the delay can be read even if nothing was built.
  lastShowDelay = delay;
  engine::ui::RectTransform* part = buttonRectTransform.Get();
  if (!part) return;
  engine::Tween::Cancel(gameObject());
  // Also stops the endless bob, which would otherwise go on moving the same part.
  engine::Tween::Cancel(part->gameObject());
  // Parks the part at -300, lower than the -185 where the slide starts, for the time before the
  // move takes over.
  part->SetAnchoredPosition({part->anchoredPosition().x, HIDDEN_Y});
  engine::Tween::MoveLocalY(part->gameObject(), 0.0f, ANIMATION_TIME)
      .SetFrom(START_Y)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack)
      .SetIgnoreTimeScale()
      .SetOnComplete([this] { OnShowComplete(); });
}

// Leaves the object active with the part at -185; deactivating it is up to the caller.
void ScreenFooterButton::PlayHideAnimation(float delay) {
  engine::ui::RectTransform* part = buttonRectTransform.Get();
  if (!part) return;
  engine::Tween::Cancel(gameObject());
  engine::Tween::Cancel(part->gameObject());
  engine::Tween::MoveLocalY(part->gameObject(), START_Y, ANIMATION_TIME)
      .SetFrom(0.0f)
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack)
      .SetIgnoreTimeScale();
}

void ScreenFooterButton::OnShowComplete() {
  engine::ui::RectTransform* part = buttonRectTransform.Get();
  if (!part) return;
  engine::Tween::Cancel(part->gameObject());
  if (!playHighlightAnimation) return;
  const float y = part->anchoredPosition().y;
  // From the rest position of 0 this swings to 10 and back, 0.85 s each way, until a later show or
  // hide cancels it.
  engine::Tween::MoveLocalY(part->gameObject(), y + 10.0f, 0.85f)
      .SetEase(engine::Ease::OutQuad)
      .SetLoopPingPong()
      .SetIgnoreTimeScale();
}

}  // namespace tarvik
