/*
 * Builds a red layer, an icon and a text once, then flashes them with two tweens that share the
 * same delay, duration and loop setting. The text's tween only changes its alpha; the red's tween
 * also carries the hand-over to the continue popup when it completes. Init has to run before Show,
 * since Show skips whichever of the two it does not find.
 */
#include "ui/TarvikPopup.h"

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "engine/tween/Ease.h"
#include "engine/tween/Tween.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::Tween;

namespace {
// The text dims as the red flashes (v: the flash's eased height, 0..1).
float TextAlpha(float v) { return 0.15f + (1.0f - v) * 0.85f; }
}  // namespace

void TarvikPopup::Init() {
  PopupScreen::Init();
  // The handle doubles as the "already built" mark, so a second Init adds no duplicate layers.
  if (redAlertBackground) return;
  redAlertBackground = ui::AddImage(ui::Fill(transform(), "RedAlertBackground"), "ui/white", {0.85f, 0.1f, 0.1f, 0});
  engine::ui::RectTransform* content = ui::Node(transform(), "Content", {0.5f, 0.5f}, {0, 0}, {1000, 600});
  SetContent(content);
  engine::ui::RectTransform* icon = ui::Node(content->transform(), "Alert", {0.5f, 0.5f}, {0, 130}, {260, 260});
  ui::AddImage(icon, "ui/missile_alert")->SetRaycastTarget(false);
  tarvikText = ui::Label(content->transform(), "TarvikText", {0.5f, 0.5f}, {0, -130}, {960, 200}, 130, ui::WHITE, true);
  tarvikText->SetOutline(true, ui::INK, 6);
}

void TarvikPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr /*parameters*/) {
  UIScreen::Show(nullptr);
  ShowContent();
  if (engine::ui::Text* t = tarvikText.Get()) {
    t->SetText(ui::UpperText("tarvik.alert"));
    // The callback holds a handle, not the raw pointer, and checks it on each step in case the
    // text goes away while the tween runs.
    engine::Handle<engine::ui::Text> text(t);
    Tween::Value(t->gameObject(), 0.0f, 1.0f, ALERT_TIME)
        .SetDelay(ALERT_DELAY)
        .SetEase(engine::Ease::InQuad)
        .SetLoopPingPong(2)
        .SetOnUpdate([text](float v) {
          if (engine::ui::Text* tt = text.Get()) tt->SetAlpha(TextAlpha(v));
        });
  }
  if (engine::ui::Image* red = redAlertBackground.Get()) {
    // The tween waits for ALERT_DELAY first; without this line a red left over from HoldAlert
    // could show during the wait.
    red->SetAlpha(0.0f);
    Tween::Alpha(red, ALERT_RED, ALERT_TIME)
        .SetFrom(0.0f)
        .SetDelay(ALERT_DELAY)
        .SetEase(engine::Ease::OutQuad)
        .SetLoopPingPong(2)
        .SetOnComplete([] {
          UIManager::Hide(ScreenNames::TARVIK_POPUP);
          UIManager::Show(ScreenNames::CONTINUE_POPUP);
        });
  }
}

void TarvikPopup::HoldAlert() {
  constexpr float kHalfway = 0.5f;
  if (engine::ui::Text* t = tarvikText.Get()) {
    Tween::Cancel(t->gameObject());
    // Halfway, a quadratic ease-in gives 0.25, so the text's alpha is 0.15 + 0.75 * 0.85, about
    // 0.79.
    t->SetAlpha(TextAlpha(engine::Evaluate(engine::Ease::InQuad, kHalfway)));
  }
  if (engine::ui::Image* red = redAlertBackground.Get()) {
    Tween::Cancel(red->gameObject());
    // The ease-out is further along at the same moment: 0.75, so the red stands at 0.66 * 0.75,
    // about 0.5.
    red->SetAlpha(ALERT_RED * engine::Evaluate(engine::Ease::OutQuad, kHalfway));
  }
}

void TarvikPopup::Hide() {
  PopupScreen::Hide();
  if (engine::ui::Text* t = tarvikText.Get()) Tween::Cancel(t->gameObject());
}

}  // namespace tarvik
