#include "engine/platform/Locale.h"

#include <SDL.h>

#include <array>
#include <cstdlib>
#include <cstring>
#include <vector>

extern char** environ;

namespace engine {
namespace {

struct CodeName {
  std::string_view code;
  std::string_view name;
};

// The first code of a name is the one an override by name reports as its culture.
constexpr std::array<CodeName, 48> kLanguages{{
    {"af", "Afrikaans"},  {"ar", "Arabic"},     {"eu", "Basque"},     {"be", "Belarusian"},
    {"bg", "Bulgarian"},  {"ca", "Catalan"},    {"zh", "Chinese"},    {"cs", "Czech"},
    {"da", "Danish"},     {"nl", "Dutch"},      {"en", "English"},    {"et", "Estonian"},
    {"fo", "Faroese"},    {"fi", "Finnish"},    {"fr", "French"},     {"de", "German"},
    {"el", "Greek"},      {"he", "Hebrew"},     {"iw", "Hebrew"},     {"hu", "Hungarian"},
    {"is", "Icelandic"},  {"id", "Indonesian"}, {"in", "Indonesian"}, {"it", "Italian"},
    {"ja", "Japanese"},   {"ko", "Korean"},     {"lv", "Latvian"},    {"lt", "Lithuanian"},
    {"nb", "Norwegian"},  {"nn", "Norwegian"},  {"no", "Norwegian"},  {"pl", "Polish"},
    {"pt", "Portuguese"}, {"ro", "Romanian"},   {"ru", "Russian"},    {"sr", "SerboCroatian"},
    {"hr", "SerboCroatian"}, {"bs", "SerboCroatian"}, {"sh", "SerboCroatian"}, {"sk", "Slovak"},
    {"sl", "Slovenian"},  {"es", "Spanish"},    {"sv", "Swedish"},    {"th", "Thai"},
    {"tr", "Turkish"},    {"uk", "Ukrainian"},  {"vi", "Vietnamese"}, {"ms", "Malay"},
}};

// Language and culture are replaced together, so the two queries agree while an override is set.
struct Override {
  bool set = false;
  std::string language;
  std::string culture;
};

Override& TheOverride() {
  static Override o;
  return o;
}

// These helpers handle ASCII only and ignore the C locale, unlike tolower and toupper, so codes
// compare the same under every locale setting.
char Lower(char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; }
char Upper(char c) { return (c >= 'a' && c <= 'z') ? static_cast<char>(c - 'a' + 'A') : c; }
bool IsAlpha(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }
bool IsAlnum(char c) { return IsAlpha(c) || (c >= '0' && c <= '9'); }

bool EqualsIgnoreCase(std::string_view a, std::string_view b) {
  if (a.size() != b.size()) return false;
  for (size_t i = 0; i < a.size(); ++i) {
    if (Lower(a[i]) != Lower(b[i])) return false;
  }
  return true;
}

constexpr std::string_view kCLocaleCulture = "en-US";

// The encoding and modifier are cut off first, so "C.UTF-8" counts as "C".
bool IsCOrPosix(std::string_view localeName) {
  size_t end = localeName.find_first_of(".@");
  if (end != std::string_view::npos) localeName = localeName.substr(0, end);
  return EqualsIgnoreCase(localeName, "C") || EqualsIgnoreCase(localeName, "POSIX");
}

// "pt-BR" gives "pt"; a culture without a hyphen is returned whole.
std::string CodeOf(std::string_view culture) {
  std::string code;
  for (char c : culture) {
    if (c == '-') break;
    code += c;
  }
  return code;
}

// Empty parts are kept on purpose of the later checks: "en_" splits into "en" and "", and the
// empty territory makes CultureFromLocaleName reject the name.
std::vector<std::string> SplitParts(std::string_view text) {
  std::vector<std::string> parts;
  std::string current;
  for (char c : text) {
    if (c == '_' || c == '-') {
      parts.push_back(current);
      current.clear();
    } else {
      current += c;
    }
  }
  parts.push_back(current);
  return parts;
}

// The desktop's culture, from the environment first and SDL's preferred locales after.
std::optional<std::string> DesktopCulture() {
  bool sawCLocale = false;
  bool namedAny = false;  // no locale set at all is the C locale
  if (const char* language = std::getenv("LANGUAGE")) {
    namedAny = *language != '\0';
    std::string_view list(language);
    while (!list.empty()) {
      size_t colon = list.find(':');
      auto entry = list.substr(0, colon);
      if (auto culture = Locale::CultureFromLocaleName(entry)) return culture;
      if (colon == std::string_view::npos) break;
      list.remove_prefix(colon + 1);
    }
  }
  for (const char* name : {"LC_ALL", "LC_MESSAGES", "LANG"}) {
    if (const char* value = std::getenv(name)) {
      if (auto culture = Locale::CultureFromLocaleName(value)) return culture;
      sawCLocale = sawCLocale || IsCOrPosix(value);
      namedAny = namedAny || *value != '\0';
    }
  }
  std::optional<std::string> result;
  if (SDL_Locale* locales = SDL_GetPreferredLocales()) {
    for (SDL_Locale* l = locales; l->language != nullptr; ++l) {
      std::string name = l->language;
      if (l->country != nullptr && *l->country != '\0') name += std::string("_") + l->country;
      if ((result = Locale::CultureFromLocaleName(name))) break;
    }
    SDL_free(locales);
  }
  // The C and POSIX locales (Debian's default C.UTF-8 among them), and no locale at all, are the
  // system's English when nothing names another language.
  if (!result && (sawCLocale || !namedAny)) result = std::string(kCLocaleCulture);
  return result;
}

// The variables that name the desktop's language (SDL's preferred locales come from them too),
// in one pass over the environment, the first of each name as getenv finds it. Null where unset.
struct LocaleVariables {
  static constexpr std::array<std::string_view, 5> kNames{"LANGUAGE", "LC_ALL", "LC_MESSAGES", "LANG", "SDL_PREFERRED_LOCALES"};
  std::array<const char*, 5> values{};

