// GET leaderboard from memory: this instance's own scores, renames and aircraft changes show at
// once; another instance's writes after at most the stated staleness; replies compressed for the
// clients that take gzip.
#include <gtest/gtest.h>
#include <zlib.h>

#include <nlohmann/json.hpp>

#include "server/src/Api.h"
#include "server/src/LeaderboardCache.h"
#include "server/tests/TestSupport.h"

namespace tarvik::server::test {
namespace {

using nlohmann::json;

// Checks how long a leaderboard reply may be reused and in which encoding it is sent. One test
// goes over HTTP: it reads the board between writes so that a stale reply would show, then
// compares the gzip body, unpacked by Gunzip, with the plain one. The staleness test calls several
// Api objects on one store directly, each standing for an instance, and moves their shared clock
// by hand.
std::string Gunzip(const std::string& bytes) {
  z_stream z{};
  // 15 is the largest window, and adding 16 makes zlib expect a gzip header and trailer, so a
  // plain deflate or zlib stream fails.
  if (inflateInit2(&z, 15 + 16) != Z_OK) return {};
  // All output must fit in a single call: 500 bytes of input get room for 11,024. Anything larger
  // does not reach Z_STREAM_END and comes back as "(not gzip)".
  std::string out(bytes.size() * 20 + 1024, '\0');
  z.next_in = reinterpret_cast<Bytef*>(const_cast<char*>(bytes.data()));
  z.avail_in = uInt(bytes.size());
  z.next_out = reinterpret_cast<Bytef*>(out.data());
  z.avail_out = uInt(out.size());
  const int rc = inflate(&z, Z_FINISH);
  out.resize(z.total_out);
  inflateEnd(&z);
  return rc == Z_STREAM_END ? out : std::string("(not gzip)");
}

TEST(LeaderboardCacheTest, AcceptEncodingTakesGzipUnlessRefused) {
  // The coding's name is matched whole and in any case, so "gzipped" does not count, while "*"
  // stands for every coding. A weight of zero is a refusal however it is written, as in "q=0" and
  // " q=0.0".
  const std::pair<const char*, bool> cases[] = {
      {"gzip", true},           {"deflate, gzip;q=0.5", true}, {"GZIP", true},         {"*", true},
      {"x-gzip", true},         {"gzip;q=0", false},           {"gzip; q=0.0", false}, {"br, deflate", false},
      {"", false},              {"gzipped", false},
  };
  for (const auto& [header, gzip] : cases) EXPECT_EQ(AcceptsGzip(header), gzip) << header;
}

TEST(LeaderboardCacheTest, OwnWritesShowAtOnceAndRepliesComeCompressedWhenAsked) {
  TestService service;
  auto client = service.Connect();
  auto board = [&] { return client->Request("GET", "/leaderboard?gameModeId=1").value_or(Response{}).Json(); };
  ASSERT_EQ(client->Status("POST", "/leaderboard", ScoreBody("Ana", "a", 1, 300, 1)), 200u);
  EXPECT_EQ(board()["leaderboardItems"].size(), 1u);  // read, and kept
  // The board was read just before, so Bo appears below only if this write renews or drops the
  // kept reply.
  ASSERT_EQ(client->Status("POST", "/leaderboard", ScoreBody("Bo", "b", 1, 500, 1)), 200u);
  json b = board();
  ASSERT_EQ(b["leaderboardItems"].size(), 2u);
  EXPECT_EQ(b["leaderboardItems"][0]["player"]["name"], "Bo");
  // A lower score renames the player all the same.
  ASSERT_EQ(client->Status("POST", "/leaderboard", ScoreBody("Ana Maria", "a", 1, 10, 1)), 200u);
  // Row 1 is Ana, as Bo leads with 500. Her best score is unchanged, so a cache renewed only on
  // better scores would still show the old name.
  EXPECT_EQ(board()["leaderboardItems"][1]["player"]["name"], "Ana Maria");
  ASSERT_EQ(client->Status("PATCH", "/players/aircraft?socialPlatformId=1&socialPlatformUserId=a", R"({"aircraftId":7})"), 200u);
  EXPECT_EQ(board()["leaderboardItems"][1]["aircraftId"], 7);

  auto plain = client->Request("GET", "/leaderboard?gameModeId=1");
  ASSERT_TRUE(plain);
  EXPECT_EQ(plain->headers.count("content-encoding"), 0u);
  // Needed on the plain reply too: it tells caches between server and client that the body depends
  // on Accept-Encoding.
  EXPECT_EQ(plain->headers["vary"], "Accept-Encoding");
  // Written out by hand so that it can carry Accept-Encoding; Send only writes, and the Read below
  // takes the reply.
  ASSERT_TRUE(client->Send("GET /leaderboard?gameModeId=1 HTTP/1.1\r\nHost: test\r\nAuthorization: " + TestAuthorization() +
                           "\r\nAccept-Encoding: deflate, gzip\r\n\r\n"));
  auto packed = client->Read();
  ASSERT_TRUE(packed);
  EXPECT_EQ(packed->status, 200u);
  EXPECT_EQ(packed->headers["content-encoding"], "gzip");
  // Nothing was written between the two reads, so the bodies must match byte for byte.
  EXPECT_EQ(Gunzip(packed->body), plain->body);
}

TEST(LeaderboardCacheTest, AnotherInstancesScoreShowsWithinTheStatedStaleness) {
  TempDir dir;
  auto store = OpenSqliteStore((dir.Path() / "leaderboard.db").string(), 2);
  ManualClock clock(kMonday + 3'600'000'000LL);
  Limits limits = TestService::Relaxed();
  limits.leaderboardCacheMs = 1000;
  const Credentials credentials = TestCredentials();
  // The two share the store and the clock, so what one shows late can only come from what it keeps
  // in memory itself.
  Api first(credentials, limits, *store, clock), second(credentials, limits, *store, clock);
  const std::string auth = TestAuthorization();
  auto call = [&](Api& api, const char* method, const char* target, const std::string& body = "") {
    ApiRequest r;
    r.method = method;
    r.target = target;
    r.authorization = auth;
    r.body = body;
    r.clientAddress = "127.0.0.1";
    return api.Handle(r);
  };
  auto topScore = [&](Api& api) {
    const json j = json::parse(call(api, "GET", "/leaderboard?gameModeId=1").Body());
    // -1 marks an empty board, since 0 could be a real score.
    return j["leaderboardItems"].empty() ? int64_t(-1) : j["leaderboardItems"][0]["score"].get<int64_t>();
  };
  ASSERT_EQ(call(first, "POST", "/leaderboard", ScoreBody("Ana", "a", 1, 300, 1)).status, 200u);
  // This read makes the first instance keep a reply with 300, and its age counts from here.
  EXPECT_EQ(topScore(first), 300);
  ASSERT_EQ(call(second, "POST", "/leaderboard", ScoreBody("Bo", "b", 1, 900, 1)).status, 200u);
  EXPECT_EQ(topScore(second), 900);
  // 999,000 microseconds are 999 ms, just under the limit of 1000. The further 1,000 bring the age
  // to exactly 1000 ms, when the reply may no longer be used.
  clock.Advance(999'000);
  EXPECT_EQ(topScore(first), 300);  // its own reply, not yet a second old
  clock.Advance(1'000);
  EXPECT_EQ(topScore(first), 900);

  limits.leaderboardCacheMs = 0;  // every reply read afresh
  Api uncached(credentials, limits, *store, clock);
  EXPECT_EQ(topScore(uncached), 900);
  ASSERT_EQ(call(second, "POST", "/leaderboard", ScoreBody("Cy", "c", 1, 1000, 1)).status, 200u);
  // The clock has not moved since the last read, so with any reuse this would still be 900.
  EXPECT_EQ(topScore(uncached), 1000);
}

}  // namespace
}  // namespace tarvik::server::test
