#pragma once
// The hidden scene object that lets the device services live: each frame it runs the work they
// handed to the main loop, counts their screens down and keeps their overlays drawn; it tells them
// when the app goes to the background. Created once per scene by Ensure.
#include "engine/Behaviour.h"

namespace engine {
class Scene;
}

namespace engine::platform {

class PlatformServices : public Behaviour {
 public:
  PlatformServices() : Behaviour(kEngineUpdate) {}
  ~PlatformServices() override;
  static PlatformServices* Ensure(Scene& scene);
  static PlatformServices* GetInstance();

  // One tick of every stand-in (what Update does each frame).
  static void TickAll(float unscaledDeltaTime);

  void Update() override;
  void OnApplicationPause(bool paused) override;

  // Every stand-in back to its first state (tests).
  static void ResetAll();
};

}  // namespace engine::platform