  static LocaleVariables Read() {
    LocaleVariables v;
    for (char** e = environ; e && *e; ++e) {
      const char* entry = *e;
      // Every name starts with "LA", "LC" or "SD": most entries fail on their first two letters.
      const bool maybe = (entry[0] == 'L' && (entry[1] == 'A' || entry[1] == 'C')) || (entry[0] == 'S' && entry[1] == 'D');
      if (!maybe) continue;
      for (size_t i = 0; i < kNames.size(); ++i) {
        const std::string_view name = kNames[i];
        if (!v.values[i] && std::strncmp(entry, name.data(), name.size()) == 0 && entry[name.size()] == '=') {
          v.values[i] = entry + name.size() + 1;
        }
      }
    }
    return v;
  }
};

// The desktop's culture and language, worked out again only when one of those variables changed:
// the overlays ask for the language on every frame they show, and SDL's own list of preferred
// locales on this desktop comes from the same variables.
struct DesktopLocale {
  std::optional<std::string> culture;
  std::string language = "Unknown";
};

const DesktopLocale& CachedDesktopLocale() {
  struct Cache {
    bool valid = false;
    LocaleVariables seen;  // where each value was, to skip comparing what did not move
    std::array<std::optional<std::string>, LocaleVariables::kNames.size()> keys;
    DesktopLocale locale;
  };
  static Cache cache;
  const LocaleVariables now = LocaleVariables::Read();
  bool same = cache.valid;
  for (size_t i = 0; i < now.values.size() && same; ++i) {
    const char* value = now.values[i];
    if (value == cache.seen.values[i] && value != nullptr) continue;
    same = value ? (cache.keys[i] && *cache.keys[i] == value) : !cache.keys[i];
  }
  cache.seen = now;
  if (same) return cache.locale;
  for (size_t i = 0; i < now.values.size(); ++i) {
    cache.keys[i] = now.values[i] ? std::optional<std::string>(now.values[i]) : std::nullopt;
  }
  cache.locale.culture = DesktopCulture();
  cache.locale.language = cache.locale.culture ? Locale::LanguageNameForCode(CodeOf(*cache.locale.culture)) : "Unknown";
  cache.valid = true;
  return cache.locale;
}

}  // namespace

// Normalizes case and separators: "pt_br.UTF-8" becomes "pt-BR" and "zh-Hans-CN" becomes "zh-CN".
// Anything that does not fit language, optional script and optional territory gives no culture.
std::optional<std::string> Locale::CultureFromLocaleName(std::string_view localeName) {
  size_t end = localeName.find_first_of(".@");
  if (end != std::string_view::npos) localeName = localeName.substr(0, end);
  if (localeName.empty() || EqualsIgnoreCase(localeName, "C") || EqualsIgnoreCase(localeName, "POSIX")) {
    return std::nullopt;
  }
  auto parts = SplitParts(localeName);
  const std::string& language = parts[0];
  if (language.size() < 2 || language.size() > 3) return std::nullopt;
  for (char c : language) {
    if (!IsAlpha(c)) return std::nullopt;
  }
  std::string culture;
  for (char c : language) culture += Lower(c);
  size_t next = 1;
  // A script subtag ("zh-Hans-CN") says nothing the culture lists use.
  if (next < parts.size() && parts[next].size() == 4) ++next;
  if (next < parts.size()) {
    const std::string& territory = parts[next];
    // Three characters and digits are allowed for numeric regions, as in "es-419".
    if (territory.size() < 2 || territory.size() > 3) return std::nullopt;
    for (char c : territory) {
      if (!IsAlnum(c)) return std::nullopt;
    }
    culture += '-';
    for (char c : territory) culture += Upper(c);
    ++next;
  }
  // Parts left over make the whole name invalid, as with "ca_ES_valencia".
  if (next != parts.size()) return std::nullopt;
  return culture;
}

// Expects the bare language code, so callers cut the territory off with CodeOf first.
std::string Locale::LanguageNameForCode(std::string_view code) {
  for (const auto& entry : kLanguages) {
    if (EqualsIgnoreCase(entry.code, code)) return std::string(entry.name);
  }
  return "Unknown";
}

std::string Locale::GetSystemLanguage() {
  const Override& o = TheOverride();
  if (o.set) return o.language;
  return CachedDesktopLocale().language;
}

std::string Locale::GetCurrentCulture() {
  const Override& o = TheOverride();
  if (o.set) return o.culture;
  return CachedDesktopLocale().culture.value_or(std::string());
}

std::string Locale::GetCurrentUICulture() { return GetCurrentCulture(); }

// Language names are tried before locale names: "hebrew" sets culture "he", the first of its two
// codes, while "pt_BR" fails the table and is parsed into "pt-BR". When this returns false, an
// earlier override stays in force.
bool Locale::SetOverrideLanguage(const std::string& name) {
  for (const auto& entry : kLanguages) {
    if (EqualsIgnoreCase(entry.name, name)) {
      TheOverride() = {true, std::string(entry.name), std::string(entry.code)};
      return true;
    }
  }
  auto culture = CultureFromLocaleName(name);
  if (!culture) return false;
  std::string language = LanguageNameForCode(CodeOf(*culture));
  // A well-formed code can still be missing from the table, and is refused here.
  if (language == "Unknown") return false;
  TheOverride() = {true, language, *culture};
  return true;
}

void Locale::ClearOverrideLanguage() { TheOverride() = {}; }

}  // namespace engine
