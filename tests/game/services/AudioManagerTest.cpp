/*
 * Plays sounds through the game's AudioManager component and inspects the sources of the shared
 * package pool, called Package here, that end up playing them. Effects fill a bounded set of
 * sources, a finished source is reused first, and only a full, busy pool cuts a running sound;
 * background music has a source of its own. Tests move the world's time forward to decide which
 * sources are free. The last test follows mute and volume from the component to the audio device
 * and the stored preferences.
 */
#include <gtest/gtest.h>

#include <functional>

#include "AudioManager/AudioManager.h"
#include "engine/audio/AudioDevice.h"
#include "engine/storage/PlayerPrefs.h"
#include "services/AudioManager.h"
#include "support/TestWorld.h"

namespace {

using Com::Quenlow::Audio::AudioType;
using Com::Quenlow::Audio::StereoPan;
using Package = Com::Quenlow::Audio::AudioManager;
using engine::audio::AudioClip;
using engine::audio::AudioClipPtr;

class AudioManagerTest : public tarvik::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    // Only the component is created here. The pool is reached separately through
    // Package::GetInstance().
    audio = Create("AudioManager")->AddComponent<tarvik::AudioManager>();
  }

  // Plays `count` one-second effects and returns them.
  std::vector<AudioClipPtr> PlayEffects(int count, float seconds = 1.0f) {
    std::vector<AudioClipPtr> clips;
    for (int i = 0; i < count; ++i) {
      // Names restart at "effect0" on each call, so the tests compare the returned clips and not
      // their names.
      clips.push_back(AudioClip::Silent("effect" + std::to_string(clips.size()), seconds));
      audio->Play(clips.back(), AudioType::SFX, 1.0f, 1.0f, StereoPan::DEFAULT);
    }
    return clips;
  }

  tarvik::AudioManager* audio = nullptr;
};

TEST_F(AudioManagerTest, TenEffectSourcesThenRoundRobinCutsTheOldest) {
  auto& pool = Package::GetInstance();
  EXPECT_EQ(pool.maxSFXAudioSources(), 10);
  // No time passes between plays, so the ten one-second clips are all still running when the
  // eleventh arrives.
  auto first = PlayEffects(10);
  ASSERT_EQ(pool.sfxAudioSources().size(), 10u);
  for (size_t i = 0; i < 10; ++i) {
    EXPECT_EQ(pool.sfxAudioSources()[i]->clip(), first[i]);
    EXPECT_TRUE(pool.sfxAudioSources()[i]->isPlaying());
  }
  // -1 means that no source has been cut yet; filling the pool does not move the index.
  EXPECT_EQ(pool.lastSFXAudioSourcePlayedIndex(), -1);

  // The eleventh cuts the first source, the twelfth the second, ... and the cycle wraps.
  for (int n = 0; n < 21; ++n) {
    auto clip = PlayEffects(1);
    // 21 plays cover two full rounds and the start of a third: n = 0, 10 and 20 all land on source
    // 0.
    size_t expected = size_t(n % 10);
    EXPECT_EQ(pool.sfxAudioSources().size(), 10u);
    EXPECT_EQ(pool.lastSFXAudioSourcePlayedIndex(), int(expected)) << "play " << 11 + n;
    EXPECT_EQ(pool.sfxAudioSources()[expected]->clip(), clip[0]) << "play " << 11 + n;
  }
}

TEST_F(AudioManagerTest, AFinishedSourceIsReusedBeforeAnyIsCut) {
  auto& pool = Package::GetInstance();
  PlayEffects(3);
  // Played fourth, so it takes index 3; together with the three before and six after it the pool
  // is full.
  auto shortOne = PlayEffects(1, 0.1f);
  PlayEffects(6);
  Advance(0.2);  // only the short one has finished
  auto next = PlayEffects(1);
  EXPECT_EQ(pool.sfxAudioSources().size(), 10u);
  EXPECT_EQ(pool.sfxAudioSources()[3]->clip(), next[0]);
  // Taking over a finished source is not a cut, so the round-robin index keeps its starting value.
  EXPECT_EQ(pool.lastSFXAudioSourcePlayedIndex(), -1);

  Advance(2.0);  // all quiet: the first source is the first free one
  auto again = PlayEffects(1);
  EXPECT_EQ(pool.sfxAudioSources()[0]->clip(), again[0]);
}

