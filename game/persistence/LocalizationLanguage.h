#pragma once
// One shipped language: which it is and the text resource holding its file.
#include <string>
#include <string_view>
#include <vector>

#include "persistence/Language.h"

namespace tarvik {

class LocalizationLanguage {
 public:
  LocalizationLanguage() = default;
  LocalizationLanguage(Language language, std::string localizationFile)
      : language(language), localizationFile(std::move(localizationFile)) {}

  // The shipped file of a language: "localization/<Name>.txt".
  static LocalizationLanguage Shipped(Language language);

  std::string GetName() const;
  Language GetLanguage() const { return language; }
  const std::vector<std::string>& GetCultures() const;
  // A resource path for engine::Resources.
  const std::string& GetLocalizationFile() const { return localizationFile; }
  bool ContainsCulture(std::string_view culture) const;

  Language language = Language::English;
  std::string localizationFile;
};

}  // namespace tarvik
