/*
 * Builds a top-anchored card of localised texts once and refills it on each showing or tap. Init
 * makes the card and keeps handles to its texts and panel; Refresh then writes the strings and
 * restarts the scale-in. Show and the card's button both end in Refresh, so a language change
 * appears at the next showing or tap. Build sets up the scene around the screen and shows it
 * through the screen manager.
 */
#include "ui/PlaceholderScreen.h"

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "engine/Scene.h"
#include "engine/tween/Tween.h"
#include "engine/ui/Button.h"
#include "engine/ui/Canvas.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/SafeArea.h"
#include "persistence/LocalizationManager.h"

namespace tarvik {

using engine::ui::CreateUIObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using engine::ui::TextAnchor;

namespace {

// Falls back to "English" while no current language is set, so Refresh has a name to pass on.
std::string CurrentLanguageName() {
  auto language = LocalizationManager::GetCurrentLanguage();
  return language ? language->GetName() : std::string("English");
}

// Anchors the text to the parent's top edge across its full width, with the pivot at its top
// centre, so `top` is the distance down from that edge. The width delta of -96 leaves 48 at each
// side: 864 in the 960-wide card.
Text* AddText(engine::Transform* parent, const std::string& name, float top, float height, int maxSize, bool bold) {
  RectTransform* rt = CreateUIObject(name, parent);
  rt->SetAnchors({0, 1}, {1, 1});
  rt->SetPivot({0.5f, 1});
  rt->SetAnchoredPosition({0, -top});
  rt->SetSizeDelta({-96, height});
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->SetBestFit(true, 20, maxSize);
  t->SetAlignment(TextAnchor::MiddleCenter);
  t->SetBold(bold);
  // Lets taps on the text reach the card's button.
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

// Init pairs these keys by index with its `tops` and `heights` arrays, so a key added here needs
// an entry in both.
const std::vector<std::string>& PlaceholderScreen::TextKeys() {
  static const std::vector<std::string> keys = {"common.best-score", "tutorial.turn-left-step",
                                                "tutorial.missile-step", "tutorial.collect-token-step01"};
  return keys;
}

void PlaceholderScreen::Init() {
  UIScreen::Init();
  // A repeated Init must not build a second card.
  if (!texts_.empty()) return;
  // A card near the top of the safe area, leaving the sky below free for the flight.
  RectTransform* area = CreateUIObject("SafeArea", transform());
  area->Stretch();
  area->gameObject()->AddComponent<engine::ui::SafeArea>();

  RectTransform* panel = CreateUIObject("Panel", area->transform());
  panel->SetAnchors({0.5f, 1}, {0.5f, 1});
  panel->SetPivot({0.5f, 1});
  panel->SetAnchoredPosition({0, -60});
  panel->SetSizeDelta({960, 620});
  Image* back = panel->gameObject()->AddComponent<Image>();
  back->SetSprite("ui/panel");
  back->SetType(Image::Type::Sliced);
  back->SetColor({1, 1, 1, 0.92f});
  panel_ = panel->gameObject();

  // Each row ends before the next begins: 48 + 120 = 168, then 190 + 130 = 320, 330 + 130 = 460
  // and 470 + 90 = 560, inside the height of 620.
  const float tops[] = {48, 190, 330, 470};
  const float heights[] = {120, 130, 130, 90};
  for (size_t i = 0; i < TextKeys().size(); ++i) {
    Text* t = AddText(panel->transform(), TextKeys()[i], tops[i], heights[i], i == 0 ? 84 : 48, i == 0);
    t->SetColor(i == 0 ? engine::Color{0.12f, 0.22f, 0.42f, 1} : engine::Color{0.2f, 0.25f, 0.32f, 1});
    texts_.emplace_back(t);
  }
  texts_.front()->SetShadow(true, {0, 0, 0, 0.25f}, {3, -3});

  // Tapping the card replays its entry, so a window run shows pointer input reaching the UI.
  auto* button = panel->gameObject()->AddComponent<engine::ui::Button>();
  button->SetTargetGraphic(back);
  button->onClick.AddListener([this] { Refresh(); });
}

void PlaceholderScreen::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(std::move(parameters));
  Refresh();
}

void PlaceholderScreen::Refresh() {
  std::string language = CurrentLanguageName();
  // Set before the strings, so they are assigned with the new language already in place.
  Text::SetDefaultLanguage(language);
  for (size_t i = 0; i < texts_.size() && i < TextKeys().size(); ++i) {
    if (!texts_[i]) continue;
    std::string value = LocalizationManager::GetText(TextKeys()[i]);
    // Upper-casing takes the language because case rules differ, as with the Turkish i.
    texts_[i]->SetText(i == 0 ? engine::ui::ToUpper(value, language) : value);
  }
  if (engine::GameObject* panel = panel_.Get()) {
    // Drops an entry still running, so quick taps restart the scale from 0 instead of stacking
    // tweens.
    engine::Tween::Cancel(panel);
    engine::Tween::Scale(panel, engine::Vector2{1, 1}, 0.3f).SetFrom(engine::Vector2{0, 0}).SetEase(engine::Ease::OutBack);
  }
}

PlaceholderScreen* PlaceholderScreen::Build(engine::Scene& scene) {
  // Must exist before the Show below, which leads to Refresh and its text lookups.
  if (!LocalizationManager::GetInstance()) scene.CreateGameObject("Localization")->AddComponent<LocalizationManager>();
  scene.BeginBuild();
  engine::ui::Canvas* canvas = engine::ui::Canvas::Create(scene, "UICanvas");
  RectTransform* panel = CreateUIObject(SCREEN_NAME, canvas->transform());
  panel->Stretch();
  auto* screen = panel->gameObject()->AddComponent<PlaceholderScreen>();
  canvas->gameObject()->AddComponent<Com::Quenlow::UI::UIManager>();
  scene.EndBuild(canvas->gameObject());
  Com::Quenlow::UI::UIManager::Show(SCREEN_NAME);
  return screen;
}

}  // namespace tarvik