TEST_F(AudioManagerTest, BoundsBelowTwoLeaveOneSource) {
  auto& pool = Package::GetInstance();
  // Zero, one and a negative bound all end at one source, so an effect has somewhere to play.
  for (int bound : {0, 1, -5}) {
    Package::SetMaximumSFXAudioSources(bound);
    EXPECT_EQ(pool.maxSFXAudioSources(), 1) << bound;
  }
  // The member setter and the static one change the same bound, which the getter shows after
  // either call.
  pool.SetMaxSFXAudioSources(2);
  EXPECT_EQ(pool.maxSFXAudioSources(), 2);
  Package::SetMaximumSFXAudioSources(1);
  auto clips = PlayEffects(3);
  ASSERT_EQ(pool.sfxAudioSources().size(), 1u);
  // With a single source the second and third plays each cut the one before, leaving the last
  // clip.
  EXPECT_EQ(pool.sfxAudioSources()[0]->clip(), clips[2]);
}

TEST_F(AudioManagerTest, GameSoundsUseTheirVolumePitchAndPan) {
  auto& pool = Package::GetInstance();
  // Pitch is given as a range because most of these sounds vary it between plays; equal bounds, as
  // for the click, mean a fixed pitch.
  struct Case {
    const char* name;
    std::function<void(tarvik::AudioManager&)> play;
    float volume, minPitch, maxPitch;
  };
  const Case cases[] = {
      {"click", [](tarvik::AudioManager& a) { a.PlayButtonClick(); }, 1.0f, 1.0f, 1.0f},
      {"explosion", [](tarvik::AudioManager& a) { a.PlayExplosion(); }, 0.3f, 0.95f, 1.0f},
      {"coin", [](tarvik::AudioManager& a) { a.PlayCollectCoin(); }, 0.3f, 0.9f, 1.0f},
      {"token", [](tarvik::AudioManager& a) { a.PlayCollectToken(); }, 0.3f, 0.95f, 1.0f},
      {"purchase", [](tarvik::AudioManager& a) { a.PlayPurchase(); }, 0.3f, 0.9f, 1.0f},
      {"speed", [](tarvik::AudioManager& a) { a.PlayPowerUpSpeedUp(); }, 0.5f, 0.9f, 1.0f},
      {"shield", [](tarvik::AudioManager& a) { a.PlayPowerUpShield(); }, 0.5f, 0.9f, 1.0f},
      {"time", [](tarvik::AudioManager& a) { a.PlayPowerUpTimeControl(); }, 0.5f, 0.9f, 1.0f},
  };
  for (const auto& c : cases) {
    // Twenty plays per sound sample the pitch range; one play could fall inside it by chance.
    for (int i = 0; i < 20; ++i) {
      Advance(5.0);  // every source free: each play lands on the first
      c.play(*audio);
      // at() throws on an empty pool, where operator[] would be undefined.
      auto* s = pool.sfxAudioSources().at(0);
      EXPECT_FLOAT_EQ(s->volume(), c.volume) << c.name;
      EXPECT_GE(s->pitch(), c.minPitch) << c.name;
      EXPECT_LE(s->pitch(), c.maxPitch) << c.name;
      EXPECT_EQ(s->panStereo(), 0.0f) << c.name;
      EXPECT_FALSE(s->loop()) << c.name;
    }
  }

  using Pan = tarvik::AudioManager::AudioPan;
  // The missile is the sound with a side: LEFT must arrive as -1, RIGHT as 1 and DEFAULT as 0. Its
  // pitch may fall as low as 0.3, far below the other sounds.
  for (auto [pan, expected] : {std::pair{Pan::LEFT, -1.0f}, {Pan::RIGHT, 1.0f}, {Pan::DEFAULT, 0.0f}}) {
    Advance(5.0);
    audio->PlayMissileLaunch(pan);
    auto* s = pool.sfxAudioSources().at(0);
    EXPECT_EQ(s->panStereo(), expected);
    EXPECT_FLOAT_EQ(s->volume(), 0.1f);
    EXPECT_GE(s->pitch(), 0.3f);
    EXPECT_LE(s->pitch(), 1.0f);
  }
}

TEST_F(AudioManagerTest, GameClipsComeFromTheSoundsFolder) {
  for (const auto& clip : {audio->buttonClickAudio, audio->explosionAudio, audio->missileLaunchAudio, audio->collectCoinAudio,
                           audio->collectTokenAudio, audio->purchaseAudio, audio->powerUpSpeedUp, audio->powerUpShieldAudio,
                           audio->powerUpTimeControlAudio}) {
    // Stops at a missing clip before the length checks dereference it.
    ASSERT_TRUE(clip);
    EXPECT_GT(clip->length(), 0.0f) << clip->name();
    // The volume test waits five seconds between plays and counts on the source being free again,
    // so a longer effect would upset it too.
    EXPECT_LT(clip->length(), 5.0f) << clip->name();
  }
  // A warning logged up to this point, for instance while loading a sound, fails the test even
  // when every clip is usable.
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 0u);
}

