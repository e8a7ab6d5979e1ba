#include "ui/WorldView.h"

#include <string>

#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

WorldView* WorldView::Create(engine::Transform* parent) {
  RectTransform* card = ui::Node(parent, "WorldView", {0.5f, 0.5f}, {0, 0}, {WIDTH, HEIGHT});
  ui::AddImage(card, "ui/panel/dark", {1, 1, 1, 0.8f})->SetRaycastTarget(false);
  auto* view = card->gameObject()->AddComponent<WorldView>();
  engine::Transform* c = card->transform();
  RectTransform* icon = ui::Node(c, "Icon", {0.5f, 0.5f}, {0, 150}, {640, 480});
  engine::ui::Image* image = ui::AddImage(icon, "campaign/world/1");
  image->SetPreserveAspect(true);
  image->SetRaycastTarget(false);
  view->worldImageIcon = image;
  // The name drawn twice, the inner text over a thicker outline.
  RectTransform* name = ui::Node(c, "Name", {0.5f, 0.5f}, {0, -200}, {700, 150});
  engine::ui::Text* outer = ui::AddLabel(name, 92, ui::INK, true);
  outer->SetOutline(true, ui::INK, 8);
  view->worldNameText = outer;
  view->worldNameInnerText = ui::AddLabel(ui::Fill(name->transform(), "Inner"), 92, ui::WHITE, true);
  RectTransform* stars = ui::Node(c, "Stars", {0.5f, 0.5f}, {30, -350}, {300, 90});
  engine::ui::Text* starsLabel = ui::AddLabel(stars, 64, ui::GOLD, true);
  starsLabel->SetOutline(true, ui::INK, 4);
  view->starsText = starsLabel;
  RectTransform* starIcon = ui::Node(c, "StarIcon", {0.5f, 0.5f}, {-170, -350}, {90, 90});
  ui::AddImage(starIcon, "icon/star")->SetRaycastTarget(false);
  RectTransform* locked = ui::Node(c, "Locked", {0.5f, 0.5f}, {0, 150}, {240, 240});
  ui::AddImage(locked, "icon/lock")->SetRaycastTarget(false);
  view->lockedText = locked->gameObject();
  return view;
}

void WorldView::Init(const WorldData& data, int stars, int maxStars) {
  worldData = data;
  if (engine::ui::Image* icon = worldImageIcon.Get()) icon->SetSprite(data.icon);
  if (engine::GameObject* locked = lockedText.Get()) locked->SetActive(data.locked);
  const std::string name = ui::Text(data.name);
  if (engine::ui::Text* t = worldNameText.Get()) t->SetText(name);
  if (engine::ui::Text* t = worldNameInnerText.Get()) t->SetText(name);
  ui::MirrorForLanguage(transform(), {"Stars", "StarIcon"});
  if (engine::ui::Text* t = starsText.Get()) t->SetText(engine::NumberFormat::Isolate(engine::NumberFormat::Integer(stars) + " / " + engine::NumberFormat::Integer(maxStars)));
}

float WorldView::GetWidth() const {
  auto* rect = gameObject()->GetComponent<engine::ui::RectTransform>();
  return rect ? rect->size().x : WIDTH;
}

void WorldView::Destroy() { engine::Destroy(gameObject()); }

}  // namespace tarvik
