#pragma once
// The iOS adapter: on this build it never initialises, so every login answers "unavailable".
#include "online/LocalPlayerSocialHandler.h"

namespace tarvik {

class GameCenterHandler : public LocalPlayerSocialHandler {
 public:
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GameCenter; }
  void Init() override {}
  bool IsInitialized() override { return false; }
  bool IsLoggedIn() override;
};

}  // namespace tarvik
