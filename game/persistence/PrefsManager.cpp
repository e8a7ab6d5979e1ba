/*
 * Turns typed preference calls into reads and writes of PlayerPrefs. Nothing is cached here: a
 * getter asks the store again on each call and gives a default when the key is absent. Keys for
 * power-ups, stars, purchases and tutorial steps are built from a prefix and the arguments, the
 * same way for reading and writing, so a change to that text cuts off values already stored.
 */
#include "persistence/PrefsManager.h"

#include <cctype>

#include "engine/storage/PlayerPrefs.h"
#include "persistence/TarvikUtils.h"

namespace tarvik {

using engine::PlayerPrefs;

void PrefsManager::SaveHighscore(int highscore) { PlayerPrefs::SetInt(HIGHSCORE_KEY, highscore); }
int PrefsManager::GetHighscore() { return PlayerPrefs::GetInt(HIGHSCORE_KEY, 0); }

void PrefsManager::SaveSoftCurrency(int amount) { PlayerPrefs::SetInt(SOFT_CURRENCY_KEY, amount); }
int PrefsManager::GetSoftCurrency() { return PlayerPrefs::GetInt(SOFT_CURRENCY_KEY, 0); }
void PrefsManager::SaveHardCurrency(int amount) { PlayerPrefs::SetInt(HARD_CURRENCY_KEY, amount); }
int PrefsManager::GetHardCurrency() { return PlayerPrefs::GetInt(HARD_CURRENCY_KEY, 0); }

std::string PrefsManager::InventoryPowerUpKey(PowerUpType type) {
  std::string name = PowerUpTypeName(type);
  // The cast matters because std::tolower is undefined for a negative char.
  for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
  return INVENTORY_POWER_UP_PREFIX + name;
}

void PrefsManager::SaveInventoryPowerUp(PowerUpType type, int amount) {
  PlayerPrefs::SetInt(InventoryPowerUpKey(type), amount);
}
int PrefsManager::GetInventoryPowerUp(PowerUpType type) { return PlayerPrefs::GetInt(InventoryPowerUpKey(type), 0); }

// World 1, mission 12 gives "stars_1_12"; the second underscore keeps it apart from world 11,
// mission 2.
std::string PrefsManager::StarsKey(int worldId, int missionIndex) {
  return std::string(STARS_PREFIX) + "_" + std::to_string(worldId) + "_" + std::to_string(missionIndex);
}

void PrefsManager::SaveStars(int worldId, int missionIndex, int stars) {
  // With 2 stored, 3 is written but 1 is not. A missing key reads as 0, so a first result of 0
  // stars creates no key.
  if (stars > GetStars(worldId, missionIndex)) PlayerPrefs::SetInt(StarsKey(worldId, missionIndex), stars);
}
int PrefsManager::GetStars(int worldId, int missionIndex) {
  return PlayerPrefs::GetInt(StarsKey(worldId, missionIndex), 0);
}

bool PrefsManager::HasFirstPlayDate() { return PlayerPrefs::HasKey(FIRST_PLAY_DATE_KEY); }
// Overwrites a date already stored, so a caller that wants to keep the first one checks
// HasFirstPlayDate before.
void PrefsManager::SaveFirstPlayDate() {
  PlayerPrefs::SetString(FIRST_PLAY_DATE_KEY, TarvikUtils::TicksToText(TarvikUtils::NowTicks()));
}

void PrefsManager::SetCurrentAircraftId(int id) { PlayerPrefs::SetInt(CURRENT_AIRCRAFT_KEY, id); }
int PrefsManager::GetCurrentAircraftId() { return PlayerPrefs::GetInt(CURRENT_AIRCRAFT_KEY, 1); }
// Reads with default 0, because GetCurrentAircraftId answers 1 even when nothing is stored.
bool PrefsManager::HasCurrentAircraft() {
  return PlayerPrefs::HasKey(CURRENT_AIRCRAFT_KEY) && PlayerPrefs::GetInt(CURRENT_AIRCRAFT_KEY, 0) > 0;
}

std::string PrefsManager::NonConsumableKey(int id, const std::string& name) {
  return NON_CONSUMABLE_PREFIX + std::to_string(id) + "_" + name;
}
std::string PrefsManager::NonConsumableIdKey(int id) { return NON_CONSUMABLE_PREFIX + std::to_string(id); }
bool PrefsManager::IsNonConsumableAlreadyPurchased(int id, const std::string& name) {
  return IsFlagSet(NonConsumableIdKey(id)) || IsFlagSet(NonConsumableKey(id, name));
}
void PrefsManager::SetNonConsumablePurchasedFlag(int id, const std::string& name) {
  // Either key alone makes the item read as owned, so one write is enough if the other is lost.
  PlayerPrefs::SetInt(NonConsumableIdKey(id), 1);
  PlayerPrefs::SetInt(NonConsumableKey(id, name), 1);
}

bool PrefsManager::IsTutorialStepDone(const std::string& tutorialUniqueKey) {
  return IsFlagSet(TUTORIAL_PREFIX + tutorialUniqueKey);
}
void PrefsManager::SetTutorialStepDone(const std::string& tutorialUniqueKey) {
  PlayerPrefs::SetInt(TUTORIAL_PREFIX + tutorialUniqueKey, 1);
}

void PrefsManager::ClearTutorialStepDone(const std::string& tutorialUniqueKey) {
  PlayerPrefs::DeleteKey(TUTORIAL_PREFIX + tutorialUniqueKey);
}

bool PrefsManager::IsFlagSet(const std::string& key) {
  return PlayerPrefs::HasKey(key) && PlayerPrefs::GetInt(key, 0) == 1;
}

}  // namespace tarvik
