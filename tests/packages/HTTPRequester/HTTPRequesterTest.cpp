/*
 * Sends requests to a test service and to scripted peers and checks which callback ran, how often
 * and with what data. An Outcome hands out the two callbacks and records what they are told, while
 * the test runs scene frames until the Outcome is done or a time limit passes. Nothing arrives
 * unless frames run, so each check follows a wait. The callbacks point back into local variables
 * of the test, which therefore have to outlive the request.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "HTTPRequester/HTTPRequester.h"
#include "HTTPRequester/RoutineRunner.h"
#include "HTTPRequester/Transfers.h"
#include "server/tests/TestSupport.h"
#include "support/NetworkFaults.h"
#include "support/NetworkFrames.h"
#include "support/ScriptedHttpPeer.h"
#include "support/TestWorld.h"

namespace tarvik::test {
namespace {

using Com::Quenlow::Networking::HTTPRequester;
using Com::Quenlow::Networking::Transfers;
using Com::Quenlow::Networking::Response::HTTPResponse;

// What one request told its callbacks.
struct Outcome {
  // Counters rather than flags, so a callback that ran twice before the check would show as 2.
  int completes = 0;
  int fails = 0;
  std::string raw;
  std::vector<std::string> errors;
  // Either callback ends the wait, the wrong one included, so tests check both counters
  // afterwards.
  bool Done() const { return completes + fails > 0; }

  HTTPRequester::CompleteCallback Complete() {
    // Captures the address of this Outcome: it must not be moved or destroyed while the request
    // can still call back.
    return [this](const HTTPResponse& r) {
      ++completes;
      raw = r.GetRawData();
      errors = r.GetErrors();
    };
  }
  HTTPRequester::FailCallback Fail() {
    return [this] { ++fails; };
  }
};

class HTTPRequesterTest : public TestWorld {
 protected:
  // The limit is for the wait, not the request. Where a timeout itself must be seen, pass more
  // than the request's own timeout, or the wait ends before the fail callback comes.
  FramesResult Until(const Outcome& o, double seconds = 5.0) {
    return RunFramesUntil(scene(), [&o] { return o.Done(); }, seconds);
  }
  static HTTPRequester::Headers Auth() { return {{"Authorization", server::test::TestAuthorization()}}; }
};

TEST_F(HTTPRequesterTest, TheServiceAnswersAndItsErrorStatusesGoToTheFailCallback) {
  server::test::TestService service;
  const std::string base = "http://127.0.0.1:" + std::to_string(service.Port()) + "/";

  Outcome status;
  HTTPRequester::DoGet(base + "status", Auth(), status.Complete(), status.Fail(), 5);
  Outcome posted;
  HTTPRequester::DoPost(base + "leaderboard", server::test::ScoreBody("Ayla", "g-1", 1, 250, 1), Auth(),
                        posted.Complete(), posted.Fail(), 5);
  Outcome unauthorised;  // 401 with an "erros" body
  HTTPRequester::DoGet(base + "status", {}, unauthorised.Complete(), unauthorised.Fail(), 5);
  Outcome missing;  // 404
  HTTPRequester::DoGet(base + "nowhere", Auth(), missing.Complete(), missing.Fail(), 5);

  // All four requests start before the first frame runs, so they are in flight together and one
  // wait covers them.
  ASSERT_TRUE(RunFramesUntil(scene(), [&] { return status.Done() && posted.Done() && unauthorised.Done() && missing.Done(); }, 5).reached);
  EXPECT_EQ(status.completes, 1);
  EXPECT_NE(status.raw.find("\"ok\""), std::string::npos) << status.raw;
  EXPECT_TRUE(status.errors.empty());
  EXPECT_EQ(posted.completes, 1);
  EXPECT_NE(posted.raw.find("\"bestScore\":250"), std::string::npos) << posted.raw;
  // Both got a full HTTP answer and still count as failed: completing means a success status, not
  // merely a reply.
  for (const Outcome* o : {&unauthorised, &missing}) {
    EXPECT_EQ(o->completes, 0);
    EXPECT_EQ(o->fails, 1);
  }
}

TEST_F(HTTPRequesterTest, RepliesAreSortedIntoCompleteAndFail) {
  struct Case {
    int status;
    std::string body;
    bool completes;
    std::vector<std::string> errors;
  };
  // The status alone picks the callback, whatever the body holds. Errors are then the string
  // elements of an array under the key "erros", spelled that way: ["a",3,null,{"x":1},"b"] yields
  // a and b, while a bare string, null, HTML or a hundred unclosed brackets yields none and still
  // completes.
  const std::vector<Case> cases = {
      {204, "", true, {}},
      {200, R"({"erros":["a","b"]})", true, {"a", "b"}},
      {200, R"({"erros":["a",3,null,{"x":1},"b"]})", true, {"a", "b"}},
      {200, R"({"erros":"a"})", true, {}},
      {200, R"({"erros":null})", true, {}},
      {200, "<html><body>Sign in to the hotel Wi-Fi</body></html>", true, {}},
      {200, std::string(100, '[') , true, {}},
      {404, R"({"erros":["not found"]})", false, {}},
      {500, R"({"erros":["boom"]})", false, {}},
      {301, "", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(std::to_string(c.status) + " " + c.body.substr(0, 40));
    // The Location header goes out with every status but matters for the 301, which has to end in
    // the fail callback instead of leading to /x.
    ScriptedHttpPeer peer([&c](ScriptedHttpPeer::Connection& conn) { conn.Reply(c.status, c.body, "Location: /x\r\n"); });
    Outcome o;
    HTTPRequester::DoGet(peer.Url(), {}, o.Complete(), o.Fail(), 3);
    ASSERT_TRUE(Until(o).reached);
    EXPECT_EQ(o.completes, c.completes ? 1 : 0);
    EXPECT_EQ(o.fails, c.completes ? 0 : 1);
    if (c.completes) {
      EXPECT_EQ(o.raw, c.body);
      EXPECT_EQ(o.errors, c.errors);
    }
  }
}

TEST_F(HTTPRequesterTest, ATimeoutOfOneSecondCutsATwoSecondReply) {
  ScriptedHttpPeer peer([](ScriptedHttpPeer::Connection& c) {
    if (c.Wait(2000)) c.Reply(200, "{}");
  });
  Outcome o;
  HTTPRequester::DoGet(peer.Url(), {}, o.Complete(), o.Fail(), 1);
  const FramesResult r = Until(o);
  ASSERT_TRUE(r.reached);
  EXPECT_EQ(o.fails, 1);
  EXPECT_EQ(o.completes, 0);
  // The bounds bracket the one-second timeout: below 0.9 it fired early, and from 1.9 on the wait
  // could have ended with the two-second reply instead.
  EXPECT_GT(r.seconds, 0.9);
  EXPECT_LT(r.seconds, 1.9);
}

TEST_F(HTTPRequesterTest, BodiesMethodsAndHeadersGoOutAsBuilt) {
  ScriptedHttpPeer peer([](ScriptedHttpPeer::Connection& c) { c.Reply(200, "{}"); });
  Outcome post, patch, fireAndForget;
  HTTPRequester::DoPost(peer.Url("/a"), R"({"score":1})", {{"Content-Type", "text/plain"}, {"X-One", "1"}},
                        post.Complete(), post.Fail(), 3);
  HTTPRequester::DoPatch(peer.Url("/b?x=1"), R"({"aircraftId":2})", {}, patch.Complete(), patch.Fail());
  HTTPRequester::DoPost(peer.Url("/c"), "{}", {});
  // The third request has no callbacks, so the peer's count of requests is the only sign that it
  // went out.
  ASSERT_TRUE(RunFramesUntil(scene(), [&] { return post.Done() && patch.Done() && peer.Requests().size() == 3; }, 5).reached);
  std::vector<std::string> requests = peer.Requests();
  // The requests overlap and may arrive in any order. Comparing from the first space on leaves out
  // the method, giving /a, /b, /c; whole lines would put "PATCH /b" before "POST /a".
  std::sort(requests.begin(), requests.end(), [](const std::string& a, const std::string& b) {
    return a.substr(a.find(' ')) < b.substr(b.find(' '));
  });
  const std::string& a = requests[0];
  EXPECT_EQ(a.rfind("POST /a HTTP/1.1\r\n", 0), 0u) << a;
  EXPECT_NE(a.find("Content-Type: text/plain\r\n"), std::string::npos) << a;
  // A Content-Type from the caller replaces the default; the PATCH below, sent without headers,
  // gets application/json.
  EXPECT_EQ(a.find("application/json"), std::string::npos) << a;
  EXPECT_NE(a.find("X-One: 1\r\n"), std::string::npos);
  EXPECT_NE(a.find("\r\n\r\n{\"score\":1}"), std::string::npos);
  const std::string& b = requests[1];
  EXPECT_EQ(b.rfind("PATCH /b?x=1 HTTP/1.1\r\n", 0), 0u) << b;
  EXPECT_NE(b.find("Content-Type: application/json\r\n"), std::string::npos);
  EXPECT_NE(b.find("\r\n\r\n{\"aircraftId\":2}"), std::string::npos);
  EXPECT_EQ(requests[2].rfind("POST /c HTTP/1.1\r\n", 0), 0u);
}

TEST_F(HTTPRequesterTest, AddressesTheRulesRefuseFailOnALaterFrameWithoutAConnection) {
  const std::vector<std::string> refused = {
      "http://192.0.2.1:8080/status",  // credentials would cross a network in the clear
      "http://example.invalid/status", "ftp://127.0.0.1/file", "file:///etc/passwd", "not a url"};
  for (const std::string& uri : refused) {
    SCOPED_TRACE(uri);
    Outcome o;
    auto request = HTTPRequester::DoGet(uri, {}, o.Complete(), o.Fail(), 5);
    EXPECT_FALSE(o.Done()) << "callbacks never come from within the call";
    const FramesResult r = Until(o, 2);
    ASSERT_TRUE(r.reached);
    EXPECT_EQ(o.fails, 1);
    // Two frames at most shows the refusal itself arriving, not the five-second timeout running
    // out.
    EXPECT_LE(r.frames, 2);
    EXPECT_TRUE(request->HasErrors());
    EXPECT_EQ(request->GetHTTPStatus(), 0);
  }
}

TEST_F(HTTPRequesterTest, EveryNetworkFaultEndsInTheFailCallback) {
  for (const NetworkFault& fault : NetworkFaults()) {
    SCOPED_TRACE(fault.name);
    std::optional<ScriptedHttpPeer> peer;
    // A fault without a handler means that nobody listens: no peer is made and the URL names a
    // closed port.
    if (fault.handler) peer.emplace(fault.handler);
    const std::string url =
        peer ? peer->Url("/leaderboard") : "http://127.0.0.1:" + std::to_string(ScriptedHttpPeer::ClosedPort()) + "/";
    Outcome o;
    HTTPRequester::DoGet(url, {}, o.Complete(), o.Fail(), fault.timeout);
    const FramesResult r = Until(o, fault.timeout + 2.0);
    ASSERT_TRUE(r.reached);
    EXPECT_EQ(o.fails, 1);
    EXPECT_EQ(o.completes, 0);
    if (peer) {
      // One connection also rules out a silent retry after the fault.
      EXPECT_EQ(peer->Connections(), 1) << "a redirect is never followed";
    }
  }
}

TEST_F(HTTPRequesterTest, CallbacksComeInCompletionOrderAndNeedNobodyHoldingTheRequest) {
  // Started first but answered 400 ms later, so "fast" before "slow" can only come from the order
  // of completion.
  ScriptedHttpPeer slow([](ScriptedHttpPeer::Connection& c) {
    if (c.Wait(400)) c.Reply(200, "slow");
  });
  ScriptedHttpPeer fast([](ScriptedHttpPeer::Connection& c) { c.Reply(200, "fast"); });
  std::vector<std::string> order;
  auto record = [&order](const HTTPResponse& r) { order.push_back(r.GetRawData()); };
  // A null fail callback is accepted. Should a request fail, order never reaches two entries and
  // the wait below reports it.
  HTTPRequester::DoGet(slow.Url(), {}, record, nullptr, 3);
  HTTPRequester::DoGet(fast.Url(), {}, record, nullptr, 3);
  ASSERT_TRUE(RunFramesUntil(scene(), [&] { return order.size() == 2; }, 3).reached);
  EXPECT_EQ(order, (std::vector<std::string>{"fast", "slow"}));
}

TEST_F(HTTPRequesterTest, ARequestStillInFlightWhenItsRunnerGoesNeverCallsBack) {
  ScriptedHttpPeer peer([](ScriptedHttpPeer::Connection& c) { c.Wait(3000); });
  Outcome o;
  HTTPRequester::DoGet(peer.Url(), {}, o.Complete(), o.Fail(), 3);
  Frame();
  EXPECT_EQ(Transfers::InFlight(), 1u);
  // As when the scene that ran it is replaced.
  scene().Destroy(Com::Quenlow::Networking::RoutineRunner::GetInstance()->gameObject());
  // The in-flight count is read only after this flush, when the runner's destruction has been
  // carried out.
  scene().FlushDestroyed();
  EXPECT_EQ(Transfers::InFlight(), 0u);
  // One more frame gives a late callback its chance to run before the Outcome is checked.
  Frame();
  EXPECT_FALSE(o.Done());
}

}  // namespace
}  // namespace tarvik::test
