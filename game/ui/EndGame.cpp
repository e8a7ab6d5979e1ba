/*
 * Builds the campaign end screen once and refills it for each finished run. Init lays out the
 * fixed parts and leaves the texts empty; Show reads an EndGameParameter and fills in the result,
 * stars, times, reward lines and button labels. Reward lines are the only parts made per showing:
 * they are collected in rewardItems, whose size also decides where the next line goes, and are
 * destroyed on Hide and before each refill. The buttons lead on to other screens or start the
 * mission again.
 */
#include "ui/EndGame.h"

#include <memory>

#include "UIManagement/UIManager.h"
#include "core/Timer.h"
#include "engine/GameObject.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/TimedMission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/LocalizationManager.h"
#include "ui/EndGameParameter.h"
#include "ui/EndGameReward.h"
#include "ui/MissionSelectionParameter.h"
#include "ui/MissionStarIcon.h"
#include "ui/ScreenNames.h"
#include "ui/ScreenServices.h"
#include "ui/UIKit.h"
#include "ui/WorldSelectionParameter.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;
using engine::ui::RectTransform;

namespace {

// A text over its own outlined copy.
void PairedText(engine::Transform* parent, const char* name, engine::Vector2 at, engine::Vector2 size, int fontSize,
                engine::Color color, engine::Handle<engine::ui::Text>& outer, engine::Handle<engine::ui::Text>& inner) {
  // The ink copy is made first and the coloured one is its child, so the colour draws over the
  // outline. Both need the same string whenever the text changes.
  RectTransform* r = ui::Node(parent, name, {0.5f, 0.5f}, at, size);
  engine::ui::Text* o = ui::AddLabel(r, fontSize, ui::INK, true);
  o->SetOutline(true, ui::INK, 7);
  outer = o;
  inner = ui::AddLabel(ui::Fill(r->transform(), "Inner"), fontSize, color, true);
}

}  // namespace

void EndGame::Init() {
  SetSafeAreaEnabled(true);
  RectTransform* area = ui::Fill(transform(), "SafeArea");
  SetSafeAreaTransform(area);
  UIScreen::Init();
  DestroyRewards();
  // The layout is built once; a repeated Init stops here, with the old reward lines already
  // removed.
  if (levelNameText) return;
  engine::Transform* a = area->transform();
  RectTransform* board = ui::Node(a, "Board", {0.5f, 0.5f}, {0, 260}, {900, 1000});
  ui::AddImage(board, "ui/panel/dark", {1, 1, 1, 0.78f})->SetRaycastTarget(false);
  PairedText(a, "Title", {0, 660}, {820, 100}, 60, ui::WHITE, titleText, titleInnerText);
  PairedText(a, "LevelName", {0, 530}, {860, 160}, 110, ui::GOLD, levelNameText, levelNameInnerText);
  for (int i = 0; i < 3; ++i) {
    // The slots land at x -230, 0 and 230, with the middle one raised from 300 to 330 to form a
    // shallow arch.
    const float x = (static_cast<float>(i) - 1.0f) * 230.0f;
    const float y = i == 1 ? 330.0f : 300.0f;
    RectTransform* slot = ui::Node(a, "StarSlot", {0.5f, 0.5f}, {x, y}, {200, 200});
    ui::AddImage(slot, "icon/star_empty")->SetRaycastTarget(false);
    RectTransform* star = ui::Node(slot->transform(), "Star", {0.5f, 0.5f}, {0, 0}, {200, 200});
    ui::AddImage(star, "icon/star")->SetRaycastTarget(false);
    auto* icon = slot->gameObject()->AddComponent<MissionStarIcon>();
    icon->starIndex = i;
    icon->star = star->gameObject();
    // The full star starts inactive over its empty slot, so only the empty one is seen until the
    // star icon is told to show.
    star->gameObject()->SetActive(false);
    stars.push_back(icon);
  }
  timeText = ui::Label(a, "Time", {0.5f, 0.5f}, {0, 130}, {800, 90}, 62, ui::WHITE, true);
  limitText = ui::Label(a, "TimeLimit", {0.5f, 0.5f}, {0, 50}, {800, 70}, 44, ui::WHITE, false);
  RectTransform* rewards = ui::Node(a, "Rewards", {0.5f, 0.5f}, {0, -180}, {760, 360});
  rewardsContainer = rewards->transform();

  engine::ui::Button* confirm = ui::MakeButton(a, "ConfirmButton", "ui/button/primary", {0.5f, 0}, {-110, 330},
                                               {560, 220}, [this] { OnConfirmButtonClick(); });
  confirmText = ui::AddLabel(ui::Fill(confirm->transform(), "Text", 30), 72, ui::WHITE, true);
  engine::ui::Button* retry = ui::MakeButton(a, "RetryButton", "ui/button/round", {0.5f, 0}, {300, 330}, {200, 200},
                                             [this] { OnRetryButtonClick(); });
  ui::AddIcon(retry, "icon/play", {100, 100}, {6, 4});
  engine::ui::Button* back = ui::MakeButton(a, "BackButton", "ui/button/round", {0, 1}, {100, -100}, {150, 150},
                                            [this] { OnWorldsButtonClick(); });
  ui::AddIcon(back, "icon/back", {84, 84}, {0, 4});
  engine::ui::Button* menu = ui::MakeButton(a, "MenuButton", "ui/button/secondary", {1, 1}, {-190, -100}, {320, 150},
                                            [this] { OnMenuButtonClick(); });
  menuText = ui::AddLabel(ui::Fill(menu->transform(), "Text", 22), 60, ui::INK, true);
}

