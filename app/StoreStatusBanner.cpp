/*
 * Shows a strip across the bottom of the window for as long as the store reports that it is not
 * persistent. Build creates the canvas, the strip and its text, and hands them to the component;
 * from then on Update counts down to the next Check, which polls the store and switches the strip.
 */
#include "app/StoreStatusBanner.h"

#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/Time.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "engine/ui/Text.h"
#include "persistence/LocalizationManager.h"

namespace tarvik::app {

using engine::ui::CreateUIObject;
using engine::ui::RectTransform;

StoreStatusBanner* StoreStatusBanner::Build(engine::Scene& scene) {
  scene.BeginBuild();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "StoreStatusCanvas");
  canvas->SetSortingOrder(1000);
  RectTransform* area = CreateUIObject("SafeArea", canvas->transform());
  area->Stretch();
  area->gameObject()->AddComponent<engine::ui::SafeArea>();

  RectTransform* strip = CreateUIObject("StoreStatusBanner", area->transform());
  strip->SetAnchors({0, 0}, {1, 0});
  strip->SetPivot({0.5f, 0});
  strip->SetAnchoredPosition({0, 24});
  // The size is added to the anchored span: in an area 1080 wide the strip is 1032 wide, 24 in
  // from each side, and 96 high.
  strip->SetSizeDelta({-48, 96});
  auto* back = strip->gameObject()->AddComponent<engine::ui::Image>();
  back->SetColor({0.55f, 0.08f, 0.08f, 0.9f});
  // Neither the strip nor its text takes taps, so buttons beneath them stay usable.
  back->SetRaycastTarget(false);

  RectTransform* label = CreateUIObject("Text", strip->transform());
  label->Stretch();
  label->SetSizeDelta({-32, -16});
  auto* text = label->gameObject()->AddComponent<engine::ui::Text>();
  text->SetBestFit(true, 18, 44);
  text->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  text->SetColor({1, 1, 1, 1});
  text->SetBold(true);
  text->SetRaycastTarget(false);

  // The component sits on the canvas object, not on the strip, so it goes on updating while the
  // strip is inactive.
  auto* banner = canvas->gameObject()->AddComponent<StoreStatusBanner>();
  banner->strip_ = strip->gameObject();
  banner->text_ = text;
  strip->gameObject()->SetActive(false);
  scene.EndBuild(canvas->gameObject());
  return banner;
}

std::string StoreStatusBanner::Message() {
  std::string text = LocalizationManager::GetInstance() ? LocalizationManager::GetText(TEXT_KEY) : std::string();
  // A result equal to the key counts as a missing translation.
  return text.empty() || text == TEXT_KEY ? ENGLISH_TEXT : text;
}

void StoreStatusBanner::Update() {
  // Unscaled time keeps the checks going when game time is slowed or stopped.
  untilCheck_ -= engine::Time::unscaledDeltaTime();
  if (untilCheck_ <= 0.0f) Check();
}

void StoreStatusBanner::Check() {
  untilCheck_ = CHECK_INTERVAL;
  engine::GameObject* strip = strip_.Get();
  if (strip == nullptr) return;
  const bool show = !engine::PlayerPrefs::Status().persistent;
  // The text is set again at each check while the strip is due, so a change of language shows
  // within about half a second.
  if (show && text_) text_.Get()->SetText(Message());
  if (show != strip->activeSelf()) strip->SetActive(show);
}

bool StoreStatusBanner::IsShown() const {
  const engine::GameObject* strip = strip_.Get();
  return strip != nullptr && strip->activeInHierarchy();
}

}  // namespace tarvik::app
