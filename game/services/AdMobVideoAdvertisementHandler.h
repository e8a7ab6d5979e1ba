#pragma once
#include <atomic>
#include <string>

#include "engine/platform/HouseAdNetwork.h"
#include "services/VideoAdvertisementHandler.h"

namespace tarvik {

class AdMobVideoAdvertisementHandler : public VideoAdvertisementHandler {
 public:
  explicit AdMobVideoAdvertisementHandler(std::string videoId);
  // Subscribes to the shared video's events and loads the first video.
  void Init() override;
  bool IsVideoAdReady() override;
  // Clears the reward flag and shows the video; one that cannot be shown ends as not rewarded.
  void ShowVideoAd() override;

  // Asks for a video unless one is loaded or loading.
  void LoadVideo();

 private:

  std::string videoId;
  engine::platform::RewardBasedVideoAd* rewardBasedVideo = nullptr;
  engine::platform::AdRequest adRequest;
  // Set by the SDK thread when the video being shown earned its reward.
  std::atomic<bool> rewarded{false};
};

}  // namespace tarvik
