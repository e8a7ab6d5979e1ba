#pragma once
// Turns a missile kind into a fresh copy of that kind's template.
#include <vector>

#include "engine/Behaviour.h"
#include "engine/Template.h"
#include "missiles/BaseMissile.h"

namespace tarvik {

class MissileFactory : public engine::Behaviour {
 public:
  struct MissileTemplate {
    MissileType missileType;
    engine::Template<BaseMissile> missileTemplate;
  };

  MissileFactory();
  ~MissileFactory() override;
  static MissileFactory* GetInstance();

  // Set in the scene, one per kind.
  std::vector<MissileTemplate> missileTemplates;

  // A new copy, or null when no template has that kind.
  BaseMissile* CreateMissile(MissileType type) const;
  const engine::Template<BaseMissile>* GetMissileTemplateByType(MissileType type) const;
};

}  // namespace tarvik
