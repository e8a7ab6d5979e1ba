#pragma once
// The process's audio output over SDL_mixer. Opening may fail (no device, headless runs): the game
// then runs silent and every source still times its sounds by the scene's clock. Master volume
// and mute apply to every source at once.
namespace engine::audio {

class AudioSource;

class AudioDevice {
 public:
  // Opens the default output; false (logged) when no device is available.
  static bool Open();
  static void Close();
  static bool IsOpen();

  static float masterVolume();
  static void SetMasterVolume(float volume);  // 0..1
  static bool muted();
  static void SetMuted(bool muted);
  // Holds every sound while the app is in the background (focus lost) and resumes them after.
  static void SetPaused(bool paused);
  static bool paused();
  // Closes the device and puts volume, mute and pause back as a fresh process has them.
  static void ResetForTests();

  // The factor every source's volume is multiplied by.
  static float EffectiveMaster() { return muted() ? 0.0f : masterVolume(); }

  // Mixer bookkeeping for sources.
  static int AcquireChannel();
  static void ReleaseChannel(int channel);
  static void Register(AudioSource* source);
  static void Unregister(AudioSource* source);
  // Output format, valid while open.
  static int frequency();
  static int channels();
  static unsigned short format();
};

}  // namespace engine::audio
