/*
 * Turns elapsed time into a frame index and hands that frame's sprite id to the SpriteRenderer on
 * the same object. Play looks the animation up in the main catalog and shows its first frame; Step
 * then moves time_ on and calls ShowFrame. info_ points into the catalog, so it may be used only
 * while infoGeneration_ matches the catalog's generation.
 */
#include "engine/render/SpriteAnimator.h"

#include <cmath>

#include "engine/GameObject.h"
#include "engine/Log.h"
#include "engine/Time.h"
#include "engine/render/SpriteCatalog.h"
#include "engine/render/SpriteRenderer.h"

namespace engine::render {

SpriteAnimator::SpriteAnimator() : Behaviour(kEngineUpdate) {}

SpriteAnimator::SpriteAnimator(std::string animationId, bool loop, bool playOnStart)
    : Behaviour(kEngineUpdate), animationId_(std::move(animationId)), loop_(loop), playOnStart_(playOnStart) {}

void SpriteAnimator::Awake() {
  if (playOnStart_ && !animationId_.empty()) Play(animationId_, loop_);
}

SpriteRenderer* SpriteAnimator::Target() { return gameObject() ? gameObject()->GetComponent<SpriteRenderer>() : nullptr; }

void SpriteAnimator::Play(const std::string& animationId, bool loop) {
  animationId_ = animationId;
  loop_ = loop;
  info_ = SpriteCatalog::Main().FindAnimation(animationId);
  infoGeneration_ = SpriteCatalog::MainGeneration();
  time_ = 0.0f;
  // -1 matches no index, so ShowFrame sets the sprite even on a replay from frame 0.
  frame_ = -1;
  if (!info_) {
    playing_ = false;
    Log::Warning("[SpriteAnimator]: animation \"" + animationId + "\" is not in the sprite manifest");
    return;
  }
  playing_ = true;
  ShowFrame();
}

float SpriteAnimator::length() const { return info_ ? info_->length : 0.0f; }

float SpriteAnimator::normalizedTime() const {
  float len = length();
  return len > 0.0f ? time_ / len : 0.0f;
}

void SpriteAnimator::ShowFrame() {
  if (!info_ || info_->frames.empty()) return;
  int n = static_cast<int>(info_->frames.size());
  // With 4 frames over 2 s, time 0.9 gives 1.8, so frame 1. At time_ == length the result is 4,
  // which the clamp turns into the last frame, 3.
  int f = static_cast<int>(std::floor(time_ / info_->length * float(n)));
  if (f >= n) f = n - 1;
  if (f < 0) f = 0;
  if (f == frame_) return;
  frame_ = f;
  if (SpriteRenderer* r = Target()) r->SetSprite(info_->frames[size_t(f)]);
}

void SpriteAnimator::Step(float seconds) {
  if (!playing_ || !info_) return;
  // A replaced catalog leaves info_ dangling, so it is looked up again by id before use; time_
  // carries on from where it was.
  if (infoGeneration_ != SpriteCatalog::MainGeneration()) {
    info_ = SpriteCatalog::Main().FindAnimation(animationId_);
    infoGeneration_ = SpriteCatalog::MainGeneration();
    if (!info_) {
      playing_ = false;
      return;
    }
  }
  time_ += seconds * speed_;
  if (time_ >= info_->length) {
    if (loop_) {
      // The overshoot is kept so loops do not drift: 1.25 s into a 1 s cycle becomes 0.25.
      time_ = std::fmod(time_, info_->length);
    } else {
      time_ = info_->length;
      // Cleared before the callback runs, so a Play inside it is not undone.
      playing_ = false;
      ShowFrame();
      if (onComplete_) {
        auto cb = onComplete_;  // the callback may replace itself or replay
        cb();
      }
      return;
    }
  }
  ShowFrame();
}

void SpriteAnimator::Update() { Step(unscaled_ ? Time::unscaledDeltaTime() : Time::deltaTime()); }

}  // namespace engine::render
