#include <gtest/gtest.h>

#include "LifecycleFixture.h"
#include "economy/WalletManager.h"
#include "engine/SceneLoader.h"
#include "persistence/PrefsManager.h"
#include "ui/GameOver.h"
#include "ui/InGame.h"
#include "ui/Menu.h"
#include "ui/ScreenServices.h"

namespace tarvik::test {
namespace {

// The game as a player meets it, with the real screens: the splash, the first run straight away,
// the game-over screen paying the score out in coins, and the way back to the menu, all through
// the UI's event system and with the real store behind it.
class ScreensEndToEnd : public Lifecycle {
 protected:
  void SetUp() override {
    Lifecycle::SetUp();
    // A first launch: the record is read from this test's empty store.
    SaveManger::Discard();
  }
  void TearDown() override {
    ScreenServices::Reset();
    engine::SceneLoader::Clear();
    Lifecycle::TearDown();
  }
  template <class Predicate>
  bool RunUntil(Predicate done, double seconds) {
    for (double t = 0; t < seconds; t += kFrame) {
      if (done()) return true;
      Run(kFrame);
    }
    return done();
  }
};

TEST_F(ScreensEndToEnd, FromTheSplashThroughARunToTheGameOverAndBackToTheMenu) {
  app::RegisterStartupScenes({}, [this](app::GameScene& g) { game = g; });
  app::BuildSplashScene(scene());
  ASSERT_TRUE(RunUntil([this] { return firebaseObserver != nullptr; }, 10.0)) << "the game scene never started";
  EXPECT_TRUE(Visible("Loading"));
  firebaseObserver->OnFirebaseInitializationComplete(true);
  ASSERT_EQ(loginObservers.size(), 1u);
  loginObservers.front()->OnSocialLoginComplete();
  // A first launch: no menu, the run's countdown at once.
  EXPECT_FALSE(Visible("Menu"));
  ASSERT_TRUE(Visible("InGame"));
  ASSERT_TRUE(RunUntil([] { return Game().IsPlaying(); }, 5.0));

  // The glide gauge shows the aircraft's percentage on its own scale, partly used by a glide.
  auto* inGameScreen = dynamic_cast<InGame*>(UIManager::GetScreenByName("InGame"));
  ASSERT_NE(inGameScreen, nullptr);
  game.player->GlideLeft();
  Run(0.2);
  const float left = game.player->GetGlidingRemainingTimePercentage();
  ASSERT_GT(left, 0.0f);
  ASSERT_LT(left, 100.0f);
  EXPECT_NEAR(inGameScreen->GetSlideSlider()->normalizedValue(), left / 100.0f, 0.02f);

  // Fly shielded in a busy sky until missiles have collided for some points, then take the hit.
  game.missiles.manager->LockDifficultyLevel(12);
  ASSERT_TRUE(RunUntil(
      [this] {
        game.player->EnableShield();
        return ScoreManager::GetScore() > 0;
      },
      90.0))
      << "no points in a minute and a half; playing " << Game().IsPlaying() << " missiles "
      << game.missiles.manager->GetLiveMissileCount() << " frames " << scene().stats().frames;
  game.player->DisableShield();
  Run(kFrame);
  const int coinsBefore = WalletManager::GetSoftCurrency();
  Crash();
  ASSERT_TRUE(RunUntil([this] { return Visible("GameOver"); }, 5.0));
  Run(2.0);

  auto* gameOver = dynamic_cast<GameOver*>(UIManager::GetScreenByName("GameOver"));
  ASSERT_NE(gameOver, nullptr);
  // Missiles may still collide while the explosion plays: the run's score is the one at its end.
  const int score = gameOver->GetDisplayedScore();
  EXPECT_GT(score, 0);
  EXPECT_EQ(gameOver->scoreText->text(), std::to_string(score)) << "the count-up ends on the run's score";
  EXPECT_EQ(WalletManager::GetSoftCurrency(), coinsBefore + score);
  // In the store itself, as the next launch reads it.
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsManager::SOFT_CURRENCY_KEY, -1), coinsBefore + score);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(PrefsManager::HIGHSCORE_KEY, -1), score);
  EXPECT_TRUE(SaveManger::GetSaveData<TarvikSaveData>()->HasAlreadyPlayed());

  Tap("GameOver", "MenuButton");
  ASSERT_TRUE(Visible("Menu"));
  EXPECT_FALSE(Visible("GameOver"));
  auto* menu = dynamic_cast<Menu*>(UIManager::GetScreenByName("Menu"));
  ASSERT_NE(menu, nullptr);
  EXPECT_EQ(menu->bestScoreText->text(), std::to_string(score));
  EXPECT_EQ(game.missiles.manager->GetLiveMissileCount(), 0) << "no missile outlives the run";

  // And the play button there starts the next run.
  Run(1.0);
  Tap("Menu", "PlayButton");
  EXPECT_TRUE(Visible("InGame"));
}

}  // namespace
}  // namespace tarvik::test
