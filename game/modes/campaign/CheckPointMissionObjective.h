#pragma once
// A gate of two posts: passing between them completes it; it stays in the sky marked as passed
// until the mission restarts.
#include <string>

#include "engine/Object.h"
#include "modes/campaign/MissionObjective.h"

namespace engine::render {
class SpriteRenderer;
}

namespace tarvik {

class CheckPointMissionObjective : public MissionObjective {
 public:
  // Set in the scene.
  std::string defaultSprite;
  std::string completedSprite;
  engine::render::SpriteRenderer* leftCheckpoint = nullptr;
  engine::render::SpriteRenderer* rightCheckpoint = nullptr;

  void OnEnable() override;

 protected:
  void OnComplete() override {}
  void OnPlayerContact() override;

 private:
  void SetPostSprites(const std::string& sprite);
};

}  // namespace tarvik