std::string EndGame::RewardName(MissionRewardType type) {
  // Reward types other than soft currency share one generic name.
  return type == MissionRewardType::SOFT_CURRENCY ? ui::Text("Coins") : ui::Text("end-game.unknown-reward");
}

void EndGame::Show(Com::Quenlow::UI::UIScreenParameterPtr parameters) {
  UIScreen::Show(parameters);
  // The names must match those given to the buttons in Init. Mirroring and all texts are done
  // here, not in Init, so each showing follows the language set at that time.
  ui::MirrorForLanguage(this, {"BackButton", "MenuButton", "ConfirmButton", "RetryButton"});
  // Show may run again without a Hide in between; lines left over would also push the new ones
  // down.
  DestroyRewards();
  // A missing parameter, or one of another type, is treated as a failed run with no stars, mission
  // name or rewards.
  auto p = std::dynamic_pointer_cast<EndGameParameter>(parameters);
  const bool victory = p && p->IsVictory();
  // The large gold LevelName text carries the result, and the smaller Title text above it carries
  // the mission's name.
  SetTitle(victory ? ui::UpperText("end-game.victory") : ui::UpperText("end-game.failed"));
  const int earned = p ? p->GetStarsQuantity() : 0;
  for (size_t i = 0; i < stars.size(); ++i) {
    // With 2 stars earned, slots 0 and 1 show and slot 2 hides; a count above the number of slots
    // simply shows them all.
    if (static_cast<int>(i) < earned) {
      stars[i]->Show();
    } else {
      stars[i]->Hide();
    }
  }
  std::string missionName;
  if (p && !p->worldName.empty()) {
    missionName = ui::Text(p->worldName) + " - " +
                  LocalizationManager::GetText("mission.name", std::to_string(p->missionNumber));
  }
  if (engine::ui::Text* t = titleText.Get()) t->SetText(missionName);
  if (engine::ui::Text* t = titleInnerText.Get()) t->SetText(missionName);
  // The three-star limit of the mission just played, when it is the current one.
  WorldManager* worlds = WorldManager::GetInstance();
  World* world = worlds ? worlds->GetCurrentWorld() : nullptr;
  const auto* timed = world ? dynamic_cast<const TimedMission*>(world->GetCurrentMission()) : nullptr;
  if (engine::ui::Text* t = timeText.Get()) {
    // The time taken appears only after a win, while the limit below appears for any current timed
    // mission, won or lost.
    t->SetText(victory && p ? LocalizationManager::GetText("end-game.time", Timer::Format(p->missionTime)) : std::string());
  }
  if (engine::ui::Text* t = limitText.Get()) {
    t->SetText(timed ? LocalizationManager::GetText("end-game.three-stars", Timer::Format(timed->timeLimit)) : std::string());
  }
  if (p) {
    // A victory that paid nothing had paid before: the player sees why the balance did not move.
    const std::string note = victory && !p->rewardsPaid ? ui::Text("end-game.reward-earned") : std::string();
    for (const MissionReward& r : p->GetRewards()) AddReward(r, note);
    // Goal coins do not depend on the result, so this line can follow a lost run too. It takes the
    // next free place: after one reward it sits at y 0.
    if (p->goalCoins > 0) {
      EndGameReward* line = EndGameReward::Create(rewardsContainer.Get(),
                                                  {0, 120.0f - static_cast<float>(rewardItems.size()) * EndGameReward::HEIGHT});
      line->Init(ui::Text("mission-goal.title"), p->goalCoins, "icon/coin", std::string());
      rewardItems.push_back(line);
    }
  }
  if (confirmText) confirmText->SetText(ui::UpperText("end-game.missions-button"));
  if (menuText) menuText->SetText(ui::UpperText("common.menu"));
}

