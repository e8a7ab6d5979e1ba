#pragma once
// Owns the life of the game scene: creates the hidden aircraft, starts the app-wide services in a
// fixed order, leaves the loading screen once the analytics service and the social login have
// answered, and routes every change of the run's state (play, pause, continue, defeat, victory,
// end, restart) to the current game mode and to its game-state observers. It also hears the app
// going to the background and coming back (on the desktop: the window minimised or hidden, and
// restored) and the window losing focus.
//
// The run's state is the current mode's `playing` flag, the pause manager's switch and the
// continue flag of ReviveManager: no state of its own.
#include <vector>

#include "services/IFirebaseObserver.h"
#include "core/IGameStateObserver.h"
#include "core/LifecycleServices.h"
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/Template.h"
#include "flight/IPlayerObserver.h"

namespace tarvik {

class CampaignGameMode;
class GameMode;
class Player;
class SurvivalGameMode;

class GameManager : public engine::Behaviour,
                    public IPlayerObserver,
                    public ISocialLoginObserver,
                    public IFirebaseObserver {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  GameManager();
  ~GameManager() override;

  static GameManager* GetInstance();

  // Set in the scene before the manager's object is activated. Without a template the manager
  // makes no aircraft (scenes that hold only the core managers).
  engine::Template<Player> playerTemplate;
  SurvivalGameMode* survivalGameMode = nullptr;
  CampaignGameMode* campaignGameMode = nullptr;
  SurvivalGameMode* dailyGameMode = nullptr;

  // Engine hooks: creation (Awake) and the first start (Start) run the start-up in the order the
  // game's design lists; OnApplicationPause is the app going to the background and back;
  // OnApplicationFocus is the window losing and regaining focus.
  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  void OnApplicationPause(bool paused) override;
  void OnApplicationFocus(bool focused) override;

  Player* GetPlayer() const { return player.Get(); }
  // From the first frame until the start-up login answered: the loading screen's time.
  bool IsLoading() const { return loading; }
  GameMode* GetGameMode() const { return gameMode; }
  bool IsPlaying() const;
  void SelectSurvivalGameMode();
  void SelectCampaignGameMode();
  void SelectDailyGameMode();

  // Starts a run of the current mode (menu play, retry, mission selection; the first launch).
  void PlayGame();

  void AddGameStateObserver(IGameStateObserver* observer);
  void RemoveGameStateObserver(IGameStateObserver* observer);
  bool HasGameStateObserver(const IGameStateObserver* observer) const;
  size_t GameStateObserverCount() const { return gameStateObservers.size(); }

  // Called by the pause manager only: the current mode first, then each observer in order.
  void OnPause();
  void OnUnpause();

  // The continue popup: the player took the continue (paid or watched the video).
  void OnContinue();
  // The mode: the countdown after a continue ended.
  void OnContinueComplete();
  // The end of a run (false: a defeat, or a declined continue; true: a campaign mission won). A
  // defeat with the run's continue still armed and a video ready pauses and offers the continue.
  void OnGamePlayComplete(bool victory);
  // The player leaves the run from the pause: it ends as a lost run does (scored, coins paid,
  // saved), without the continue offer.
  void EndRun();

  // IPlayerObserver: the aircraft's explosion has played out.
  void OnPlayerDefeated() override;
  // IFirebaseObserver: the cloud services answered; the social login starts.
  void OnFirebaseInitializationComplete(bool success) override;
  // ISocialLoginObserver: all three answers leave the loading screen alike.
  void OnSocialLoginComplete() override { OnSocialLoginFinished(); }
  void OnSocialLoginFail() override { OnSocialLoginFinished(); }
  void OnSocialLoginUnavailable() override { OnSocialLoginFinished(); }

  void OnLeaveApplication();
  void OnResumeApplication();

  // Asked of the engine at creation.
  static bool IsFullScreenRequested();
  static int GetTargetFrameRate();
  static int GetSleepTimeout();

 private:
  void CreatePlayer();
  void OnGameVictory();
  void OnGameFail();
  void OnGameEnd();
  void Restart();
  void ClearInGameContent();
  void OnSocialLoginFinished();
  void OnNotificationControllerInitComplete();

  engine::Handle<Player> player;
  std::vector<IGameStateObserver*> gameStateObservers;
  GameMode* gameMode = nullptr;
  bool waitingForLogin = false;
  bool loading = false;
  bool inBackground = false;
};

}  // namespace tarvik
