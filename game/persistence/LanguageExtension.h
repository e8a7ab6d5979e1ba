#pragma once
// Names and culture lists of the shipped languages.
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Language.h"

namespace tarvik {

class LanguageExtension {
 public:
  // Kept exactly as shipped, repeats and all: the Vietnamese and Thai regional entries use an
  // underscore, so only the bare "vi" and "th" ever match a culture name.
  static const std::vector<std::string> ChineseCultures;
  static const std::vector<std::string> EnglishCultures;
  static const std::vector<std::string> SpanishCultures;
  static const std::vector<std::string> ArabicCultures;
  static const std::vector<std::string> GermanCultures;
  static const std::vector<std::string> KoreanCultures;
  static const std::vector<std::string> FrenchCultures;
  static const std::vector<std::string> RussianCultures;
  static const std::vector<std::string> JapaneseCultures;
  static const std::vector<std::string> ItalianCultures;
  static const std::vector<std::string> PortugueseCultures;
  static const std::vector<std::string> VietnameseCultures;
  static const std::vector<std::string> ThaiCultures;

  // The enumeration name ("English"); the plain number for a value outside the enumeration.
  static std::string GetName(Language language);
  // Empty for a value outside the enumeration.
  static const std::vector<std::string>& GetCultures(Language language);
  // The language's ISO 639 code ("en", "ar", "zh"); "en" for a value outside the enumeration.
  static std::string GetIsoCode(Language language);
  // The locale numbers are written in: the device culture when it is of this language (so a
  // Brazilian device gets "pt-BR"), the bare language code otherwise.
  static std::string GetNumberLocale(Language language, std::string_view deviceCulture);
  // ASCII case-insensitive equality with any entry of the language's list.
  static bool ContainsCulture(Language language, std::string_view culture);
};

}  // namespace tarvik
