#pragma once
// The desktop's social gaming platform: a local profile (display name, player id, optional
// picture) kept in the data folder ("social-profile.json"). The first login opens a small dialog
// that creates it; after "Not now" the platform stays signed out for the rest of the launch and
// answers later logins at once, as phone platforms do, and the next launch asks again. Logins
// succeed, are refused, or find no platform, as the service settings say; answers come on the
// main loop.
#include <cstdint>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace engine::platform {

struct ProfilePicture {
  int width = 0;
  int height = 0;
  std::vector<uint32_t> pixels;  // ARGB, row by row from the top
};

struct ProfileClientConfiguration {
  static ProfileClientConfiguration Default() { return {}; }
};

class LocalProfileService {
 public:
  // False when the platform is unavailable; the client is then not created.
  static bool Initialize(const ProfileClientConfiguration& config);
  static bool IsClientCreated();
  static void Activate();
  static bool IsActive();

  // The answer (true: signed in) arrives on a later frame. Without a profile the sign-in dialog
  // asks first (unless it was turned down in this launch); a quiet login (the one at start-up)
  // never asks: without a profile it answers "signed out" and the next login may ask.
  static void Authenticate(std::function<void(bool success)> callback, bool mayAsk = true);
  static bool IsAuthenticated();
  static std::string PlayerId();
  static std::string DisplayName();
  // None without a picture ("picture" in the profile: a PNG path, relative to the data folder).
  static std::shared_ptr<const ProfilePicture> Picture();

  // Main loop: delivers answers and keeps the sign-in dialog drawn in the current scene.
  static void Tick(float unscaledDeltaTime);

  static bool IsDialogShowing();
  // The name the dialog offers (the desktop user's name, or "Pilot").
  static std::string DialogDisplayName();
  static void PressSignIn();
  static void PressNotNow();

  // Signs out and forgets the client, callbacks and dialog (tests); the profile file stays.
  static void Reset();
};

}  // namespace engine::platform
