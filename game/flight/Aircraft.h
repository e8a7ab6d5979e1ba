#pragma once
// One entry of the aircraft catalogue. All aircraft fly alike; they differ in look, name,
// description and price. The name is the same in every language (the store builds its text keys
// from it and ownership is stored under it); the description is a localisation key.
#include <string>
#include <utility>

#include "engine/Template.h"

namespace tarvik {

class PlayerSkin;

class Aircraft {
 public:
  Aircraft() = default;
  Aircraft(std::string name, int id, std::string description, int price, engine::Template<PlayerSkin> skin,
           std::string forwardSprite, std::string turnLeftSprite, std::string turnRightSprite)
      : name(std::move(name)), id(id), description(std::move(description)), price(price), skin(std::move(skin)),
        forwardSprite(std::move(forwardSprite)), turnLeftSprite(std::move(turnLeftSprite)),
        turnRightSprite(std::move(turnRightSprite)) {}

  int GetId() const { return id; }
  const std::string& GetName() const { return name; }
  const std::string& GetDescription() const { return description; }
  // The store shows prices as decimal numbers.
  double GetPrice() const { return static_cast<double>(price); }
  // A new copy of the skin at the world origin with no rotation (null without a skin template).
  PlayerSkin* GetNewSkinInstance() const { return skin.Instantiate(engine::Vector2{}, 0.0f); }
  const std::string& GetForwardSprite() const { return forwardSprite; }
  const std::string& GetTurnLeftSprite() const { return turnLeftSprite; }
  const std::string& GetTurnRightSprite() const { return turnRightSprite; }

 private:
  std::string name;
  int id = 0;
  std::string description;
  int price = 0;
  engine::Template<PlayerSkin> skin;
  std::string forwardSprite;
  std::string turnLeftSprite;
  std::string turnRightSprite;
};

}  // namespace tarvik
