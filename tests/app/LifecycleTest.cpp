// The game's lifecycle as a player goes through it: start-up, menu, countdown, play, defeat, the
// continue offer, game over and the next run, on the real game scene and the real store.
#include <gtest/gtest.h>

#include "app/LifecycleFixture.h"
#include "core/CustomEvent.h"
#include "items/PowerUpController.h"
#include "items/PowerUpEffectFactory.h"
#include "missiles/BaseMissile.h"
#include "missiles/GameDifficultyManager.h"
#include "missiles/LevelManager.h"
#include "missiles/MissileAlert.h"
#include "missiles/MissileAlertManager.h"
#include "persistence/PrefsManager.h"

namespace tarvik::test {
namespace {

struct EventCount : IEventListener {
  int count = 0;
  void HandleEvent(const std::string&, IEventDispatcher*) override { ++count; }
};

TEST_F(Lifecycle, StartUpRunsInOrderAndWaitsForTheLogin) {
  Build(false);
  Frame(kFrame);
  EXPECT_EQ(journal, (std::vector<std::string>{"analytics", "purchases", "notifications", "remove notifications", "social",
                                               "firebase"}));
  EXPECT_TRUE(Visible("Loading"));
  EXPECT_TRUE(PrefsManager::HasFirstPlayDate());
  ASSERT_NE(game.player, nullptr);
  EXPECT_FALSE(game.player->gameObject()->activeSelf()) << "the aircraft is created hidden";
  EXPECT_TRUE(ReviveManager::IsReviveEnabled());

  // A failed start-up of the cloud services still starts the login; the loading screen waits.
  firebaseObserver->OnFirebaseInitializationComplete(false);
  EXPECT_EQ(journal.back(), "quiet login") << "the start-up login asks the player nothing";
  Run(1.0);
  EXPECT_TRUE(Visible("Loading"));
  EXPECT_FALSE(Visible("InGame"));
}

TEST_F(Lifecycle, FirstLaunchGoesStraightIntoARunAndAReturningPlayerSeesTheMenu) {
  StartUp(false);
  EXPECT_FALSE(Visible("Loading"));
  EXPECT_FALSE(Visible("Menu"));
  EXPECT_TRUE(Visible("InGame"));
  EXPECT_TRUE(loginObservers.empty()) << "the manager leaves the login's observers";

  // A later answer of the login (another requester's) changes nothing.
  Game().OnSocialLoginComplete();
  EXPECT_TRUE(Visible("InGame"));

  // After the first defeat the player has played.
  Run(4.0);
  Crash();
  EXPECT_TRUE(SaveManger::GetSaveData<TarvikSaveData>()->HasAlreadyPlayed());
  EXPECT_NE(StoredSaveRecord().find("true"), std::string::npos) << StoredSaveRecord();
}

TEST_F(Lifecycle, ReturningPlayerSeesTheMenu) {
  StartUp(true);
  EXPECT_FALSE(Visible("Loading"));
  EXPECT_TRUE(Visible("Menu"));
  EXPECT_FALSE(Game().IsPlaying());
}

TEST_F(Lifecycle, CountdownHoldsPlayAndPauseBack) {
  StartUp(true);
  EventCount play;
  EventManager::AddEventListener(CustomEvent::PLAY, &play);
  Tap("Menu", "PlayButton");
  EXPECT_TRUE(Visible("InGame"));
  EXPECT_TRUE(game.player->gameObject()->activeSelf());
  EXPECT_FALSE(Game().IsPlaying());
  EXPECT_FALSE(game.missiles.manager->IsMissileCreationEnabled());
  PauseManager::Pause();
  EXPECT_FALSE(PauseManager::IsPaused()) << "no pause during the countdown";
  scene().ApplicationFocus(false);
  EXPECT_FALSE(PauseManager::IsPaused()) << "nor when the window loses focus then";
  scene().ApplicationFocus(true);

  Run(4.0);
  EXPECT_TRUE(Game().IsPlaying());
  EXPECT_EQ(play.count, 1);
  ScoreManager::AddMissileScore(1);
  Game().PlayGame();  // play pressed again somehow: the run goes on
  Run(4.0);
  EXPECT_EQ(play.count, 1);
  EXPECT_EQ(ScoreManager::GetScore(), 1);
  EXPECT_TRUE(game.missiles.manager->IsMissileCreationEnabled());
  EXPECT_TRUE(PauseManager::IsPauseEnabled());

  // Focus lost while playing: paused, with the pause popup to resume from.
  scene().ApplicationFocus(false);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_TRUE(Visible("Pause"));
  EventManager::RemoveEventListener(CustomEvent::PLAY, &play);
}

TEST_F(Lifecycle, DefeatWithoutAReadyVideoEndsTheRunAtOnce) {
  StartUp(true);
  PlayFromMenu();
  ScoreManager::AddMissileScore(4);
  engine::PlayerPrefs::SetString(SaveManger::GetSaveKey(), "before");
  Crash();
  EXPECT_FALSE(Visible("ContinuePopup"));
  EXPECT_TRUE(Visible("GameOver"));
  ASSERT_EQ(gameOver->shown.size(), 1u);
  EXPECT_EQ(gameOver->shown[0], (std::pair<int, int>{4, 4}));
  EXPECT_NE(StoredSaveRecord(), "before");
  EXPECT_EQ(PrefsManager::GetHighscore(), 4);
  // Reset for the next run while the result shows.
  EXPECT_EQ(ScoreManager::GetScore(), 0);
  EXPECT_FALSE(Game().IsPlaying());
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(ReviveManager::IsReviveEnabled());
}

TEST_F(Lifecycle, OneContinuePerRunAndItClearsTheSky) {
  videoReady = true;
  StartUp(true);
  PlayFromMenu();
  game.missiles.manager->LockDifficultyLevel(12);
  UntilMissilesFly(3);
  ScoreManager::AddMissileScore(2);
  Crash();
  ASSERT_TRUE(Visible("ContinuePopup"));
  // One burns out while the offer is up: it has left the manager's list but still flies.
  ASSERT_FALSE(game.missiles.manager->GetMissiles().empty());
  game.missiles.manager->GetMissiles().front()->Destroy(false);
  EXPECT_TRUE(PauseManager::IsPaused());
  EXPECT_FALSE(ReviveManager::IsReviveEnabled());

  EventCount continued;
  EventManager::AddEventListener(CustomEvent::CONTINUE_PLAYING, &continued);
  Tap("ContinuePopup", "VideoButton");
  EXPECT_EQ(continued.count, 1);
  EXPECT_EQ(scene().FindObjectOfType<BaseMissile>(), nullptr) << "every missile gone, burning ones too";
  EXPECT_TRUE(game.player->gameObject()->activeSelf());
  EXPECT_TRUE(PauseManager::IsPaused()) << "still paused through the countdown";
  EXPECT_FALSE(game.missiles.manager->IsMissileCreationEnabled());
  Run(4.0);
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_TRUE(game.missiles.manager->IsMissileCreationEnabled());
  EXPECT_EQ(ScoreManager::GetScore(), 2) << "the same run goes on";

  // The second defeat of the run ends it, although a video is still ready.
  Crash();
  EXPECT_FALSE(Visible("ContinuePopup"));
  ASSERT_TRUE(Visible("GameOver"));
  EXPECT_EQ(gameOver->shown.back().first, 2);

  // The next run offers its own continue again.
  Tap("GameOver", "PlayButton");
  Run(4.0);
  Crash();
  EXPECT_TRUE(Visible("ContinuePopup"));
  EventManager::RemoveEventListener(CustomEvent::CONTINUE_PLAYING, &continued);
}

TEST_F(Lifecycle, DeclinedContinueEndsTheRunAndEachAnswerWritesTheRecord) {
  videoReady = true;
  StartUp(true);
  PlayFromMenu();
  engine::PlayerPrefs::SetString(SaveManger::GetSaveKey(), "before");
  Crash();
  ASSERT_TRUE(Visible("ContinuePopup"));
  EXPECT_NE(StoredSaveRecord(), "before") << "the offer writes the record";
  engine::PlayerPrefs::SetString(SaveManger::GetSaveKey(), "before");
  Tap("ContinuePopup", "CloseButton");
  EXPECT_NE(StoredSaveRecord(), "before") << "and so does the end of the run";
  EXPECT_TRUE(Visible("GameOver"));
  EXPECT_FALSE(PauseManager::IsPaused());
  EXPECT_FALSE(Visible("ContinuePopup"));
}

// The explosive stops missile creation for 5 s and switches it back on when it ends: a run lost
// within those 5 s must not bring missiles into the game-over screen or the menu.
TEST_F(Lifecycle, AnExplosiveAtTheEndOfARunLeavesNoMissileBehind) {
  StartUp(true);
  PlayFromMenu();
  game.missiles.manager->LockDifficultyLevel(12);
  UntilMissilesFly(2);
  game.player->GetPowerUpController()->ApplyPowerUp(PowerUpEffectFactory::CreatePowerUpEffect(PowerUpType::EXPLOSIVE));
  Run(1.0);
  Crash();
  ASSERT_TRUE(Visible("GameOver"));
  EXPECT_FALSE(game.missiles.manager->IsMissileCreationEnabled());
  Run(10.0);
  EXPECT_EQ(scene().FindObjectOfType<BaseMissile>(), nullptr);
  Tap("GameOver", "MenuButton");
  ASSERT_TRUE(Visible("Menu"));
  Run(10.0);
  EXPECT_EQ(scene().FindObjectOfType<BaseMissile>(), nullptr);
  EXPECT_FALSE(game.missiles.manager->IsMissileCreationEnabled());
}

TEST_F(Lifecycle, MissilesBurningOutAtTheEndOfARunAreCleared) {
  StartUp(true);
  PlayFromMenu();
  game.missiles.manager->LockDifficultyLevel(12);
  UntilMissilesFly(4);
  // Hit; while the aircraft's explosion plays, missiles go on burning out: the last of them has
  // left the manager's list but still flies when the run ends.
  game.player->OnHit();
  for (int i = 0; i < 5 * 60 && !Visible("GameOver"); ++i) {
    if (!game.missiles.manager->GetMissiles().empty()) game.missiles.manager->GetMissiles().front()->Destroy(false);
    Run(kFrame);
  }
  ASSERT_TRUE(Visible("GameOver"));
  EXPECT_EQ(scene().FindObjectOfType<BaseMissile>(), nullptr);
}

TEST_F(Lifecycle, TheScoreRaisesTheDifficultyInEveryRun) {
  StartUp(true);
  for (int run = 0; run < 2; ++run) {
    if (run == 0) {
      PlayFromMenu();
    } else {
      Tap("GameOver", "PlayButton");
      Run(4.0);
    }
    const DifficultyData* first = GameDifficultyManager::GetDifficultyByLevel(1);
    EXPECT_EQ(game.missiles.manager->GetMaxMissles(), first->GetMaximumMissileCount()) << "run " << run;
    ScoreManager::AddMissileScore(12);
    EXPECT_EQ(game.survival->GetLevelManager()->GetCurrentLevel(), LevelManager::GetLevelByScore(12));
    const DifficultyData* raised = GameDifficultyManager::GetDifficultyByLevel(LevelManager::GetLevelByScore(12));
    EXPECT_EQ(game.missiles.manager->GetMaxMissles(), raised->GetMaximumMissileCount()) << "run " << run;
    Crash();
  }
}

TEST_F(Lifecycle, BackgroundSchedulesThreeNotificationsAndReturnRemovesThem) {
  StartUp(true);
  journal.clear();
  scene().ApplicationPause(true);
  scene().ApplicationPause(true);  // hidden after minimised: still one departure
  EXPECT_EQ(journal, (std::vector<std::string>{"retention", "day after", "week after"}));
  scene().ApplicationPause(false);
  EXPECT_EQ(journal.back(), "remove notifications");
  EXPECT_EQ(journal.size(), 4u);
}

TEST_F(Lifecycle, SurvivalHasNoVictory) {
  StartUp(false);
  Run(4.0);
  Game().OnGamePlayComplete(true);
  EXPECT_TRUE(log.Contains("[SurvivalGameMode]: {OnVictory} You shall not survive!"));
  EXPECT_FALSE(SaveManger::GetSaveData<TarvikSaveData>()->HasAlreadyPlayed()) << "a victory does not mark it";
  EXPECT_FALSE(Game().IsPlaying());
}

// A scene without one of the screens a defeat leads to never leaves the player stuck.
TEST_F(Lifecycle, AMissingContinuePopupEndsTheRunInstead) {
  videoReady = true;
  omitted = {"ContinuePopup"};
  StartUp(true);
  PlayFromMenu();
  Crash();
  EXPECT_TRUE(Visible("GameOver"));
  EXPECT_FALSE(PauseManager::IsPaused());
}

TEST_F(Lifecycle, AMissingGameOverLeadsBackToTheMenu) {
  omitted = {"GameOver"};
  StartUp(true);
  PlayFromMenu();
  Crash();
  EXPECT_TRUE(Visible("Menu"));
  EXPECT_TRUE(log.Contains("[SurvivalGameMode]: {OnFail} Tela GameOver nao encontrada."));
  PlayFromMenu();  // and the next run starts from there
}

// The development flag's object: an arrow key raises a missile alert at its point around the aircraft.
TEST_F(Lifecycle, TheDevelopmentObjectRaisesAlertsFromTheArrowKeys) {
  app::GameSceneOptions options;
  options.development = true;
  ASSERT_TRUE(app::BuildGameSceneOrReport(scene(), game, options));
  Frame(kFrame);
  ASSERT_NE(scene().Find("DevelopmentAndTest"), nullptr);
  auto alerts = [&] {
    std::vector<MissileAlert*> found;
    game.missiles.alerts->alertsContainer->gameObject()->GetComponentsInChildren(found, true);
    return found.size();
  };
  const size_t before = alerts();
  engine::Input::PressKey(engine::KeyCode::UpArrow);
  Frame(kFrame);
  engine::Input::ReleaseKey(engine::KeyCode::UpArrow);
  engine::Input::PressKey(engine::KeyCode::LeftArrow);
  Frame(kFrame);
  engine::Input::ReleaseKey(engine::KeyCode::LeftArrow);
  Frame(kFrame);
  EXPECT_EQ(alerts(), before + 2);
}

}  // namespace
}  // namespace tarvik::test
