/*
 * Plays clips on sources that hang from one holder object in the current scene. Play picks the
 * background or effect path, each path asks for a source, and PlayOnSource restarts that source
 * with the new clip and settings. Both source getters call EnsureHolder first, so the holder is
 * rebuilt after a scene change, and a request made while there is no scene is dropped silently.
 */
#include "AudioManager/AudioManager.h"

#include <string>

#include "engine/Log.h"
#include "engine/Scene.h"

namespace Com::Quenlow::Audio {

AudioManager& AudioManager::GetInstance() {
  static std::unique_ptr<AudioManager> instance(new AudioManager());
  return *instance;
}

// The result can be ignored: with no scene yet, the source getters try again on the next request.
AudioManager::AudioManager() { EnsureHolder(); }

bool AudioManager::EnsureHolder() {
  if (holder_) return true;
  engine::Scene* scene = engine::Scene::CurrentOrNull();
  if (!scene) return false;
  engine::GameObject* go = scene->CreateGameObject(kObjectName);
  go->SetHideInHierarchy(true);
  holder_ = go;
  // These pointers refer to components of the previous holder, so they must be dropped with it.
  // The effect limit is kept.
  backgroundAudioSource_ = nullptr;
  sfxAudioSources_.clear();
  hasSfxList_ = false;
  lastSFXAudioSourcePlayedIndex_ = -1;
  return true;
}

void AudioManager::Play(const AudioClip& clip, AudioType type, float volume, float pitch, StereoPan pan) {
  switch (type) {
    case AudioType::BACKGROUND:
      GetInstance().PlayBackgroundAudio(clip, volume, pitch, pan);
      return;
    case AudioType::SFX:
      GetInstance().PlaySFXAudio(clip, volume, pitch, pan);
      return;
  }
  // Reached only by a value outside the enum, such as a cast from 3.
  engine::Log::Warning("[Com.Quenlow.Audio.AudioManager]: {Play} AudioType " + std::to_string(static_cast<int>(type)) +
                       " não identificado. AudioClip " + (clip ? clip->name() : std::string("null")) +
                       " não será executado.");
}

void AudioManager::SetMaximumSFXAudioSources(int n) { GetInstance().SetMaxSFXAudioSources(n); }

// Anything below 2 becomes 1. Lowering the limit removes no existing source: with three sources
// and a limit of 2, all three stay in rotation.
void AudioManager::SetMaxSFXAudioSources(int n) { maxSFXAudioSources_ = n < 2 ? 1 : n; }

void AudioManager::PlayBackgroundAudio(const AudioClip& clip, float volume, float pitch, StereoPan pan) {
  if (AudioSource* s = GetBackgroundAudioSource()) PlayOnSource(*s, clip, volume, pitch, pan);
}

void AudioManager::PlaySFXAudio(const AudioClip& clip, float volume, float pitch, StereoPan pan) {
  if (AudioSource* s = GetSFXAudioSource()) PlayOnSource(*s, clip, volume, pitch, pan);
}

void AudioManager::PlayOnSource(AudioSource& source, const AudioClip& clip, float volume, float pitch, StereoPan pan) {
  source.Stop();
  source.SetClip(clip);
  source.SetVolume(volume);
  source.SetPitch(pitch);
  source.SetPanStereo(StereoPanExtension::GetValue(pan));
  source.Play();
}

AudioManager::AudioSource* AudioManager::CreateAudioSource(bool loop) {
  // Needs a live holder, so callers must have had true from EnsureHolder.
  auto* s = holder_->AddComponent<AudioSource>();
  s->SetLoop(loop);
  return s;
}

AudioManager::AudioSource* AudioManager::GetBackgroundAudioSource() {
  if (!EnsureHolder()) return nullptr;
  if (!backgroundAudioSource_) backgroundAudioSource_ = CreateAudioSource(true);
  return backgroundAudioSource_;
}

AudioManager::AudioSource* AudioManager::GetSFXAudioSource() {
  if (!EnsureHolder()) return nullptr;
  hasSfxList_ = true;
  for (AudioSource* s : sfxAudioSources_) {
    if (!s->isPlaying()) return s;
  }
  // All sources are busy here. At the limit the next one in turn is taken: with three sources the
  // index runs 0, 1, 2, 0. Idle sources picked above do not advance it.
  if (!sfxAudioSources_.empty() && static_cast<int>(sfxAudioSources_.size()) >= maxSFXAudioSources_) {
    if (lastSFXAudioSourcePlayedIndex_ == -1) {
      lastSFXAudioSourcePlayedIndex_ = 0;
    } else {
      ++lastSFXAudioSourcePlayedIndex_;
      if (lastSFXAudioSourcePlayedIndex_ >= static_cast<int>(sfxAudioSources_.size())) lastSFXAudioSourcePlayedIndex_ = 0;
    }
    return sfxAudioSources_[static_cast<size_t>(lastSFXAudioSourcePlayedIndex_)];
  }
  AudioSource* s = CreateAudioSource(false);
  sfxAudioSources_.push_back(s);
  return s;
}

}  // namespace Com::Quenlow::Audio
