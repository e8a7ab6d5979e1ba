/*
 * Turns a login request into an answer that is passed on to the registered observers. Login first
 * makes sure SocialManager is initialised, answers at once when that fails or the player is
 * already logged in, and otherwise hands itself over as the handler of the platform's answer. The
 * observers are held as plain pointers, so each has to be removed before it is destroyed.
 */
#include "online/SocialLoginManager.h"

#include <algorithm>
#include <memory>

#include "online/SocialManager.h"

namespace tarvik {
namespace {
std::unique_ptr<SocialLoginManager>& Instance() {
  static std::unique_ptr<SocialLoginManager> instance;
  return instance;
}
}  // namespace

SocialLoginManager* SocialLoginManager::GetInstance() {
  // Created on first use, and again on the first use after a reset.
  if (!Instance()) Instance().reset(new SocialLoginManager());
  return Instance().get();
}

void SocialLoginManager::ResetInstance() { Instance().reset(); }

void SocialLoginManager::RegisterObserver(ISocialLoginObserver* observer) {
  // Null and repeated registrations are ignored, so one RemoveObserver call is enough to undo any
  // number of them.
  if (observer && !HasObserver(observer)) observers.push_back(observer);
}

void SocialLoginManager::RemoveObserver(ISocialLoginObserver* observer) {
  auto it = std::find(observers.begin(), observers.end(), observer);
  if (it != observers.end()) observers.erase(it);
}

bool SocialLoginManager::HasObserver(const ISocialLoginObserver* observer) const {
  return std::find(observers.begin(), observers.end(), observer) != observers.end();
}

void SocialLoginManager::LoginAsync() { Login(false); }
void SocialLoginManager::LoginQuietlyAsync() { Login(true); }

void SocialLoginManager::Login(bool quietly) {
  if (!SocialManager::IsInitialized()) SocialManager::Init();
  // Asked again because Init may leave the platform uninitialised.
  if (!SocialManager::IsInitialized()) {
    OnSocialLoginUnavailable();
    return;
  }
  if (SocialManager::IsLoggedIn()) {
    OnSocialLoginComplete();
    return;
  }
  if (quietly) SocialManager::LoginQuietly(this);
  else SocialManager::Login(this);
}

template <class F>
void SocialLoginManager::NotifyAll(F call) {
  // From a copy: observers remove themselves while they are told, and each one registered when
  // the answer arrived hears it exactly once.
  const std::vector<ISocialLoginObserver*> told = observers;
  // An observer registered during this loop is not in the copy and first hears the next answer.
  for (ISocialLoginObserver* observer : told) call(*observer);
}

void SocialLoginManager::OnSocialLoginComplete() { NotifyAll([](ISocialLoginObserver& o) { o.OnSocialLoginComplete(); }); }
void SocialLoginManager::OnSocialLoginFail() { NotifyAll([](ISocialLoginObserver& o) { o.OnSocialLoginFail(); }); }
void SocialLoginManager::OnSocialLoginUnavailable() { NotifyAll([](ISocialLoginObserver& o) { o.OnSocialLoginUnavailable(); }); }

}  // namespace tarvik
