#pragma once
// Builds the items of the game scene from their scene data: both item sources with their spawn
// points and container, the token and power-up templates, the edge pointers, the pools of the
// collection particles and the explosive's ring, and the screen layer of floating texts and
// flying icons.
#include "items/ItemSceneData.h"

namespace engine {
class Transform;
}

namespace tarvik {

class CurrencyParticleObjectManager;
class FloatingTextManager;
class IndicatorManager;
class ItemManager;
class ParticleObjectManager;
class PoolManager;
class PowerUpItemHandler;
class PowerUpParticleObjectManager;
class TokenItemHandler;

struct ItemWorld {
  ItemManager* manager = nullptr;
  TokenItemHandler* tokens = nullptr;
  PowerUpItemHandler* powerUps = nullptr;
  IndicatorManager* indicators = nullptr;
  FloatingTextManager* texts = nullptr;
  ParticleObjectManager* particles = nullptr;
  CurrencyParticleObjectManager* coins = nullptr;
  PowerUpParticleObjectManager* powerUpIcons = nullptr;
  engine::Transform* itemsContainer = nullptr;

  // Adds the particle and ring pools to `pools` (call before pools->Init()).
  static ItemWorld Build(const ItemSceneData& data, PoolManager* pools);
};

}  // namespace tarvik
