#pragma once
// Every text the player reads, looked up by key in the language file of the device's language,
// with the default language's file behind it and the key itself as the last resort.
//
// The language is chosen once, when the manager's scene object wakes. The tables it loads live
// for the whole process (texts stay available if the scene object goes away).
#include <cstddef>
#include <initializer_list>
#include <optional>
#include <string>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "engine/Behaviour.h"
#include "persistence/Language.h"
#include "persistence/LocalizationLanguage.h"
#include "persistence/LocalizationLanguageSource.h"

namespace tarvik {

class LocalizationManager : public engine::Behaviour {
 public:
  using TextMap = std::unordered_map<std::string, std::string>;

  // The shipped set: all thirteen languages, English by default, chosen by the device language.
  LocalizationManager();
  LocalizationManager(LocalizationLanguageSource languageSource, Language defaultLanguage,
                      std::vector<LocalizationLanguage> supportedLanguages);
  ~LocalizationManager() override;

  static LocalizationManager* GetInstance() { return instance; }

  void Awake() override;
  void OnDestroy() override;
  // Chooses the language and loads the tables (run by Awake).
  void Init();

  // The text of `key`; each replacement then takes the place of the first "{{...}}" match, which
  // is greedy and one line long. A "$" in a replacement has its regular-expression substitution
  // meaning: pass outside text (a player's name) through EscapeReplacement first.
  static std::string GetText(const std::string& key);
  static std::string GetText(const std::string& key, const std::string& replace);
  static std::string GetText(const std::string& key, const std::vector<std::string>& replaces);
  static std::string GetText(const std::string& key, std::initializer_list<std::string> replaces);
  // Doubles every "$" so the text is substituted exactly as written.
  static std::string EscapeReplacement(std::string_view outsideText);

  // The chosen language; none before Init or when no language could be chosen.
  static std::optional<LocalizationLanguage> GetCurrentLanguage();
  // Drops the loaded tables, so texts are their keys again until a manager wakes.
  static void ResetForTests();

  // The file format, open for tests and the fuzzer. Lines are cut at their first "=", nothing is
  // trimmed, lines without "=" are ignored. A key that comes again keeps its first value and is
  // listed in `duplicates`.
  static TextMap ParseLanguageFile(std::string_view text, std::vector<std::string>* duplicates = nullptr);
  // Problems the format itself lets through, one warning text each, naming its line (from 1):
  // bytes that are not UTF-8, lines over MAX_LINE_BYTES, a line without "=", a NUL in a text (raw or
  // escaped), a printf-style pattern, an unclosed or stray placeholder brace, and, against
  // `reference` (the default language's table), a text with another number of placeholders and the
  // keys this file lacks. Lines that are not UTF-8, too long, or hold a NUL (or, against a
  // reference, a printf pattern) are blanked in `usable` (when given), so their keys fall back to
  // the default language instead of showing broken text.
  static std::vector<std::string> CheckLanguageFile(std::string_view text, const TextMap* reference = nullptr,
                                                    std::string* usable = nullptr);
  static constexpr size_t MAX_LINE_BYTES = 4096;
  // Turns the file's escape sequences into characters (UTF-8).
  static std::string DecodeEscapes(std::string_view value);
  // One step of GetText's substitution; the text unchanged when it holds no placeholder.
  static std::string ReplaceFirstPlaceholder(std::string_view text, std::string_view replacement);

  // Scene values.
  LocalizationLanguageSource languageSource = LocalizationLanguageSource::SystemLanguage;
  Language defaultLanguage = Language::English;
  std::vector<LocalizationLanguage> supportedLanguages;
  // Used as is when languageSource is None.
  std::optional<LocalizationLanguage> currentLanguage;

  static LocalizationManager* instance;

 private:
  static std::string GetTextByKey(const std::string& key);
  static TextMap LoadLanguage(const std::optional<LocalizationLanguage>& language, const TextMap* reference);
};

}  // namespace tarvik
