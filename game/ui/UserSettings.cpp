/*
 * Reads and writes the player's choices in PlayerPrefs and passes each change on to the running
 * game at once. Sound changes go through the audio manager when there is one, otherwise straight
 * to the same keys and the audio device. A language change is a chain in which each step relies on
 * the one before: check the name, override the locale, store it, reload the texts, set the text
 * language, then refresh the visible screens. ApplyStored restores only the language and the
 * camera setting.
 */
#include "ui/UserSettings.h"

#include <algorithm>

#include "UIManagement/UIManager.h"
#include "UIManagement/UIScreen.h"
#include "engine/audio/AudioDevice.h"
#include "engine/platform/Locale.h"
#include "engine/storage/PlayerPrefs.h"
#include "engine/ui/Text.h"
#include "flight/CameraController.h"
#include "persistence/LocalizationManager.h"
#include "services/AudioManager.h"
#include "ui/InGame.h"

namespace tarvik {

bool UserSettings::IsSoundMuted() { return engine::PlayerPrefs::GetInt(AudioManager::SOUND_MUTED_KEY, 0) == 1; }

void UserSettings::SetSoundMuted(bool muted) {
  if (AudioManager* audio = AudioManager::GetInstance()) {
    audio->SetMuted(muted);
    // The manager has taken over the change; the lines below serve only when there is none.
    return;
  }
  engine::PlayerPrefs::SetInt(AudioManager::SOUND_MUTED_KEY, muted ? 1 : 0);
  engine::audio::AudioDevice::SetMuted(muted);
}

float UserSettings::GetVolume() {
  const float v = engine::PlayerPrefs::GetFloat(AudioManager::SOUND_VOLUME_KEY, 1.0f);
  // A stored value out of range counts as full volume, so -0.2 gives 1.0, not 0. NaN fails both
  // comparisons and gives 1.0 as well.
  return (v >= 0.0f && v <= 1.0f) ? v : 1.0f;
}

void UserSettings::SetVolume(float volume) {
  volume = std::clamp(volume, 0.0f, 1.0f);
  if (AudioManager* audio = AudioManager::GetInstance()) {
    audio->SetVolume(volume);
    return;
  }
  engine::PlayerPrefs::SetFloat(AudioManager::SOUND_VOLUME_KEY, volume);
  engine::audio::AudioDevice::SetMasterVolume(volume);
}

bool UserSettings::IsReducedCameraShake() { return engine::PlayerPrefs::GetInt(REDUCED_CAMERA_SHAKE_KEY, 0) == 1; }

void UserSettings::SetReducedCameraShake(bool reduced) {
  engine::PlayerPrefs::SetInt(REDUCED_CAMERA_SHAKE_KEY, reduced ? 1 : 0);
  CameraController::SetReducedShake(reduced);
}

std::string UserSettings::GetLanguageOverride() {
  std::string name = engine::PlayerPrefs::GetString(LANGUAGE_OVERRIDE_KEY, "");
  const auto& names = LanguageNames();
  // A stored name that is not in the list is treated as no choice at all.
  return std::find(names.begin(), names.end(), name) != names.end() ? name : std::string();
}

const std::vector<std::string>& UserSettings::LanguageNames() {
  // These strings are identifiers as well as labels: the stored preference, NativeName's table and
  // the comparisons in LanguageForName depend on the exact spelling.
  static const std::vector<std::string> names = {"English", "Portuguese", "Spanish", "French",   "German",
                                                 "Italian", "Russian",    "Arabic",  "Japanese", "Korean",
                                                 "Chinese", "Thai",       "Vietnamese"};
  return names;
}

std::string UserSettings::NativeName(const std::string& name) {
  static const std::vector<std::pair<std::string, std::string>> native = {
      {"English", "English"},   {"Portuguese", "Português"}, {"Spanish", "Español"},   {"French", "Français"},
      {"German", "Deutsch"},    {"Italian", "Italiano"},     {"Russian", "Русский"},   {"Arabic", "العربية"},
      {"Japanese", "日本語"},   {"Korean", "한국어"},        {"Chinese", "中文"},      {"Thai", "ไทย"},
      {"Vietnamese", "Tiếng Việt"}};
  for (const auto& [key, value] : native) {
    if (key == name) return value;
  }
  // A language missing from the table shows under the name it was asked for.
  return name;
}

std::string UserSettings::CurrentLanguageName() {
  auto language = LocalizationManager::GetCurrentLanguage();
  return language ? language->GetName() : std::string("English");
}

bool UserSettings::SetLanguage(const std::string& languageName) {
  const auto& names = LanguageNames();
  if (std::find(names.begin(), names.end(), languageName) == names.end()) return false;
  // Both refusals come before the preference is written, so a rejected language is never stored.
  if (!engine::Locale::SetOverrideLanguage(languageName)) return false;
  engine::PlayerPrefs::SetString(LANGUAGE_OVERRIDE_KEY, languageName);
  if (LocalizationManager* texts = LocalizationManager::GetInstance()) texts->Init();
  // Must follow Init, since CurrentLanguageName asks the localisation manager, and precede the
  // refresh below, since screens read the direction from this default while placing themselves.
  engine::ui::Text::SetDefaultLanguage(CurrentLanguageName());
  // Every visible screen fills its texts on show: show them again. Not the run's own screen, whose
  // show would start a countdown (its only words are digits and the start word).
  if (auto* manager = Com::Quenlow::UI::UIManager::GetInstance()) {
    for (Com::Quenlow::UI::UIScreen* screen : manager->GetActiveScreens()) {
      if (!screen->IsVisible()) continue;
      if (auto* run = dynamic_cast<InGame*>(screen)) {
        run->PlaceForLanguage();
      } else {
        // Passes the screen's own parameters back, so it is refilled for the same content.
        screen->Show(screen->GetParameters());
      }
    }
  }
  return true;
}

void UserSettings::ApplyStored(bool keepCommandLineLanguage) {
  // When a command-line language is kept, the stored choice is ignored for this start but not
  // erased.
  if (!keepCommandLineLanguage) {
    const std::string language = GetLanguageOverride();
    if (!language.empty()) engine::Locale::SetOverrideLanguage(language);
  }
  CameraController::SetReducedShake(IsReducedCameraShake());
}

}  // namespace tarvik
