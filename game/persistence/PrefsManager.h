#pragma once
// Every preference the game keeps, one pair of operations per value. Each Save/Set is written to
// the store at once.
#include <string>

#include "items/PowerUpType.h"

namespace tarvik {

class PrefsManager {
 public:
  // Keys other classes write directly (bonus timers, review prompts); listed here so the whole
  // persistent format is in one place.
  static constexpr const char* HIGHSCORE_KEY = "highscore";
  static constexpr const char* SOFT_CURRENCY_KEY = "walletSoftCurrencyAmount";
  static constexpr const char* HARD_CURRENCY_KEY = "walletHardCurrencyAmount";
  static constexpr const char* INVENTORY_POWER_UP_PREFIX = "inventoryPowerUp_";
  static constexpr const char* STARS_PREFIX = "stars";
  static constexpr const char* CURRENT_AIRCRAFT_KEY = "current_aircraft";
  static constexpr const char* NON_CONSUMABLE_PREFIX = "nonconsumable_purchased_";
  // Ownership by id alone ("nonconsumable_purchased_" + id), beside the key with the display name,
  // so a language change cannot make an owned item read as unowned.
  static constexpr const char* TUTORIAL_PREFIX = "tutorial_";
  static constexpr const char* FIRST_PLAY_DATE_KEY = "firstPlayDate";
  static constexpr const char* GAME_RATED_KEY = "gameRated";
  static constexpr const char* ALREADY_ASKED_FOR_REVIEW_KEY = "alreadyAskedForReview";
  static constexpr const char* REVIEW_ASK_DATE_KEY = "reviewAskDate";
  static constexpr const char* RATE_PLAY_COUNT_KEY = "ratePlayCount";
  static constexpr const char* CURRENCY_BONUS_KEY = "currencyBonus";
  static constexpr const char* POWER_UP_BONUS_KEY = "powerUpBonus";

  static void SaveHighscore(int highscore);
  static int GetHighscore();

  static void SaveSoftCurrency(int amount);
  static int GetSoftCurrency();
  static void SaveHardCurrency(int amount);
  static int GetHardCurrency();

  static void SaveInventoryPowerUp(PowerUpType type, int amount);
  static int GetInventoryPowerUp(PowerUpType type);
  // "inventoryPowerUp_" + the member name in lower case.
  static std::string InventoryPowerUpKey(PowerUpType type);

  // Keeps the best count: writes only when `stars` beats the stored one.
  static void SaveStars(int worldId, int missionIndex, int stars);
  static int GetStars(int worldId, int missionIndex);
  static std::string StarsKey(int worldId, int missionIndex);

  static bool HasFirstPlayDate();
  // Stores the current local time as ticks text.
  static void SaveFirstPlayDate();

  // Stores the aircraft's id (anything with GetId(); a null pointer is ignored).
  template <typename TAircraft>
  static void SetCurrentAircraft(const TAircraft& aircraft) {
    SetCurrentAircraftId(aircraft.GetId());
  }
  template <typename TAircraft>
  static void SetCurrentAircraft(const TAircraft* aircraft) {
    if (aircraft != nullptr) SetCurrentAircraftId(aircraft->GetId());
  }
  static void SetCurrentAircraftId(int id);
  // 1 when nothing was ever chosen.
  static int GetCurrentAircraftId();
  // The key exists and holds an id above 0.
  static bool HasCurrentAircraft();

  // Owned when either the id key or the key with that display name is set.
  static bool IsNonConsumableAlreadyPurchased(int id, const std::string& name);
  // Sets the id key, then the key with the display name (read by earlier versions).
  static void SetNonConsumablePurchasedFlag(int id, const std::string& name);
  static std::string NonConsumableKey(int id, const std::string& name);
  static std::string NonConsumableIdKey(int id);

  static bool IsTutorialStepDone(const std::string& tutorialUniqueKey);
  static void SetTutorialStepDone(const std::string& tutorialUniqueKey);
  static void ClearTutorialStepDone(const std::string& tutorialUniqueKey);

  // A flag counts as set only when its key holds exactly 1.
  static bool IsFlagSet(const std::string& key);
};

}  // namespace tarvik
