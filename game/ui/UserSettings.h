#pragma once
// The player's desktop settings: sound on or off and its volume (the audio manager's keys), a
// calmer camera, and a language chosen over the device's. Each is stored the moment it changes.
#include <string>
#include <vector>

namespace tarvik {

class UserSettings {
 public:
  static constexpr const char* REDUCED_CAMERA_SHAKE_KEY = "reducedCameraShake";
  static constexpr const char* LANGUAGE_OVERRIDE_KEY = "languageOverride";
  static constexpr int VOLUME_STEPS = 10;

  static bool IsSoundMuted();
  static void SetSoundMuted(bool muted);
  static float GetVolume();
  static void SetVolume(float volume);
  static bool IsReducedCameraShake();
  static void SetReducedCameraShake(bool reduced);

  // The stored language, or empty for the device's.
  static std::string GetLanguageOverride();
  // Stores the language, switches the texts to it and refreshes what is on screen. False (and
  // nothing changes) for a name that is not one of the shipped languages.
  static bool SetLanguage(const std::string& languageName);
  // The shipped languages in the order the settings list them, and each one's own name for itself.
  static const std::vector<std::string>& LanguageNames();
  static std::string NativeName(const std::string& languageName);
  static std::string CurrentLanguageName();

  // At start-up, before the texts load: the stored language (unless one was asked for on the
  // command line) and the camera setting.
  static void ApplyStored(bool keepCommandLineLanguage);
};

}  // namespace tarvik
