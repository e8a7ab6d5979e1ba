// Campaign runs in the real game scene with the shipped worlds: the aircraft is put through each
// objective in turn (shielded, so the missiles cannot end the run early).
#include "LifecycleFixture.h"
#include "core/CustomEvent.h"
#include "economy/WalletManager.h"
#include "goals/GoalManager.h"
#include "goals/GoalTableData.h"
#include "missiles/MissileLauncher.h"
#include "modes/CampaignGameMode.h"
#include "modes/campaign/Mission.h"
#include "modes/campaign/MissionManager.h"
#include "modes/campaign/MissionObjective.h"
#include "modes/campaign/TimedMission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/PrefsManager.h"

namespace tarvik::test {
namespace {

class CampaignRunTest : public Lifecycle {
 protected:
  void SetUp() override {
    Lifecycle::SetUp();
    StartUp(true);
    ASSERT_NE(game.worlds, nullptr);
    ASSERT_GE(game.worlds->worlds.size(), 3u);
  }

  Mission* Selected() { return CampaignGameMode::GetSelectedMission(); }

  void PlayCampaign() {
    Game().SelectCampaignGameMode();
    Game().PlayGame();
    Run(4.0);
    ASSERT_TRUE(Game().IsPlaying());
  }

  // Flies the aircraft into every objective of the mission in turn, `pause` seconds before each.
  void FlyMission(Mission* mission, float pause = 0.2f) {
    for (MissionObjective* o : mission->objectives) {
      Shielded(pause);
      game.player->transform()->SetPosition(o->GetPosition());
      Shielded(0.1f);
    }
  }

  void Shielded(float seconds) {
    for (float t = 0; t < seconds; t += kFrame) {
      game.player->EnableShield();
      Run(kFrame);
    }
  }
};

TEST_F(CampaignRunTest, PlayWithoutChoosingFliesTheFirstMissionAndAWinShowsCompletedFirst) {
  // The campaign chosen and play pressed at once, no world or mission picked: the first mission
  // of the first world.
  Mission* first = game.worlds->worlds.front()->missionManager->missions.front();
  ASSERT_EQ(Selected(), first);
  const int coins = WalletManager::GetSoftCurrency();
  PlayCampaign();
  EXPECT_TRUE(first->gameObject()->activeSelf());
  EXPECT_TRUE(first->objectives.front()->IsVisible());

  FlyMission(first);
  // Won: the message plays for a moment before the end screen, and nothing hits the aircraft.
  EXPECT_TRUE(game.campaign->IsVictoryPending());
  EXPECT_FALSE(Visible("EndGame"));
  Run(CampaignGameMode::COMPLETED_MESSAGE_DURATION + 0.1f);
  ASSERT_TRUE(Visible("EndGame"));
  ASSERT_EQ(endGame->shown.size(), 1u);
  const EndGameParameter& shown = endGame->shown.back();
  EXPECT_TRUE(shown.IsVictory());
  EXPECT_EQ(shown.GetStarsQuantity(), 3);
  EXPECT_EQ(shown.missionNumber, 1);
  EXPECT_TRUE(shown.rewardsPaid);
  EXPECT_EQ(PrefsManager::GetStars(game.worlds->worlds.front()->GetId(), 1), 3);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), coins + first->GetSoftCurrencyRewards());
  EXPECT_FALSE(first->gameObject()->activeSelf());
  EXPECT_FALSE(Game().IsPlaying());

  // A slower replay earns fewer stars, keeps the stored best and pays nothing again.
  auto* timed = static_cast<TimedMission*>(first);
  PlayCampaign();
  // Far to the side of the course, so that flying straight on passes nothing.
  game.player->transform()->SetPosition(game.player->GetPosition() + engine::Vector2{300, 0});
  Shielded(timed->timeLimit * TimedMission::TWO_STARS_MAX_TIME_INCREMENT_RATE + 1.0f);
  EXPECT_EQ(first->GetCurrentObjectiveIndex(), 0);
  FlyMission(first);
  Run(CampaignGameMode::COMPLETED_MESSAGE_DURATION + 0.1f);
  ASSERT_EQ(endGame->shown.size(), 2u);
  EXPECT_EQ(endGame->shown.back().GetStarsQuantity(), 1);
  EXPECT_FALSE(endGame->shown.back().rewardsPaid);
  EXPECT_EQ(PrefsManager::GetStars(game.worlds->worlds.front()->GetId(), 1), 3);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), coins + first->GetSoftCurrencyRewards());
}

