#pragma once
// One card of the world strip: the world's picture and name, its stars so far, and a lock label
// for a locked world.
#include "engine/Behaviour.h"
#include "engine/Object.h"
#include "engine/ui/Image.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/Text.h"
#include "modes/campaign/WorldData.h"

namespace tarvik {

class WorldView : public engine::Behaviour {
 public:
  static constexpr float WIDTH = 760.0f;
  static constexpr float HEIGHT = 940.0f;

  // A new card under `parent` (the strip).
  static WorldView* Create(engine::Transform* parent);

  engine::Handle<engine::ui::Image> worldImageIcon;
  engine::Handle<engine::ui::Text> worldNameText, worldNameInnerText, starsText;
  engine::Handle<engine::GameObject> lockedText;

  // `stars` and `maxStars`: the world's stored stars and what it can give.
  void Init(const WorldData& data, int stars, int maxStars);
  float GetWidth() const;
  int GetWorldId() const { return worldData.id; }
  const WorldData& GetWorldData() const { return worldData; }
  void Destroy();

 private:
  WorldData worldData;
};

}  // namespace tarvik
