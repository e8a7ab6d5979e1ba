#include "ui/WorldSelection.h"

#include <memory>

#include "UIManagement/UIManager.h"
#include "engine/GameObject.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "ui/MissionSelectionParameter.h"
#include "ui/ScreenNames.h"
#include "ui/UIKit.h"
#include "ui/WorldSelectionParameter.h"
#include "ui/WorldView.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::ui::RectTransform;

void WorldSelection::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  scrollController.Init();
  if (titleText) return;
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 1}, {0, -230}, {820, 150}, 88, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 5);
  RectTransform* strip = ui::Node(a, "WorldsStrip", {0.5f, 0.5f}, {0, 80}, {WorldView::WIDTH, WorldView::HEIGHT});
  scrollController.containerToMove = strip;
  worldsViewsContainer = strip->transform();

  engine::ui::Button* left = ui::MakeButton(a, "PreviousWorldButton", "ui/button/round", {0, 0.5f}, {90, 80}, {150, 150},
                                            [this] { MoveToPreviousWorld(); });
  ui::AddIcon(left, "icon/back", {84, 84}, {0, 4});
  leftArrow = left->gameObject();
  engine::ui::Button* right = ui::MakeButton(a, "NextWorldButton", "ui/button/round", {1, 0.5f}, {-90, 80}, {150, 150},
                                             [this] { MoveToNextWorld(); });
  engine::ui::Image* rightIcon = ui::AddIcon(right, "icon/back", {84, 84}, {0, 4});
  rightIcon->transform()->SetLocalScale(engine::Vector2{-1, 1});  // the back arrow, turned to point on
  rightArrow = right->gameObject();

  engine::ui::Button* confirm = ui::MakeButton(a, "ConfirmButton", "ui/button/primary", {0.5f, 0}, {0, 330}, {620, 220},
                                               [this] { OnConfirmButtonClick(); });
  confirmText = ui::AddLabel(ui::Fill(confirm->transform(), "Text", 30), 80, ui::WHITE, true);
  engine::ui::Button* close = ui::MakeButton(a, "CloseButton", "ui/button/round", {0, 1}, {100, -100}, {150, 150},
                                             [this] { OnCloseButtonClick(); });
  ui::AddIcon(close, "icon/back", {84, 84}, {0, 4});
}

void WorldSelection::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(parameters);
  // Right to left the way back sits top right, its arrow pointing out, and the worlds page from
  // the right: the next one comes from the left, its arrow on that side pointing there.
  ui::MirrorForLanguage(this, {"CloseButton", "PreviousWorldButton", "NextWorldButton"});
  if (engine::Transform* area = transform()->Find("SafeArea")) {
    for (const char* name : {"CloseButton", "PreviousWorldButton", "NextWorldButton"}) {
      engine::Transform* button = area->Find(name);
      if (engine::Transform* arrow = button ? button->Find("Icon") : nullptr) {
        ui::MirrorForLanguage(arrow->gameObject()->GetComponent<RectTransform>(), true);
      }
    }
  }
  if (titleText) titleText->SetText(ui::UpperText("world-selection.title"));
  if (confirmText) confirmText->SetText(ui::UpperText("world-selection.play-button"));
  scrollController.Clear();
  std::vector<WorldData> worlds;
  if (auto p = std::dynamic_pointer_cast<WorldSelectionParameter>(parameters)) {
    worlds = p->GetWorldsData();
  } else if (WorldManager* m = WorldManager::GetInstance()) {
    worlds = m->GetWorldsData();
  }
  WorldManager* manager = WorldManager::GetInstance();
  int current = 0;
  for (size_t i = 0; i < worlds.size(); ++i) {
    const WorldData& data = worlds[i];
    WorldView* view = WorldView::Create(worldsViewsContainer.Get());
    int stars = 0, maxStars = 0;
    if (World* w = manager ? manager->FindWorld(data.id) : nullptr) {
      for (const MissionData& m : w->GetMissionsData()) {
        stars += m.stars;
        maxStars += 3;
      }
      if (w == manager->GetCurrentWorld()) current = static_cast<int>(i);
    }
    view->Init(data, stars, maxStars);
    scrollController.AddWorldView(view);
  }
  // Reopened on the world chosen last, strip and current card agreeing.
  scrollController.JumpTo(current);
  RefreshArrows();
}

void WorldSelection::Hide() {
  scrollController.Clear();
  UIScreen::Hide();
}

void WorldSelection::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  OnCloseButtonClick();
}

void WorldSelection::OnConfirmButtonClick() {
  WorldView* view = scrollController.GetCurrentWorldView();
  WorldManager* manager = WorldManager::GetInstance();
  // No worlds to show: nothing to confirm.
  if (!view || !manager) return;
  manager->SelectWorldById(view->GetWorldId());
  World* world = manager->GetCurrentWorld();
  if (!world || world->GetId() != view->GetWorldId()) return;
  UIManager::Show(ScreenNames::MISSION_SELECTION, std::make_shared<MissionSelectionParameter>(world, world->GetMissionsData()));
}

void WorldSelection::OnCloseButtonClick() { UIManager::Show(ScreenNames::GAME_MODE_SELECTION); }

void WorldSelection::MoveToNextWorld() {
  scrollController.MoveToNextWorld();
  RefreshArrows();
}

void WorldSelection::MoveToPreviousWorld() {
  scrollController.MoveToPreviousWorld();
  RefreshArrows();
}

void WorldSelection::RefreshArrows() {
  if (engine::GameObject* l = leftArrow.Get()) l->SetActive(scrollController.HasPrevious());
  if (engine::GameObject* r = rightArrow.Get()) r->SetActive(scrollController.HasNext());
}

}  // namespace tarvik
