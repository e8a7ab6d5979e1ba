#pragma once
// One playing voice: a clip with volume, pitch, stereo pan and looping. Each source owns a mixer
// channel while the device is open; while it is closed, the source plays silently for the clip's
// length (scaled by the pitch) on the scene's unscaled clock.
#include <string>

#include "engine/Component.h"
#include "engine/audio/AudioClip.h"

namespace engine::audio {

class AudioSource : public Component {
 public:
  AudioSource();
  ~AudioSource() override;

  const AudioClipPtr& clip() const { return clip_; }
  void SetClip(AudioClipPtr clip) { clip_ = std::move(clip); }
  float volume() const { return volume_; }
  void SetVolume(float v);
  float pitch() const { return pitch_; }
  void SetPitch(float p);
  // -1 full left, 0 centre, 1 full right.
  float panStereo() const { return pan_; }
  void SetPanStereo(float pan);
  bool loop() const { return loop_; }
  void SetLoop(bool loop) { loop_ = loop; }
  // Kept for the engine's vocabulary: sources never start by themselves here.
  bool playOnAwake() const { return false; }

  // From the start; a source that is playing is cut off first.
  void Play();
  void Stop();
  bool isPlaying() const;
  // Sounds started on this source so far.
  uint64_t plays() const { return plays_; }
  int channel() const { return channel_; }

  // Re-applies volume after the master volume or mute changed.
  void ApplyVolume();
  // The device closed under a playing source.
  void OnDeviceClosed();
  void OnComponentDestroy() override;

 private:
  static double Now();

  AudioClipPtr clip_;
  float volume_ = 1.0f;
  float pitch_ = 1.0f;
  float pan_ = 0.0f;
  bool loop_ = false;
  int channel_ = -1;
  uint64_t plays_ = 0;
  // Silent timing.
  bool silentPlaying_ = false;
  double silentEnd_ = 0.0;
  // What the channel should be playing, to tell our sound from a later one.
  Mix_Chunk* playingChunk_ = nullptr;
};

}  // namespace engine::audio
