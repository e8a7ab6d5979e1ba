// Worlds, missions and objectives in a small scene: a stand-in aircraft (a dynamic body tagged
// "Player") is flown through objectives placed by hand.
#include <gtest/gtest.h>

#include "engine/GameObject.h"
#include "engine/physics/CircleCollider2D.h"
#include "engine/physics/LayerMask.h"
#include "engine/physics/Rigidbody2D.h"
#include "engine/storage/PlayerPrefs.h"
#include "missiles/Obstacle.h"
#include "modes/campaign/CheckPointMissionObjective.h"
#include "modes/campaign/CollectTokenMissionObjective.h"
#include "modes/campaign/FinalGoalArrow.h"
#include "modes/campaign/MissionFinalGoal.h"
#include "modes/campaign/MissionManager.h"
#include "modes/campaign/TimedMission.h"
#include "modes/campaign/World.h"
#include "modes/campaign/WorldManager.h"
#include "persistence/PrefsManager.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

// Asks for the stars inside the callback, because the mission is reset after telling its observers
// and would then give 0. The mission must be set before the first completion, and the duration
// before each one. A value of -1 means that no completion has been seen.
struct CompletionProbe : IMissionCompleteObserver {
  Mission* mission = nullptr;
  int completions = 0;
  int starsAtCompletion = -1;
  float duration = 0.0f;
  void OnMissionComplete() override {
    ++completions;
    starsAtCompletion = mission->GetStars(duration);
  }
};

class CampaignMissionTest : public TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    engine::GameObject* a = Create("Aircraft");
    a->SetTag("Player");
    a->SetLayer(engine::LayerMask::NameToLayer("Player"));
    a->AddComponent<engine::Rigidbody2D>(engine::RigidbodyType2D::Dynamic)->SetFixedRotation(true);
    a->AddComponent<engine::CircleCollider2D>(0.3f)->SetIsTrigger(true);
    aircraft = a->transform();
    // Well below the objectives, which start at y = 10, so nothing is touched before a test moves
    // the aircraft.
    aircraft->SetPosition({0, -50});
    worldObject = Create("World");
    world = worldObject->AddComponent<World>();
    world->id = 7;
    world->missionManager = worldObject->AddComponent<MissionManager>();
  }

  void TearDown() override {
    TestWorld::TearDown();
    engine::PlayerPrefs::Close();
  }

  // A mission of objectives at (0, 10), (0, 20), ...: gates, then a final goal.
  TimedMission* AddMission(int gates, float timeLimit = 60.0f) {
    engine::GameObject* m = scene().CreateGameObject("Mission", worldObject->transform());
    auto* mission = m->AddComponent<TimedMission>();
    mission->timeLimit = timeLimit;
    // Runs one step past the gates, and that last step makes the final goal. With 2 gates the
    // objectives lie at y = 10, 20 and 30; with none, the goal alone lies at 10.
    for (int i = 0; i <= gates; ++i) {
      engine::GameObject* o = scene().CreateGameObject("Objective", m->transform());
      o->transform()->SetPosition({0, 10.0f * static_cast<float>(i + 1)});
      o->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
      MissionObjective* objective = nullptr;
      if (i < gates) {
        objective = o->AddComponent<CheckPointMissionObjective>();
      } else {
        objective = o->AddComponent<MissionFinalGoal>();
      }
      // The order in this list is the order in which the objectives have to be passed.
      mission->objectives.push_back(objective);
    }
    world->missionManager->missions.push_back(mission);
    return mission;
  }

  // The aircraft enters the objective at `index` and leaves it again.
  void FlyThrough(Mission* mission, size_t index) {
    // Contacts are found while frames run, so the aircraft stays two frames inside and two
    // outside. It is parked at x = 40, clear of the column of objectives at x = 0, so that the
    // next call is a new entry even into the same objective.
    aircraft->SetPosition(mission->objectives[index]->GetPosition());
    Frame();
    Frame();
    aircraft->SetPosition({40, -50});
    Frame();
    Frame();
  }

  engine::Transform* aircraft = nullptr;
  engine::GameObject* worldObject = nullptr;
  World* world = nullptr;
};

