/*
 * Builds the rating popup in code and answers its two buttons. Create assembles the object tree,
 * keeps the text components on the popup and leaves it inactive with no wording. Show then fills
 * in the wording, so the labels stay blank until it has run. Both buttons end by hiding the popup
 * through UIManager under SCREEN_NAME, and the rate button first hands the request to RateManager.
 */
#include "services/RatingPopup.h"

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "persistence/LocalizationManager.h"
#include "services/RateManager.h"
#include "ui/UIKit.h"

namespace Com::Quenlow::Rating {

using engine::ui::CreateUIObject;
using engine::ui::Image;
using engine::ui::RectTransform;
using engine::ui::Text;
using tarvik::LocalizationManager;

namespace {

// Falls back to "English" when no language is current, so Show has a name to work with.
std::string LanguageName() {
  auto language = LocalizationManager::GetCurrentLanguage();
  return language ? language->GetName() : std::string("English");
}

// Both anchors are the same point, so the size stays fixed whatever the parent's size. Anchor
// {0.5f, 1} with position {0, -110} lands 110 below the middle of the parent's top edge.
RectTransform* Place(const std::string& name, engine::Transform* parent, engine::Vector2 anchor, engine::Vector2 position,
                     engine::Vector2 size) {
  RectTransform* rt = CreateUIObject(name, parent);
  rt->SetAnchors(anchor, anchor);
  rt->SetAnchoredPosition(position);
  rt->SetSizeDelta(size);
  return rt;
}

// The font size is fitted between 20 and maxSize, so maxSize should not be below 20. Raycasts are
// off so that a label lying over a button does not catch the press meant for it.
Text* AddText(RectTransform* rt, int maxSize, engine::Color color, bool bold) {
  Text* t = rt->gameObject()->AddComponent<Text>();
  t->SetBestFit(true, 20, maxSize);
  t->SetAlignment(engine::ui::TextAnchor::MiddleCenter);
  t->SetColor(color);
  t->SetBold(bold);
  t->SetWrap(true);
  t->SetRaycastTarget(false);
  return t;
}

}  // namespace

// The wording is looked up on each call, so a language changed since the last showing is picked
// up. A text reference that yields null is skipped.
void RatingPopup::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  PopupScreen::Show(std::move(parameters));
  const std::string language = LanguageName();
  Text::SetDefaultLanguage(language);
  if (Text* t = titleText.Get()) t->SetText(engine::ui::ToUpper(LocalizationManager::GetText("rate.title"), language));
  if (Text* t = descriptionText.Get()) t->SetText(LocalizationManager::GetText("rate.description"));
  if (Text* t = reviewButtonText.Get()) t->SetText(engine::ui::ToUpper(LocalizationManager::GetText("rate.review-button"), language));
}

void RatingPopup::OnRateButtonClick() {
  // Without a RateManager the request is dropped, but the popup still closes.
  if (RateManager* manager = RateManager::GetInstance()) manager->RequestReviewFallback();
  Com::Quenlow::UI::UIManager::Hide(SCREEN_NAME);
}

void RatingPopup::OnCloseButtonClick() { Com::Quenlow::UI::UIManager::Hide(SCREEN_NAME); }

RatingPopup* RatingPopup::Create(engine::Transform* parent) {
  RectTransform* root = CreateUIObject(SCREEN_NAME, parent);
  root->Stretch();
  Image* dim = root->gameObject()->AddComponent<Image>();  // dims and blocks the screen below
  dim->SetSprite("ui/white");
  dim->SetColor({0, 0, 0, 0.5f});
  auto* popup = root->gameObject()->AddComponent<RatingPopup>();
  popup->SetPopup(true);
  popup->SetEnableDeviceBackButton(true);

  RectTransform* content = Place("Content", root->transform(), {0.5f, 0.5f}, {0, 0}, {900, 820});
  Image* back = content->gameObject()->AddComponent<Image>();
  back->SetSprite("ui/popup");
  // Sliced drawing keeps the sprite's corners undistorted at this size.
  back->SetType(Image::Type::Sliced);
  popup->SetContent(content);

  RectTransform* stars = Place("Stars", content->transform(), {0.5f, 1}, {0, -110}, {420, 120});
  for (int i = 0; i < 3; ++i) {
    // Offsets come out as -140, 0 and 140, which leaves 20 between stars 120 wide.
    RectTransform* star = Place("Star", stars->transform(), {0.5f, 0.5f}, {static_cast<float>((i - 1) * 140), 0}, {120, 120});
    star->gameObject()->AddComponent<Image>()->SetSprite("icon/star");
  }
  popup->titleText = AddText(Place("Title", content->transform(), {0.5f, 1}, {0, -250}, {780, 110}), 72,
                             {0.12f, 0.22f, 0.42f, 1}, true);
  popup->descriptionText = AddText(Place("Description", content->transform(), {0.5f, 0.5f}, {0, -10}, {780, 240}), 46,
                                   {0.2f, 0.25f, 0.32f, 1}, false);

  RectTransform* rate = Place("RateButton", content->transform(), {0.5f, 0}, {0, 130}, {600, 150});
  Image* rateBack = rate->gameObject()->AddComponent<Image>();
  rateBack->SetSprite("ui/button/primary");
  rateBack->SetType(Image::Type::Sliced);
  auto* rateButton = rate->gameObject()->AddComponent<engine::ui::Button>();
  rateButton->SetTargetGraphic(rateBack);
  // The lambda keeps a raw pointer to the popup, so the button must not outlive it; it sits below
  // the popup's own object.
  rateButton->onClick.AddListener([popup] { popup->OnRateButtonClick(); });
  RectTransform* rateLabel = CreateUIObject("Label", rate->transform());
  rateLabel->Stretch();
  popup->reviewButtonText = AddText(rateLabel, 56, {1, 1, 1, 1}, true);

  // The same round close button as every other popup.
  tarvik::ui::CloseButton(content, [popup] { popup->OnCloseButtonClick(); });

  // Switched off once built, so the dimming image does not cover the screen before the popup is
  // shown.
  root->gameObject()->SetActive(false);
  return popup;
}

}  // namespace Com::Quenlow::Rating