TEST_F(CampaignRunTest, ADefeatShowsNoStarsAndTheMissionStartsAgainAtItsFirstObjective) {
  World* world = game.worlds->worlds[1];
  game.worlds->SelectWorldById(world->GetId());
  world->SelectMissionByMissionNumber(3);
  Mission* mission = Selected();
  ASSERT_EQ(mission->GetMissionNumber(), 3);
  PlayCampaign();
  Shielded(0.2f);
  game.player->transform()->SetPosition(mission->objectives[0]->GetPosition());
  Shielded(0.2f);
  ASSERT_EQ(mission->GetCurrentObjectiveIndex(), 1);
  game.player->DisableShield();
  Crash();
  ASSERT_TRUE(Visible("EndGame"));
  ASSERT_EQ(endGame->shown.size(), 1u);
  EXPECT_FALSE(endGame->shown.back().IsVictory());
  EXPECT_EQ(endGame->shown.back().GetStarsQuantity(), 0);
  EXPECT_EQ(endGame->shown.back().GetRewards().size(), mission->GetRewards().size());
  EXPECT_EQ(PrefsManager::GetStars(world->GetId(), 3), 0);
  EXPECT_FALSE(mission->gameObject()->activeSelf());

  PlayCampaign();
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 0);
  EXPECT_TRUE(mission->objectives[0]->IsVisible());
  EXPECT_FALSE(mission->objectives[1]->IsVisible());
}

TEST_F(CampaignRunTest, HazardsLiveOnlyWithTheirMissionAndTheScoreStaysSurvivals) {
  // Nothing of any mission is in the sky before it is played: no launcher has fired.
  auto launchers = [&] {
    size_t missiles = 0;
    for (World* w : game.worlds->worlds) {
      for (Mission* m : w->missionManager->missions) {
        EXPECT_FALSE(m->gameObject()->activeInHierarchy());
        for (MissionObjective* o : m->objectives) {
          for (Obstacle* h : o->obstacles) {
            if (auto* l = dynamic_cast<MissileLauncher*>(h)) missiles += l->GetMissiles().size();
          }
        }
      }
    }
    return missiles;
  };
  EXPECT_EQ(launchers(), 0u);

  const int highscore = ScoreManager::GetHighscore();
  PlayCampaign();
  ScoreManager::AddTokenScore(40);  // a token taken in a mission
  ScoreManager::AddMissileScore(3);
  EXPECT_EQ(ScoreManager::GetScore(), 0);
  Crash();
  ASSERT_TRUE(Visible("EndGame"));
  EXPECT_EQ(launchers(), 0u);
  EXPECT_EQ(ScoreManager::GetHighscore(), highscore);

  // The next survival run starts at score 0 and level 1, and counts again.
  Game().SelectSurvivalGameMode();
  Game().PlayGame();
  Run(4.0);
  ASSERT_TRUE(Game().IsPlaying());
  EXPECT_EQ(ScoreManager::GetScore(), 0);
  EXPECT_EQ(game.survival->GetLevelManager()->GetCurrentLevel(), 1);
  ScoreManager::AddTokenScore(5);
  EXPECT_EQ(ScoreManager::GetScore(), 5);
}

}  // namespace
}  // namespace tarvik::test

namespace tarvik::test {
namespace {

TEST_F(CampaignRunTest, GoalsCompletedInAMissionArePaidWhenTheRunEnds) {
  GoalManager::Install({GoalRow{1, "CollectTokenGoal", 1, false, 25, 0}});
  const int coins = WalletManager::GetSoftCurrency();
  PlayCampaign();
  EventManager::Dispatch(CustomEvent::TOKEN_COLLECTED, nullptr);
  Crash();
  ASSERT_TRUE(Visible("EndGame"));
  EXPECT_EQ(endGame->shown.back().goalCoins, 25);
  EXPECT_EQ(WalletManager::GetSoftCurrency(), coins + 25);
}

}  // namespace
}  // namespace tarvik::test

namespace tarvik::test {
namespace {

TEST_F(CampaignRunTest, AContinueClearsTheLaunchersMissilesToo) {
  World* world = game.worlds->worlds[1];
  game.worlds->SelectWorldById(world->GetId());
  world->SelectMissionByMissionNumber(6);  // a launcher fires as its first gate shows
  Mission* mission = Selected();
  MissileLauncher* launcher = nullptr;
  for (Obstacle* h : mission->objectives[0]->obstacles) {
    if (auto* l = dynamic_cast<MissileLauncher*>(h)) launcher = l;
  }
  ASSERT_NE(launcher, nullptr);
  videoReady = true;
  PlayCampaign();
  ASSERT_FALSE(launcher->GetMissiles().empty());
  game.player->OnHit();
  Run(1.0);
  ASSERT_TRUE(Visible("ContinuePopup"));
  ASSERT_FALSE(launcher->GetMissiles().empty());
  Tap("ContinuePopup", "VideoButton");
  EXPECT_TRUE(launcher->GetMissiles().empty());
}

}  // namespace
}  // namespace tarvik::test
