/*
 * Runs the endless game as a chain: a score change reaches the level manager, which calls
 * OnLevelChange here, which sets the missiles' difficulty. The score link lasts from Start to
 * OnDestroy, the level link from PlayGame to Restart or OnDestroy. On defeat a login is started
 * and the game-over screen, or the menu in its absence, is opened; the run is sent only if that
 * login completes.
 */
#include "modes/SurvivalGameMode.h"

#include <utility>

#include "UIManagement/UIManager.h"
#include "engine/Log.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "HTTPRequester/RoutineRunner.h"
#include "modes/DailyChallenge.h"
#include "online/RunSubmissions.h"
#include "ui/GameOverParameter.h"

#if __has_include("ui/GameOver.h")
#include "ui/GameOver.h"
// Without this header the cast to GameOver in OnFail is left out, and the screen is shown without
// the currency conversion.
#define TARVIK_HAS_GAME_OVER_SCREEN 1
#endif

#if __has_include("core/RunRecorder.h")
#include "core/RunRecorder.h"
#define TARVIK_HAS_RUN_RECORDER 1
#endif

namespace tarvik {

using Com::Quenlow::UI::UIManager;

SurvivalGameMode::~SurvivalGameMode() = default;

void SurvivalGameMode::Awake() {
  GameMode::Awake();
  levelManager = std::make_unique<LevelManager>();
}

void SurvivalGameMode::Start() {
  GameMode::Start();
  // Awake must have run first: levelManager is used unchecked here and in PlayGame.
  levelManager->Init();
  ScoreManager::AddScoreObserver(levelManager.get());
  scoreObserved = true;
}

void SurvivalGameMode::OnDestroy() {
  // ScoreManager is reached statically and holds a raw pointer to the level manager, so the link
  // must be cut before this mode frees it.
  if (scoreObserved) ScoreManager::RemoveScoreObserver(levelManager.get());
  scoreObserved = false;
  if (levelManager) levelManager->RemoveLevelObserver(this);
  LifecycleServices::Get().socialLoginRemoveObserver(this);
  GameMode::OnDestroy();
}

void SurvivalGameMode::PlayGame(Player* player) {
  ScoreManager::SetRecording(true);
  GameMode::PlayGame(player);
  levelManager->AddLevelObserver(this);
}

void SurvivalGameMode::OnLevelChange(int level) {
  if (missileManager) missileManager->SetDifficultyLevel(level);
}

void SurvivalGameMode::OnContinue() {
  GameMode::OnContinue();
  LifecycleServices::Get().itemsOnContinue();
}

void SurvivalGameMode::Restart() {
  GameMode::Restart();
  if (levelManager) {
    // Detached before the level is reset, so a level change reported by the reset does not reach
    // the missiles through this mode. PlayGame attaches it again.
    levelManager->RemoveLevelObserver(this);
    levelManager->Restart();
  }
  LifecycleServices::Get().itemsRestart();
  ScoreManager::Reset();
}

void SurvivalGameMode::OnFail() {
  GameMode::OnFail();
  LifecycleServices& s = LifecycleServices::Get();
  s.analyticsOnGameEnd(GetGameModeType(), ScoreManager::GetScore());
  // Registered before the login starts, so an answer that comes at once is not missed.
  s.socialLoginRegisterObserver(this);
  s.socialLoginAsync();
  // Made (and the daily best kept) even when no screen will show it.
  std::shared_ptr<GameOverParameter> parameter = MakeGameOverParameter();
  Com::Quenlow::UI::UIScreen* gameOver = UIManager::GetScreenByName("GameOver");
  if (!gameOver) {
    // Without the game-over screen the run would end on the in-game screen with no way on.
    engine::Log::Warning("[SurvivalGameMode]: {OnFail} Tela GameOver nao encontrada. Voltando ao menu.");
    UIManager::Show("Menu");
    return;
  }
#ifdef TARVIK_HAS_GAME_OVER_SCREEN
  if (auto* screen = dynamic_cast<GameOver*>(gameOver)) screen->EnableScoreToCurrencyConversion();
#endif
  UIManager::Show("GameOver", std::move(parameter));
}

std::shared_ptr<GameOverParameter> SurvivalGameMode::MakeGameOverParameter() {
  return std::make_shared<GameOverParameter>(ScoreManager::GetScore(), ScoreManager::GetHighscore());
}

void SurvivalGameMode::SendRun() {
  // The classic board takes survival scores only; both modes' runs go to verification.
  if (GetGameModeType() == GameModeType::SURVIVAL) ScoreManager::SendToLeaderboard(GetGameModeType());
#ifdef TARVIK_HAS_RUN_RECORDER
  // The recorder closes the run as it ends; read on the next frame, whatever the order of the
  // end's observers and of the login's answer.
  const GameModeType mode = GetGameModeType();
  // Read now and captured by value: by the next frame another run may have set a new run day, or
  // this mode may be gone.
  const uint32_t day = mode == GameModeType::DAILY ? DailyChallenge::GetRunDay() : 0;
  Com::Quenlow::Networking::RoutineRunner::DoRoutine([mode, day](float) {
    // With no finished record nothing is submitted, and the routine ends after this one look.
    if (const auto record = RunRecorder::LastFinishedRun()) {
      RunSubmissions::SubmitLoggedIn(mode, day, record->finalScore, record->survivalMillis, record->Encode());
    }
    return engine::TaskStatus::Done;
  });
#endif
}

void SurvivalGameMode::OnVictory() {
  // Ends play through the base class only: no login, no submission and no game-over screen, unlike
  // OnFail.
  GameMode::OnVictory();
  engine::Log::Error("[SurvivalGameMode]: {OnVictory} You shall not survive!");
}

void SurvivalGameMode::OnSocialLoginComplete() {
  // Removed before sending, so a later login does not send the run again through this
  // registration.
  LifecycleServices::Get().socialLoginRemoveObserver(this);
  SendRun();
}

void SurvivalGameMode::OnSocialLoginFail() { LifecycleServices::Get().socialLoginRemoveObserver(this); }

void SurvivalGameMode::OnSocialLoginUnavailable() { LifecycleServices::Get().socialLoginRemoveObserver(this); }

}  // namespace tarvik
