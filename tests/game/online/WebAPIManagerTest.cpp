/*
 * Checks the leaderboard client from the strings it builds to the replies it decodes, mostly
 * against a test service on the loopback address. Settings carrying the service's own test
 * credentials go into Configure, the sends go out without callbacks, frames run until no transfer
 * is in flight, and the board is then loaded back and compared. Configure has to come before the
 * sends, and the frames have to run, because replies are delivered while the scene advances. The
 * last tests cover where settings are read from and which file wins.
 */
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "HTTPRequester/Transfers.h"
#include "common/Sha1.h"
#include "online/GameDataResponse.h"
#include "economy/StoreManager.h"
#include "flight/Aircraft.h"
#include "missiles/ScoreManager.h"
#include "online/LeaderboardResponse.h"
#include "online/OnlineServices.h"
#include "online/SocialManager.h"
#include "online/WebAPIManager.h"
#include "server/tests/TestSupport.h"
#include "support/NetworkFrames.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::Networking::Response::HTTPResponse;

// Client and test service draw on the same TestCredentials, so the authorization and the hashes
// agree on both sides; only the address differs between tests. Constants 0 to 4 are the ones the
// settings file calls hash_k1 to hash_k5.
WebAPISettings SettingsFor(const std::string& baseUri) {
  const auto c = server::test::TestCredentials();
  WebAPISettings s;
  s.baseUri = baseUri;
  s.apiKey = c.apiKey;
  s.apiSecret = c.apiSecret;
  for (size_t i = 0; i < 5; ++i) s.integrityConstants[i] = c.hashKeys[i];
  return s;
}

class WebAPIManagerTest : public TestWorld {
 protected:
  // Loads the survival leaderboard through the game's client and decodes it.
  std::optional<LeaderboardResponse> Load(GameModeType mode = GameModeType::SURVIVAL) {
    std::optional<LeaderboardResponse> out;
    bool failed = false;
    // The callbacks write to locals of this function, so it waits here until one of them has run.
    // A failed load returns an empty optional, which callers check before they touch the board.
    // EXPECT is used because ASSERT cannot return from a function that has a result.
    WebAPIManager::LoadLeaderboard(
        mode, [&](const HTTPResponse& r) { out.emplace(r); }, [&] { failed = true; });
    EXPECT_TRUE(RunFramesUntil(scene(), [&] { return out || failed; }, 5).reached);
    return out;
  }
  // Runs frames until the fire-and-forget calls have gone out and been answered.
  void Drain() { RunFramesUntil(scene(), [] { return Com::Quenlow::Networking::Transfers::InFlight() == 0; }, 5); }
};

TEST_F(WebAPIManagerTest, TheWireFormatIsTheServicesOwn) {
  // This test only builds strings and sends nothing, so the address needs no listener. The slash
  // missing here is added by Configure, as the next check shows.
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor("http://127.0.0.1:1")), "");
  EXPECT_EQ(WebAPIManager::GetBaseUri(), "http://127.0.0.1:1/");
  EXPECT_EQ(WebAPIManager::GetAuthenticationHeaderValue(), server::test::TestAuthorization());

  // Platform 1, score 250, mode 1: K1, the user id, K2, "1", K3, "250", K4, "1", K5.
  const auto k = server::test::TestCredentials().hashKeys;
  // The parts are joined without separators other than the five constants. The player name is not
  // among them, so it travels in the body but does not affect the hash.
  const std::string h = k[0] + "g-77" + k[1] + "1" + k[2] + "250" + k[3] + "1" + k[4];
  EXPECT_EQ(WebAPIManager::GetIntegrityHash("g-77", SocialPlatform::GooglePlayGames, 250, GameModeType::SURVIVAL),
            *common::Sha1Hex(h).hex);
  EXPECT_EQ(WebAPIManager::GetLeaderboardBody("Ayla", "g-77", SocialPlatform::GooglePlayGames, 250, GameModeType::SURVIVAL),
            server::test::ScoreBody("Ayla", "g-77", 1, 250, 1));

  // Without parameters no question mark is added. With them, names and values are joined by "="
  // and "&", and reserved characters in a value are percent-encoded: in "a:b&c d" the colon
  // becomes %3A, the ampersand %26 and the space %20, not a plus. A bare ampersand would end the
  // value after "a:b".
  EXPECT_EQ(WebAPIManager::GetFormattedUrlWithParameters("http://h/players/aircraft", {}), "http://h/players/aircraft");
  EXPECT_EQ(WebAPIManager::GetFormattedUrlWithParameters("http://h/p", {{"socialPlatformId", "2"}, {"socialPlatformUserId", "a:b&c d"}}),
            "http://h/p?socialPlatformId=2&socialPlatformUserId=a%3Ab%26c%20d");
}

