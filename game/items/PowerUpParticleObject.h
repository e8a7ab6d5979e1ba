#pragma once
// A power-up icon flying to its counter; shows the kind it is given.
#include "items/ParticleObject.h"
#include "items/PowerUpType.h"

namespace engine::ui {
class Image;
}

namespace tarvik {

class PowerUpParticleObject : public ParticleObject {
 public:
  engine::ui::Image* iconImage = nullptr;
  void SetType(PowerUpType type);
};

}  // namespace tarvik
