#pragma once
// The splash: fades the logo in over 1.5 s, waits `sceneDelay` seconds counted from the end of the
// fade, then loads the next scene once. Meanwhile it has the game's sprites decoded, a slice a
// frame; the next scene waits for them too (they take a fraction of the splash's time).
#include "core/Preloader.h"
#include "engine/Object.h"

namespace engine::ui {
class RectTransform;
}

namespace tarvik {

class SplashScreen : public Preloader {
 public:
  static constexpr float LOGO_FADE_TIME = 1.5f;
  static constexpr double PRELOAD_BUDGET = 0.008;  // seconds of a frame spent decoding

  SplashScreen() : Preloader(engine::kEngineUpdate) {}

  // Set in the scene.
  engine::ui::RectTransform* logo = nullptr;
  float sceneDelay = 1.0f;

  void Start() override;
  void Update() override;

  bool IsAnimationCompleted() const { return animationCompleted; }
  bool IsLoadingScene() const { return loadingScene; }
  float GetElapsedTime() const { return elapsedTime; }

 private:
  float elapsedTime = 0.0f;
  bool animationCompleted = false;
  bool loadingScene = false;
  float spritesDecoded = 0.0f;
};

}  // namespace tarvik
