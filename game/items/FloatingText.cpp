/*
 * Plays one pop-up text from placement to hand-over. Init fills in the text, places it and starts
 * either the rise or the fall, each a set of overlapping tweens on the same object. The tween that
 * ends last calls Finish, which passes the text to its callback or destroys it. A text can be
 * initialised again once its tweens are gone.
 */
#include "items/FloatingText.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/tween/Tween.h"
#include "engine/ui/CanvasGroup.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"

namespace tarvik {

engine::ui::RectTransform* FloatingText::Rect() const { return gameObject()->GetComponent<engine::ui::RectTransform>(); }

void FloatingText::Init(const std::string& text, engine::Vector2 anchoredPosition, engine::Color colour, FontSize fontSize,
                        engine::Transform* parent, AnimationType animationType) {
  const int size = static_cast<int>(fontSize);
  if (textField) {
    textField->SetText(text);
    textField->SetFontSize(size);
    // Best fit may shrink a long text to half its size: MEDIUM ranges from 15 to 30.
    textField->SetBestFit(true, size / 2, size);
    textField->SetColor(colour);
  }
  transform()->SetParent(parent, false);
  // The position must be set before the animation starts, because both movements read it as their
  // origin.
  if (engine::ui::RectTransform* rect = Rect()) rect->SetAnchoredPosition(anchoredPosition);
  PlayAnimation(animationType);
}

bool FloatingText::IsAnimating() const { return engine::Tween::IsTweening(gameObject()); }

void FloatingText::PlayAnimation(AnimationType animationType) {
  if (IsAnimating()) {
    engine::Log::Warning("[FloatingText]: {PlayAnimation} Tentando executar animação de um FloatingText que já possui tween.");
    return;
  }
  // A reused text ended its last fade at alpha 0.
  if (canvasGroup) canvasGroup->SetAlpha(1.0f);
  if (animationType == AnimationType::MOVE_UP) {
    MoveUp();
  } else {
    MoveDown();
  }
}

// With a height of 40 and a start at 100, the text climbs to 160. The climb ends at 0.8 s and the
// fade at 0.85 s, so the fade is the one that finishes the text.
void FloatingText::MoveUp() {
  engine::GameObject* o = gameObject();
  engine::ui::RectTransform* rect = Rect();
  const float height = rect ? rect->sizeDelta().y : 0.0f;
  originPositionY = rect ? rect->anchoredPosition().y : 0.0f;
  engine::Tween::Scale(o, 1.0f, 0.2f).SetFrom(engine::Vector2{0.0f, 0.0f}).SetEase(engine::Ease::InQuad);
  engine::Tween::MoveLocalY(o, originPositionY + 1.5f * height, 0.65f).SetEase(engine::Ease::OutCubic).SetDelay(0.15f);
  if (canvasGroup) {
    engine::Tween::Alpha(canvasGroup, 0.0f, 0.35f)
        .SetFrom(1.0f)
        .SetEase(engine::Ease::InQuint)
        .SetDelay(0.5f)
        .SetOnComplete([this] { Finish(); });
  } else {
    // Without a canvas group there is no fade to wait for; this empty tween lasts the same 0.15 +
    // 0.7 s and keeps the text's lifetime unchanged.
    engine::Tween::Value(o, 0.0f, 1.0f, 0.85f).SetOnComplete([this] { Finish(); });
  }
}

void FloatingText::MoveDown() {
  engine::GameObject* o = gameObject();
  engine::ui::RectTransform* rect = Rect();
  const float height = rect ? rect->sizeDelta().y : 0.0f;
  originPositionY = rect ? rect->anchoredPosition().y : 0.0f;
  // A falling text does not grow in, so it needs its full scale from the start.
  transform()->SetLocalScale(1.0f);
  engine::Tween::MoveLocalY(o, originPositionY - height, 1.0f).SetEase(engine::Ease::OutQuart);
  if (canvasGroup) {
    engine::Tween::Alpha(canvasGroup, 0.0f, 0.5f)
        .SetFrom(1.0f)
        .SetEase(engine::Ease::OutQuint)
        .SetDelay(0.5f)
        .SetOnComplete([this] { Finish(); });
  } else {
    engine::Tween::Value(o, 0.0f, 1.0f, 1.0f).SetOnComplete([this] { Finish(); });
  }
}

void FloatingText::Finish() {
  // The fall's move runs as long as its fade: nothing of this text may keep animating.
  engine::Tween::Cancel(gameObject());
  if (finished) {
    finished(this);
  } else {
    engine::Destroy(gameObject());
  }
}

}  // namespace tarvik
