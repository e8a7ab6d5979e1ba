/*
 * Returns the game's static state to its starting point in a fixed order: services, goals, the
 * event bus, the other managers, then the engine. The game's test main passes this function to
 * InstallStateReset, so tests sharing a process start alike.
 */
#include "support/GameState.h"

#include "HTTPRequester/Transfers.h"
#include "core/EventManager.h"
#include "core/RunRecorder.h"
#include "core/RunSeed.h"
#include "modes/DailyChallenge.h"
#include "online/RunSubmissions.h"
#include "core/PauseManager.h"
#include "economy/InAppPurchaseManager.h"
#include "economy/StoreManager.h"
#include "economy/WalletManager.h"
#include "goals/GoalManager.h"
#include "items/InventoryManager.h"
#include "items/PowerUpTypeHelper.h"
#include "missiles/ScoreManager.h"
#include "online/OnlineServices.h"
#include "online/SocialLoginManager.h"
#include "online/WebAPIManager.h"
#include "online/SocialManager.h"
#include "persistence/LocalizationManager.h"
#include "persistence/SaveManger.h"
#include "services/ADManager.h"
#include "services/AnalyticsManager.h"
#include "services/FirebaseManager.h"
#include "support/ProcessState.h"

namespace tarvik::test {

// A game class that gains static state needs a call here, or its values carry over into the next
// test of the same binary. Place it ahead of whatever it still holds callbacks or subscriptions
// into.
void ResetGameState() {
  // Services first: their stand-ins may still hold callbacks into the managers below.
  ADManager::ResetForTests();
  InAppPurchaseManager::ResetInstance();
  FirebaseManager::ResetInstance();
  SocialLoginManager::ResetInstance();
  SocialManager::ResetForTests();
  AnalyticsManager::RestoreTools();
  Com::Quenlow::Networking::Transfers::ResetForTests();
  WebAPIManager::ResetForTests();
  OnlineServices::Uninstall();

  // The goals leave the bus before it is cleared.
  GoalManager::ResetForTests();
  EventManager::ResetForTests();
  RunSeed::ResetForTests();
  RunRecorder::ResetForTests();
  DailyChallenge::ResetForTests();
  RunSubmissions::ResetForTests();
  PauseManager::ResetForTests();
  ScoreManager::ResetForTests();
  WalletManager::ResetForTests();
  StoreManager::ResetForTests();
  InventoryManager::ResetForTests();
  LocalizationManager::ResetForTests();
  SaveManger::Discard();
  PowerUpTypeHelper::ResetForTests();

  // The game's main installs just this one hook, so the engine reset has to be chained from here;
  // the engine's own test main installs it directly.
  ResetEngineState();
}

}  // namespace tarvik::test
