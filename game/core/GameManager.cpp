#include "core/GameManager.h"

#include <algorithm>

#include "UIManagement/UIManager.h"
#include "core/PauseManager.h"
#include "core/PoolManager.h"
#include "core/ReviveManager.h"
#include "core/RunRecorder.h"
#include "core/RunSeed.h"
#include "core/TimeManager.h"
#include "engine/Scene.h"
#include "flight/AircraftManager.h"
#include "flight/CameraController.h"
#include "flight/Player.h"
#include "items/InventoryManager.h"
#include "missiles/MissileManager.h"
#include "missiles/ScoreManager.h"
#include "modes/CampaignGameMode.h"
#include "modes/DailyChallenge.h"
#include "modes/GameMode.h"
#include "modes/SurvivalGameMode.h"
#include "persistence/PrefsManager.h"
#include "persistence/SaveManger.h"
#include "persistence/TarvikSaveData.h"

#if __has_include("ui/InGame.h")
#include "tutorial/TutorialManager.h"
#include "tutorial/TutorialStep.h"
#include "ui/InGame.h"
#define TARVIK_HAS_IN_GAME_SCREEN 1
#endif

namespace tarvik {
namespace {

GameManager* g_instance = nullptr;

// What the manager asked of the engine at creation. The desktop window keeps its size (a phone's
// full screen is its immersive mode; F11 toggles the window's), and SDL keeps the display awake
// while the game runs.
struct EngineRequests {
  bool fullScreen = false;
  int targetFrameRate = 0;
  int sleepTimeout = 0;
};
EngineRequests& requests() {
  static EngineRequests r;
  return r;
}

constexpr int SLEEP_TIMEOUT_NEVER = -1;

using Com::Quenlow::UI::UIManager;

}  // namespace

GameManager::GameManager() = default;

GameManager::~GameManager() {
  if (g_instance == this) g_instance = nullptr;
}

GameManager* GameManager::GetInstance() { return g_instance; }

bool GameManager::IsFullScreenRequested() { return requests().fullScreen; }
int GameManager::GetTargetFrameRate() { return requests().targetFrameRate; }
int GameManager::GetSleepTimeout() { return requests().sleepTimeout; }

void GameManager::Awake() {
  requests().fullScreen = true;
  requests().targetFrameRate = TARGET_FRAME_RATE;
  g_instance = this;
  // The engine's tween manager is made with room for 800 running animations.
  gameStateObservers.clear();
  CreatePlayer();
  gameMode = survivalGameMode;
}

void GameManager::CreatePlayer() {
  if (!playerTemplate.IsValid()) return;
  Player* p = playerTemplate.Instantiate();
  if (!p) return;
  p->Hide();
  player = p;
}

void GameManager::Start() {
  requests().sleepTimeout = SLEEP_TIMEOUT_NEVER;
  loading = true;
  UIManager::Show("Loading");
  if (Player* p = player.Get()) p->RegisterObserver(this);
  LifecycleServices& s = LifecycleServices::Get();
  s.analyticsInit();
  InventoryManager::Init();
  ReviveManager::Init();
  if (PoolManager* pools = PoolManager::GetInstance()) pools->Init();
  s.purchasesInit();
  s.notificationsInit([handle = engine::Handle<GameManager>(this)] {
    if (GameManager* gm = handle.Get()) gm->OnNotificationControllerInitComplete();
  });
  if (!s.socialIsInitialized()) s.socialInit();
  if (CameraController* camera = CameraController::GetInstance(); camera && player) camera->SetTarget(player->transform());
  if (!PrefsManager::HasFirstPlayDate()) PrefsManager::SaveFirstPlayDate();
  s.firebaseInit(this);
}

void GameManager::OnDestroy() {
  if (Player* p = player.Get()) p->RemoveObserver(this);
  if (waitingForLogin) LifecycleServices::Get().socialLoginRemoveObserver(this);
  waitingForLogin = false;
}

void GameManager::OnNotificationControllerInitComplete() { LifecycleServices::Get().notificationsRemoveAll(); }

void GameManager::OnFirebaseInitializationComplete(bool /*success*/) {
  // A failed start-up of the cloud services still leads to the login. It asks nothing of the
  // player: a first launch goes straight into a run, and the sign-in is offered where a player
  // expects it (the end of a run, the leaderboard).
  LifecycleServices& s = LifecycleServices::Get();
  waitingForLogin = true;
  s.socialLoginRegisterObserver(this);
  s.socialLoginQuietlyAsync();
}

void GameManager::OnSocialLoginFinished() {
  // Only the login this manager asked for leaves the loading screen.
  if (!waitingForLogin) return;
  waitingForLogin = false;
  loading = false;
  LifecycleServices::Get().socialLoginRemoveObserver(this);
  UIManager::Hide("Loading");
  auto save = SaveManger::GetSaveData<TarvikSaveData>();
  if (save && save->HasAlreadyPlayed()) {
    UIManager::Show("Menu");
  } else {
    PlayGame();
  }
}

bool GameManager::IsPlaying() const { return gameMode && gameMode->IsPlaying(); }

void GameManager::SelectSurvivalGameMode() { gameMode = survivalGameMode; }

void GameManager::SelectDailyGameMode() {
  // Without the daily mode in the scene the survival mode stays current.
  if (dailyGameMode) gameMode = dailyGameMode;
}

void GameManager::SelectCampaignGameMode() {
  // Without a campaign in the scene the survival mode stays current, so play still starts a run.
  if (campaignGameMode) gameMode = campaignGameMode;
}

void GameManager::PlayGame() {
  Player* p = player.Get();
  // A second press of play (two devices at once) must not restart a run that is flying.
  if (!gameMode || !p || gameMode->IsPlaying()) return;
  // Each run its own random stream, drawn from the session's seed and the run's number (or the
  // day's, for the daily challenge).
  gameMode->BeginRunStream();
  // The run's fixed steps fall on the same frames of the run whatever ran before it.
  if (engine::Scene* scene = engine::Scene::CurrentOrNull()) scene->ResetFixedStepPhase();
  {
    // Everything the run reads at its start goes into its record.
    std::vector<RunRecord::Stock> stock;
    for (PowerUpType type : kPowerUpTypes) {
      if (const int amount = InventoryManager::GetAmount(type); amount > 0) {
        stock.push_back({static_cast<int32_t>(type), static_cast<uint32_t>(amount)});
      }
    }
    const AircraftManager* aircraft = AircraftManager::GetInstance();
    const Aircraft* flown = aircraft ? aircraft->GetCurrentAircraft() : nullptr;
    const MissileManager* missiles = gameMode->missileManager;
    const bool daily = gameMode->GetGameModeType() == GameModeType::DAILY;
    RunRecorder::BeginRun(gameMode->GetGameModeType(), flown ? flown->GetId() : 0,
                          missiles ? static_cast<uint32_t>(std::max(0, missiles->GetLockedLevel())) : 0u,
                          daily ? DailyChallenge::GetRunDay() : 0u, std::move(stock));
    // A run with tutorial steps still to do flies them: the record names those steps.
    if (const TutorialManager* tutorial = TutorialManager::GetInstance()) {
      const auto& steps = tutorial->GetTutorialSteps();
      for (size_t i = 0; i < steps.size() && i < 32; ++i) {
        if (steps[i] && !steps[i]->IsDone()) RunRecorder::NoteTutorialStepPending(static_cast<uint8_t>(i));
      }
    }
  }
  LifecycleServices& s = LifecycleServices::Get();
  s.rateIncreasePlayCount();
  s.analyticsOnGameStart(gameMode->GetGameModeType());
  if (AircraftManager* aircraft = AircraftManager::GetInstance()) {
    if (const Aircraft* current = aircraft->GetCurrentAircraft()) p->Init(*current, {0.0f, 0.0f});
  }
  gameMode->PlayGame(p);
}

void GameManager::AddGameStateObserver(IGameStateObserver* observer) {
  if (!observer || HasGameStateObserver(observer)) return;
  gameStateObservers.push_back(observer);
}

void GameManager::RemoveGameStateObserver(IGameStateObserver* observer) {
  auto it = std::find(gameStateObservers.begin(), gameStateObservers.end(), observer);
  if (it != gameStateObservers.end()) gameStateObservers.erase(it);
}

bool GameManager::HasGameStateObserver(const IGameStateObserver* observer) const {
  return std::find(gameStateObservers.begin(), gameStateObservers.end(), observer) != gameStateObservers.end();
}

void GameManager::OnPause() {
  if (gameMode) gameMode->OnPause();
  for (size_t i = 0; i < gameStateObservers.size(); ++i) gameStateObservers[i]->OnPause();
}

void GameManager::OnUnpause() {
  if (gameMode) gameMode->OnUnpause();
  for (size_t i = 0; i < gameStateObservers.size(); ++i) gameStateObservers[i]->OnUnpause();
}

void GameManager::OnGamePlayComplete(bool victory) {
  if (victory) {
    OnGameVictory();
  } else if (ReviveManager::IsReviveEnabled() && LifecycleServices::Get().isVideoAdReady() &&
             UIManager::GetScreenByName("ContinuePopup")) {
    // Without the popup in the scene nobody could answer the offer: the run ends instead.
    PauseManager::Pause();
    UIManager::Show("ContinuePopup");
  } else {
    OnGameFail();
  }
  SaveManger::Save();
}

void GameManager::EndRun() {
  if (!IsPlaying()) return;
  OnGameFail();
  SaveManger::Save();
}

void GameManager::OnGameVictory() {
  RunRecorder::EndRun(ScoreManager::GetScore());
  if (gameMode) gameMode->OnVictory();
  ClearInGameContent();
  Restart();
}

void GameManager::OnGameFail() {
  RunRecorder::EndRun(ScoreManager::GetScore());
  PauseManager::Unpause();
  if (gameMode) gameMode->OnFail();
  OnGameEnd();
}

void GameManager::OnGameEnd() {
  auto save = SaveManger::GetSaveData<TarvikSaveData>();
  if (save && !save->HasAlreadyPlayed()) save->SetAlreadyPlayed(true);
  ClearInGameContent();
  Restart();
}

void GameManager::Restart() {
  // The aircraft first: resetting it stops its power-up effects, and a running explosive effect
  // would otherwise switch missile creation back on after the mode restarted the missiles.
  if (Player* p = player.Get()) p->Restart();
  if (gameMode) gameMode->Restart();
  ReviveManager::Restart();
  // No slow motion carries over into the menu or the next run.
  if (TimeManager* time = TimeManager::GetInstance()) time->SetDefaultScale();
}

void GameManager::ClearInGameContent() {
#ifdef TARVIK_HAS_IN_GAME_SCREEN
  if (auto* inGame = dynamic_cast<InGame*>(UIManager::GetScreenByName("InGame"))) inGame->Clear();
#endif
}

void GameManager::OnContinue() {
  if (gameMode) gameMode->OnContinue();
  if (Player* p = player.Get()) p->Show();
}

void GameManager::OnContinueComplete() { PauseManager::Unpause(); }

void GameManager::OnPlayerDefeated() { OnGamePlayComplete(false); }

void GameManager::OnApplicationPause(bool paused) {
  if (paused == inBackground) return;
  inBackground = paused;
  if (paused) {
    OnLeaveApplication();
  } else {
    OnResumeApplication();
  }
}

void GameManager::OnApplicationFocus(bool focused) {
  // A desktop window that loses focus pauses the run as the pause button would; the player
  // resumes from the pause popup.
  if (focused || !IsPlaying() || !PauseManager::IsPauseEnabled() || PauseManager::IsPaused()) return;
  if (!UIManager::GetScreenByName("Pause")) return;
  PauseManager::Pause();
  // Between frames, unlike a tap: the record says so, and a replay pauses there the same way.
  if (PauseManager::IsPaused()) RunRecorder::NoteFocusLost();
  UIManager::Show("Pause");
}

void GameManager::OnLeaveApplication() {
  LifecycleServices& s = LifecycleServices::Get();
  s.scheduleRetentionNotification();
  s.scheduleDayAfterNotification();
  s.scheduleWeekAfterNotification();
}

void GameManager::OnResumeApplication() { LifecycleServices::Get().notificationsRemoveAll(); }

}  // namespace tarvik