TEST_F(AudioManagerTest, BackgroundSourceLoopsAndUnknownTypeIsRefused) {
  auto& pool = Package::GetInstance();
  auto music = AudioClip::Silent("music", 0.5f);
  audio->Play(music, AudioType::BACKGROUND, 0.4f, 1.0f, StereoPan::DEFAULT);
  ASSERT_NE(pool.backgroundAudioSource(), nullptr);
  EXPECT_TRUE(pool.backgroundAudioSource()->loop());
  // Six times the clip's length, so only a looping source can still be playing.
  Advance(3.0);
  EXPECT_TRUE(pool.backgroundAudioSource()->isPlaying());
  EXPECT_FALSE(pool.hasSFXAudioSources());

  auto clip = AudioClip::Silent("boom", 1.0f);
  // 7 stands for a type the pool does not know. The request is logged with the number and the
  // clip's name, and no effect source is created for it.
  audio->Play(clip, static_cast<AudioType>(7), 1.0f, 1.0f, StereoPan::DEFAULT);
  EXPECT_TRUE(log.Contains("[Com.Quenlow.Audio.AudioManager]: {Play} AudioType 7 não identificado. AudioClip boom não será executado."));
  EXPECT_FALSE(pool.hasSFXAudioSources());
  // The pool lives on an object of its own, separate from the one the fixture made, and keeps it
  // out of the hierarchy view.
  ASSERT_NE(pool.gameObject(), nullptr);
  EXPECT_EQ(pool.gameObject()->name(), "Com.Quenlow.Audio.AudioManager");
  EXPECT_TRUE(pool.gameObject()->hideInHierarchy());
}

TEST_F(AudioManagerTest, MusicLoopsOnTheBackgroundSourceOnce) {
  ASSERT_TRUE(audio->musicAudio);
  EXPECT_GT(audio->musicAudio->length(), 10.0f);
  auto& pool = Package::GetInstance();
  audio->PlayMusic();
  ASSERT_NE(pool.backgroundAudioSource(), nullptr);
  EXPECT_TRUE(pool.backgroundAudioSource()->loop());
  EXPECT_TRUE(pool.backgroundAudioSource()->isPlaying());
  EXPECT_EQ(pool.backgroundAudioSource()->clip(), audio->musicAudio);
  // The component's own answer has to agree with the state of the pool's source.
  EXPECT_TRUE(audio->IsMusicPlaying());
  Advance(40.0);  // longer than the clip: it loops
  EXPECT_TRUE(pool.backgroundAudioSource()->isPlaying());
  EXPECT_FALSE(pool.hasSFXAudioSources());
}

TEST_F(AudioManagerTest, SoundSettingsAreStoredAndApplied) {
  // With nothing stored yet, the defaults are sound on at full volume.
  EXPECT_FALSE(audio->IsMuted());
  EXPECT_EQ(audio->GetVolume(), 1.0f);
  audio->SetMuted(true);
  audio->SetVolume(0.25f);
  // Each setter takes effect on the device at once as well as being stored.
  EXPECT_TRUE(engine::audio::AudioDevice::muted());
  EXPECT_EQ(engine::audio::AudioDevice::masterVolume(), 0.25f);
  EXPECT_EQ(engine::PlayerPrefs::GetInt(tarvik::AudioManager::SOUND_MUTED_KEY), 1);

  // A new manager (next start) reads the stored settings; a damaged volume falls back to full.
  engine::audio::AudioDevice::SetMuted(false);
  // The device is put back to its defaults first; otherwise the values found below could be left
  // over from the first manager instead of being read from the preferences.
  engine::audio::AudioDevice::SetMasterVolume(1.0f);
  auto* next = Create("AudioManager2")->AddComponent<tarvik::AudioManager>();
  // No frame has run since the component was added, so the stored settings have to be applied
  // while it is being created.
  EXPECT_TRUE(engine::audio::AudioDevice::muted());
  EXPECT_EQ(engine::audio::AudioDevice::masterVolume(), 0.25f);
  engine::PlayerPrefs::SetFloat(tarvik::AudioManager::SOUND_VOLUME_KEY, 7.0f);
  EXPECT_EQ(next->GetVolume(), 1.0f);
  // An out-of-range value gives full volume on both routes: 7 found in the preferences and 3
  // passed to the setter.
  next->SetVolume(3.0f);
  EXPECT_EQ(next->GetVolume(), 1.0f);
}

}  // namespace