TEST_F(CampaignMissionTest, StarsFollowTheTimeLimitAndNeedACompleteMission) {
  TimedMission* mission = AddMission(0, 60.0f);
  world->Init();
  CompletionProbe probe;
  probe.mission = mission;
  mission->AddMissionCompleteObserver(&probe);
  // 10 s would be well inside the limit, so the 0 comes from the mission not being complete.
  EXPECT_EQ(mission->GetStars(10.0f), 0);  // not complete
  const struct {
    float seconds;
    // With a limit of 60 s, three stars include 60 itself. Two stars reach 81 s, which is 60 x
    // 1.35 and still counts, while 81.1 s gives one. However long the flight, a complete mission
    // keeps one star.
    int stars;
  } cases[] = {{30.0f, 3}, {60.0f, 3}, {81.0f, 2}, {81.1f, 1}, {500.0f, 1}};
  for (const auto& c : cases) {
    probe.duration = c.seconds;
    // Each round needs its own Play, since completing the mission resets it and takes it out of
    // the sky.
    mission->Play();
    FlyThrough(mission, 0);
    EXPECT_EQ(probe.starsAtCompletion, c.stars) << c.seconds;
  }
  // A mission with a single objective completes on it, and is reset after telling its observers.
  EXPECT_EQ(probe.completions, static_cast<int>(std::size(cases)));
  EXPECT_FALSE(mission->IsComplete());
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 0);
}

TEST_F(CampaignMissionTest, OnlyTheCurrentObjectiveCompletesAndOnlyOnce) {
  TimedMission* mission = AddMission(2);
  world->Init();
  CompletionProbe probe;
  probe.mission = mission;
  mission->AddMissionCompleteObserver(&probe);
  // Init leaves the mission inactive; Play brings it into the sky.
  EXPECT_FALSE(mission->gameObject()->activeSelf());
  mission->Play();
  EXPECT_TRUE(mission->objectives[0]->IsVisible());
  EXPECT_FALSE(mission->objectives[1]->IsVisible());

  // Later objectives are out of the sky: flying through their places does nothing.
  FlyThrough(mission, 2);
  FlyThrough(mission, 1);
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 0);

  FlyThrough(mission, 0);
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 1);
  // The passed gate stays in the sky, but passing it again, back and forth, moves nothing on.
  EXPECT_TRUE(mission->objectives[0]->IsVisible());
  // Gate 0 is still there to be touched, so the repeated contacts do reach it. The index has to
  // stay at 1, and gate 1 must not be passed in its place.
  for (int pass = 0; pass < 4; ++pass) FlyThrough(mission, 0);
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 1);
  EXPECT_FALSE(mission->objectives[0]->Complete());  // a direct call is refused too
  EXPECT_EQ(probe.completions, 0);

  FlyThrough(mission, 1);
  FlyThrough(mission, 2);
  EXPECT_EQ(probe.completions, 1);
  // Completed: every objective hidden, the first current again, the mission out of the sky.
  for (MissionObjective* o : mission->objectives) EXPECT_FALSE(o->IsVisible());
  EXPECT_EQ(mission->GetCurrentObjective(), mission->objectives[0]);
  EXPECT_FALSE(mission->gameObject()->activeSelf());
}

