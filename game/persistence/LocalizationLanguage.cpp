/*
 * Ties a Language to its text resource and passes the questions about names and cultures on to
 * LanguageExtension.
 */
#include "persistence/LocalizationLanguage.h"

#include "persistence/LanguageExtension.h"

namespace tarvik {

// Only builds the path and opens nothing, so a missing file shows up when the manager loads it. A
// value outside the enumeration, say 13, gives "localization/13.txt".
LocalizationLanguage LocalizationLanguage::Shipped(Language language) {
  return LocalizationLanguage(language, "localization/" + LanguageExtension::GetName(language) + ".txt");
}

std::string LocalizationLanguage::GetName() const { return LanguageExtension::GetName(language); }

const std::vector<std::string>& LocalizationLanguage::GetCultures() const {
  return LanguageExtension::GetCultures(language);
}

bool LocalizationLanguage::ContainsCulture(std::string_view culture) const {
  return LanguageExtension::ContainsCulture(language, culture);
}

}  // namespace tarvik
