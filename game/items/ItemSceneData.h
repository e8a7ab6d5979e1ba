#pragma once
// The items' scene values (the token, one item per power-up kind, the spawn points of both item
// sources, the edge pointer, the collection particles and the explosive's ring, the floating
// texts and the flying icons), read from assets/scene/items.json. Every problem is reported with
// its file and field; nothing partial is handed out.
#include <string>
#include <vector>

#include "engine/DataFile.h"
#include "engine/Math.h"
#include "items/IndicatorTypeSprite.h"
#include "items/PowerUpType.h"

namespace tarvik {

struct PowerUpItemData {
  PowerUpType powerUpType = PowerUpType::SHIELD;
  std::string sprite;
  float colliderRadius = 0.0f;
};

struct CollectParticleData {
  std::string sprite;
  int burst = 0;
  float lifetimeMin = 0.0f, lifetimeMax = 0.0f;
  float speedMin = 0.0f, speedMax = 0.0f;
  float startSize = 0.0f, endSize = 0.0f;
  engine::Color color = engine::Color::White();
  int poolSize = 0;
};

struct FlyingIconData {
  std::string sprite;
  float size = 0.0f;  // canvas units
  float expandDuration = 0.0f;
  float moveDuration = 0.0f;
  float delayBetween = 0.0f;
};

struct ItemSceneData {
  std::string tokenSprite;
  int tokenScore = 0;
  float tokenColliderRadius = 0.0f;
  std::vector<PowerUpItemData> powerUps;
  int sortingOrder = 0;
  // Offsets from the aircraft.
  std::vector<engine::Vector2> tokenSpawnPoints;
  std::vector<engine::Vector2> powerUpSpawnPoints;
  std::vector<IndicatorTypeSprite> indicatorSprites;
  float indicatorScale = 1.0f;
  int indicatorSortingOrder = 0;
  CollectParticleData tokenParticle;
  CollectParticleData powerUpParticle;
  std::string empSprite;
  int empPoolSize = 0;
  int particleSortingOrder = 0;
  engine::Vector2 floatingTextSize;
  bool floatingTextOutline = false;
  int floatingTextPoolSize = 0;
  int floatingTextSortingOrder = 0;
  FlyingIconData coinIcon;
  FlyingIconData powerUpIcon;

  static bool Load(ItemSceneData& out, std::vector<std::string>& errors);
  static bool Read(engine::DataFile& file, ItemSceneData& out, std::vector<std::string>& errors);
  static bool Parse(const std::string& json, ItemSceneData& out, std::vector<std::string>& errors);
};

}  // namespace tarvik