void EndGame::SetTitle(const std::string& text) { SetLevelName(text); }

void EndGame::SetLevelName(const std::string& text) {
  if (engine::ui::Text* t = levelNameText.Get()) t->SetText(text);
  if (engine::ui::Text* t = levelNameInnerText.Get()) t->SetText(text);
}

// Reads the inner copy, which SetLevelName keeps equal to the outer one; after Show this is the
// won or failed title.
std::string EndGame::GetLevelNameText() const {
  engine::ui::Text* t = levelNameInnerText.Get();
  return t ? t->text() : std::string();
}

void EndGame::AddReward(const MissionReward& reward, const std::string& note) {
  // Lines stack downwards by their own height: the first at 120, the second at 0, the third at
  // -120, which fills the 360 high container.
  const float y = 120.0f - static_cast<float>(rewardItems.size()) * EndGameReward::HEIGHT;
  EndGameReward* line = EndGameReward::Create(rewardsContainer.Get(), {0, y});
  line->Init(RewardName(reward.rewardType), reward.amount,
             reward.rewardType == MissionRewardType::SOFT_CURRENCY ? "icon/coin" : "icon/star", note);
  rewardItems.push_back(line);
}

void EndGame::Hide() {
  UIScreen::Hide();
  DestroyRewards();
}

void EndGame::DestroyRewards() {
  // The list holds plain pointers, so it is emptied as soon as the lines are destroyed.
  for (EndGameReward* r : rewardItems) r->Destroy();
  rewardItems.clear();
}

void EndGame::OnBackButtonClick(bool /*deviceButton*/) {
  // The back key acts only while this is the top screen, so one press does not also leave a screen
  // lying underneath.
  if (!ui::IsTopBackScreen(this)) return;
  OnWorldsButtonClick();
}

void EndGame::OnConfirmButtonClick() {
  WorldManager* worlds = WorldManager::GetInstance();
  World* world = worlds ? worlds->GetCurrentWorld() : nullptr;
  // Read afresh, so the stars just earned show.
  UIManager::Show(ScreenNames::MISSION_SELECTION,
                  std::make_shared<MissionSelectionParameter>(world, world ? world->GetMissionsData() : std::vector<MissionData>{}));
}

void EndGame::OnRetryButtonClick() {
  // The campaign mode has to be selected before the game starts; the hook is optional and skipped
  // when unset.
  if (ScreenServices::Get().selectCampaignGameMode) ScreenServices::Get().selectCampaignGameMode();
  ScreenServices::PlayGame();
}

void EndGame::OnWorldsButtonClick() {
  WorldManager* m = WorldManager::GetInstance();
  UIManager::Show(ScreenNames::WORLD_SELECTION,
                  std::make_shared<WorldSelectionParameter>(m ? m->GetWorldsData() : std::vector<WorldData>{}));
}

void EndGame::OnMenuButtonClick() { UIManager::Show(ScreenNames::MENU); }

}  // namespace tarvik
