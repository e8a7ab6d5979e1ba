#include "online/OnlineServices.h"

#include "flight/AircraftManager.h"
#include "missiles/ScoreManager.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"

namespace tarvik {

void OnlineServices::Install() {
  ScoreManager::SetLeaderboardSender([](int score, GameModeType gameModeType) {
    if (!SocialManager::IsLoggedIn()) return;
    WebAPIManager::SendLeaderboardAsync(SocialManager::GetPlayerName(), SocialManager::GetPlayerId(),
                                        SocialManager::GetSocialPlatform(), score, gameModeType);
  });
  AircraftManager::SetAircraftChosenListener([](const Aircraft& aircraft) {
    if (!SocialManager::IsLoggedIn()) return;
    WebAPIManager::SendAircraftAsync(SocialManager::GetSocialPlatform(), SocialManager::GetPlayerId(), aircraft.GetId());
  });
}

void OnlineServices::Uninstall() {
  ScoreManager::SetLeaderboardSender(nullptr);
  AircraftManager::SetAircraftChosenListener(nullptr);
}

}  // namespace tarvik
