/*
 * Runs a goal panel as a cycle: Show() scales the panel in, the goals fetched from GoalManager
 * become rows, and once their entrances finish Update() waits a delay before RefreshGoals() slides
 * out the completed ones. When a row has gone, the panel fetches again or, with no goal left,
 * hides. Two counters link these steps: goalsToShowCount is the size of the last fetch, and
 * goalsAlreadyShownCount rises as entrances end. The refreshed flag keeps Update() idle from one
 * refresh until the next fetch.
 */
#include "goals/GoalWidget.h"

#include <algorithm>

#include "engine/GameObject.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "goals/Goal.h"
#include "goals/GoalManager.h"
#include "goals/InGameGoalItem.h"
#include "ui/UIKit.h"

namespace tarvik {

using engine::Tween;
using engine::ui::RectTransform;

void GoalWidget::Build() {
  if (content) return;
  RectTransform* self = gameObject()->GetComponent<RectTransform>();
  RectTransform* c = ui::Fill(self->transform(), "Content");
  content = c;
  RectTransform* rows = ui::Node(c->transform(), "Rows", {0.5f, 0.5f}, {0, -20}, {GoalItem::WIDTH, GoalItem::HEIGHT});
  rowsContainer = rows;
  // The title on a ribbon over the rows' top edge.
  RectTransform* flag = ui::Node(c->transform(), "BannerFlag", {0.5f, 1}, {0, -15}, {460, 96});
  ui::AddImage(flag, "ui/panel", ui::GOLD)->SetRaycastTarget(false);
  bannerFlag = flag;
  titleText = ui::Label(flag->transform(), "TitleText", {0.5f, 0.5f}, {0, 0}, {420, 80}, 56, ui::INK, true);
}

bool GoalWidget::IsVisible() const { return gameObject()->activeSelf(); }

void GoalWidget::Show() {
  Build();
  DestroyGoalItems();
  goalsAlreadyShownCount = goalsToShowCount = 0;
  showElapsedTime = 0.0f;
  refreshed = false;
  if (engine::ui::Text* t = titleText.Get()) t->SetText(ui::UpperText("mission-goal.title"));
  gameObject()->SetActive(true);
  PlayShowAnimation();
}

void GoalWidget::PlayShowAnimation() {
  RectTransform* c = content.Get();
  if (RectTransform* flag = bannerFlag.Get()) {
    Tween::Cancel(flag->gameObject());
    // Starts the flag 30 units above its place: from 15 it drops to 15 - 30 = -15, the height
    // Build() gave it.
    flag->SetAnchoredPosition({0, 15});
    Tween::MoveLocalY(flag->gameObject(), flag->transform()->localPosition().y - 30.0f, 0.65f)
        .SetEase(engine::Ease::OutBack);
  }
  if (!c) return;
  Tween::Cancel(c->gameObject());
  engine::Handle<GoalWidget> self(this);
  Tween::Scale(c->gameObject(), 1.0f, 0.45f)
      .SetFrom(engine::Vector2{1.25f, 1.25f})
      .SetEase(engine::Ease::OutBack)
      .SetOnComplete([self] {
        if (GoalWidget* w = self.Get()) w->ShowGoals();
      });
}

void GoalWidget::ShowGoals() {
  refreshed = false;
  CreateGoalItems();
}

GoalItem* GoalWidget::MakeGoalItem() {
  RectTransform* parent = rowsContainer.Get();
  RectTransform* row = ui::Fill(parent ? parent->transform() : transform(), "GoalItem");
  return row->gameObject()->AddComponent<InGameGoalItem>();
}

void GoalWidget::AddGoalItem(Goal* goal) {
  GoalItem* item = MakeGoalItem();
  item->Init(this, goal);
  engine::Handle<GoalWidget> self(this);
  // Counting at the end of the entrance, not at creation, holds the refresh delay back until the
  // player can see the row.
  item->Show([self] {
    if (GoalWidget* w = self.Get()) ++w->goalsAlreadyShownCount;
  });
  goalItems.push_back(item);
}

void GoalWidget::CreateGoalItems() {
  GoalManager* manager = GoalManager::GetInstance();
  // The room check must come before GetCurrentGoals(), which is no plain getter: it moves
  // completed goals to the unclaimed list. Calling it with the panel full would use up a completed
  // goal without showing it.
  if (!manager || static_cast<int>(goalItems.size()) >= GoalManager::MAX_GOALS) return;
  const std::vector<Goal*> goals = manager->GetCurrentGoals();
  goalsToShowCount = static_cast<int>(goals.size());
  for (Goal* goal : goals) {
    const bool shown = std::any_of(goalItems.begin(), goalItems.end(), [goal](GoalItem* i) { return i->GetGoal() == goal; });
    if (!shown) AddGoalItem(goal);
  }
}

// The first test stops an empty panel, where both counts are 0, from passing as shown.
bool GoalWidget::IsShowingGoals() const { return goalsToShowCount > 0 && goalsToShowCount == goalsAlreadyShownCount; }

void GoalWidget::Update() {
  if (!IsShowingGoals() || refreshed) return;
  showElapsedTime += engine::Time::deltaTime();
  if (showElapsedTime >= GetRefreshDelay()) {
    showElapsedTime = 0.0f;
    RefreshGoals();
  }
}

void GoalWidget::RefreshGoals() {
  // Set before the search, so a panel with no completed goal is checked once and then left alone
  // until the flag is cleared.
  refreshed = true;
  const bool anyComplete = std::any_of(goalItems.begin(), goalItems.end(), [](GoalItem* i) {
    return i->GetGoal() && i->GetGoal()->IsComplete();
  });
  if (!anyComplete) return;
  engine::Handle<GoalWidget> self(this);
  // Walks backwards so that erasing entry i does not shift those still to be visited. The item
  // leaves goalItems before Hide(), because it destroys itself afterwards and its pointer must not
  // stay in the list.
  for (size_t i = goalItems.size(); i-- > 0;) {
    GoalItem* item = goalItems[i];
    Goal* goal = item->GetGoal();
    if (!goal || !goal->IsComplete()) continue;
    goalItems.erase(goalItems.begin() + static_cast<std::ptrdiff_t>(i));
    OnRemoveGoal(goal);
    item->Hide([self] {
      if (GoalWidget* w = self.Get()) w->OnHideGoalComplete();
    });
  }
}

// With one goal the counts go from 1 of 1 to 0 of 1, so IsShowingGoals() stays false until the
// replacement's entrance brings it back to 1.
void GoalWidget::OnRemoveGoal(Goal*) { --goalsAlreadyShownCount; }

void GoalWidget::OnHideGoalComplete() {
  if (!HasGoal()) {
    Hide(nullptr);
    return;
  }
  refreshed = false;
  CreateGoalItems();
}

// A completed goal that has not been fetched yet counts as well, so the panel stays open to show
// it.
bool GoalWidget::HasGoal() const {
  GoalManager* manager = GoalManager::GetInstance();
  return manager && (manager->HasActiveGoals() || manager->HasRecentlyCompletedGoals());
}

void GoalWidget::Hide(std::function<void()> onHideComplete) {
  onHideCompleteCallback = std::move(onHideComplete);
  RectTransform* c = content.Get();
  engine::Handle<GoalWidget> self(this);
  auto done = [self] {
    GoalWidget* w = self.Get();
    if (!w) return;
    // Taken out before InstantHide() and run after it, so a callback that shows the panel again is
    // not undone by the hiding.
    auto callback = std::move(w->onHideCompleteCallback);
    w->InstantHide();
    if (callback) callback();
  };
  // A panel that is already hidden skips the tween, and the callback then runs inside this call.
  if (!c || !IsVisible()) {
    done();
    return;
  }
  Tween::Cancel(c->gameObject());
  Tween::Scale(c->gameObject(), 0.0f, 0.35f).SetFrom(engine::Vector2{1, 1}).SetEase(engine::Ease::InBack).SetOnComplete(done);
}

void GoalWidget::DestroyGoalItems() {
  if (RectTransform* rows = rowsContainer.Get()) {
    // Walks the container's children, not goalItems, because rows sliding out have already left
    // that list but still have a tween to cancel and an object to remove.
    for (size_t i = rows->transform()->childCount(); i-- > 0;) {
      engine::GameObject* row = rows->transform()->GetChild(i)->gameObject();
      if (GoalItem* item = row->GetComponent<GoalItem>()) {
        if (RectTransform* c = item->GetContent()) Tween::Cancel(c->gameObject());
      }
      // Out of sight at once; removed at the end of the frame.
      row->SetActive(false);
      engine::Destroy(row);
    }
  }
  goalItems.clear();
}

void GoalWidget::InstantHide() {
  DestroyGoalItems();
  if (RectTransform* c = content.Get()) {
    Tween::Cancel(c->gameObject());
    c->transform()->SetLocalScale(1.0f);
  }
  if (RectTransform* flag = bannerFlag.Get()) Tween::Cancel(flag->gameObject());
  goalsAlreadyShownCount = goalsToShowCount = 0;
  gameObject()->SetActive(false);
}

}  // namespace tarvik
