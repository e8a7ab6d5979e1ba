#pragma once
// An adapter over one ad network, driven once per frame by the advertising manager.
namespace tarvik {

class IAdvertisementHandler {
 public:
  virtual ~IAdvertisementHandler() = default;
  virtual void UpdateHandler() = 0;
};

}  // namespace tarvik