TEST_F(WebAPIManagerTest, ScoresAndAircraftReachTheServiceAndComeBackRankedInArrayOrder) {
  server::test::TestService service;
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor("http://127.0.0.1:" + std::to_string(service.Port()))), "");
  WebAPIManager::SendLeaderboardAsync("Ayla", "g-1", SocialPlatform::GooglePlayGames, 500, GameModeType::SURVIVAL);
  // The sends overlap and may arrive in any order. The expected ranking depends only on the
  // scores: 900, 500, 200.
  WebAPIManager::SendLeaderboardAsync("Bruno", "g-2", SocialPlatform::GooglePlayGames, 900, GameModeType::SURVIVAL);
  // A user id with a colon and an ampersand, on the other platform; a name that is not UTF-8.
  WebAPIManager::SendLeaderboardAsync("Chen \xff", "a:b&c", SocialPlatform::GameCenter, 200, GameModeType::SURVIVAL);
  // Belongs to the other mode, so it must be missing from the survival board and alone on the
  // campaign board.
  WebAPIManager::SendLeaderboardAsync("Dana", "g-4", SocialPlatform::GooglePlayGames, 50, GameModeType::CAMPAIGN);
  // The player's score has to be answered before the aircraft is sent, otherwise the second
  // request could overtake the first. The drain after it does the same for the load that follows.
  Drain();
  WebAPIManager::SendAircraftAsync(SocialPlatform::GameCenter, "a:b&c", 3);
  Drain();

  const auto board = Load();
  ASSERT_TRUE(board && board->IsDecoded());
  EXPECT_EQ(board->GetGameModeId(), 1);
  ASSERT_EQ(board->GetGlobalItems().size(), 3u);
  std::vector<std::string> names;
  for (size_t i = 0; i < board->GetGlobalItems().size(); ++i) {
    const LeaderboardItem& item = board->GetGlobalItems()[i];
    // Ranks start at 1, so the item at index 0 has rank 1.
    EXPECT_EQ(item.GetRankPosition(), static_cast<int>(i + 1));
    names.push_back(item.GetPlayerName());
  }
  // The byte FF cannot occur in UTF-8; it comes back as the replacement character U+FFFD, which is
  // EF BF BD in three bytes.
  EXPECT_EQ(names, (std::vector<std::string>{"Bruno", "Ayla", "Chen \xEF\xBF\xBD"}));
  // Index 2 is the player whose id holds a colon and an ampersand. Finding aircraft 3 there shows
  // that the score and the aircraft call reached the same player despite those characters.
  EXPECT_EQ(board->GetGlobalItems()[2].GetAircraftId(), 3);
  // All three scores were sent moments ago, so they count for the week as well.
  EXPECT_EQ(board->GetWeeklyItems().size(), 3u);

  const auto campaign = Load(GameModeType::CAMPAIGN);
  ASSERT_TRUE(campaign && campaign->IsDecoded());
  ASSERT_EQ(campaign->GetGlobalItems().size(), 1u);
  EXPECT_EQ(campaign->GetGlobalItems()[0].GetScore(), 50);

  bool up = false;
  // The failure callback may be null; if the service did not answer, the wait below would time out
  // and fail the test.
  WebAPIManager::CheckConnectivity([&](const HTTPResponse&) { up = true; }, nullptr);
  EXPECT_TRUE(RunFramesUntil(scene(), [&] { return up; }, 3).reached);
}

// The phone's social platform, scripted: a player who is or is not logged in.
struct ScriptedPlatform : ISocialIntegrationHandler {
  // Points at a local of the test, which changes it after the handler has been moved into
  // SocialManager. The handler does not own it, so the handler must be gone before that local is.
  bool* loggedIn;
  explicit ScriptedPlatform(bool* loggedIn) : loggedIn(loggedIn) {}
  SocialPlatform GetSocialPlatform() override { return SocialPlatform::GameCenter; }
  void Init() override {}
  bool IsInitialized() override { return true; }
  // Answers within the call, on whichever side the flag stands at that moment.
  void Login(ISocialLoginHandler* h) override { *loggedIn ? h->OnSocialLoginComplete() : h->OnSocialLoginFail(); }
  bool IsLoggedIn() override { return *loggedIn; }
  std::string GetPlayerId() override { return "G:42"; }
  std::string GetPlayerName() override { return "Ayla"; }
  std::shared_ptr<const ProfilePicture> GetProfilePicture() override { return nullptr; }
};

