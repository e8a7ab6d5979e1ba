/*
 * Covers the screen with a dark backdrop, a label and a spinner that turns from Show until Hide.
 * Init builds the widgets once.
 */
#include "ui/Loading.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/tween/Tween.h"
#include "ui/UIKit.h"

namespace tarvik {

void Loading::Init() {
  UIScreen::Init();
  if (loadingText) return;
  ui::AddImage(ui::Fill(transform(), "Backdrop"), "ui/white", {0.05f, 0.08f, 0.15f, 0.72f});
  engine::ui::RectTransform* s = ui::Node(transform(), "Spinner", {0.5f, 0.5f}, {0, 90}, {180, 180});
  ui::AddImage(s, "ui/spinner")->SetRaycastTarget(false);
  spinner = s->gameObject();
  loadingText = ui::Label(transform(), "LoadingText", {0.5f, 0.5f}, {0, -90}, {800, 110}, 64, ui::WHITE, true);
  loadingText->SetShadow(true, {0.12f, 0.17f, 0.27f, 0.7f}, {0, -4});
}

void Loading::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  if (loadingText) loadingText->SetText(ui::UpperText("common.loading"));
  if (engine::GameObject* o = spinner.Get()) {
    engine::Tween::Cancel(o);
    o->transform()->SetLocalRotation(0.0f);
    // One turn of 360 degrees per second, repeated without end. Ignoring the time scale keeps it
    // turning while game time is stopped.
    engine::Tween::RotateAround(o, -360.0f, 1.0f).SetLoopClamp().SetIgnoreTimeScale();
  }
}

void Loading::Hide() {
  UIScreen::Hide();
  // The loop never ends by itself, so it has to be cancelled here.
  if (engine::GameObject* o = spinner.Get()) engine::Tween::Cancel(o);
}

}  // namespace tarvik
