#include "online/OnlineServices.h"

#include "economy/IAircraftPurchaseObserver.h"
#include "economy/StoreManager.h"
#include "flight/Aircraft.h"
#include "missiles/ScoreManager.h"
#include "online/RunSubmissions.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"

namespace tarvik {

namespace {

// An aircraft chosen or bought in the store goes to the service as the one the player flies.
struct AircraftSender : IAircraftPurchaseObserver {
  void OnAircraftPurchaseCompleted(const Aircraft& aircraft, bool /*bought*/) override {
    if (!SocialManager::IsLoggedIn()) return;
    WebAPIManager::SendAircraftAsync(SocialManager::GetSocialPlatform(), SocialManager::GetPlayerId(), aircraft.GetId());
  }
};

AircraftSender& Sender() {
  static AircraftSender sender;
  return sender;
}

}  // namespace

void OnlineServices::Install() {
  ScoreManager::SetLeaderboardSender([](int score, GameModeType gameModeType) {
    if (!SocialManager::IsLoggedIn()) return;
    WebAPIManager::SendLeaderboardAsync(SocialManager::GetPlayerName(), SocialManager::GetPlayerId(),
                                        SocialManager::GetSocialPlatform(), score, gameModeType);
  });
  StoreManager::AddAircraftPurchaseObserver(&Sender());
  // Runs an earlier launch could not send go out now.
  RunSubmissions::Resume();
}

void OnlineServices::Uninstall() {
  ScoreManager::SetLeaderboardSender(nullptr);
  StoreManager::RemoveAircraftPurchaseObserver(&Sender());
}

}  // namespace tarvik
