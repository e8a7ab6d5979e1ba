// The protocol's corners a client or an outsider reaches: replies the server writes by itself,
// "Expect: 100-continue", IPv6 addresses in the start-up URL, and the rate limiter's table under
// keys that meet in it.
#include <gtest/gtest.h>

#include <string>

#include "TestSupport.h"
#include "server/src/RateLimiter.h"

namespace tarvik::server::test {
namespace {

TEST(ProtocolTest, EveryCannedReplyDeclaresItsOwnLength) {
  for (const std::string& reply : HttpServer::CannedReplies()) {
    SCOPED_TRACE(reply.substr(0, reply.find('\r')));
    const size_t end = reply.find("\r\n\r\n");
    ASSERT_NE(end, std::string::npos);
    const std::string head = reply.substr(0, end + 2);
    const size_t body = reply.size() - (end + 4);
    const size_t at = head.find("Content-Length: ");
    if (reply.rfind("HTTP/1.1 1", 0) == 0) {
      // An interim reply has no body and says nothing of one.
      EXPECT_EQ(at, std::string::npos);
      EXPECT_EQ(body, 0u);
      continue;
    }
    ASSERT_NE(at, std::string::npos);
    EXPECT_EQ(std::stoul(head.substr(at + 16)), body);
  }
}

TEST(ProtocolTest, ConnectionsTurnedAwayGetACleanServiceUnavailable) {
  Limits limits = TestService::Relaxed();
  limits.maxConnections = 1;
  TestService service(Backend::Sqlite, limits);
  auto held = service.Connect();
  ASSERT_EQ(held->Status("GET", "/status"), 200u);
  auto turnedAway = service.Connect("127.0.0.2");
  auto r = turnedAway->Read();
  ASSERT_TRUE(r) << "no complete reply (a length that does not match its body reads as a transport error)";
  EXPECT_EQ(r->status, 503u);
  EXPECT_EQ(r->headers["retry-after"], "1");
  EXPECT_EQ(r->Json()["erros"][0], "too many open connections");
}

TEST(ProtocolTest, ExpectContinueIsAnsweredBeforeTheBodyIsSent) {
  TestService service;
  const std::string body = ScoreBody("Ana", "a", 1, 10, 1);
  auto c = service.Connect();
  ASSERT_TRUE(c->Send("POST /leaderboard HTTP/1.1\r\nHost: x\r\nAuthorization: " + TestAuthorization() +
                      "\r\nContent-Type: application/json\r\nExpect: 100-continue\r\nContent-Length: " +
                      std::to_string(body.size()) + "\r\n\r\n"));
  auto interim = c->Read(2000);
  ASSERT_TRUE(interim) << "no answer to Expect: 100-continue";
  EXPECT_EQ(interim->status, 100u);
  ASSERT_TRUE(c->Send(body));
  auto final = c->Read();
  ASSERT_TRUE(final);
  EXPECT_EQ(final->status, 200u) << final->body;

  // A body refused on its declared length is refused at once: the client never has to send it.
  auto big = service.Connect();
  ASSERT_TRUE(big->Send("POST /leaderboard HTTP/1.1\r\nHost: x\r\nExpect: 100-continue\r\nContent-Length: 104857600\r\n\r\n"));
  auto refused = big->Read(2000);
  ASSERT_TRUE(refused);
  EXPECT_EQ(refused->status, 413u);
}

TEST(ProtocolTest, StartUpUrlBracketsAnIpv6Address) {
  TempDir dir;
  auto store = OpenSqliteStore((dir.Path() / "db").string(), 1);
  ManualClock clock(kMonday);
  for (const char* address : {"127.0.0.1", "::1"}) {
    Config config = TestConfig(1);
    config.address = address;
    Api api(config.credentials, config.limits, *store, clock);
    std::unique_ptr<HttpServer> server;
    try {
      server = std::make_unique<HttpServer>(config, api);
    } catch (const std::exception& e) {
      if (std::string(address) == "::1") GTEST_SKIP() << "no IPv6 loopback here: " << e.what();
      throw;
    }
    const std::string port = std::to_string(server->Port());
    EXPECT_EQ(server->Url(), std::string(address) == "::1" ? "http://[::1]:" + port + "/" : "http://127.0.0.1:" + port + "/");
  }
}

TEST(RateLimiterTest, SipHashMatchesItsReferenceVectors) {
  // Key 00..0f; messages 00..(n-1), from the SipHash paper's test vectors.
  const uint64_t k0 = 0x0706050403020100ULL, k1 = 0x0f0e0d0c0b0a0908ULL;
  std::string message;
  for (int i = 0; i < 15; ++i) message += static_cast<char>(i);
  EXPECT_EQ(SipHash24(k0, k1, ""), 0x726fdb47dd0e0e31ULL);
  EXPECT_EQ(SipHash24(k0, k1, message.substr(0, 8)), 0x93f5f5799a932462ULL);
  EXPECT_EQ(SipHash24(k0, k1, message), 0xa129ca6149be45e5ULL);
}

TEST(RateLimiterTest, KeysThatMeetInTheTableNeverResetEachOther) {
  // A table of one slot: every key meets every other, as chosen keys would in a larger one.
  for (size_t slots : {size_t{1}, size_t{4}}) {
    SCOPED_TRACE(slots);
    RateLimiter limiter(/*perSecond=*/1, /*burst=*/10, slots);
    int allowed = 0;
    // One player alternates with other ids, forty posts at the same instant: ten get through.
    for (int i = 0; i < 40; ++i) {
      if (limiter.Allow("1:victim", 1'000'000)) ++allowed;
      limiter.Allow("1:other-" + std::to_string(i), 1'000'000);
    }
    EXPECT_EQ(allowed, 10);
    // Once its bucket has refilled, its slot may go to another key, which starts full.
    EXPECT_TRUE(limiter.Allow("1:newcomer", 1'000'000 + 60'000'000));
  }
}

TEST(RateLimiterTest, AKeyWithinItsRateIsNotHeldBackByOthers) {
  RateLimiter limiter(/*perSecond=*/1, /*burst=*/2, 1 << 12);
  int64_t now = 0;
  int held = 0;
  for (int i = 0; i < 200; ++i) {
    now += 1'000'000;  // one a second: within the rate
    for (int k = 0; k < 20; ++k) limiter.Allow("noise-" + std::to_string(i * 20 + k), now);
    if (!limiter.Allow("steady", now)) ++held;
  }
  EXPECT_EQ(held, 0);
}

}  // namespace
}  // namespace tarvik::server::test