TEST_F(WebAPIManagerTest, ALoggedInPlayersRunScoreAndStoreAircraftGoToTheService) {
  server::test::TestService service;
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor("http://127.0.0.1:" + std::to_string(service.Port()))), "");
  bool loggedIn = false;
  SocialManager::SetHandler(std::make_unique<ScriptedPlatform>(&loggedIn));
  // Connects run scores and store purchases to the client. From here on the test sends nothing
  // through WebAPIManager itself, so whatever reaches the board came through these connections.
  OnlineServices::Install();
  const Aircraft jet("Jet", 3, "", 100, engine::Template<PlayerSkin>{}, "j/f", "j/l", "j/r");

  // Logged out: nothing leaves.
  ScoreManager::AddTokenScore(50);
  // Reset comes before the send: the score that goes out is that of the run just closed, as the 30
  // on the board below shows.
  ScoreManager::Reset();
  ScoreManager::SendToLeaderboard(GameModeType::SURVIVAL);
  StoreManager::NotifyAircraftPurchaseObservers(jet, true);
  // Checked at once, without running frames, so a request that had been started would still be
  // counted.
  EXPECT_EQ(Com::Quenlow::Networking::Transfers::InFlight(), 0u);

  loggedIn = true;
  // The board must show 30. A result of 80 would mean the logged-out run had been added, and 50
  // that it had been held back and sent later.
  ScoreManager::AddTokenScore(30);
  ScoreManager::Reset();
  ScoreManager::SendToLeaderboard(GameModeType::SURVIVAL);
  Drain();
  // Sent only after the score has been answered, so that the row it updates already exists.
  StoreManager::NotifyAircraftPurchaseObservers(jet, false);
  Drain();
  const auto board = Load();
  ASSERT_TRUE(board && board->IsDecoded());
  ASSERT_EQ(board->GetWeeklyItems().size(), 1u);
  EXPECT_EQ(board->GetWeeklyItems()[0].GetPlayerName(), "Ayla");
  EXPECT_EQ(board->GetWeeklyItems()[0].GetScore(), 30);
  EXPECT_EQ(board->GetWeeklyItems()[0].GetAircraftId(), 3);
  // Destroys the scripted platform while the flag it points to is still alive.
  SocialManager::SetHandler(nullptr);
}

TEST_F(WebAPIManagerTest, WithoutSettingsOrServiceCallsFailOnALaterFrameAndTheLogSaysSoOnce) {
  int fails = 0;
  WebAPIManager::LoadLeaderboard(GameModeType::SURVIVAL, nullptr, [&] { ++fails; });
  // Even with no settings the failure is not reported inside the call, so a caller is never
  // re-entered while it is still setting up its request.
  EXPECT_EQ(fails, 0);
  Frame();
  EXPECT_EQ(fails, 1);
  EXPECT_EQ(Com::Quenlow::Networking::Transfers::InFlight(), 0u);

  // Nobody listens at the service's address.
  ASSERT_EQ(WebAPIManager::Configure(SettingsFor("http://127.0.0.1:" + std::to_string(ScriptedHttpPeer::ClosedPort()))), "");
  // A null success callback is accepted. These three failures and the one above make the 4 awaited
  // below.
  for (int i = 0; i < 3; ++i) WebAPIManager::LoadLeaderboard(GameModeType::SURVIVAL, nullptr, [&] { ++fails; });
  WebAPIManager::SendLeaderboardAsync("Ayla", "g-1", SocialPlatform::GooglePlayGames, 5, GameModeType::SURVIVAL);
  // The score send has no callback and cannot be counted in fails, so the wait also asks for an
  // empty transfer list.
  ASSERT_TRUE(RunFramesUntil(scene(), [&] { return fails == 4 && Com::Quenlow::Networking::Transfers::InFlight() == 0; }, 5).reached);
  // Four requests fail, yet the log gets one line about it.
  EXPECT_EQ(log.Count("did not answer"), 1u);
  // No log line may contain the API secret.
  for (const auto& line : log.Lines()) EXPECT_EQ(line.text.find(server::test::TestCredentials().apiSecret), std::string::npos);
}

