#pragma once
// A game mode turns a press of play into a run: it wires the aircraft into the missile, item and
// sky managers, opens "InGame" with its countdown, switches creation on when the countdown ends,
// stops the run on defeat or victory and resets everything for the next one.
//
// The item, tutorial and goal managers are reached through LifecycleServices until the scene holds
// them.
#include <memory>

#include "core/EventManager.h"
#include "core/IUpdatable.h"
#include "core/Timer.h"
#include "engine/Behaviour.h"
#include "modes/GameModeType.h"

namespace tarvik {

class BackgroundManager;
class MissileManager;
class Player;

class GameMode : public engine::Behaviour, public IUpdatable, public IEventDispatcher {
 public:
  explicit GameMode(GameModeType type) : gameModeType(type) {}
  ~GameMode() override;

  // Set in the scene.
  BackgroundManager* backgroundManager = nullptr;
  MissileManager* missileManager = nullptr;

  // IUpdatable: goal progress, every frame the game is not paused.
  void OnUpdate() final;

  // Engine hooks: the timer and the update registration are made when first started.
  void Awake() override {}
  void Start() override;
  void OnDestroy() override;

  // Seeds the game's random source for the run about to start (the session's next run stream).
  virtual void BeginRunStream();
  virtual void PlayGame(Player* player);
  virtual void Restart();
  virtual void OnPause() = 0;
  virtual void OnUnpause() = 0;
  virtual void OnContinue();
  virtual void OnFail() { OnGameOver(); }
  virtual void OnVictory() { OnGameOver(); }
  // The end of the opening countdown.
  virtual void OnGamePlayInitComplete();

  Timer* GetTimer() { return timer.get(); }
  bool IsPlaying() const { return playing; }
  GameModeType GetGameModeType() const { return gameModeType; }

 protected:
  // The end of the countdown that follows a continue.
  virtual void OnContinueGameComplete();
  virtual void OnGameOver();
  // Shows "InGame" with this mode and `onCountDownComplete` (called on this mode if it still
  // exists when the countdown ends).
  void ShowInGame(void (GameMode::*onCountDownComplete)());

  const GameModeType gameModeType;
  std::unique_ptr<Timer> timer;
  bool playing = false;

 private:
  bool registered = false;
};

}  // namespace tarvik
