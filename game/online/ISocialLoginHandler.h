#pragma once

namespace tarvik {

// What a platform adapter reports a login to.
class ISocialLoginHandler {
 public:
  virtual ~ISocialLoginHandler() = default;
  virtual void OnSocialLoginComplete() = 0;
  virtual void OnSocialLoginFail() = 0;
};

}  // namespace tarvik