TEST_F(CampaignMissionTest, ARestartHidesEverythingAndTheNextPlayStartsAtTheFirstObjective) {
  TimedMission* mission = AddMission(2);
  // A cannon of the mission fires only while the mission is in the sky.
  engine::GameObject* c = scene().CreateGameObject("Cannon", mission->transform());
  // The cannon sits on a child of the mission, so it is active or inactive along with it.
  auto* cannon = c->AddComponent<Cannon>();
  cannon->cannonBallTemplate = engine::Template<CannonBall>("ball", [](engine::GameObject& o) { return o.AddComponent<CannonBall>(); });
  // Registered with the second objective before Init, so that starting and restarting the
  // objective reaches the cannon.
  mission->objectives[1]->obstacles.push_back(cannon);
  world->Init();
  Advance(3.0);
  // Three seconds would be enough for two shots at 1.15 s each, so 0 shows that the cannon is not
  // running yet.
  EXPECT_EQ(cannon->GetFiredCount(), 0);  // not played yet

  mission->Play();
  FlyThrough(mission, 0);
  Advance(2.4);
  // Two intervals end at 2.30 s. The third would end at 3.45 s, beyond the 2.4 s and the few
  // frames of the fly-through.
  EXPECT_EQ(cannon->GetFiredCount(), 2);
  mission->Restart();  // a defeat
  for (MissionObjective* o : mission->objectives) {
    EXPECT_FALSE(o->IsVisible());
    EXPECT_FALSE(o->IsComplete());
  }
  Advance(5.0);
  // In 5 s a running cannon would fire four more times. The restart leaves the count at 2 and does
  // not set it back to 0.
  EXPECT_EQ(cannon->GetFiredCount(), 2);  // gone with its mission, and its balls with it
  EXPECT_EQ(c->transform()->childCount(), 0u);

  mission->Play();
  EXPECT_TRUE(mission->objectives[0]->IsVisible());
  EXPECT_FALSE(mission->objectives[1]->IsVisible());
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 0);
}

TEST_F(CampaignMissionTest, SelectionsDefaultToTheFirstAndRefuseWhatDoesNotExist) {
  AddMission(0);
  TimedMission* second = AddMission(1);
  engine::GameObject* other = Create("Other World");
  World* otherWorld = other->AddComponent<World>();
  otherWorld->id = 9;
  otherWorld->missionManager = other->AddComponent<MissionManager>();
  auto* manager = Create("Worlds")->AddComponent<WorldManager>();
  // Filled before Init, which picks the first world of this list as the current one.
  manager->worlds = {world, otherWorld};
  manager->Init();

  EXPECT_EQ(manager->GetCurrentWorld(), world);
  EXPECT_FALSE(world->IsLocked());
  EXPECT_EQ(world->GetCurrentMission(), world->missionManager->missions.front());
  EXPECT_EQ(otherWorld->GetCurrentMission(), nullptr);  // a world without missions

  // Mission numbers start at 1, so number 2 is the second entry of the list.
  world->SelectMissionByMissionNumber(2);
  EXPECT_EQ(world->GetCurrentMission(), second);
  // With two missions, number 3 does not exist. The choice is refused, the earlier one stays, and
  // the refusal is logged.
  world->SelectMissionByMissionNumber(3);
  EXPECT_EQ(world->GetCurrentMission(), second);
  // The log is searched for this exact text, so changing the message means changing it here too.
  // It names the number that was asked for, 3, and not the list position 2.
  EXPECT_TRUE(log.Contains("[MissionManager]: {SelectMissionByIndex} Não foi possível seleciona a missão identificada pelo "
                           "índice 3. Quantidade de missões: 2"));

  // Worlds are chosen by id, not by position: id 9 is at index 1. The unknown id 42 below leaves
  // that choice as it is.
  manager->SelectWorldById(9);
  EXPECT_EQ(manager->GetCurrentWorld(), otherWorld);
  manager->SelectWorldById(42);
  EXPECT_EQ(manager->GetCurrentWorld(), otherWorld);
  EXPECT_EQ(manager->GetCurrentWorldIndex(), 1);

  // The mission list reads the stored best stars.
  PrefsManager::SaveStars(7, 2, 2);
  PrefsManager::SaveStars(7, 2, 1);  // a worse result keeps the best
  std::vector<MissionData> data = world->GetMissionsData();
  ASSERT_EQ(data.size(), 2u);
  // Nothing was saved for the first mission, which reads as 0 stars. Results are stored under the
  // world's id, here 7, and the mission number.
  EXPECT_EQ(data[0].stars, 0);
  EXPECT_EQ(data[1].missionNumber, 2);
  EXPECT_EQ(data[1].stars, 2);
}

