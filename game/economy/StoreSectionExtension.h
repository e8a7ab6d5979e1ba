#pragma once
// Names of the store sections and the keys of their titles.
#include <string>

#include "economy/StoreSection.h"

namespace tarvik {

class StoreSectionExtension {
 public:
  // "Power-ups", "Coins", "Gems", "Aircrafts", "Promotional"; another value gives its number.
  static std::string GetName(StoreSection section);
  // The localisation key of the section's title.
  static std::string GetNameLocalizationKey(StoreSection section);
};

}  // namespace tarvik
