/*
 * Shows a world's missions as a grid of buttons, with the world's name and a count of stars. Init
 * builds the fixed frame once; the mission buttons are made afresh on each Show and destroyed on
 * Hide. Their data comes from the screen's parameter or, failing that, from the current world. A
 * chosen mission leads through OnMissionSelected into play, while back leads to the world
 * selection.
 */
#include "ui/MissionSelection.h"

#include <memory>
#include <string>

#include "UIManagement/UIManager.h"
#include "engine/text/NumberFormat.h"
#include "engine/GameObject.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "ui/MissionSelectionParameter.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/SelectMissionButton.h"
#include "ui/UIKit.h"
#include "ui/WorldSelectionParameter.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::ui::RectTransform;

void MissionSelection::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  // Comes before the early return, so that a repeated Init also removes buttons left from an
  // earlier show.
  DestroyButtons();
  if (titleText) return;
  engine::Transform* a = area->transform();
  titleText = ui::Label(a, "Title", {0.5f, 1}, {0, -230}, {760, 150}, 88, ui::WHITE, true);
  titleText->SetOutline(true, ui::INK, 5);
  RectTransform* board = ui::Node(a, "MissionsBoard", {0.5f, 0.5f}, {0, 120}, {1000, 820});
  ui::AddImage(board, "ui/panel/dark", {1, 1, 1, 0.75f})->SetRaycastTarget(false);
  selectMissionButtonsContainer = board->transform();
  RectTransform* starIcon = ui::Node(a, "StarIcon", {0.5f, 1}, {-90, -360}, {80, 80});
  ui::AddImage(starIcon, "icon/star")->SetRaycastTarget(false);
  starsText = ui::Label(a, "Stars", {0.5f, 1}, {50, -360}, {220, 80}, 60, ui::GOLD, true);
  starsText->SetOutline(true, ui::INK, 4);

  engine::ui::Button* back = ui::MakeButton(a, "BackButton", "ui/button/round", {0, 1}, {100, -100}, {150, 150},
                                            [this] { OnWorldsButtonClick(); });
  ui::AddIcon(back, "icon/back", {84, 84}, {0, 4});
  engine::ui::Button* menu = ui::MakeButton(a, "MenuButton", "ui/button/secondary", {0.5f, 0}, {0, 330}, {520, 190},
                                            [this] { OnMenuButtonClick(); });
  menuText = ui::AddLabel(ui::Fill(menu->transform(), "Text", 30), 70, ui::INK, true);
}

void MissionSelection::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  // The pointer is copied, not moved, because the parameter is read again below.
  UIScreen::Show(parameters);
  ui::MirrorForLanguage(this, {"BackButton", "StarIcon", "Stars"});
  // Two shows without a hide between them would otherwise lay a second set of buttons over the
  // first.
  DestroyButtons();
  std::vector<MissionData> missions;
  // The cast gives null both for a missing parameter and for one of another type, so either case
  // falls back to the manager's current world. With no world there, the title is empty and the
  // grid has no buttons.
  if (auto p = std::dynamic_pointer_cast<MissionSelectionParameter>(parameters)) {
    world = p->GetWorld();
    missions = p->GetMissionsData();
  } else {
    WorldManager* m = WorldManager::GetInstance();
    world = m ? m->GetCurrentWorld() : nullptr;
    if (world) missions = world->GetMissionsData();
  }
  if (titleText) titleText->SetText(world ? ui::Upper(ui::Text(world->GetName())) : std::string());
  if (menuText) menuText->SetText(ui::UpperText("common.menu"));
  int stars = 0;
  // Rounds up so that a part-filled last row counts: if COLUMNS were 4, 9 missions would give (9 +
  // 3) / 4 = 3 rows. An empty list gives 0.
  const int rows = (static_cast<int>(missions.size()) + COLUMNS - 1) / COLUMNS;
  const float step = SelectMissionButton::SIZE + 14.0f;
  // The board fits its rows.
  if (auto* board = selectMissionButtonsContainer ? selectMissionButtonsContainer->gameObject()->GetComponent<RectTransform>() : nullptr) {
    // One step for each row plus 60 to spare, so an empty list leaves a strip 60 high.
    board->SetSizeDelta({1000, static_cast<float>(rows) * step + 60.0f});
  }
  for (size_t i = 0; i < missions.size(); ++i) {
    const int col = static_cast<int>(i) % COLUMNS;
    const int row = static_cast<int>(i) / COLUMNS;
    // Missions follow the reading order: from the right in a right-to-left language.
    const float side = ui::RightToLeft() ? -1.0f : 1.0f;
    // Centres the grid on the board. If COLUMNS were 3, the columns would sit at -1, 0 and 1
    // steps; with 3 rows, row 0 sits one step above the middle and row 2 one step below.
    const engine::Vector2 at{side * (static_cast<float>(col) - (COLUMNS - 1) * 0.5f) * step,
                             ((rows - 1) * 0.5f - static_cast<float>(row)) * step};
    SelectMissionButton* b = SelectMissionButton::Create(selectMissionButtonsContainer.Get(), at);
    b->Init(world, missions[i], [this] { OnMissionSelected(); });
    selectMissionButtons.push_back(b);
    stars += missions[i].stars;
  }
  // The total allows three stars for each mission, so 14 stars over 9 missions read 14 / 27.
  if (starsText) starsText->SetText(engine::NumberFormat::Isolate(engine::NumberFormat::Integer(stars) + " / " + engine::NumberFormat::Integer(static_cast<int64_t>(3 * missions.size()))));
}

void MissionSelection::Hide() {
  DestroyButtons();
  UIScreen::Hide();
}

void MissionSelection::DestroyButtons() {
  // The list is emptied right after the buttons are told to go, so no pointer to them is kept and
  // a second call finds nothing to destroy.
  for (SelectMissionButton* b : selectMissionButtons) b->Destroy();
  selectMissionButtons.clear();
}

void MissionSelection::OnBackButtonClick(bool /*deviceButton*/) {
  if (!ui::IsTopBackScreen(this)) return;
  OnWorldsButtonClick();
}

// The button has selected its mission on the world already.
void MissionSelection::OnMissionSelected() {
  // The hook is optional. When set, it runs before PlayGame, so that campaign mode is chosen by
  // the time play starts.
  if (ScreenServices::Get().selectCampaignGameMode) ScreenServices::Get().selectCampaignGameMode();
  ScreenServices::PlayGame();
}

void MissionSelection::OnWorldsButtonClick() {
  WorldManager* m = WorldManager::GetInstance();
  // Without a manager the world screen still gets a parameter, holding an empty list.
  UIManager::Show(ScreenNames::WORLD_SELECTION,
                  std::make_shared<WorldSelectionParameter>(m ? m->GetWorldsData() : std::vector<WorldData>{}));
}

void MissionSelection::OnMenuButtonClick() { UIManager::Show(ScreenNames::MENU); }

}  // namespace tarvik