TEST_F(WebAPIManagerTest, LeaderboardBodiesDecodeOnlyInTheirExactShape) {
  const std::string row = R"({"player":{"id":7,"name":"Ayla"},"score":10,"aircraftId":2})";
  // The scores run 10, 90, 40, so sorting by score would give a different order from the array.
  // Aircraft 99 stands in the last row and does not stop the body from decoding.
  const std::string good = R"({"gameModeId":1,"leaderboardItems":[)" + row + R"(,{"player":{"id":8,"name":"Bo"},"score":90,"aircraftId":1},)" +
                           R"({"player":{"id":9,"name":"Cy"},"score":40,"aircraftId":99}],"weeklyLeaderboardItems":[]})";
  const LeaderboardResponse ok{HTTPResponse(good)};
  ASSERT_TRUE(ok.IsDecoded());
  ASSERT_EQ(ok.GetGlobalItems().size(), 3u);
  // Positions follow the array, whatever the scores say.
  EXPECT_EQ(ok.GetGlobalItems()[1].GetPlayerName(), "Bo");
  EXPECT_EQ(ok.GetGlobalItems()[1].GetRankPosition(), 2);
  EXPECT_EQ(ok.GetGlobalItems()[2].GetRankPosition(), 3);
  EXPECT_TRUE(ok.GetWeeklyItems().empty());

  // Replies that must be refused whole: an empty body, a web page in place of JSON, a wrong
  // top-level type, a missing list, a field of the wrong type, a row without its player, numbers
  // beyond the 32-bit maximum of 2147483647, 200 nested brackets and a body cut off in the middle.
  // Several differ from a good body in one place only, so a loosened check shows up in its own
  // row.
  const std::vector<std::string> bad = {
      "",
      "<html><head><title>Hotel Wi-Fi</title></head></html>",
      "null",
      "[]",
      R"({"gameModeId":1,"leaderboardItems":[]})",
      R"({"gameModeId":"1","leaderboardItems":[],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":{},"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[{"score":10,"aircraftId":2}],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[{"player":{"id":7,"name":"A"},"score":"10","aircraftId":2}],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[{"player":{"id":7,"name":null},"score":10,"aircraftId":2}],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[{"player":{"id":7,"name":"A"},"score":1e12,"aircraftId":2}],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[{"player":{"id":7,"name":"A"},"score":3000000000,"aircraftId":2}],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[7],"weeklyLeaderboardItems":[]})",
      R"({"gameModeId":1,"leaderboardItems":[)" + row + R"(],"weeklyLeaderboardItems":[)" + std::string(200, '[') + "]}",
      R"({"gameModeId":1,"leaderboardItems":[)" + row + ",",
  };
  for (const std::string& body : bad) {
    SCOPED_TRACE(body.substr(0, 80));
    const LeaderboardResponse r{HTTPResponse(body)};
    EXPECT_FALSE(r.IsDecoded());
    // A refused body leaves both lists empty, including where a good row came before the broken
    // part, so a half-read board is never shown.
    EXPECT_TRUE(r.GetGlobalItems().empty());
    EXPECT_TRUE(r.GetWeeklyItems().empty());
  }

  const GameDataResponse player{HTTPResponse(
      R"({"wallet":{"softCurrency":5,"hardCurrency":1},"energy":{"amount":1,"maxAmount":5,"lastRechargeDate":"2026-01-01","rechargeDuration":60},"player":{"id":3,"name":"Ayla"}})")};
  ASSERT_TRUE(player.IsDecoded());
  EXPECT_EQ(player.GetPlayerData()->GetId(), 3);
  EXPECT_EQ(player.GetPlayerData()->GetName(), "Ayla");
  EXPECT_FALSE(GameDataResponse{HTTPResponse(R"({"player":{"id":"3","name":"A"}})")}.IsDecoded());
}

