/*
 * Runs the logo fade and the sprite decoding side by side, then loads the next scene. Start
 * launches the fade, and its completion callback sets the flag that lets Update count the delay.
 */
#include "core/SplashScreen.h"

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Resources.h"
#include "engine/Time.h"
#include "engine/tween/Tween.h"
#include "engine/ui/RectTransform.h"

namespace tarvik {

void SplashScreen::Start() {
  elapsedTime = 0.0f;
  animationCompleted = false;
  loadingScene = false;
  // The callback holds a handle, so it does nothing if the screen is gone when the fade ends.
  engine::Handle<SplashScreen> self(this);
  auto done = [self] {
    if (SplashScreen* s = self.Get()) s->animationCompleted = true;
  };
  engine::TweenHandle fade;
  if (logo) fade = engine::Tween::Alpha(logo->gameObject(), 1.0f, LOGO_FADE_TIME);
  if (fade.valid()) {
    fade.SetFrom(0.0f).SetEase(engine::Ease::OutQuad).SetOnComplete(done);
  } else {
    // With no valid tween no callback would come, and Update would wait forever.
    done();
  }
}

void SplashScreen::Update() {
  // The logo's time decodes the game's art, so the first frame of play has nothing left to decode.
  if (spritesDecoded < 1.0f) {
    spritesDecoded = engine::Resources::PreloadSprites(PRELOAD_BUDGET);
    if (spritesDecoded >= 1.0f) engine::Log::Info("[Splash]: every sprite decoded");
  }
  if (!animationCompleted || loadingScene) return;
  elapsedTime += engine::Time::deltaTime();
  if (sceneDelay <= elapsedTime && spritesDecoded >= 1.0f) {
    loadingScene = true;
    LoadScene();
  }
}

}  // namespace tarvik
