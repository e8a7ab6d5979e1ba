// The web API over real HTTP on loopback, the same suite against SQLite and PostgreSQL.
#include <gtest/gtest.h>

#include <thread>

#include "TestSupport.h"
#include "common/Base64.h"
#include "common/PercentEncoding.h"

namespace tarvik::server::test {
namespace {

using nlohmann::json;

// Runs the HTTP routes end to end: a client sends a request to a live service, and the checks look
// at the status, the JSON and then the leaderboard read back. SetUp gives each test that runs its
// own service with relaxed limits; a test that needs other limits calls Start again, which
// replaces both service and client. Post and Board do the common write and read, and Names reduces
// rows to their order. Time comes from a clock the tests move, so ties, week changes and rate
// limits need no waiting. Two tests run on PostgreSQL alone.
class ApiTest : public ::testing::TestWithParam<Backend> {
 protected:
  void SetUp() override {
    // GTEST_SKIP returns from SetUp and GoogleTest then leaves out the test body, so no test sees
    // the null service_ and client_ that a skipped SetUp leaves behind.
    if (GetParam() == Backend::Postgres && !PostgresSchema::ServerConnection()) {
      GTEST_SKIP() << "TARVIK_TEST_POSTGRES is not set: no PostgreSQL server to test against "
                      "(server/scripts/with-postgres starts a throw-away one)";
    }
    Start(TestService::Relaxed());
  }

  // The client goes first because it is connected to the service. Calling this a second time in a
  // test starts over with a new service under the given limits.
  void Start(Limits limits) {
    client_.reset();
    // The assignment below would otherwise build the new service while the old one still ran,
    // since a unique_ptr frees its old object only after the new one exists.
    service_.reset();
    service_ = std::make_unique<TestService>(GetParam(), limits);
    client_ = service_->Connect();
  }

  Response Post(const std::string& name, const std::string& id, int64_t score, int mode = 1, int platform = 1) {
    auto r = client_->Request("POST", "/leaderboard", ScoreBody(name, id, platform, score, mode));
    // EXPECT rather than ASSERT, because ASSERT can only be used in functions returning void. With
    // no reply the test is marked failed and the caller gets a default Response, so nothing
    // dereferences an empty optional.
    EXPECT_TRUE(r.has_value());
    return r.value_or(Response{});
  }

  // Reads one mode's board afresh over HTTP and fails the test on anything but 200. Without a
  // reply it returns a null JSON value.
  json Board(int mode = 1) {
    auto r = client_->Request("GET", "/leaderboard?gameModeId=" + std::to_string(mode));
    EXPECT_TRUE(r && r->status == 200);
    return r ? r->Json() : json();
  }

  static std::vector<std::string> Names(const json& rows) {
    std::vector<std::string> out;
    for (const auto& row : rows) out.push_back(row["player"]["name"]);
    return out;
  }

  // The unit is microseconds: Advance(1'000'000) moves the service's clock by one second.
  void Advance(int64_t micros) { service_->Clock().Advance(micros); }

