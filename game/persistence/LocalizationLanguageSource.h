#pragma once
// How the localisation manager picks its language at start-up.
namespace tarvik {

enum class LocalizationLanguageSource : int {
  None = 0,            // keep the language the scene set
  SystemLanguage = 1,  // the device language's name
  CurrentCulture = 2,  // the device culture ("pt-BR") against each language's culture list
  CurrentUICulture = 3,
};

}  // namespace tarvik
