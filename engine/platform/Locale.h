#pragma once
// The device's language and culture, read from the desktop environment the way a phone reports
// them: the language under the engine's language names ("English", "Portuguese", "Chinese", ...)
// and the culture as "ll-CC" (or a bare "ll" when the locale names no territory).
//
// Sources, first usable one wins: LANGUAGE (its first entry), LC_ALL, LC_MESSAGES, LANG, then
// SDL's preferred locales. "C" and "POSIX" name no language and are skipped. Values are read on
// every call, so a test can change the environment between calls.
#include <optional>
#include <string>
#include <string_view>

namespace engine {

class Locale {
 public:
  // "Unknown" when no source names a language.
  static std::string GetSystemLanguage();
  // Empty when no source names a language.
  static std::string GetCurrentCulture();
  static std::string GetCurrentUICulture();

  // For the app's --language NAME: an engine language name ("Portuguese", any case) or a locale
  // ("pt_BR", "pt-BR", "pt"). Returns false and changes nothing when NAME is neither.
  static bool SetOverrideLanguage(const std::string& name);
  static void ClearOverrideLanguage();

  // The engine's name for an ISO 639 code ("pt" -> "Portuguese", "zh" -> "Chinese"), "Unknown"
  // for a code it does not know.
  static std::string LanguageNameForCode(std::string_view code);
  // "pt_BR.UTF-8@euro" -> "pt-BR", "de" -> "de"; none for "C", "POSIX" or text that is no locale.
  static std::optional<std::string> CultureFromLocaleName(std::string_view localeName);
};

}  // namespace engine
