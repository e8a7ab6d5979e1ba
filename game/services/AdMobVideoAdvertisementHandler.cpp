#include "services/AdMobVideoAdvertisementHandler.h"

namespace tarvik {

using engine::platform::RewardBasedVideoAd;

AdMobVideoAdvertisementHandler::AdMobVideoAdvertisementHandler(std::string videoId) : videoId(std::move(videoId)) {}

void AdMobVideoAdvertisementHandler::Init() {
  rewardBasedVideo = &RewardBasedVideoAd::Instance();
  // These run on the SDK's thread: they only store atomics and ask for the next video.
  rewardBasedVideo->OnAdRewarded([this](const engine::platform::Reward&) { rewarded = true; });
  rewardBasedVideo->OnAdClosed([this] {
    LoadVideo();
    NotifyObservers(rewarded.load());
  });
  // Refused or expired: the caller is told "not rewarded" the same way, so nothing waits forever.
  rewardBasedVideo->OnAdFailedToShow([this](const std::string&) {
    LoadVideo();
    NotifyShowFailed();
  });
  LoadVideo();
}

void AdMobVideoAdvertisementHandler::LoadVideo() {
  if (rewardBasedVideo) rewardBasedVideo->LoadAd(adRequest, videoId);
}

bool AdMobVideoAdvertisementHandler::IsVideoAdReady() { return rewardBasedVideo && rewardBasedVideo->IsLoaded(); }

void AdMobVideoAdvertisementHandler::ShowVideoAd() {
  rewarded = false;
  if (!rewardBasedVideo) {
    NotifyShowFailed();
    return;
  }
  rewardBasedVideo->Show();
}

}  // namespace tarvik
