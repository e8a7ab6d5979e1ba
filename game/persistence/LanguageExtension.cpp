/*
 * Maps each shipped Language to fixed data: its name, the culture names that count as it, and its
 * ISO code. Every mapping is a switch with no default branch, so a compiler that warns about
 * unhandled enumerators points at each switch when a language is added, and the return after the
 * switch answers for values outside the enumeration. ContainsCulture searches the list that
 * GetCultures picks, and GetNumberLocale builds on GetIsoCode. The lists are constant, so the
 * functions share no state that changes.
 */
#include "persistence/LanguageExtension.h"

namespace tarvik {

const std::vector<std::string> LanguageExtension::ChineseCultures{
    "ChineseSimplified", "ChineseTraditional", "zh", "zh-TW", "zh-CN", "zh-HK", "zh-SG", "zh-MO"};
const std::vector<std::string> LanguageExtension::EnglishCultures{
    "en",    "en-GB",    "en-US", "en-AU", "en-CA", "en-NZ", "en-IE", "en-ZA",
    "en-JM", "en-en029", "en-BZ", "en-BZ", "en-TT", "en-ZW", "en-PH"};
const std::vector<std::string> LanguageExtension::SpanishCultures{
    "es",    "es-ES", "es-MX", "es-GT", "es-CR", "es-PA", "es-DO", "es-VE", "es-CO", "es-PE", "es-AR",
    "es-EC", "es-CL", "es-UY", "es-PY", "es-BO", "es-SV", "es-SV", "es-HN", "es-NI", "es-PR"};
const std::vector<std::string> LanguageExtension::ArabicCultures{
    "ar",    "ar-SA", "ar-IQ", "ar-EG", "ar-LY", "ar-DZ", "ar-MA", "ar-TN", "ar-OM",
    "ar-YE", "ar-SY", "ar-JO", "ar-LB", "ar-KW", "ar-AE", "ar-BH", "ar-QA"};
const std::vector<std::string> LanguageExtension::GermanCultures{"de",    "de-DE", "de-CH",
                                                                 "de-AT", "de-LU", "de-LI"};
const std::vector<std::string> LanguageExtension::KoreanCultures{"ko", "ko-KR"};
const std::vector<std::string> LanguageExtension::FrenchCultures{"fr",    "fr-FR", "fr-BE", "fr-CA",
                                                                 "fr-CH", "fr-LU", "fr-MC"};
const std::vector<std::string> LanguageExtension::RussianCultures{"ru", "ru-RU"};
const std::vector<std::string> LanguageExtension::JapaneseCultures{"ja", "ja-JP"};
const std::vector<std::string> LanguageExtension::ItalianCultures{"it", "it-IT", "it-CH"};
const std::vector<std::string> LanguageExtension::PortugueseCultures{"pt", "pt-BR", "pt-PT"};
const std::vector<std::string> LanguageExtension::VietnameseCultures{"vi", "vi_VN"};
const std::vector<std::string> LanguageExtension::ThaiCultures{"th", "th_TH"};

std::string LanguageExtension::GetName(Language language) {
  switch (language) {
    case Language::Chinese: return "Chinese";
    case Language::English: return "English";
    case Language::Spanish: return "Spanish";
    case Language::Arabic: return "Arabic";
    case Language::German: return "German";
    case Language::Korean: return "Korean";
    case Language::French: return "French";
    case Language::Russian: return "Russian";
    case Language::Japanese: return "Japanese";
    case Language::Italian: return "Italian";
    case Language::Portuguese: return "Portuguese";
    case Language::Vietnamese: return "Vietnamese";
    case Language::Thai: return "Thai";
  }
  // Reached only by a number cast to Language that has no enumerator: 13 gives "13".
  return std::to_string(static_cast<int>(language));
}

const std::vector<std::string>& LanguageExtension::GetCultures(Language language) {
  // The function returns a reference, so the empty list has to outlive the call; a static local
  // does.
  static const std::vector<std::string> kNone;
  switch (language) {
    case Language::Chinese: return ChineseCultures;
    case Language::English: return EnglishCultures;
    case Language::Spanish: return SpanishCultures;
    case Language::Arabic: return ArabicCultures;
    case Language::German: return GermanCultures;
    case Language::Korean: return KoreanCultures;
    case Language::French: return FrenchCultures;
    case Language::Russian: return RussianCultures;
    case Language::Japanese: return JapaneseCultures;
    case Language::Italian: return ItalianCultures;
    case Language::Portuguese: return PortugueseCultures;
    case Language::Vietnamese: return VietnameseCultures;
    case Language::Thai: return ThaiCultures;
  }
  return kNone;
}

// Whole names are compared, never prefixes: "PT-br" matches "pt-BR", while "pt-AO" matches
// nothing, although "pt" is in the list. No list holds an empty entry, so an empty culture gives
// false.
bool LanguageExtension::ContainsCulture(Language language, std::string_view culture) {
  // Folds A to Z only and leaves other bytes alone, so the result does not depend on the C locale.
  auto lower = [](char c) { return (c >= 'A' && c <= 'Z') ? static_cast<char>(c - 'A' + 'a') : c; };
  for (const auto& entry : GetCultures(language)) {
    // Equal lengths also keep culture[i] in range in the loop below.
    if (entry.size() != culture.size()) continue;
    bool equal = true;
    for (size_t i = 0; i < entry.size() && equal; ++i) equal = lower(entry[i]) == lower(culture[i]);
    if (equal) return true;
  }
  return false;
}

std::string LanguageExtension::GetIsoCode(Language language) {
  switch (language) {
    case Language::Chinese: return "zh";
    case Language::English: return "en";
    case Language::Spanish: return "es";
    case Language::Arabic: return "ar";
    case Language::German: return "de";
    case Language::Korean: return "ko";
    case Language::French: return "fr";
    case Language::Russian: return "ru";
    case Language::Japanese: return "ja";
    case Language::Italian: return "it";
    case Language::Portuguese: return "pt";
    case Language::Vietnamese: return "vi";
    case Language::Thai: return "th";
  }
  return "en";
}

// For Portuguese, "pt-BR" comes back whole and "en-US" gives "pt". The prefix test is
// case-sensitive, so "PT-BR" gives "pt" as well.
std::string LanguageExtension::GetNumberLocale(Language language, std::string_view deviceCulture) {
  std::string code = GetIsoCode(language);
  // The culture must be strictly longer than the code, which makes the index of the separator
  // valid; a bare "pt" falls through and returns the same text. The separator test stops a longer
  // code that merely starts alike: for German, "deu-DE" has 'u' after "de" and is turned down.
  if (deviceCulture.size() > code.size() && deviceCulture.substr(0, code.size()) == code &&
      (deviceCulture[code.size()] == '-' || deviceCulture[code.size()] == '_')) {
    return std::string(deviceCulture);
  }
  return code;
}

}  // namespace tarvik
