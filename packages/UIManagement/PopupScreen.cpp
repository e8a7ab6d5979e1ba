#include "UIManagement/PopupScreen.h"

#include <utility>

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/ui/RectTransform.h"

namespace Com::Quenlow::UI {
namespace {
constexpr float kBack = 1.70158f;

float EaseOutBack(float t) {
  float u = t - 1.0f;
  return 1.0f + (kBack + 1.0f) * u * u * u + kBack * u * u;
}

float EaseInBack(float t) { return (kBack + 1.0f) * t * t * t - kBack * t * t; }
}  // namespace

PopupScreen::~PopupScreen() { StopAnimation(); }

void PopupScreen::Show(UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  ShowContent();
}

void PopupScreen::ShowContent() {
  if (content) AnimateContent(0.0f, 1.0f, true);
}

void PopupScreen::HideContent() {
  if (content) AnimateContent(1.0f, 0.0f, false);
}

void PopupScreen::StopAnimation() {
  if (animation == 0) return;
  if (engine::Scene* scene = engine::Scene::CurrentOrNull()) scene->tasks().Stop(animation);
  animation = 0;
}

void PopupScreen::AnimateContent(float from, float to, bool easeOut) {
  StopAnimation();
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return;
  content->transform()->SetLocalScale(from);
  engine::Handle<engine::ui::RectTransform> target = content;
  float elapsed = 0.0f;
  animation = scene->tasks().Start([target, from, to, easeOut, elapsed](float dt) mutable {
    if (!target) return engine::TaskStatus::Done;
    elapsed += dt;
    float t = elapsed >= CONTENT_ANIMATION_TIME ? 1.0f : elapsed / CONTENT_ANIMATION_TIME;
    float k = easeOut ? EaseOutBack(t) : EaseInBack(t);
    target->transform()->SetLocalScale(from + (to - from) * k);
    return t >= 1.0f ? engine::TaskStatus::Done : engine::TaskStatus::Running;
  });
}

}  // namespace Com::Quenlow::UI
