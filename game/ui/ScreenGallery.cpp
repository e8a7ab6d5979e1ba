#include "ui/ScreenGallery.h"

#include <iterator>
#include <memory>
#include <vector>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "core/GameManager.h"
#include "modes/CampaignGameMode.h"
#include "modes/campaign/MissionReward.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "ui/EndGameParameter.h"
#include "goals/GameOverGoalCompleteWidget.h"
#include "goals/GoalManager.h"
#include "goals/GoalWidget.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"
#include "ui/GameOver.h"
#include "ui/InGame.h"
#include "ui/GameOverParameter.h"
#include "ui/InGame.h"
#include "ui/MissionCompletedMessage.h"
#include "ui/DailyGallery.h"
#include "ui/LeaderboardGallery.h"
#include "ui/ScreenNames.h"
#include "tutorial/TutorialManager.h"
#include "ui/StoreGallery.h"
#include "ui/TarvikPopup.h"
#include "ui/TarvikScreens.h"
#include "core/PauseManager.h"
#include "modes/GameCountDown.h"

namespace tarvik {

using Com::Quenlow::UI::UIManager;

namespace {

// The campaign's in-flight pictures fly this mission: the third world's fourth has gates, a
// cannon, a launcher and a tile around its first objectives.
constexpr int kSampleWorldIndex = 2;
constexpr int kSampleMission = 4;

void SelectSampleMission() {
  WorldManager* worlds = WorldManager::GetInstance();
  if (!worlds) return;
  worlds->Init();
  if (worlds->worlds.size() > static_cast<size_t>(kSampleWorldIndex)) {
    worlds->SelectWorldById(worlds->worlds[kSampleWorldIndex]->GetId());
  }
  if (World* w = worlds->GetCurrentWorld()) w->SelectMissionByMissionNumber(kSampleMission);
}
// The goal a picture shows: the current one, else the next, else the table's first.
Goal* SampleGoal() {
  GoalManager* goals = GoalManager::GetInstance();
  if (!goals) return nullptr;
  if (goals->HasActiveGoals()) return goals->GetActiveGoals().front();
  if (Goal* next = goals->GetNextGoal()) return next;
  return goals->GetGoals().empty() ? nullptr : goals->GetGoals().front().get();
}

bool ShowGoalView(const std::string& name) {
  if (name == ScreenGallery::GOALS_PANEL || name == ScreenGallery::GOAL_COMPLETE) {
    // A returning player's run: the panel opens before the countdown (in memory only).
    if (name == ScreenGallery::GOALS_PANEL) {
      if (auto record = SaveManger::GetSaveData<TarvikSaveData>()) record->SetAlreadyPlayed(true);
    }
    if (!ScreenGallery::Show(ScreenNames::IN_GAME)) return false;
    if (name == ScreenGallery::GOAL_COMPLETE) {
      if (InGame* screen = InGame::GetInstance()) screen->OnGoalComplete(SampleGoal());
    }
    return true;
  }
  if (!ScreenGallery::Show(ScreenNames::GAME_OVER)) return false;
  auto* screen = dynamic_cast<GameOver*>(UIManager::GetScreenByName(ScreenNames::GAME_OVER));
  GameOverGoalCompleteWidget* panel = screen ? screen->GetGoalCompleteWidget() : nullptr;
  if (panel) {
    Goal* goal = SampleGoal();
    panel->ShowPreview(goal ? std::vector<Goal*>{goal} : std::vector<Goal*>{});
  }
  return true;
}

// The tutorial's steps, each over the start of a run: its step key, and whether the player holds
// the step's control (the release instructions).
constexpr const char* kTutorialNames[] = {"TutorialTurnLeft",  "TutorialTurnLeftRelease",  "TutorialTurnRight",
                                          "TutorialTurnRightRelease", "TutorialToken", "TutorialMissile"};
struct TutorialPicture {
  const char* name;
  const char* key;
  bool hold;
};
constexpr TutorialPicture kTutorialPictures[] = {
    {kTutorialNames[0], "turn left", false},  {kTutorialNames[1], "turn left", true},
    {kTutorialNames[2], "turn right", false}, {kTutorialNames[3], "turn right", true},
    {kTutorialNames[4], "token", false},      {kTutorialNames[5], "missile", false},
};
static_assert(std::size(kTutorialNames) == std::size(kTutorialPictures));

}  // namespace

const char* const* ScreenGallery::TutorialNames(int* count) {
  if (count) *count = static_cast<int>(std::size(kTutorialNames));
  return kTutorialNames;
}

bool ScreenGallery::Show(const std::string& name, std::string* error) {
  if (name == GOALS_PANEL || name == GOAL_COMPLETE || name == GAME_OVER_GOALS) return ShowGoalView(name);
  UIManager* manager = UIManager::GetInstance();
  if (LeaderboardGallery::Handles(name)) return LeaderboardGallery::Show(name, error);
  if (DailyGallery::Handles(name)) return DailyGallery::Show(name, error);
  for (const TutorialPicture& p : kTutorialPictures) {
    if (name != p.name || !manager || !UIManager::GetScreenByName(ScreenNames::IN_GAME)) continue;
    TutorialManager* tutorial = TutorialManager::GetInstance();
    GameManager* gm = GameManager::GetInstance();
    if (!tutorial || !gm) break;
    for (Com::Quenlow::UI::UIScreen* s : manager->GetActiveScreens()) UIManager::Hide(s->gameObject()->name());
    gm->PlayGame();
    // The run's start re-armed the steps: the chain now runs to this one at "PLAY" and holds it.
    tutorial->Preview(p.key, p.hold);
    return true;
  }
  const bool storeView = manager && (name == ScreenNames::CONVERT_CURRENCY_POPUP || name.find('.') != std::string::npos);
  const bool campaignRun = name == CAMPAIGN_IN_GAME || name == MISSION_COMPLETED;
  if (!manager || (!UIManager::GetScreenByName(name) && !storeView && !campaignRun)) {
    if (error) {
      int count = 0;
      const char* const* names = TarvikScreens::Names(&count);
      *error = "no screen named '" + name + "'; the screens are:";
      for (int i = 0; i < count; ++i) *error += std::string(" ") + names[i];
      *error += std::string(" ") + CAMPAIGN_IN_GAME + " " + MISSION_COMPLETED;
      *error += std::string("; and the goal views: ") + GOALS_PANEL + " " + GOAL_COMPLETE + " " + GAME_OVER_GOALS;
      names = StoreGallery::Names(&count);
      for (int i = 0; i < count; ++i) *error += std::string(" ") + names[i];
      names = LeaderboardGallery::Names(&count);
      for (int i = 1; i < count; ++i) *error += std::string(" ") + names[i];
      names = DailyGallery::Names(&count);
      for (int i = 0; i < count; ++i) *error += std::string(" ") + names[i];
      for (const TutorialPicture& p : kTutorialPictures) *error += std::string(" ") + p.name;
    }
    return false;
  }
  // Start from nothing on view.
  for (Com::Quenlow::UI::UIScreen* s : manager->GetActiveScreens()) UIManager::Hide(s->gameObject()->name());
  if (Com::Quenlow::UI::UIScreen* current = manager->GetCurrentScreen()) UIManager::Hide(current->gameObject()->name());

  if (storeView) {
    if (StoreGallery::Show(name)) return true;
    if (error) *error = "no screen named '" + name + "'";
    return false;
  }

  const bool overRun = name == ScreenNames::IN_GAME || name == ScreenNames::PAUSE ||
                       name == ScreenNames::CONTINUE_POPUP || name == ScreenNames::TARVIK_POPUP;
  if (overRun) {
    if (GameManager* gm = GameManager::GetInstance()) gm->PlayGame();
    // A scene without the run's modes still shows the HUD, without a run behind it.
    if (!manager->GetCurrentScreen() || manager->GetCurrentScreen()->gameObject()->name() != ScreenNames::IN_GAME) {
      UIManager::Show(ScreenNames::IN_GAME);
    }
    if (name != ScreenNames::IN_GAME) {
      // Over a run in play: the goal panel before its countdown is gone by then.
      if (InGame* screen = InGame::GetInstance(); screen && screen->GetGoalWidget()) screen->GetGoalWidget()->InstantHide();
      if (name == ScreenNames::PAUSE) {
        // As a player pauses: the countdown stops and no digit shows behind the popup.
        if (InGame* screen = InGame::GetInstance(); screen && screen->GetGameCountDown()) screen->GetGameCountDown()->Stop();
        PauseManager::SetPauseEnabled(true);
        PauseManager::Pause();
      }
      UIManager::Show(name);
      // The alert as it plays (on its own it gives way to the continue offer within a second).
      if (auto* alert = dynamic_cast<TarvikPopup*>(UIManager::GetScreenByName(name))) alert->HoldAlert();
    }
    return true;
  }
  if (campaignRun) {
    // A mission in flight (its pointer and hazards once the countdown is over), or its win.
    SelectSampleMission();
    if (GameManager* gm = GameManager::GetInstance()) {
      gm->SelectCampaignGameMode();
      gm->PlayGame();
    }
    if (name == MISSION_COMPLETED) {
      InGame* inGame = InGame::GetInstance();
      if (InGameCampaignContent* panel = inGame ? inGame->GetCampaignContent() : nullptr) {
        if (MissionCompletedMessage* message = panel->GetMessage()) message->ShowSuccess();
      }
    }
    return true;
  }
  if (name == ScreenNames::END_GAME) {
    SelectSampleMission();
    auto p = std::make_shared<EndGameParameter>(true, SAMPLE_STARS,
                                                std::vector<MissionReward>{{MissionRewardType::SOFT_CURRENCY, SAMPLE_REWARD}});
    if (World* w = WorldManager::GetInstance() ? WorldManager::GetInstance()->GetCurrentWorld() : nullptr) p->worldName = w->GetName();
    p->missionNumber = kSampleMission;
    p->missionTime = SAMPLE_MISSION_TIME;
    p->rewardsPaid = true;
    UIManager::Show(name, p);
    return true;
  }
  if (name == ScreenNames::GAME_OVER) {
    // As at the end of a run: the score paid as coins ("+N coins").
    if (auto* screen = dynamic_cast<GameOver*>(UIManager::GetScreenByName(name))) screen->EnableScoreToCurrencyConversion();
    UIManager::Show(name, std::make_shared<GameOverParameter>(SAMPLE_SCORE, SAMPLE_BEST_SCORE));
    return true;
  }
  const bool popup = UIManager::GetScreenByName(name)->IsPopup();
  // The loading screen comes up on its own at start-up, with no menu through it.
  if (popup && name != ScreenNames::LOADING) UIManager::Show(ScreenNames::MENU);
  UIManager::Show(name);
  return true;
}

}  // namespace tarvik
