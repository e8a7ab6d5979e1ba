#pragma once
// Runs a login attempt and tells every registered observer how it ended.
#include <vector>

#include "online/ISocialLoginHandler.h"
#include "online/ISocialLoginObserver.h"

namespace tarvik {

class SocialLoginManager : public ISocialLoginHandler {
 public:
  static SocialLoginManager* GetInstance();
  // A fresh instance (tests).
  static void ResetInstance();

  void RegisterObserver(ISocialLoginObserver* observer);
  void RemoveObserver(ISocialLoginObserver* observer);
  bool HasObserver(const ISocialLoginObserver* observer) const;

  // Unavailable and already-logged-in answers come within the call; the others when the platform
  // answers.
  void LoginAsync();
  // The same without any sign-in screen: the start-up login.
  void LoginQuietlyAsync();

  void OnSocialLoginComplete() override;
  void OnSocialLoginFail() override;
  void OnSocialLoginUnavailable();

 private:
  void Login(bool quietly);
  SocialLoginManager() = default;
  template <class F>
  void NotifyAll(F call);
  std::vector<ISocialLoginObserver*> observers;
};

}  // namespace tarvik