namespace tarvik::server::test {
namespace {

// A store whose leaderboard reads fail, as a database gone away would.
class FailingReads final : public Store {
 public:
  explicit FailingReads(Store& inner) : inner_(inner) {}
  SubmissionResult SubmitScore(const ScoreSubmission& s) override { return inner_.SubmitScore(s); }
  Leaderboard ReadLeaderboard(int64_t, int64_t, int64_t) override { throw StoreError("connection lost"); }
  PlayerRecord SetAircraft(const PlayerKey& p, int64_t a) override { return inner_.SetAircraft(p, a); }
  void SeedPlayers(int64_t c, int64_t at, int64_t week) override { inner_.SeedPlayers(c, at, week); }
  int64_t CountPlayers() override { return inner_.CountPlayers(); }

 private:
  Store& inner_;
};

TEST(MetricsTest, AScrapeSeesRequestsLatencyStorageErrorsAndGaugesBehindItsOwnToken) {
  TempDir dir;
  auto sqlite = OpenSqliteStore((dir.Path() / "db").string(), 2);
  FailingReads store(*sqlite);
  ManualClock clock(kMonday);
  const std::string token = "scrape-token-0123456789";
  for (const bool configured : {false, true}) {
    SCOPED_TRACE(configured);
    Config config = TestConfig(2);
    if (configured) config.metricsToken = token;
    Api api(config.credentials, config.limits, store, clock);
    HttpServer server(config, api);
    server.Start();
    Client c(server.Port());
    if (!configured) {
      EXPECT_EQ(c.Status("GET", "/metrics", "", "Bearer " + token), 404u);
      server.Stop(1000);
      continue;
    }
    // The game's credentials ship in every copy of the game: they never open the metrics.
    EXPECT_EQ(c.Status("GET", "/metrics"), 401u);
    EXPECT_EQ(c.Status("GET", "/metrics", "", "Bearer wrong-token-0123456789"), 401u);
    EXPECT_EQ(c.Status("GET", "/status"), 200u);
    EXPECT_EQ(c.Status("GET", "/status"), 200u);
    EXPECT_EQ(c.Status("GET", "/leaderboard?gameModeId=1"), 503u);
    EXPECT_EQ(c.Status("GET", "/leaderboard?gameModeId=9"), 400u);
    EXPECT_EQ(c.Status("GET", "/no/such/route/" + std::string(50, 'x')), 404u);
    auto r = c.Request("GET", "/metrics", "", "Bearer " + token);
    ASSERT_TRUE(r);
    ASSERT_EQ(r->status, 200u);
    EXPECT_EQ(r->headers["content-type"].rfind("text/plain; version=0.0.4", 0), 0u);
    const std::string& text = r->body;
    for (const char* expected : {
             "tarvik_requests_total{route=\"/status\",method=\"GET\",status=\"200\"} 2\n",
             "tarvik_requests_total{route=\"/leaderboard\",method=\"GET\",status=\"503\"} 1\n",
             "tarvik_requests_total{route=\"/leaderboard\",method=\"GET\",status=\"400\"} 1\n",
             "tarvik_requests_total{route=\"other\",method=\"GET\",status=\"404\"} 1\n",
             "tarvik_requests_total{route=\"/metrics\",method=\"GET\",status=\"401\"} 2\n",
             "tarvik_request_duration_seconds_count{route=\"/status\"} 2\n",
             "tarvik_request_duration_seconds_bucket{route=\"/status\",le=\"+Inf\"} 2\n",
             "tarvik_storage_errors_total 1\n",
             "tarvik_connections_open 1\n",
             "tarvik_requests_in_flight 0\n",
             "tarvik_store_waiting 0\n",
         }) {
      EXPECT_NE(text.find(expected), std::string::npos) << expected << "\n" << text;
    }
    // The route a client made up is not a series of its own.
    EXPECT_EQ(text.find("no/such/route"), std::string::npos);
    server.Stop(1000);
  }
}

}  // namespace
}  // namespace tarvik::server::test
