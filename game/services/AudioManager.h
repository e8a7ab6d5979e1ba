#pragma once
// The game's sounds: which clip each game sound uses, at what volume and within what random pitch
// range. Everything plays as an effect through the audio package's bounded source pool. The
// player's sound settings (mute, volume) are kept in the preference store.
#include <string>

#include "AudioManager/AudioManager.h"
#include "engine/Behaviour.h"
#include "engine/Random.h"
#include "engine/audio/AudioClip.h"

namespace tarvik {

class AudioManager : public engine::Behaviour {
 public:
  enum class AudioPan : int { DEFAULT = 0, LEFT = 1, RIGHT = 2 };

  static constexpr int MAX_SFX_AUDIO_SOURCES = 10;
  static constexpr const char* SOUND_MUTED_KEY = "soundMuted";
  static constexpr const char* SOUND_VOLUME_KEY = "soundVolume";
  // The music sits under the effects.
  static constexpr float MUSIC_VOLUME = 0.35f;

  static AudioManager* instance;
  static AudioManager* GetInstance() { return instance; }

  // Clips (scene data): loaded from the sounds folder at creation unless set before.
  engine::audio::AudioClipPtr buttonClickAudio;
  engine::audio::AudioClipPtr explosionAudio;
  engine::audio::AudioClipPtr missileLaunchAudio;
  engine::audio::AudioClipPtr collectCoinAudio;
  engine::audio::AudioClipPtr collectTokenAudio;
  engine::audio::AudioClipPtr purchaseAudio;
  engine::audio::AudioClipPtr powerUpSpeedUp;
  engine::audio::AudioClipPtr powerUpShieldAudio;
  engine::audio::AudioClipPtr powerUpTimeControlAudio;
  // The background loop of the menu and the runs.
  engine::audio::AudioClipPtr musicAudio;

  void Awake() override;
  void OnDestroy() override;

  void PlayButtonClick();
  void PlayExplosion();
  void PlayMissileLaunch(AudioPan pan);
  void PlayCollectCoin();
  void PlayCollectToken();
  void PlayPurchase();
  void PlayPowerUpSpeedUp();
  void PlayPowerUpShield();
  void PlayPowerUpTimeControl();
  // Starts the music loop on the background source (once: a second call leaves it playing). It
  // follows the sound settings like every other sound.
  void PlayMusic();
  bool IsMusicPlaying() const { return musicPlaying; }
  void Play(const engine::audio::AudioClipPtr& clip, Com::Quenlow::Audio::AudioType type, float volume, float pitch,
            Com::Quenlow::Audio::StereoPan pan);

  // Sound settings, stored at once and applied to every source.
  bool IsMuted() const;
  void SetMuted(bool muted);
  float GetVolume() const;
  void SetVolume(float volume);

  // The pitch draws come from the manager's own source, so sounds never shift the game's draws.
  engine::Random& random() { return random_; }

 private:
  void PlaySFX(const engine::audio::AudioClipPtr& clip, float volume, float minPitch, float maxPitch,
               Com::Quenlow::Audio::StereoPan pan = Com::Quenlow::Audio::StereoPan::DEFAULT);
  static void LoadIfUnset(engine::audio::AudioClipPtr& clip, const std::string& name);

  engine::Random random_{0x50D5u};
  bool musicPlaying = false;
};

}  // namespace tarvik
