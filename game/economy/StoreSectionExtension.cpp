/*
 * Maps a store section to a fixed English name or to a title key. Sections without a key of their
 * own fall back to the name, so SOFT_CURRENCY gives "Coins" from both methods.
 */
#include "economy/StoreSectionExtension.h"

namespace tarvik {

std::string StoreSectionExtension::GetName(StoreSection section) {
  switch (section) {
    case StoreSection::POWER_UP: return "Power-ups";
    case StoreSection::SOFT_CURRENCY: return "Coins";
    case StoreSection::HARD_CURRENCY: return "Gems";
    case StoreSection::AIRCRAFT: return "Aircrafts";
    case StoreSection::ADVERTISEMENT: return "Promotional";
  }
  // Reached only by a value outside the enum: 9 gives "9".
  return std::to_string(static_cast<int32_t>(section));
}

std::string StoreSectionExtension::GetNameLocalizationKey(StoreSection section) {
  switch (section) {
    case StoreSection::POWER_UP: return "store.powerup-section-title";
    case StoreSection::AIRCRAFT: return "store.aircraft-section-title";
    default: return GetName(section);
  }
}

}  // namespace tarvik