TEST_F(CampaignMissionTest, GoalArrowsSwingWhileShownAndResumeFromWhereTheyStopped) {
  TimedMission* mission = AddMission(0);
  // The cast holds because a mission made without gates has the final goal as its only objective.
  auto* goal = static_cast<MissionFinalGoal*>(mission->objectives[0]);
  engine::GameObject* a = scene().CreateGameObject("Arrow", goal->transform());
  a->transform()->SetPosition({5, 10});
  auto* arrow = a->AddComponent<FinalGoalArrow>();
  arrow->distance = 2.0f;
  arrow->animationDuration = 1.0f;
  arrow->animationDirection = AnimationDirection::HORIZONTALLY;
  // Added before Init, so the goal can start and stop the arrow as it is shown and hidden.
  goal->finalGoalArrows.push_back(arrow);
  world->Init();
  EXPECT_FALSE(arrow->IsAnimating());
  mission->Play();
  EXPECT_TRUE(arrow->IsAnimating());
  Advance(0.5);
  const float stoppedAt = a->transform()->position().x;
  // Halfway through a swing from x = 5 to 7, the arrow must have left the start and not yet
  // reached the far end.
  EXPECT_GT(stoppedAt, 5.1f);
  EXPECT_LT(stoppedAt, 6.9f);
  EXPECT_FLOAT_EQ(a->transform()->position().y, 10.0f);
  mission->Restart();
  EXPECT_FALSE(arrow->IsAnimating());
  // The restart leaves the arrow where it stood and does not put it back at x = 5.
  EXPECT_FLOAT_EQ(a->transform()->position().x, stoppedAt);
  mission->Play();
  Advance(1.0);  // one full swing out from where it stopped
  // The stopping point becomes the start of the new swing. Stopped at about 6, the arrow goes out
  // to about 8, not to 7.
  EXPECT_NEAR(a->transform()->position().x, stoppedAt + 2.0f, 0.05f);
}

TEST_F(CampaignMissionTest, CollectableSpinsOnlyWhileShownAndLeavesWhenTaken) {
  engine::GameObject* m = scene().CreateGameObject("Mission", worldObject->transform());
  auto* mission = m->AddComponent<TimedMission>();
  // Built by hand because AddMission makes gates and a goal, but no collectable objective.
  for (int i = 0; i < 2; ++i) {
    engine::GameObject* o = scene().CreateGameObject("Objective", m->transform());
    o->transform()->SetPosition({0, 10.0f * static_cast<float>(i + 1)});
    o->AddComponent<engine::CircleCollider2D>(1.0f)->SetIsTrigger(true);
    // One branch is cast to the common base, since two different pointer types cannot otherwise
    // meet in one conditional expression.
    mission->objectives.push_back(i == 0 ? static_cast<MissionObjective*>(o->AddComponent<CollectTokenMissionObjective>())
                                         : o->AddComponent<MissionFinalGoal>());
  }
  world->missionManager->missions.push_back(mission);
  world->Init();
  auto* token = static_cast<CollectTokenMissionObjective*>(mission->objectives[0]);
  mission->Play();
  EXPECT_TRUE(token->IsSpinning());
  Advance(0.425);
  // Half a turn in 0.425 s means a full one in 0.85 s. The absolute value accepts either direction
  // of spin, and also -180 for 180.
  EXPECT_NEAR(std::fabs(token->transform()->rotation()), 180.0f, 5.0f);
  FlyThrough(mission, 0);
  // Unlike a passed gate, which stays in the sky, a taken collectable is hidden and stops
  // spinning.
  EXPECT_FALSE(token->IsVisible());
  EXPECT_FALSE(token->IsSpinning());
  EXPECT_EQ(mission->GetCurrentObjectiveIndex(), 1);
}

}  // namespace
}  // namespace tarvik::test
