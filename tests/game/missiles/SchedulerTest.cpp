/*
 * Runs the missile manager both as a scheduler and wave by wave. StartRun sets the level and
 * starts the manager, after which missiles, alerts and run counters are read as time advances.
 * Wave tests add a strategy with AddWave and start it with Run, which leaves out the wait and the
 * random pick. A wave raises alerts, each alert blinks for its duration, and then its missile is
 * launched and counted as MISSILE_CREATED.
 */
#include "MissileFixture.h"
#include <set>

#include "core/PauseManager.h"
#include "missiles/LevelManager.h"
#include "missiles/MissileAlert.h"
#include "missiles/MissleTrail.h"
#include "missiles/SpawnGroupController.h"
#include "missiles/SpawnPointController.h"

namespace tarvik::test {
namespace {

class SchedulerTest : public MissileFixture {
 protected:
  void StartRun(int level) {
    levels.Init();
    levels.SetLevel(level);
    // The missile manager gets the level before its Init, so the run begins with that level's
    // limits.
    world.manager->SetDifficultyLevel(level);
    world.manager->Init();
  }

  size_t AlertCount() {
    std::vector<MissileAlert*> alerts;
    world.alerts->alertsContainer->gameObject()->GetComponentsInChildren(alerts);
    size_t n = 0;
    // A destroyed alert can stay among the children until its queued destruction is carried out,
    // so those are left out of the count.
    for (MissileAlert* a : alerts) n += !a->gameObject()->IsDestroyQueued();
    return n;
  }

  // A wave over the first `groups` free spawn points, all of one kind.
  MissileStrategy* AddWave(int groups, bool sequential, bool parallel, bool randomAmount, bool shorten) {
    // Level 1 and a rate of 100 keep the wave eligible at any level a test uses.
    auto s = std::make_unique<MissileStrategy>();
    s->minLevel = 1;
    s->successRate = 100;
    s->chooseSpawnGroupsSequentially = sequential;
    s->executeInParallel = parallel;
    s->randomAmount = randomAmount;
    s->decreaseAlertDurationOverTime = shorten;
    s->spawnGroupController = Create("groups")->AddComponent<SpawnGroupController>();
    for (int i = 0; i < groups; ++i) {
      // Group i takes point i without a range check, so `groups` must not exceed the number of
      // free spawn points.
      s->spawnGroupController->spawnGroups.emplace_back(MissileType::LONGITUDINAL_MOVEMENT,
                                                        world.freeSpawnPoints->spawnPoints[static_cast<size_t>(i)]);
    }
    // Taken before the move, which empties s. The manager owns the wave, so the pointer is good
    // only while the wave stays in its list.
    MissileStrategy* raw = s.get();
    world.manager->missileStrategies.push_back(std::move(s));
    return raw;
  }

  // Starts a wave by hand, as the scheduler does.
  void Run(MissileStrategy* s) { world.manager->StartMissileStrategy(s); }

