#pragma once
// Owns the engine's audio sources on a hidden scene object: one looping background source and a
// list of one-shot effect sources, grown one at a time up to a bound and then reused round-robin
// (the reused source's sound is cut off).
#include <memory>
#include <vector>

#include "AudioManager/AudioType.h"
#include "AudioManager/StereoPan.h"
#include "engine/GameObject.h"
#include "engine/Object.h"
#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioSource.h"

namespace Com::Quenlow::Audio {

class AudioManager {
 public:
  using AudioClip = engine::audio::AudioClipPtr;
  using AudioSource = engine::audio::AudioSource;

  static constexpr const char* kObjectName = "Com.Quenlow.Audio.AudioManager";

  static AudioManager& GetInstance();
  static void Play(const AudioClip& clip, AudioType type, float volume, float pitch, StereoPan pan);
  static void SetMaximumSFXAudioSources(int n);

  void SetMaxSFXAudioSources(int n);
  void PlayBackgroundAudio(const AudioClip& clip, float volume, float pitch, StereoPan pan);
  void PlaySFXAudio(const AudioClip& clip, float volume, float pitch, StereoPan pan);

  // Inspection.
  AudioSource* backgroundAudioSource() const { return holder_ ? backgroundAudioSource_ : nullptr; }
  const std::vector<AudioSource*>& sfxAudioSources() const { return sfxAudioSources_; }
  bool hasSFXAudioSources() const { return hasSfxList_; }
  int maxSFXAudioSources() const { return maxSFXAudioSources_; }
  int lastSFXAudioSourcePlayedIndex() const { return lastSFXAudioSourcePlayedIndex_; }
  engine::GameObject* gameObject() const { return holder_.Get(); }

 private:
  AudioManager();
  // The holder object lives in the scene; a new scene (or none yet) means a fresh holder.
  bool EnsureHolder();
  AudioSource* GetBackgroundAudioSource();
  AudioSource* GetSFXAudioSource();
  AudioSource* CreateAudioSource(bool loop);
  static void PlayOnSource(AudioSource& source, const AudioClip& clip, float volume, float pitch, StereoPan pan);

  engine::Handle<engine::GameObject> holder_;
  AudioSource* backgroundAudioSource_ = nullptr;
  std::vector<AudioSource*> sfxAudioSources_;
  bool hasSfxList_ = false;
  int maxSFXAudioSources_ = 1;
  int lastSFXAudioSourcePlayedIndex_ = -1;
};

}  // namespace Com::Quenlow::Audio
