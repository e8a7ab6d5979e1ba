/*
 * Checks how sound sources keep time, refuse bad files, change pitch and pan, using a sine tone
 * written to a temporary folder as a WAV file. The fixture points the resource roots at that
 * folder before each test, then closes the device and clears the roots afterwards. Two of its
 * tests never open a device, so playing time there follows the clock that Advance moves. Tests
 * that do open one choose an SDL driver through the environment first, because SDL reads it when
 * audio starts.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>
#include <chrono>
#include <fstream>
#include <thread>
#include <vector>

#include "engine/audio/AudioClip.h"
#include "engine/audio/AudioDevice.h"
#include "engine/audio/AudioSource.h"
#include "engine/Resources.h"
#include "support/TestWorld.h"

namespace {

using engine::audio::AudioClip;
using engine::audio::AudioDevice;
using engine::audio::AudioSource;

// A mono 16-bit 44.1 kHz sine tone.
void WriteTone(const std::filesystem::path& path, float seconds) {
  const int rate = 44100;
  std::vector<int16_t> samples(size_t(seconds * rate));
  for (size_t i = 0; i < samples.size(); ++i) samples[i] = int16_t(12000 * std::sin(2 * 3.14159265 * 440 * double(i) / rate));
  // Two bytes per sample: 0.5 s gives 22050 samples and 44100 data bytes. The RIFF size adds the
  // 36 header bytes that follow it, here 44136.
  uint32_t data = uint32_t(samples.size() * 2);
  std::ofstream out(path, std::ios::binary);
  auto u32 = [&](uint32_t v) { out.write(reinterpret_cast<const char*>(&v), 4); };
  auto u16 = [&](uint16_t v) { out.write(reinterpret_cast<const char*>(&v), 2); };
  out.write("RIFF", 4); u32(36 + data); out.write("WAVE", 4);
  // PCM, one channel, the rate, bytes per second, bytes per frame and bits per sample must all
  // agree with the samples written below.
  out.write("fmt ", 4); u32(16); u16(1); u16(1); u32(rate); u32(rate * 2); u16(2); u16(16);
  out.write("data", 4); u32(data);
  out.write(reinterpret_cast<const char*>(samples.data()), data);
}

class AudioSourceTest : public tarvik::test::TestWorld {
 protected:
  void SetUp() override {
    TestWorld::SetUp();
    std::filesystem::create_directories(tempDir() / "sounds");
    WriteTone(tempDir() / "sounds" / "tone.wav", 0.5f);
    engine::Resources::SetRoots(tempDir(), tempDir());
  }
  void TearDown() override {
    AudioDevice::Close();
    engine::Resources::SetRoots({}, {});
    TestWorld::TearDown();
  }
};

TEST_F(AudioSourceTest, SilentSourcesTimeTheirSoundsByClipLengthAndPitch) {
  auto clip = AudioClip::Load("sounds/tone.wav");
  ASSERT_TRUE(clip);
  EXPECT_NEAR(clip->length(), 0.5f, 1e-3f);
  auto* source = Create()->AddComponent<AudioSource>();
  source->SetClip(clip);
  source->SetPitch(0.5f);  // half the pitch lasts twice as long
  source->Play();
  // At pitch 0.5 the 0.5 s clip lasts 1.0 s: still playing at 0.9 s, over at 1.1 s.
  Advance(0.9);
  EXPECT_TRUE(source->isPlaying());
  Advance(0.2);
  EXPECT_FALSE(source->isPlaying());

  source->SetLoop(true);
  source->Play();
  // The pitch is still 0.5, so this spans about ten rounds of the loop; Stop ends it, not time.
  Advance(10.0);
  EXPECT_TRUE(source->isPlaying());
  source->Stop();
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, MissingOrBrokenSoundsAreRefusedWithAWarning) {
  EXPECT_FALSE(AudioClip::Load("sounds/absent.wav"));
  std::ofstream(tempDir() / "sounds" / "broken.wav") << "RIFF? not really";
  EXPECT_FALSE(AudioClip::Load("sounds/broken.wav"));
  EXPECT_EQ(log.CountLevel(engine::LogLevel::Warning), 2u);
  auto* source = Create()->AddComponent<AudioSource>();
  source->Play();  // no clip: nothing happens
  EXPECT_FALSE(source->isPlaying());
}

TEST_F(AudioSourceTest, PitchIsPlayedByResamplingAndCachedPerBucket) {
  setenv("SDL_AUDIODRIVER", "dummy", 1);
  ASSERT_TRUE(AudioDevice::Open()) << "the dummy audio driver should open";
  auto clip = AudioClip::Load("sounds/tone.wav");
  double original = double(clip->PlayedBytes(1.0f));
  ASSERT_GT(original, 0.0);
  EXPECT_NEAR(double(clip->PlayedBytes(0.5f)) / original, 2.0, 0.01);
  EXPECT_NEAR(double(clip->PlayedBytes(2.0f)) / original, 0.5, 0.01);
  // Pitches 0.5 and 2.0 hold one entry each; 1.0 adds none.
  EXPECT_EQ(clip->cachedPitchCount(), 2u);
  clip->PlayedBytes(0.501f);  // same bucket as 0.5
  clip->PlayedBytes(1.004f);  // the original
  EXPECT_EQ(clip->cachedPitchCount(), 2u);
}

// The mixer forgets a channel's panning when its sound ends: every play must set it again. The disk
// driver writes the mixed output to a file, so the pan can be checked in the samples.
TEST(AudioOutputTest, PanIsAppliedOnEveryPlay) {
  // There is no fixture here, so the test makes its own folder and roots and undoes both at the
  // end.
  auto dir = tarvik::test::MakeTempDir("tarvik-audio");
  auto raw = dir / "out.raw";
  setenv("SDL_AUDIODRIVER", "disk", 1);
  setenv("SDL_DISKAUDIOFILE", raw.c_str(), 1);
  setenv("SDL_DISKAUDIODELAY", "1", 1);
  std::filesystem::create_directories(dir / "sounds");
  WriteTone(dir / "sounds" / "tone.wav", 0.15f);
  engine::Resources::SetRoots(dir, dir);
  {
    engine::Scene scene;
    ASSERT_TRUE(AudioDevice::Open());
    auto* source = scene.CreateGameObject("s")->AddComponent<AudioSource>();
    source->SetClip(AudioClip::Load("sounds/tone.wav"));
    // Set once for both plays, so the second is panned only if the source applies its stored pan
    // again.
    source->SetPanStereo(-1.0f);
    for (int play = 0; play < 2; ++play) {
      source->Play();
      // Polls for at most 1000 x 5 ms, about 5 s, so a sound that never ends fails the check below
      // instead of hanging.
      for (int i = 0; i < 1000 && source->isPlaying(); ++i) std::this_thread::sleep_for(std::chrono::milliseconds(5));
      EXPECT_FALSE(source->isPlaying());
    }
    EXPECT_EQ(source->plays(), 2u);
    // The device is closed before the output file is read back.
    AudioDevice::Close();
  }
  std::vector<int16_t> samples;
  {
    std::ifstream again(raw, std::ios::binary);
    int16_t s;
    while (again.read(reinterpret_cast<char*>(&s), 2)) samples.push_back(s);
  }
  double left = 0, right = 0;
  // Stereo samples alternate left and right; the bound drops an unpaired last sample.
  for (size_t i = 0; i + 1 < samples.size(); i += 2) {
    left += std::abs(samples[i]);
    right += std::abs(samples[i + 1]);
  }
  ASSERT_GT(left, 0.0) << "nothing was mixed";
  // One centred play out of two would lift the right total far above 1% of the left.
  EXPECT_LT(right, left * 0.01) << "a play went out centred";
  engine::Resources::SetRoots({}, {});
  std::filesystem::remove_all(dir);
}

}  // namespace

namespace {

// ALSA's own lookup errors (nine lines on a machine without a sound card) never reach the
// player's terminal: only the game's one line says the sound is off.
TEST(AudioDeviceOutput, AlsasOwnErrorLinesAreKeptOffStderr) {
  const char* before = std::getenv("SDL_AUDIODRIVER");
  // Copied because the setenv below may invalidate the pointer getenv returned; the pointer itself
  // is later just tested for null.
  const std::string saved = before ? before : "";
  setenv("SDL_AUDIODRIVER", "alsa", 1);
  testing::internal::CaptureStderr();
  const bool open = AudioDevice::Open();
  const std::string err = testing::internal::GetCapturedStderr();
  if (open) AudioDevice::Close();
  if (before) setenv("SDL_AUDIODRIVER", saved.c_str(), 1); else unsetenv("SDL_AUDIODRIVER");
  EXPECT_EQ(err.find("ALSA lib"), std::string::npos) << err;
}

}  // namespace