  LevelManager levels;
};

TEST_F(SchedulerTest, LevelOneReplacesADestroyedMissileInTheNextFrame) {
  aircraft->SetPosition({500, 500});
  StartRun(1);
  Frame();
  ASSERT_EQ(world.manager->GetLiveMissileCount(), 1);
  Advance(3.0);
  EXPECT_EQ(world.manager->GetLiveMissileCount(), 1);  // the cap of one holds
  BaseMissile* first = world.manager->GetMissiles()[0];
  first->Destroy(true);
  // The live count drops inside Destroy, before any frame has passed.
  EXPECT_EQ(world.manager->GetLiveMissileCount(), 0);
  Frame();
  EXPECT_EQ(world.manager->GetLiveMissileCount(), 1);
  EXPECT_NE(world.manager->GetMissiles()[0], first);
}

TEST_F(SchedulerTest, AFullSkyHoldsTheCounterUntilAMissileDies) {
  aircraft->SetPosition({500, 500});
  StartRun(3);  // three missiles, 1.5 s apart
  // The third missile comes at about 3 s, so 3.5 s fills the sky and leaves the counter near half
  // a second.
  Advance(3.5);
  ASSERT_EQ(world.manager->GetLiveMissileCount(), 3);
  float held = world.manager->GetMissleCreationElapsedTime();
  Advance(1.0);
  EXPECT_FLOAT_EQ(world.manager->GetMissleCreationElapsedTime(), held);
  world.manager->GetMissiles()[0]->Destroy(true);
  Frame();
  // The counter goes on from where it was held, by one frame of 0.02 s. That is far short of 1.5
  // s, so the count stays at two.
  EXPECT_FLOAT_EQ(world.manager->GetMissleCreationElapsedTime(), held + 0.02f);
  EXPECT_EQ(world.manager->GetLiveMissileCount(), 2);
}

TEST_F(SchedulerTest, FirstWaveStartsAtTheFirstCreationMomentAfter45Seconds) {
  aircraft->SetPosition({5000, 5000});
  StartRun(4);
  EventCounter counter;
  Advance(44.9);
  EXPECT_EQ(world.manager->GetRunCounters().wavesRun, 0);
  // Hold the sky below its cap so the creation moments keep coming.
  for (int i = 0; i < 20 && world.manager->GetRunCounters().wavesRun == 0; ++i) {
    while (world.manager->GetLiveMissileCount() > 0) world.manager->GetMissiles().back()->Destroy(true);
    // Read after the sky was cleared and right before the frame, so a difference can only come
    // from that frame.
    int created = counter[CustomEvent::MISSILE_CREATED];
    Frame();
    if (world.manager->GetRunCounters().wavesRun == 1) {
      EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], created);  // that moment's free missile is not made
    }
  }
  // The loop gives up after 20 frames, 0.4 s past the 44.9 s, and this fails if no wave has begun
  // by then.
  EXPECT_EQ(world.manager->GetRunCounters().wavesRun, 1);
  ASSERT_NE(world.manager->GetCurrentMissileStrategy(), nullptr);
  EXPECT_GT(AlertCount(), 0u);
  EXPECT_FLOAT_EQ(world.manager->GetMissileStrategyCreationElapsedTime(), 0.0f);
}

TEST_F(SchedulerTest, WithNoEligibleWaveFreeMissilesKeepComing) {
  aircraft->SetPosition({5000, 5000});
  // Above the run's level of 10, so none of the waves may be picked.
  for (auto& s : world.manager->missileStrategies) s->minLevel = 25;
  StartRun(10);
  Advance(30.0);
  EXPECT_EQ(world.manager->GetRunCounters().wavesRun, 0);
  // Counts missiles made during the run, not those alive, and leaves some slack below 30.
  EXPECT_GE(world.manager->GetRunCounters().created, 25);  // about one a second
}

TEST_F(SchedulerTest, TinySuccessRatesStillPickAWave) {
  // The rates now add up to almost nothing, and a wave must still come out, so the pick cannot
  // rely on them reaching a fixed total.
  for (auto& s : world.manager->missileStrategies) s->successRate = 1e-6f;
  // The highest minLevel in the shipped waves is 23, so all of them are eligible here.
  StartRun(23);
  MissileStrategy* picked = world.manager->GetRandomStrategy(true);
  EXPECT_NE(picked, nullptr);
  for (auto& s : world.manager->missileStrategies) s->spawnGroupController->spawnGroups.clear();
  EXPECT_EQ(world.manager->GetRandomStrategy(true), nullptr);  // waves without groups are skipped
}

TEST_F(SchedulerTest, RestartLeavesNothingBehind) {
  aircraft->SetPosition({0, 0});
  StartRun(12);
  Advance(12.0);
  world.manager->LockDifficultyLevel(0);
  // In parallel, so several alerts are up when Restart comes.
  MissileStrategy* s = AddWave(3, false, true, false, false);
  Run(s);
  ASSERT_GT(AlertCount(), 0u);
  world.manager->Restart();
  Frame();
  EXPECT_EQ(world.manager->GetLiveMissileCount(), 0);
  EXPECT_EQ(AlertCount(), 0u);
  EXPECT_EQ(world.manager->GetCurrentMissileStrategy(), nullptr);
  // Unlike AlertCount, this list does not leave out pieces queued for destruction, so the frame
  // after Restart has to come first.
  std::vector<MissleTrail*> pieces;
  world.misslesContainer->gameObject()->GetComponentsInChildren(pieces);
  EXPECT_TRUE(pieces.empty());
  EXPECT_EQ(world.manager->GetMaxMissles(), 1);
  EXPECT_FALSE(world.manager->IsMissileStrategyEnabled());
  EXPECT_FALSE(world.manager->IsMissileCreationEnabled());
}

