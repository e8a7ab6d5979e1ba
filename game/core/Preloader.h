#pragma once
// The first object of a start-up scene: loads the next scene at once.
#include <string>

#include "engine/Behaviour.h"

namespace tarvik {

class Preloader : public engine::Behaviour {
 public:
  explicit Preloader(uint32_t engineCalls = engine::kNoEngineCalls) : engine::Behaviour(engineCalls) {}

  // Set in the scene: the scene to load.
  std::string sceneName;

  void Start() override;

 protected:
  void LoadScene();
};

}  // namespace tarvik