TEST_F(WebAPIManagerTest, SettingsComeFromTheServicesOwnFile) {
  const std::string path = (tempDir() / "server.conf").string();
  const auto c = server::test::TestCredentials();
  auto write = [&](const std::string& extra) {
    std::ofstream out(path);
    out << "# the service's settings\napi_key = " << c.apiKey << "\napi_secret = " << c.apiSecret << "\n";
    for (int i = 0; i < 5; ++i) out << "hash_k" << i + 1 << " = " << c.hashKeys[static_cast<size_t>(i)] << "\n";
    out << "threads = 4\nport = 9191\n" << extra;
  };
  std::string error;
  write("");
  auto s = WebAPISettings::ReadFile(path, error);
  ASSERT_TRUE(s) << error;
  // With no address or certificate in the file, the client falls back to plain HTTP on the
  // loopback address and takes over only the port.
  EXPECT_EQ(s->baseUri, "http://127.0.0.1:9191/");
  EXPECT_EQ(s->Problem(), "");
  EXPECT_EQ(s->apiSecret, c.apiSecret);

  // A server listens on "::" to accept connections on every interface, but a client cannot use
  // that as its target, so it becomes the loopback address ::1, in brackets as URLs require. The
  // certificate line switches the scheme to https.
  write("address = ::\ntls_certificate = /srv/cert.pem\n");
  s = WebAPISettings::ReadFile(path, error);
  ASSERT_TRUE(s);
  EXPECT_EQ(s->baseUri, "https://[::1]:9191/");

  // A second hash_k3 follows the valid one and replaces it. Reading still succeeds; the value is
  // judged in Configure, which names the key and leaves the client unconfigured.
  write("hash_k3 = short\n");
  EXPECT_EQ(WebAPIManager::Configure(*WebAPISettings::ReadFile(path, error)), "hash_k3 is missing or not 15 letters and digits");
  EXPECT_FALSE(WebAPIManager::IsConfigured());

  write(c.apiSecret + "\n");
  EXPECT_FALSE(WebAPISettings::ReadFile(path, error));
  // The offending line is the secret on its own. The message gives file and line number, 11,
  // without repeating the text.
  EXPECT_EQ(error, path + ":11: expected name = value");
  EXPECT_FALSE(WebAPISettings::ReadFile((tempDir() / "none.conf").string(), error));

  // In turn: a scheme other than http or https, no host, a user and password, a single slash, and
  // a query. None of these can serve as a base to which paths are appended.
  for (const char* url : {"ftp://h/", "http://", "https://user:pw@host/", "http:/h", "http://h/?q=1"}) {
    EXPECT_FALSE(WebAPISettings::NormaliseBaseUri(url)) << url;
  }
  EXPECT_EQ(*WebAPISettings::NormaliseBaseUri("https://scores.example.org/api"), "https://scores.example.org/api/");
}

TEST_F(WebAPIManagerTest, SettingsAreLookedForInTheGivenFileTheDataFolderThenTheRepositorysDevelopmentCredentials) {
  const auto c = server::test::TestCredentials();
  auto write = [&](const std::filesystem::path& p, const std::string& key) {
    // The development file lies two folders deep in a repository folder that does not exist yet.
    std::filesystem::create_directories(p.parent_path());
    std::ofstream out(p);
    out << "api_key = " << key << "\napi_secret = " << c.apiSecret << "\n";
    for (int i = 0; i < 5; ++i) out << "hash_k" << i + 1 << " = " << c.hashKeys[static_cast<size_t>(i)] << "\n";
  };
  const auto data = tempDir() / "data", repo = tempDir() / "repo";
  const auto given = tempDir() / "given.conf", inData = data / "server.conf",
             dev = repo / "build" / "serve-data" / "dev-credentials.conf";

  auto found = WebAPISettings::Find("", "", data, repo);
  EXPECT_FALSE(found.settings);
  EXPECT_NE(found.problem.find("no leaderboard service settings"), std::string::npos);

  write(dev, "dev");
  found = WebAPISettings::Find("", "", data, repo);
  ASSERT_TRUE(found.settings) << found.problem;
  EXPECT_EQ(found.settings->apiKey, "dev");
  // These files name no port, so 8080 is used.
  EXPECT_EQ(found.settings->baseUri, "http://127.0.0.1:8080/");
  write(inData, "data");
  // The development file is still there; the one in the data folder now takes precedence.
  EXPECT_EQ(WebAPISettings::Find("", "", data, repo).settings->apiKey, "data");
  write(given, "given");
  found = WebAPISettings::Find("https://scores.example.org", given.string(), data, repo);
  EXPECT_EQ(found.settings->apiKey, "given");
  // The address given by the caller overrides the one derived from the file, while the keys still
  // come from the file. Find returns it as typed, without the closing slash that Configure adds.
  EXPECT_EQ(found.settings->baseUri, "https://scores.example.org");
  EXPECT_EQ(found.from, given.string());

  // A named file that is not there is not replaced by another one.
  found = WebAPISettings::Find("", (tempDir() / "typo.conf").string(), data, repo);
  EXPECT_FALSE(found.settings);
  EXPECT_NE(found.problem.find("typo.conf"), std::string::npos);
}

}  // namespace
}  // namespace tarvik::test
