/*
 * Runs whole logins through the login manager, the social platform layer and the local profile
 * service, which keeps its player in a JSON file. Each test registers a requester, starts a login,
 * runs frames, presses a button if the sign-in dialog is up, and then compares the words the
 * requester heard. The handler, the device platform, the login manager and the profile service are
 * all reached through static calls, so state outlives a single test and has to be put back at
 * teardown. Only the profile file carries a player across a simulated relaunch.
 */
#include <gtest/gtest.h>

#include <SDL2/SDL.h>
#include <SDL2/SDL_image.h>

#include <cstdlib>
#include <fstream>

#include "support/ServicesFixture.h"
#include "engine/platform/LocalProfileService.h"
#include "online/GameCenterHandler.h"
#include "online/SocialLoginManager.h"
#include "online/SocialManager.h"
#include "online/SocialPlatformExtension.h"

namespace tarvik::test {
namespace {

using engine::platform::LocalProfileService;
using engine::platform::ServiceSettings;

// A requester as the game's screens are: it removes itself in every answer.
struct Requester : ISocialLoginObserver {
  // Answers in order of arrival. Tests compare the whole vector with a single word, so a second
  // answer fails them just as a missing one does.
  std::vector<std::string> heard;
  void OnSocialLoginComplete() override { Heard("complete"); }
  void OnSocialLoginFail() override { Heard("fail"); }
  void OnSocialLoginUnavailable() override { Heard("unavailable"); }
  void Heard(const char* what) {
    // The word is stored first, then the requester leaves the list while the manager is still
    // delivering, so delivery has to cope with the list changing under it. Leaving also matters
    // because requesters are locals of the tests: the manager must not keep their addresses after
    // they go out of scope.
    heard.push_back(what);
    SocialLoginManager::GetInstance()->RemoveObserver(this);
  }
};

class SocialLoginTest : public ServicesFixture {
 protected:
  void SetUp() override {
    ServicesFixture::SetUp();
    // Set before any login, since the profile made on the dialog takes its display name from here;
    // the 1 overwrites a value already in the environment.
    setenv("TARVIK_PLAYER_NAME", "Ayla", 1);
  }
  void TearDown() override {
    unsetenv("TARVIK_PLAYER_NAME");
    // The base fixture is torn down last, after the static login state has been cleared. Google
    // Play Games is the platform the other tests expect, and the iOS test switches away from it.
    SocialManager::SetHandler(nullptr);
    SocialManager::SetDevicePlatform(SocialPlatform::GooglePlayGames);
    SocialLoginManager::ResetInstance();
    ServicesFixture::TearDown();
  }
  SocialLoginManager& Logins() { return *SocialLoginManager::GetInstance(); }
  // A fresh start of the game: the platform forgets everything but the profile file.
  void Restart() {
    // The login manager is left alone here, so only the platform side starts anew; the profile
    // file stays on disk on purpose.
    SocialManager::SetHandler(nullptr);
    LocalProfileService::Reset();
  }
};

TEST_F(SocialLoginTest, EachOutcomeReachesEveryRegisteredObserverOnce) {
  struct Case {
    const char* name;
    ServiceSettings::Login login;
    // Read only when a dialog is showing, so its value has no effect in a row whose login never
    // opens one.
    bool signInOnDialog;
    const char* heard;
  };
  const Case cases[] = {
      {"signed in on the dialog", ServiceSettings::Login::Succeed, true, "complete"},
      {"declined on the dialog", ServiceSettings::Login::Succeed, false, "fail"},
      {"refused by the platform", ServiceSettings::Login::Refuse, false, "fail"},
      {"no platform", ServiceSettings::Login::Unavailable, false, "unavailable"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Restart();
    // The first row's sign-in saves a profile that Restart keeps. Left in place, it would sign the
    // second row in without a dialog, and that row would hear "complete" instead of "fail".
    std::filesystem::remove(engine::PlayerPrefs::DataDir() / "social-profile.json");
    ServiceSettings::Current().login = c.login;
    Requester a, b;
    Logins().RegisterObserver(&a);
    Logins().RegisterObserver(&b);
    Logins().RegisterObserver(&a);  // kept once
    Logins().LoginAsync();
    Frame();
    if (LocalProfileService::IsDialogShowing()) {
      ASSERT_NE(scene().Find("SignInDialog"), nullptr);
      c.signInOnDialog ? LocalProfileService::PressSignIn() : LocalProfileService::PressNotNow();
    }
    // Gives the answer to the button press a frame to reach both requesters.
    Frame();
    EXPECT_EQ(a.heard, std::vector<std::string>{c.heard});
    EXPECT_EQ(b.heard, std::vector<std::string>{c.heard});
    EXPECT_EQ(SocialManager::IsLoggedIn(), std::string(c.heard) == "complete");
  }
}

TEST_F(SocialLoginTest, ProfileMadeOnTheFirstLoginIsKeptAndLaterLoginsAnswerAtOnce) {
  Requester first;
  Logins().RegisterObserver(&first);
  Logins().LoginAsync();
  Frame();
  ASSERT_TRUE(LocalProfileService::IsDialogShowing());
  LocalProfileService::PressSignIn();
  Frame();
  ASSERT_EQ(first.heard, std::vector<std::string>{"complete"});
  const std::string id = SocialManager::GetPlayerId();
  // A prefix test: rfind with position 0 can match only at the start, so "local-1" gives 0 and
  // "x-local-1" gives npos.
  EXPECT_EQ(id.rfind("local-", 0), 0u);
  EXPECT_EQ(SocialManager::GetPlayerName(), "Ayla");
  EXPECT_EQ(SocialManager::GetSocialPlatform(), SocialPlatform::GooglePlayGames);
  EXPECT_EQ(SocialPlatformExtension::GetName(SocialManager::GetSocialPlatform()), "Google Play Games");
  EXPECT_FALSE(SocialManager::GetProfilePictureSprite().has_value());

  // Already logged in: the answer comes within the call.
  Requester again;
  Logins().RegisterObserver(&again);
  Logins().LoginAsync();
  EXPECT_EQ(again.heard, std::vector<std::string>{"complete"});

  // The next launch signs in without the dialog, as the same player.
  Restart();
  Requester later;
  Logins().RegisterObserver(&later);
  Logins().LoginAsync();
  // Checked before the frame runs and again implied by the answer: with the dialog open, nobody
  // presses a button here and "complete" could not arrive.
  EXPECT_FALSE(LocalProfileService::IsDialogShowing());
  Frame();
  EXPECT_EQ(later.heard, std::vector<std::string>{"complete"});
  EXPECT_EQ(SocialManager::GetPlayerId(), id);
}

// Turned down once, the dialog stays away for the rest of the launch (the end of every run asks
// again); the next launch offers it anew.
TEST_F(SocialLoginTest, ADeclinedDialogIsNotOfferedAgainUntilTheNextLaunch) {
  Requester first;
  Logins().RegisterObserver(&first);
  Logins().LoginAsync();
  Frame();
  ASSERT_TRUE(LocalProfileService::IsDialogShowing());
  LocalProfileService::PressNotNow();
  Frame();
  ASSERT_EQ(first.heard, std::vector<std::string>{"fail"});

  // Three rounds show that the refusal is remembered, not used up by the first login after it.
  // Every round still has to be answered, once, with "fail".
  for (int attempt = 0; attempt < 3; ++attempt) {
    SCOPED_TRACE(attempt);
    Requester again;
    Logins().RegisterObserver(&again);
    Logins().LoginAsync();
    Frame();
    EXPECT_FALSE(LocalProfileService::IsDialogShowing());
    Frame();
    EXPECT_EQ(again.heard, std::vector<std::string>{"fail"});
    EXPECT_FALSE(SocialManager::IsLoggedIn());
  }

  // No profile was saved by the refusal, so once Restart clears the remembered answer the login
  // has to ask again.
  Restart();
  Requester later;
  Logins().RegisterObserver(&later);
  Logins().LoginAsync();
  Frame();
  ASSERT_TRUE(LocalProfileService::IsDialogShowing());
  LocalProfileService::PressSignIn();
  Frame();
  EXPECT_EQ(later.heard, std::vector<std::string>{"complete"});
}

// The start-up login asks nothing: without a profile it answers "failed" and the next login (the
// end of the first run) offers the dialog; with one it signs in as usual.
TEST_F(SocialLoginTest, TheQuietLoginShowsNoDialogAndLeavesTheOfferForLater) {
  Requester startUp;
  Logins().RegisterObserver(&startUp);
  Logins().LoginQuietlyAsync();
  Frame();
  EXPECT_FALSE(LocalProfileService::IsDialogShowing());
  // The service's flag and the scene are checked separately: neither may show a dialog.
  EXPECT_EQ(scene().Find("SignInDialog"), nullptr);
  Frame();
  EXPECT_EQ(startUp.heard, std::vector<std::string>{"fail"});

  Requester endOfRun;
  Logins().RegisterObserver(&endOfRun);
  Logins().LoginAsync();
  Frame();
  ASSERT_TRUE(LocalProfileService::IsDialogShowing()) << "the quiet login is not a refusal";
  LocalProfileService::PressSignIn();
  Frame();
  EXPECT_EQ(endOfRun.heard, std::vector<std::string>{"complete"});

  // The profile saved by the sign-in above is what turns the same quiet call from "fail" into
  // "complete".
  Restart();
  Requester nextLaunch;
  Logins().RegisterObserver(&nextLaunch);
  Logins().LoginQuietlyAsync();
  Frame();
  Frame();
  EXPECT_EQ(nextLaunch.heard, std::vector<std::string>{"complete"});
}

TEST_F(SocialLoginTest, ProfilePictureIsReadFromTheDataFolderOnly) {
  const auto dir = engine::PlayerPrefs::DataDir();
  std::filesystem::create_directories(dir);
  // Unequal sides, 24 by 16, so that swapped width and height would show in the sprite.
  SDL_Surface* image = SDL_CreateRGBSurfaceWithFormat(0, 24, 16, 32, SDL_PIXELFORMAT_ARGB8888);
  // Opaque, with red 33, green 66 and blue CC all different: a channel swapped while saving or
  // loading the PNG changes the pixel compared at the end.
  SDL_FillRect(image, nullptr, 0xFF3366CC);
  ASSERT_EQ(IMG_SavePNG(image, (dir / "me.png").c_str()), 0);
  SDL_FreeSurface(image);
  // A path that points elsewhere is taken as a file name in the data folder.
  std::ofstream(dir / "social-profile.json") << R"({"playerId": "local-1", "displayName": "Ayla", "picture": "../../elsewhere/me.png"})";
  Requester r;
  Logins().RegisterObserver(&r);
  Logins().LoginAsync();
  Frame();
  // One frame and no button press are enough, because the file already names a player.
  ASSERT_EQ(r.heard, std::vector<std::string>{"complete"});
  auto sprite = SocialManager::GetProfilePictureSprite();
  ASSERT_TRUE(sprite.has_value());
  EXPECT_EQ(sprite->width, 24.0f);
  EXPECT_EQ(sprite->height, 16.0f);
  EXPECT_EQ(sprite->pivotX, 0.0f);
  EXPECT_EQ(sprite->texture->pixels.front(), 0xFF3366CCu);
}

TEST_F(SocialLoginTest, DamagedProfileIsReportedAndTheDialogMakesANewOne) {
  std::filesystem::create_directories(engine::PlayerPrefs::DataDir());
  // The id is a number where text is expected, and there is no display name. The temporary stream
  // closes at the end of the statement, so the file is complete before the login reads it.
  std::ofstream(engine::PlayerPrefs::DataDir() / "social-profile.json") << R"({"playerId": 7})";
  Requester r;
  Logins().RegisterObserver(&r);
  Logins().LoginAsync();
  // No frame has run yet: the dialog is already up when LoginAsync returns.
  EXPECT_TRUE(LocalProfileService::IsDialogShowing());
  EXPECT_TRUE(log.Contains("is not a profile"));
  LocalProfileService::PressSignIn();
  Frame();
  EXPECT_EQ(r.heard, std::vector<std::string>{"complete"});
}

TEST_F(SocialLoginTest, IosAdapterIsAlwaysUnavailableAndNoAdapterLogsTheWarning) {
  SocialManager::SetDevicePlatform(SocialPlatform::GameCenter);
  // The answer comes within the call, without a frame, and a second attempt gets the same one.
  for (int attempt = 0; attempt < 2; ++attempt) {
    Requester r;
    Logins().RegisterObserver(&r);
    Logins().LoginAsync();
    EXPECT_EQ(r.heard, std::vector<std::string>{"unavailable"});
  }
  EXPECT_EQ(SocialManager::GetSocialPlatform(), SocialPlatform::GameCenter);
  SocialManager::SetHandler(nullptr);
  // Goes past LoginAsync to the platform layer with no handler set; the manager itself is passed
  // as the receiver of the answer.
  SocialManager::Login(&Logins());
  EXPECT_TRUE(log.Contains("[SocialManager]: {Login} Plataforma NÃO suportada."));
  EXPECT_EQ(SocialPlatformExtension::GetName(SocialPlatform::Unknown), std::nullopt);
  EXPECT_EQ(SocialPlatformExtension::GetId(SocialPlatform::GameCenter), 2);
}

}  // namespace
}  // namespace tarvik::test
