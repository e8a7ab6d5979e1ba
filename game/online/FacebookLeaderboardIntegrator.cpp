/*
 * Ends a login attempt by returning to the parent screen; success, failure and cancel all take the
 * same path, as the result is ignored.
 */
#include "online/FacebookLeaderboardIntegrator.h"

#include "UIManagement/UIManager.h"

namespace tarvik {

void FacebookLeaderboardIntegrator::OnFacebookForReadLoginComplete(bool) {
  Com::Quenlow::UI::UIManager::Hide("Loading");
  Com::Quenlow::UI::UIManager::Show(parentScreenName);
}

void FacebookLeaderboardIntegrator::OnFacebookLoginCancel() {
  Com::Quenlow::UI::UIManager::Hide("Loading");
  Com::Quenlow::UI::UIManager::Show(parentScreenName);
}

}  // namespace tarvik
