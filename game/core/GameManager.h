#pragma once
// Owns the life of the game scene and routes every change of the run's state to the current game
// mode and to its game-state observers.
#include <functional>
#include <utility>
#include <vector>

#include "core/IGameStateObserver.h"
#include "engine/Behaviour.h"

namespace tarvik {

class GameManager : public engine::Behaviour {
 public:
  static constexpr int TARGET_FRAME_RATE = 60;

  GameManager();
  ~GameManager() override;

  static GameManager* GetInstance();

  void AddGameStateObserver(IGameStateObserver* observer);
  void RemoveGameStateObserver(IGameStateObserver* observer);
  bool HasGameStateObserver(const IGameStateObserver* observer) const;
  size_t GameStateObserverCount() const { return gameStateObservers.size(); }

  // Called by the pause manager only: the current mode first, then each observer in order.
  void OnPause();
  void OnUnpause();

  // Where the current game mode plugs in until the modes exist: it is told before the observers.
  struct ModeHooks {
    std::function<void()> onPause;
    std::function<void()> onUnpause;
  };
  void SetModeHooks(ModeHooks hooks) { modeHooks = std::move(hooks); }

 private:
  std::vector<IGameStateObserver*> gameStateObservers;
  ModeHooks modeHooks;
};

}  // namespace tarvik