TEST_F(SchedulerTest, SequentialWaveShortensItsAlerts) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(3, true, false, false, true);
  std::vector<float> durations;
  Run(s);
  EventCounter counter;
  // At most 600 frames, or 12 s; the three alerts need 2.5 + 2.0 + 1.5 = 6 s.
  for (int frame = 0; frame < 600 && !s->IsComplete(); ++frame) {
    std::vector<MissileAlert*> alerts;
    world.alerts->alertsContainer->gameObject()->GetComponentsInChildren(alerts);
    for (MissileAlert* a : alerts) {
      // Stores each alert's duration once. Only one alert is up at a time, so with no missile
      // created one entry is allowed, after the first launch two, and so on; later frames of the
      // same alert add nothing.
      if (!a->gameObject()->IsDestroyQueued() && (durations.empty() || durations.size() < static_cast<size_t>(s->GetCreatedMissilesAmount() + 1))) {
        durations.push_back(a->GetDuration());
      }
    }
    Frame();
  }
  EXPECT_TRUE(s->IsComplete());
  EXPECT_EQ(durations, (std::vector<float>{2.5f, 2.0f, 1.5f}));
  // Exactly three also means that no free missile was made while the wave ran.
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 3);
}

TEST_F(SchedulerTest, AlertBlinksForItsDurationThenLaunches) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(2, true, false, false, false);
  EventCounter counter;
  Run(s);
  // An alert that is not shortened lasts 2 s: after 1.98 s nothing has been launched, after 2.04 s
  // the first missile has. The second group waits its turn.
  Advance(1.98);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 0);
  Advance(0.06);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 1);
}

TEST_F(SchedulerTest, SingleGroupWaveLaunchesTwoAndWarns) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(1, true, false, false, false);
  Run(s);
  // Two is the smallest wave, so the single group serves both missiles. One after the other they
  // take about 4 s, inside the 5 s below.
  EXPECT_EQ(s->GetMissilesAmount(), 2);
  EXPECT_TRUE(log.Contains("[MissileStrategy]: {Play} Quantidade de mísseis NÃO pode ser igual ou inferior a um. Valor padrão \"2\" será utilizado."));
  Advance(5.0);
  EXPECT_TRUE(s->IsComplete());
}

TEST_F(SchedulerTest, RandomAmountStaysBetweenTwoAndTheGroupCount) {
  StartRun(4);
  MissileStrategy* s = AddWave(4, false, false, true, false);
  std::set<int> seen;
  // With three possible amounts, 200 draws make a missing one practically impossible. Cancel ends
  // each round before Init draws again.
  for (int i = 0; i < 200; ++i) {
    s->Init();
    seen.insert(s->GetMissilesAmount());
    s->Cancel();
  }
  EXPECT_EQ(seen, (std::set<int>{2, 3, 4}));
}

TEST_F(SchedulerTest, CancelDestroysPendingAlertsAndCreatesNothing) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(2, false, true, false, false);
  EventCounter counter;
  Run(s);
  Frame();
  EXPECT_EQ(AlertCount(), 2u);
  s->Cancel();
  Frame();
  EXPECT_EQ(AlertCount(), 0u);
  // Longer than the 2 s of an alert, so one that outlived Cancel would have launched by now.
  Advance(3.0);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 0);
}

TEST_F(SchedulerTest, ParallelWaveWithMoreMissilesThanFreePointsDoesNotHang) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(3, false, true, false, false);
  // Every group on one point: after the first alert no point is free.
  for (auto& g : s->spawnGroupController->spawnGroups) g.spawnPoint = world.freeSpawnPoints->spawnPoints[0];
  Run(s);
  // All three alerts are waiting although they share one point, so choosing a point ends even when
  // none is free.
  EXPECT_EQ(s->GetPendingAlertCount(), 3u);
  Advance(3.0);
  EXPECT_TRUE(s->IsComplete());
}

TEST_F(SchedulerTest, PauseFreezesTheBlink) {
  aircraft->SetPosition({0, -300});
  StartRun(4);
  MissileStrategy* s = AddWave(2, true, false, false, false);
  EventCounter counter;
  Run(s);
  Advance(1.0);
  PauseManager::SetPauseEnabled(true);
  PauseManager::Pause();
  Advance(5.0);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 0);
  PauseManager::Unpause();
  // 1.9 s of blinking in total, as the 5 s of pause do not count; the next 0.2 s pass the 2 s
  // mark.
  Advance(0.9);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 0);
  Advance(0.2);
  EXPECT_EQ(counter[CustomEvent::MISSILE_CREATED], 1);
}

}  // namespace
}  // namespace tarvik::test
