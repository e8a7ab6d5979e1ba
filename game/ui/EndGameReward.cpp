/*
 * Builds and fills one row of the end screen's reward list. Create makes the row's object with its
 * child nodes and stores handles to them; Init then writes the name, amount, icon and note. The
 * caller keeps the returned pointer and ends the row with Destroy.
 */
#include "ui/EndGameReward.h"

#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::ui::RectTransform;

EndGameReward* EndGameReward::Create(engine::Transform* parent, engine::Vector2 position) {
  // HEIGHT is also the step between rows in EndGame, so changing it moves the whole list.
  RectTransform* line = ui::Node(parent, "EndGameReward", {0.5f, 0.5f}, position, {720, HEIGHT});
  auto* reward = line->gameObject()->AddComponent<EndGameReward>();
  RectTransform* i = ui::Node(line->transform(), "Icon", {0, 0.5f}, {60, 0}, {90, 90});
  // The coin only fills the place until Init sets the row's own sprite.
  engine::ui::Image* image = ui::AddImage(i, "icon/coin");
  image->SetRaycastTarget(false);
  reward->icon = image;
  reward->rewardNameText = ui::AddLabel(ui::Node(line->transform(), "Name", {0, 0.5f}, {300, 14}, {360, 70}), 56, ui::WHITE, true);
  reward->rewardNameText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  reward->noteText = ui::AddLabel(ui::Node(line->transform(), "Note", {0, 0.5f}, {300, -36}, {360, 44}), 34, ui::WHITE, false);
  reward->noteText->SetAlignment(engine::ui::TextAnchor::MiddleLeft);
  RectTransform* amount = ui::Node(line->transform(), "Amount", {1, 0.5f}, {-120, 0}, {220, 100});
  engine::ui::Text* outer = ui::AddLabel(amount, 70, ui::INK, true);
  outer->SetOutline(true, ui::INK, 6);
  // Anchored to the row's right edge and aligned right, so longer amounts grow towards the name.
  outer->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  reward->amountText = outer;
  engine::ui::Text* inner = ui::AddLabel(ui::Fill(amount->transform(), "Inner"), 70, ui::GOLD, true);
  inner->SetAlignment(engine::ui::TextAnchor::MiddleRight);
  reward->amountInnerText = inner;
  return reward;
}

void EndGameReward::Init(const std::string& rewardName, int amount, const std::string& iconSprite, const std::string& note) {
  if (engine::ui::Text* t = rewardNameText.Get()) t->SetText(rewardName);
  const std::string digits = engine::NumberFormat::Integer(amount);
  // The outlined copy and the gold one on top must get the same digits, or the outline would not
  // fit the number.
  if (engine::ui::Text* t = amountText.Get()) t->SetText(digits);
  if (engine::ui::Text* t = amountInnerText.Get()) t->SetText(digits);
  if (engine::ui::Image* i = icon.Get()) i->SetSprite(iconSprite);
  if (engine::ui::Text* t = noteText.Get()) t->SetText(note);
}

// Removes the whole row with its children; the caller must drop its pointer, as EndGame does by
// clearing its list.
void EndGameReward::Destroy() { engine::Destroy(gameObject()); }

}  // namespace tarvik
