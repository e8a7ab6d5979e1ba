#pragma once
// Plays a sprite-sheet animation of the manifest on the SpriteRenderer of the same object: the
// frames share the animation's length evenly. Once or looping; a play that runs to its end stays on
// the last frame and calls the completion callback once. Advances with the scaled frame time (or
// unscaled), and not at all while disabled.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/Behaviour.h"

namespace engine::render {

struct AnimationInfo;
class SpriteRenderer;

class SpriteAnimator : public Behaviour {
 public:
  SpriteAnimator();
  // Starts `animationId` when the object first becomes active, if `playOnStart`.
  explicit SpriteAnimator(std::string animationId, bool loop = false, bool playOnStart = true);

  // From the first frame. An unknown animation logs a warning and plays nothing.
  void Play(const std::string& animationId, bool loop = false);
  void Play() { Play(animationId_, loop_); }
  void Stop() { playing_ = false; }
  bool isPlaying() const { return playing_; }
  const std::string& animation() const { return animationId_; }
  bool loop() const { return loop_; }

  float time() const { return time_; }
  float length() const;
  // 0 at the start, 1 at the end of one cycle.
  float normalizedTime() const;
  int frameIndex() const { return frame_; }
  float speed() const { return speed_; }
  void SetSpeed(float speed) { speed_ = speed < 0.0f ? 0.0f : speed; }
  void SetUseUnscaledTime(bool unscaled) { unscaled_ = unscaled; }
  void SetOnComplete(std::function<void()> callback) { onComplete_ = std::move(callback); }

  // Moves the animation on by `seconds` (Update does this with the frame time).
  void Step(float seconds);

  void Awake() override;
  void Update() override;

 private:
  void ShowFrame();
  SpriteRenderer* Target();

  std::string animationId_;
  const AnimationInfo* info_ = nullptr;
  uint64_t infoGeneration_ = 0;  // the manifest the pointer belongs to
  bool loop_ = false;
  bool playOnStart_ = false;
  bool playing_ = false;
  bool unscaled_ = false;
  float time_ = 0.0f;
  float speed_ = 1.0f;
  int frame_ = -1;
  std::function<void()> onComplete_;
};

}  // namespace engine::render
