#pragma once
// The second ad network: rewarded video only, and it never has one ready.
#include <string>

#include "services/VideoAdvertisementHandler.h"

namespace tarvik {

class VideoNetworkAdvertisementHandler : public VideoAdvertisementHandler {
 public:
  VideoNetworkAdvertisementHandler(std::string gameId, std::string videoPlacementId)
      : gameId(std::move(gameId)), videoPlacementId(std::move(videoPlacementId)) {}
  void Init() override {}
  bool IsVideoAdReady() override { return false; }
  void ShowVideoAd() override { IsVideoAdReady(); }

 private:
  std::string gameId;
  std::string videoPlacementId;
};

}  // namespace tarvik