  // Declared before client_, so it is destroyed after it and the client never outlives its server.
  std::unique_ptr<TestService> service_;
  std::unique_ptr<Client> client_;
};

TEST_P(ApiTest, StatusAnswersOnlyWithTheRightCredentials) {
  auto ok = client_->Request("GET", "/status");
  ASSERT_TRUE(ok);
  EXPECT_EQ(ok->status, 200u);
  EXPECT_EQ(ok->Json()["status"], "ok");

  const auto c = TestCredentials();
  // The altered secret drops its first character and gains a last one, and the altered key has its
  // first character replaced, so both keep their length and must be refused for their content.
  // "secret alone" and "other scheme" use the right secret in the wrong form.
  const std::pair<const char*, std::string> refused[] = {
      {"no header", ""},
      {"wrong secret", "Basic " + common::Base64Encode(c.apiKey + ":" + c.apiSecret.substr(1) + "0")},
      {"wrong key", "Basic " + common::Base64Encode("x" + c.apiKey.substr(1) + ":" + c.apiSecret)},
      {"secret alone", "Basic " + common::Base64Encode(c.apiSecret)},
      {"not Base64", "Basic !!!"},
      {"other scheme", "Bearer " + common::Base64Encode(c.apiKey + ":" + c.apiSecret)},
  };
  for (const auto& [what, header] : refused) {
    auto r = client_->Request("GET", "/status", "", header);
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, 401u) << what;
    // rfind with position 0 can only match at the start, so this asks whether the header begins
    // with "Basic".
    EXPECT_EQ(r->headers["www-authenticate"].rfind("Basic", 0), 0u) << what;
    EXPECT_EQ(r->Json()["erros"].size(), 1u) << what;
  }
  // The connection stays usable after refusals.
  EXPECT_EQ(client_->Status("GET", "/status"), 200u);
}

// Counting from the first post, Ana reaches 300 at 0, Bia 500 at 1000, Caio 300 at 2000 and Duda
// 500 at 4000 microseconds. Higher scores come first and the earlier time breaks a tie, which
// gives Bia, Duda, Ana, Caio.
TEST_P(ApiTest, RanksByBestScoreThenByWhoReachedItFirst) {
  Post("Ana", "a", 300);
  Advance(1000);
  Post("Bia", "b", 500);
  Advance(1000);
  Post("Caio", "c", 300);  // ties Ana, later
  Advance(1000);
  Post("Ana", "a", 200);  // below her best: ignored
  Advance(1000);
  Post("Duda", "d", 500);  // ties Bia, later
  Advance(1000);
  // If an equal score replaced the stored one, Bia's time would become 5000 and Duda, at 4000,
  // would move ahead of her.
  Post("Bia", "b", 500);  // equals her own best: keeps her earlier time
  Post("Eva", "e", 900, 2);  // another mode

  const json board = Board();
  EXPECT_EQ(board["gameModeId"], 1);
  EXPECT_EQ(Names(board["leaderboardItems"]), (std::vector<std::string>{"Bia", "Duda", "Ana", "Caio"}));
  EXPECT_EQ(Names(board["weeklyLeaderboardItems"]), (std::vector<std::string>{"Bia", "Duda", "Ana", "Caio"}));
  const json& top = board["leaderboardItems"][0];
  EXPECT_EQ(top["score"], 500);
  EXPECT_EQ(top["aircraftId"], 1);
  EXPECT_TRUE(top["player"]["id"].is_number_integer());
  EXPECT_EQ(board["leaderboardItems"][2]["score"], 300);
  // Eva's 900 would lead mode 1 if the modes were mixed; she must be alone in mode 2.
  EXPECT_EQ(Names(Board(2)["leaderboardItems"]), std::vector<std::string>{"Eva"});
}

// The second post is lower than the first, so it must change the name and leave the score: the
// reply reports 300, not the 100 just sent, and both lists show the new name on the one row.
TEST_P(ApiTest, ANewNameRenamesThePlayerAndTheBestScoreIsReported) {
  const auto first = Post("Ana", "a", 300).Json();
  const auto second = Post("Ana Maria", "a", 100).Json();
  EXPECT_EQ(first["player"]["id"], second["player"]["id"]);
  EXPECT_EQ(second["bestScore"], 300);
  const json board = Board();
  ASSERT_EQ(board["leaderboardItems"].size(), 1u);
  EXPECT_EQ(board["leaderboardItems"][0]["player"]["name"], "Ana Maria");
  EXPECT_EQ(board["leaderboardItems"][0]["score"], 300);
  EXPECT_EQ(board["weeklyLeaderboardItems"][0]["player"]["name"], "Ana Maria");
}

TEST_P(ApiTest, TheWeeklyListIsTheCurrentIsoWeekInUtc) {
  service_->Clock().Set(kMonday + 7 * kMicrosPerDay - 1);  // Sunday 23:59:59.999999
  Post("Ana", "a", 100);
  EXPECT_EQ(Names(Board()["weeklyLeaderboardItems"]), std::vector<std::string>{"Ana"});

  // The board was read one microsecond earlier, so a reply kept from then would still list Ana in
  // the weekly list.
  Advance(1);  // Monday 00:00:00
  json board = Board();
  EXPECT_TRUE(board["weeklyLeaderboardItems"].empty());
  EXPECT_EQ(Names(board["leaderboardItems"]), std::vector<std::string>{"Ana"});

  Post("Bia", "b", 50);
  Post("Ana", "a", 40);  // her best this week, below her best ever
  board = Board();
  // This week holds Bia with 50 and Ana with 40. Ana's 100 from Sunday counts only in the global
  // list, where it still leads.
  EXPECT_EQ(Names(board["weeklyLeaderboardItems"]), (std::vector<std::string>{"Bia", "Ana"}));
  EXPECT_EQ(board["weeklyLeaderboardItems"][1]["score"], 40);
  EXPECT_EQ(board["leaderboardItems"][0]["score"], 100);
}

TEST_P(ApiTest, TheIntegrityHashIsCheckedDigitByDigit) {
  const std::string good = ScoreBody("Ana", "g:123", 1, 250, 1);
  json changed = json::parse(good);
  std::string hash = changed["hash"];
  // Flips one digit in the middle, and the choice of '0' or '1' makes sure that it differs from
  // the original whatever that was.
  hash[17] = hash[17] == '0' ? '1' : '0';
  changed["hash"] = hash;
  // Here the hash is intact but was made for 250, so it no longer fits the score of 251.
  json otherScore = json::parse(good);
  otherScore["score"] = 251;

  for (const json& bad : {changed, otherScore}) {
    auto r = client_->Request("POST", "/leaderboard", bad.dump());
    ASSERT_TRUE(r);
    EXPECT_EQ(r->status, 400u);
    ASSERT_TRUE(r->Json()["erros"].is_array());
    EXPECT_NE(r->Json()["erros"][0].get<std::string>().find("hash"), std::string::npos);
  }
  // Neither refused post may leave a row. The unchanged body is then accepted, which shows that
  // the refusals came from the changes alone.
  EXPECT_TRUE(Board()["leaderboardItems"].empty());
  EXPECT_EQ(client_->Status("POST", "/leaderboard", good), 200u);
  EXPECT_EQ(Board()["leaderboardItems"][0]["score"], 250);
}

TEST_P(ApiTest, TheAircraftUpdateReachesThePlayerWhoseIdHoldsAColonAndAnAmpersand) {
  const std::string id = "g:12&34=5 é";
  // The last two arguments are mode 1 and platform 2, the platform named in the first PATCH below.
  Post("Ana", id, 300, 1, 2);
  // The id has to be percent-encoded: a bare '&' would end the parameter after "g:12" and the
  // update would go to a different user id.
  auto r = client_->Request("PATCH", "/players/aircraft?socialPlatformId=2&socialPlatformUserId=" + common::PercentEncode(id),
                            R"({"aircraftId":4})");
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 200u) << r->body;
  EXPECT_EQ(r->Json()["player"]["name"], "Ana");
  const json board = Board();
  ASSERT_EQ(board["leaderboardItems"].size(), 1u);
  EXPECT_EQ(board["leaderboardItems"][0]["aircraftId"], 4);
  EXPECT_EQ(board["weeklyLeaderboardItems"][0]["aircraftId"], 4);

