/*
 * Maps each game sound to a clip, a volume and a pitch range, then hands it to the audio package
 * for playback. Awake must run first: it publishes the instance, fills in missing clips and pushes
 * the stored mute and volume to the device. Effects go through PlaySFX, while music takes its own
 * path on the background type. The setters write the preference store and the device together, so
 * both stay in step.
 */
#include "services/AudioManager.h"

#include <algorithm>

#include "engine/audio/AudioDevice.h"
#include "engine/storage/PlayerPrefs.h"

namespace tarvik {

using Com::Quenlow::Audio::AudioType;
using Com::Quenlow::Audio::StereoPan;
using PackageAudio = Com::Quenlow::Audio::AudioManager;

AudioManager* AudioManager::instance = nullptr;

// A clip that is already set wins over the file; the name becomes a path, so "shield" loads
// sounds/shield.wav.
void AudioManager::LoadIfUnset(engine::audio::AudioClipPtr& clip, const std::string& name) {
  if (!clip) clip = engine::audio::AudioClip::Load("sounds/" + name + ".wav");
}

void AudioManager::Awake() {
  instance = this;
  PackageAudio::SetMaximumSFXAudioSources(MAX_SFX_AUDIO_SOURCES);
  LoadIfUnset(buttonClickAudio, "button_click");
  LoadIfUnset(explosionAudio, "explosion");
  LoadIfUnset(missileLaunchAudio, "missile_launch");
  LoadIfUnset(collectCoinAudio, "collect_coin");
  LoadIfUnset(collectTokenAudio, "collect_token");
  LoadIfUnset(purchaseAudio, "purchase");
  LoadIfUnset(powerUpSpeedUp, "speed_up");
  LoadIfUnset(powerUpShieldAudio, "shield");
  LoadIfUnset(powerUpTimeControlAudio, "time_control");
  LoadIfUnset(musicAudio, "music_loop");
  // The device does not read the preferences itself here, so the saved settings are applied before
  // the first sound.
  engine::audio::AudioDevice::SetMuted(IsMuted());
  engine::audio::AudioDevice::SetMasterVolume(GetVolume());
}

// The check keeps a dying duplicate from clearing the pointer to a newer manager.
void AudioManager::OnDestroy() {
  if (instance == this) instance = nullptr;
}

// Equal bounds give a fixed pitch and use up no random draw: a button click is always 1.0, while
// an explosion lands between 0.95 and 1.0.
void AudioManager::PlaySFX(const engine::audio::AudioClipPtr& clip, float volume, float minPitch, float maxPitch, StereoPan pan) {
  float pitch = minPitch == maxPitch ? minPitch : random_.Range(minPitch, maxPitch);
  PackageAudio::Play(clip, AudioType::SFX, volume, pitch, pan);
}

void AudioManager::PlayButtonClick() { PlaySFX(buttonClickAudio, 1.0f, 1.0f, 1.0f); }
void AudioManager::PlayExplosion() { PlaySFX(explosionAudio, 0.3f, 0.95f, 1.0f); }

void AudioManager::PlayMissileLaunch(AudioPan pan) {
  // Translates by name, not by casting, so the two enums need not share numbers; whatever is
  // neither left nor right plays as default.
  StereoPan stereo = pan == AudioPan::LEFT ? StereoPan::LEFT : (pan == AudioPan::RIGHT ? StereoPan::RIGHT : StereoPan::DEFAULT);
  PlaySFX(missileLaunchAudio, 0.1f, 0.3f, 1.0f, stereo);
}

void AudioManager::PlayCollectCoin() { PlaySFX(collectCoinAudio, 0.3f, 0.9f, 1.0f); }
void AudioManager::PlayCollectToken() { PlaySFX(collectTokenAudio, 0.3f, 0.95f, 1.0f); }
void AudioManager::PlayPurchase() { PlaySFX(purchaseAudio, 0.3f, 0.9f, 1.0f); }
void AudioManager::PlayPowerUpSpeedUp() { PlaySFX(powerUpSpeedUp, 0.5f, 0.9f, 1.0f); }
void AudioManager::PlayPowerUpShield() { PlaySFX(powerUpShieldAudio, 0.5f, 0.9f, 1.0f); }
void AudioManager::PlayPowerUpTimeControl() { PlaySFX(powerUpTimeControlAudio, 0.5f, 0.9f, 1.0f); }

void AudioManager::PlayMusic() {
  // With no clip loaded the flag stays false, so a later call can still start the music.
  if (musicPlaying || !musicAudio) return;
  musicPlaying = true;
  PackageAudio::Play(musicAudio, AudioType::BACKGROUND, MUSIC_VOLUME, 1.0f, StereoPan::DEFAULT);
}

void AudioManager::Play(const engine::audio::AudioClipPtr& clip, AudioType type, float volume, float pitch, StereoPan pan) {
  PackageAudio::Play(clip, type, volume, pitch, pan);
}

// Only a stored 1 counts as muted; a missing key reads as 0, sound on.
bool AudioManager::IsMuted() const { return engine::PlayerPrefs::GetInt(SOUND_MUTED_KEY, 0) == 1; }

void AudioManager::SetMuted(bool muted) {
  engine::PlayerPrefs::SetInt(SOUND_MUTED_KEY, muted ? 1 : 0);
  engine::audio::AudioDevice::SetMuted(muted);
}

float AudioManager::GetVolume() const {
  float v = engine::PlayerPrefs::GetFloat(SOUND_VOLUME_KEY, 1.0f);
  return (v >= 0.0f && v <= 1.0f) ? v : 1.0f;  // a damaged value falls back to full volume
}

// Clamped before storing, so 1.4 is saved and applied as 1.0.
void AudioManager::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  engine::PlayerPrefs::SetFloat(SOUND_VOLUME_KEY, volume);
  engine::audio::AudioDevice::SetMasterVolume(volume);
}

}  // namespace tarvik
