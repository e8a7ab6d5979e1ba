#pragma once
// One tile of the endless sky, 20 x 25 world units. It tells the background manager which side the
// aircraft left it by.
#include "engine/Behaviour.h"
#include "engine/Math.h"
#include "engine/Object.h"
#include "engine/Transform.h"

namespace tarvik {

class BackgroundManager;

class CloudGroup : public engine::Behaviour {
 public:
  static constexpr float WIDTH = 20.0f;
  static constexpr float HEIGHT = 25.0f;

  void Init(BackgroundManager* manager, engine::Transform* target, engine::Transform* parent, engine::Vector2 position);
  // Strictly inside: an aircraft exactly on a border is outside.
  bool IsTargetInside() const;
  // Tells the manager which sides the aircraft left by (a row and a column in one go on a corner).
  void OnExitScreen();
  engine::Vector2 GetPosition() const { return transform()->position(); }
  void SetPosition(engine::Vector2 position) { transform()->SetPosition(position); }
  float GetWidth() const { return WIDTH; }
  float GetHeight() const { return HEIGHT; }
  // Clears target and manager and removes the tile's scene object.
  void Destroy();
  void Hide();

 private:
  engine::Handle<engine::Transform> target;
  BackgroundManager* manager = nullptr;
};

}  // namespace tarvik
