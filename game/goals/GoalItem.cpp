/*
 * Fills a card from one goal and animates its content child, leaving the row's own rectangle in
 * place. Show() and Hide() each store a callback and start a tween, whose completion reaches the
 * matching OnComplete method and runs that callback. Hiding ends with the row destroying its own
 * game object, so an item cannot be shown again after Hide() finishes. The tweens hold a Handle to
 * the item and do nothing if it has gone.
 */
#include "goals/GoalItem.h"

#include "engine/GameObject.h"
#include "engine/text/NumberFormat.h"
#include "engine/tween/Tween.h"
#include "goals/Goal.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

void GoalItem::Build() {
  if (content) return;
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  RectTransform* c = ui::Fill(self->transform(), "Content");
  content = c;
  ui::AddImage(c, "ui/panel")->SetRaycastTarget(false);
  engine::Transform* t = c->transform();
  nameText = ui::Label(t, "NameText", {0.5f, 1}, {-70, -52}, {700, 70}, 52, ui::INK, true);
  descriptionText = ui::Label(t, "DescriptionText", {0.5f, 1}, {-70, -128}, {700, 84}, 38, ui::INK, false);
  RectTransform* icon = ui::Node(t, "RewardIcon", {1, 1}, {-85, -70}, {90, 90});
  rewardIconImage = ui::AddImage(icon, "icon/coin");
  rewardIconImage->SetRaycastTarget(false);
  rewardIcon = icon;
  rewardAmountText = ui::Label(t, "RewardAmountText", {1, 1}, {-85, -150}, {150, 60}, 44, ui::INK, true);
}

void GoalItem::PlaceForLanguage() {
  // Right to left the card reads from the right: the reward on its left, the words beside it.
  if (RectTransform* c = content.Get()) {
    ui::MirrorForLanguage(c->transform(), {"NameText", "DescriptionText", "RewardIcon", "RewardAmountText"});
  }
}

void GoalItem::Init(GoalWidget* widget, Goal* g) {
  Build();
  PlaceForLanguage();
  goalWidget = widget;
  goal = g;
  if (!goal) return;
  if (engine::ui::Text* t = nameText.Get()) t->SetText(goal->GetName());
  if (engine::ui::Text* t = descriptionText.Get()) t->SetText(goal->GetDescription());
  GoalReward* reward = goal->GetReward();
  if (engine::ui::Image* i = rewardIconImage.Get()) {
    // The icon is empty both for a goal without a reward and for a reward with no sprite; either
    // way the image is switched off.
    auto icon = reward ? GoalRewardExtension::GetIcon(reward->GetRewardType()) : std::nullopt;
    i->gameObject()->SetActive(icon.has_value());
    if (icon) i->SetSprite(*icon);
  }
  if (engine::ui::Text* t = rewardAmountText.Get()) {
    t->SetText(reward ? engine::NumberFormat::Integer(reward->GetAmount()) : std::string());
  }
}

void GoalItem::Show(std::function<void()> onShowComplete) {
  onShowCompleteCallback = std::move(onShowComplete);
  PlayShowAnimation();
}

void GoalItem::PlayShowAnimation() {
  RectTransform* c = content.Get();
  // With no content there is nothing to animate, but the completion still runs, so a caller
  // counting finished rows is not left waiting.
  if (!c) {
    OnShowAnimationComplete();
    return;
  }
  Tween::Cancel(c->gameObject());
  c->transform()->SetLocalScale(0.0f);
  // Its place among the rows shown (rows on their way out are inactive).
  size_t place = 0;
  if (engine::Transform* parent = transform()->parent()) {
    // Counts the active siblings ahead of this row. With two ahead, place is 2 and the delay is
    // 0.15 * 2 = 0.3 seconds; the first row has no delay.
    for (size_t i = 0; i < parent->childCount() && parent->GetChild(i) != transform(); ++i) {
      if (parent->GetChild(i)->gameObject()->activeSelf()) ++place;
    }
  }
  const float delay = SHOW_DELAY_PER_ROW * static_cast<float>(place);
  engine::Handle<GoalItem> self(this);
  Tween::Scale(c->gameObject(), 1.0f, SHOW_TIME)
      .SetFrom(engine::Vector2{1.5f, 1.5f})
      .SetDelay(delay)
      .SetEase(engine::Ease::OutBack)
      .SetOnComplete([self] {
        if (GoalItem* item = self.Get()) item->OnShowAnimationComplete();
      });
}

void GoalItem::OnShowAnimationComplete() {
  // Moved to a local first, so the callback can store a new one in the member while this one runs.
  if (auto callback = std::move(onShowCompleteCallback)) callback();
}

void GoalItem::Hide(std::function<void()> onHideComplete) {
  onHideCompleteCallback = std::move(onHideComplete);
  PlayHideAnimation();
}

void GoalItem::PlayHideAnimation() {
  RectTransform* c = content.Get();
  if (!c) {
    OnHideAnimationComplete();
    return;
  }
  Tween::Cancel(c->gameObject());
  engine::Handle<GoalItem> self(this);
  // HIDE_X is an absolute local x for the content, not a distance from where it stands.
  Tween::MoveLocalX(c->gameObject(), HIDE_X, HIDE_TIME).SetEase(engine::Ease::InBack).SetOnComplete([self] {
    if (GoalItem* item = self.Get()) item->OnHideAnimationComplete();
  });
}

void GoalItem::OnHideAnimationComplete() {
  // Held in a local because it is called after Destroy(), when the item's own fields should no
  // longer be relied on.
  auto callback = std::move(onHideCompleteCallback);
  if (RectTransform* c = content.Get()) Tween::Cancel(c->gameObject());
  engine::Destroy(gameObject());
  if (callback) callback();
}

}  // namespace tarvik
