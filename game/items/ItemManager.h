#pragma once
// Owns the two item sources of the sky (tokens, then power-ups) and passes the game mode's
// lifecycle calls to both, in that order.
#include <array>

#include "engine/Behaviour.h"

namespace engine {
class Transform;
}

namespace tarvik {

class ItemHandler;
class PowerUpItemHandler;
class TokenItemHandler;

class ItemManager : public engine::Behaviour {
 public:
  ItemManager();
  ~ItemManager() override;
  static ItemManager* GetInstance();

  // Set in the scene.
  TokenItemHandler* tokenItemHandler = nullptr;
  PowerUpItemHandler* powerUpItemHandler = nullptr;

  TokenItemHandler* GetTokenItemHandler() const { return tokenItemHandler; }
  PowerUpItemHandler* GetPowerUpItemHandler() const { return powerUpItemHandler; }

  virtual void Init();
  void SetTarget(engine::Transform* target);
  virtual void Clear();
  void EnableItemCreation();
  void DisableItemCreation();
  void OnContinue();
  void OnContinueGameComplete();
  void Restart();

 private:
  std::array<ItemHandler*, 2> handlers() const;
};

}  // namespace tarvik
