/*
 * Counts down from three and animates the values as two chained tweens, a fly-in and then a
 * swelling fade-out. Update turns the time left into text and calls AnimateDigit when the value
 * changes. With a text set, the closing tween, not Update, runs the callback once no time is left.
 * `started` means time is being counted and `tweening` means a digit is in flight, so `tweening`
 * stays true after `started` drops while the start word plays.
 */
#include "modes/GameCountDown.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "engine/ui/TextRasterizer.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

void GameCountDown::Play(std::function<void()> callback) {
  remainingTime = COUNT_DOWN_DURATION;
  onCompleteCallback = std::move(callback);
  started = true;
  tweening = false;
  previousSecondValue = -1;
  gameObject()->SetActive(true);
}

void GameCountDown::Stop() {
  started = false;
  tweening = false;
  // Dropped before the tween is cancelled, so nothing reached from the cancel can still run it.
  onCompleteCallback = nullptr;
  if (outputText) engine::Tween::Cancel(outputText->gameObject());
  gameObject()->SetActive(false);
}

void GameCountDown::Update() {
  if (!started) return;
  remainingTime -= engine::Time::deltaTime();
  if (remainingTime <= 0.0f) started = false;  // this frame still shows its value
  // Rounded up: 2.4 s left shows 3, and zero or less gives a value below 1, which is the start
  // word.
  const int value = static_cast<int>(std::ceil(remainingTime));
  if (outputText) {
    if (value < 1) {
      outputText->SetText(engine::ui::ToUpper(LocalizationManager::GetText("ingame.go"), outputText->language()));
    } else {
      outputText->SetText(std::to_string(value));
    }
  }
  // A digit takes 0.35 + 0.25 + 0.25 = 0.85 s of tween time, so it normally ends before the next
  // value is due. If it runs late, the new value waits, because previousSecondValue changes only
  // when an animation starts.
  if (!tweening && value != previousSecondValue) {
    previousSecondValue = value;
    AnimateDigit();
  }
}

void GameCountDown::SetAlpha(float alpha) {
  if (!outputText) return;
  engine::Color c = outputText->color();
  c.a = alpha;
  outputText->SetColor(c);
  // The outline and shadow follow the text's alpha up to 0.5: at 0.3 they use 0.3, at 0.8 they
  // stay at 0.5.
  const float effectAlpha = std::clamp(alpha, 0.0f, MAX_EFFECT_ALPHA);
  engine::Color outline = outlineColor;
  outline.a = effectAlpha;
  engine::Color shadow = shadowColor;
  shadow.a = effectAlpha;
  outputText->SetOutline(true, outline);
  outputText->SetShadow(true, shadow);
}

void GameCountDown::AnimateDigit() {
  tweening = true;
  if (!outputText) {
    // Nothing to animate: the digit's time passes all the same.
    tweening = false;
    if (remainingTime <= 0.0f) {
      std::function<void()> callback = std::move(onCompleteCallback);
      onCompleteCallback = nullptr;
      if (callback) callback();
      gameObject()->SetActive(false);
    }
    return;
  }
  engine::GameObject* textObject = outputText->gameObject();
  auto* rect = textObject->GetComponent<engine::ui::RectTransform>();
  textObject->SetActive(true);
  textObject->transform()->SetLocalScale(1.0f);
  SetAlpha(0.0f);
  engine::Tween::Cancel(textObject);
  const float x = rect ? rect->anchoredPosition().x : 0.0f;
  // The tweens hold a handle instead of `this`, so a step that runs after the countdown is
  // destroyed does nothing.
  engine::Handle<GameCountDown> self(this);
  engine::Tween::Value(textObject, 0.0f, 1.0f, ENTRY_TIME)
      .SetEase(engine::Ease::OutQuad)
      .SetOnUpdate([self, rect, x](float v) {
        GameCountDown* c = self.Get();
        if (!c) return;
        if (rect) rect->SetAnchoredPosition({x, (1.0f - v) * ENTRY_HEIGHT});
        c->SetAlpha(v);
      })
      .SetOnComplete([self, textObject] {
        if (!self.Get()) return;
        engine::Tween::Value(textObject, 0.0f, 1.0f, HIDE_TIME)
            .SetDelay(HIDE_DELAY)
            .SetEase(engine::Ease::InQuad)
            .SetOnUpdate([self, textObject](float v) {
              GameCountDown* c = self.Get();
              if (!c) return;
              // Swells from its shown size, fading out.
              textObject->transform()->SetLocalScale(1.0f + (HIDE_SCALE - 1.0f) * v);
              c->SetAlpha(1.0f - v);
            })
            .SetOnComplete([self, textObject] {
              GameCountDown* c = self.Get();
              if (!c) return;
              c->tweening = false;
              textObject->SetActive(false);
              if (c->remainingTime <= 0.0f) {
                // Moved out and cleared before the call, so it cannot run twice. The handle is
                // looked up again afterwards because the callback may have destroyed the
                // countdown.
                std::function<void()> callback = std::move(c->onCompleteCallback);
                c->onCompleteCallback = nullptr;
                if (callback) callback();
                if (GameCountDown* still = self.Get()) still->gameObject()->SetActive(false);
              }
            });
      });
}

}  // namespace tarvik
