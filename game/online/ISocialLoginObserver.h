#pragma once

namespace tarvik {

// What a login requester implements.
class ISocialLoginObserver {
 public:
  virtual ~ISocialLoginObserver() = default;
  virtual void OnSocialLoginComplete() = 0;
  virtual void OnSocialLoginFail() = 0;
  virtual void OnSocialLoginUnavailable() = 0;
};

}  // namespace tarvik