  // The same user id on the other platform is another player.
  client_->Request("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=" + common::PercentEncode(id),
                   R"({"aircraftId":6})");
  // Still 4: had players been matched by user id alone, the update for platform 1 would have made
  // it 6.
  EXPECT_EQ(Board()["leaderboardItems"][0]["aircraftId"], 4);
}

TEST_P(ApiTest, AnAircraftSentBeforeAnyScoreIsKeptForThePlayersFirstScore) {
  EXPECT_EQ(client_->Status("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a", R"({"aircraftId":3})"),
            200u);
  // An aircraft alone does not put a player on the board; only a score does.
  EXPECT_TRUE(Board()["leaderboardItems"].empty());
  Post("Ana", "a", 10);
  // A first score without an earlier update shows aircraft 1, as the ranking test expects, so 3
  // can only come from the PATCH.
  EXPECT_EQ(Board()["leaderboardItems"][0]["aircraftId"], 3);
}

TEST_P(ApiTest, MalformedRequestsGetA400WithReasons) {
  const std::string ok = ScoreBody("Ana", "a", 1, 10, 1);
  // Both helpers parse the valid body anew on each call, so a change made for one case does not
  // carry over into the next.
  auto with = [&](const char* member, json value) {
    json j = json::parse(ok);
    j[member] = std::move(value);
    return j.dump();
  };
  auto without = [&](const char* member) {
    json j = json::parse(ok);
    j.erase(member);
    return j.dump();
  };
  // The length 3 in std::string("a\0b", 3) is needed: without it the string would stop at the zero
  // byte and hold only "a". "deep" nests 5000 arrays, which the parser has to survive as well as
  // refuse.
  const std::pair<const char*, std::string> posts[] = {
      {"empty", ""},
      {"not JSON", "{\"playerName\":"},
      {"array", "[1,2]"},
      {"deep", std::string(5000, '[') + std::string(5000, ']')},
      {"no hash", without("hash")},
      {"no score", without("score")},
      {"score as text", with("score", "10")},
      {"fractional score", with("score", 10.5)},
      {"negative score", with("score", -1)},
      {"huge score", with("score", 1e30)},
      {"unknown platform", with("socialPlatformId", 3)},
      {"unknown mode", with("gameModeId", 0)},
      {"empty user id", with("socialPlatformUserId", "")},
      {"10 KB name", with("playerName", std::string(10 * 1024, 'n'))},
      {"control characters", with("playerName", std::string("a\0b", 3))},
      {"hash in capitals", with("hash", std::string(40, 'A'))},
  };
  for (const auto& [what, body] : posts) {
    auto r = client_->Request("POST", "/leaderboard", body);
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, 400u) << what << ": " << r->body;
    EXPECT_FALSE(r->Json()["erros"].empty()) << what;
  }
  // "01" is refused although it would read as 1, and a repeated parameter is refused instead of
  // picking one of its values.
  const std::pair<const char*, std::string> targets[] = {
      {"no mode", "/leaderboard"},
      {"mode not a number", "/leaderboard?gameModeId=abc"},
      {"mode out of range", "/leaderboard?gameModeId=3"},
      {"leading zero", "/leaderboard?gameModeId=01"},
      {"broken escape", "/leaderboard?gameModeId=%zz"},
      {"twice", "/leaderboard?gameModeId=1&gameModeId=2"},
  };
  for (const auto& [what, target] : targets) {
    auto r = client_->Request("GET", target);
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, 400u) << what << ": " << r->body;
  }
  // In "cut short", E2 opens a three-byte sequence of which only two bytes are there. In "another
  // parameter" the user id itself is fine, so the check has to cover the whole query.
  const std::pair<const char*, std::string> patches[] = {
      {"no platform", "/players/aircraft?socialPlatformUserId=a"},
      {"no user", "/players/aircraft?socialPlatformId=1"},
      {"bad platform", "/players/aircraft?socialPlatformId=x&socialPlatformUserId=a"},
      // Bytes that are not UTF-8 would be a player no score can match, or on PostgreSQL an
      // encoding error logged as an outage.
      {"user id not UTF-8", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=%FF%FE"},
      {"overlong", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=%C0%AF"},
      {"surrogate", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=%ED%A0%80"},
      {"cut short", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a%E2%82"},
      {"another parameter", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a&x=%FF"},
  };
  for (const auto& [what, target] : patches) {
    auto r = client_->Request("PATCH", target, R"({"aircraftId":2})");
    ASSERT_TRUE(r) << what;
    EXPECT_EQ(r->status, 400u) << what << ": " << r->body;
    EXPECT_FALSE(r->Json()["erros"].empty()) << what;
  }
  // The aircraft must be a JSON number; the text "2" is not converted.
  EXPECT_EQ(client_->Status("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a", R"({"aircraftId":"2"})"),
            400u);
  EXPECT_EQ(client_->Status("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a", ""), 400u);

  EXPECT_EQ(client_->Status("GET", "/nothing"), 404u);
  auto wrongMethod = client_->Request("DELETE", "/leaderboard");
  ASSERT_TRUE(wrongMethod);
  // A known path with an unsupported method gets 405 and the list of methods it does take, whereas
  // an unknown path gets 404.
  EXPECT_EQ(wrongMethod->status, 405u);
  EXPECT_EQ(wrongMethod->headers["allow"], "GET, POST");
  // Looks back over all the posts above: none of them may have stored a score.
  EXPECT_TRUE(Board()["leaderboardItems"].empty());
}

TEST_P(ApiTest, SqlMetaCharactersAreStoredAsPlainText) {
  // Holds a quote, a statement separator, a comment mark, the LIKE wildcards and a backslash, and
  // ends in a space that must come back too.
  const std::string name = "Robert'); DROP TABLE players;-- \"%_\\ ";
  const std::string id = "x' OR '1'='1";
  ASSERT_EQ(Post(name, id, 70).status, 200u);
  Post("Ana", "a", 60);
  const json rows = Board()["leaderboardItems"];
  // The name returns unchanged, and Ana's later post shows that the tables still work.
  EXPECT_EQ(Names(rows), (std::vector<std::string>{name, "Ana"}));
}

TEST_P(ApiTest, TheListsAreCappedAtTheConfiguredLength) {
  Limits limits = TestService::Relaxed();
  limits.leaderboardLength = 3;
  Start(limits);
  // Scores run from 0 to 40 in rising order, so the three kept must be the best three, 40, 30 and
  // 20, and not the first three posted.
  for (int i = 0; i < 5; ++i) Post("P" + std::to_string(i), std::to_string(i), 10 * i);
  const json board = Board();
  EXPECT_EQ(Names(board["leaderboardItems"]), (std::vector<std::string>{"P4", "P3", "P2"}));
  EXPECT_EQ(board["weeklyLeaderboardItems"].size(), 3u);
}

TEST_P(ApiTest, RateLimitsAnswer429PerAddressAndPerPlayer) {
  Limits limits = TestService::Relaxed();
  limits.addressRatePerSecond = 1;
  limits.addressBurst = 4;
  limits.playerRatePerSecond = 1;
  limits.playerBurst = 2;
  Start(limits);
  // Per player: the third score of one player in a moment is refused, another player still posts.
  EXPECT_EQ(Post("Ana", "a", 1).status, 200u);
  EXPECT_EQ(Post("Ana", "a", 2).status, 200u);
  const auto limited = Post("Ana", "a", 3);
  EXPECT_EQ(limited.status, 429u);
  // At one post per second the next one is a second away. The map is const here, so at() is used,
  // as operator[] would need to insert.
  EXPECT_EQ(limited.headers.at("retry-after"), "1");
  EXPECT_EQ(Post("Bia", "b", 1).status, 200u);
  // Per address: the burst of 4 is spent; another address is not affected; time refills.
  EXPECT_EQ(client_->Status("GET", "/status"), 429u);
  auto other = service_->Connect("127.0.0.2");
  EXPECT_EQ(other->Status("GET", "/status"), 200u);
  // One second at a rate of one per second gives back one request, just enough for the check
  // below.
  Advance(1'000'000);
  EXPECT_EQ(client_->Status("GET", "/status"), 200u);
}

TEST_P(ApiTest, ConnectionsTheDatabaseDroppedAreReplacedWithoutFailingRequests) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "a server-side disconnect is PostgreSQL's";
  // Several clients at once, so several pooled connections exist.
  std::vector<std::unique_ptr<Client>> clients;
  for (int i = 0; i < 4; ++i) clients.push_back(service_->Connect());
  for (auto& c : clients) ASSERT_EQ(c->Status("GET", "/leaderboard?gameModeId=1"), 200u);
  // Cuts only the database side. The clients keep their HTTP connections, so every failure below
  // would come from a pooled connection that was not replaced.
  service_->Schema()->TerminateConnections();
  for (int i = 0; i < 8; ++i) {
    // Eight rounds over four clients use each one twice, with a write and a read each time.
    auto& c = clients[static_cast<size_t>(i) % clients.size()];
    EXPECT_EQ(c->Status("POST", "/leaderboard", ScoreBody("P", "p" + std::to_string(i), 1, i, 1)), 200u) << i;
    EXPECT_EQ(c->Status("GET", "/leaderboard?gameModeId=1"), 200u) << i;
  }
}

TEST_P(ApiTest, InstancesOnOneDatabaseShareTheLeaderboard) {
  if (GetParam() != Backend::Postgres) GTEST_SKIP() << "instances share a PostgreSQL database";
  // A schema of its own, separate from the one behind service_, and declared first so that it
  // outlives the stores opened on it.
  PostgresSchema schema;
  // Started together: the schema's migration runs once, the other instance waits for it.
  std::unique_ptr<Store> stores[2];
  // Each thread fills a different element of the array, so no lock is needed; the join below comes
  // before stores[1] is used.
  std::thread other([&] { stores[1] = OpenPostgresStore(schema.ConnectionString(), 2); });
  stores[0] = OpenPostgresStore(schema.ConnectionString(), 2);
  other.join();
  ManualClock clock(kMonday);
  Config config = TestConfig(2);
  Api a(config.credentials, config.limits, *stores[0], clock);
  Api b(config.credentials, config.limits, *stores[1], clock);
  HttpServer first(config, a), second(config, b);
  first.Start();
  second.Start();
  Client toFirst(first.Port()), toSecond(second.Port());
  EXPECT_EQ(toFirst.Status("POST", "/leaderboard", ScoreBody("Ana", "a", 1, 300, 1)), 200u);
  // The 200 goes through the other instance, which must still compare it with the 300 stored
  // through the first.
  EXPECT_EQ(toSecond.Status("POST", "/leaderboard", ScoreBody("Ana", "a", 1, 200, 1)), 200u);
  EXPECT_EQ(toSecond.Status("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a", R"({"aircraftId":5})"), 200u);
  // No leaderboard was read before this on either instance, so no earlier reply can hide the
  // second instance's aircraft change from the first.
  const json board = toFirst.Request("GET", "/leaderboard?gameModeId=1").value_or(Response{}).Json();
  ASSERT_EQ(board["leaderboardItems"].size(), 1u);
  EXPECT_EQ(board["leaderboardItems"][0]["score"], 300);
  EXPECT_EQ(board["leaderboardItems"][0]["aircraftId"], 5);
  // Both servers stop while the Api objects, the clock and the stores they use are still alive.
  first.Stop(1000);
  second.Stop(1000);
}

// The lambda names the variants, so a test appears as Stores/ApiTest.<name>/Sqlite instead of
// ending in a bare index, and a filter can pick one backend.
INSTANTIATE_TEST_SUITE_P(Stores, ApiTest, ::testing::Values(Backend::Sqlite, Backend::Postgres),
                         [](const auto& info) { return info.param == Backend::Sqlite ? "Sqlite" : "Postgres"; });

}  // namespace
}  // namespace tarvik::server::test
