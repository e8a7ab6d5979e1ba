// Limits and attacks: oversized bodies, idle-connection floods, slow clients, TLS, and the stop
// that lets requests in flight finish. Each is refused cleanly while others keep being answered.
#include <gtest/gtest.h>
#include <openssl/evp.h>
#include <openssl/pem.h>
#include <openssl/x509.h>

#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <cstdio>
#include <thread>

#include "TestSupport.h"

namespace tarvik::server::test {
namespace {

using Ms = std::chrono::milliseconds;
using SteadyClock = std::chrono::steady_clock;

double SecondsSince(SteadyClock::time_point start) {
  return std::chrono::duration<double>(SteadyClock::now() - start).count();
}

TEST(SecurityTest, AHundredMebibyteBodyIsRefusedBeforeItArrives) {
  TestService service;
  // Announced by its length: refused on the header.
  auto announced = service.Connect();
  // 104857600 is 100 MiB, but only 64 KiB follow. A service that waited for the whole body would
  // never answer, so the 413 must come from the header.
  ASSERT_TRUE(announced->Send("POST /leaderboard HTTP/1.1\r\nHost: x\r\nAuthorization: " + TestAuthorization() +
                              "\r\nContent-Length: 104857600\r\n\r\n" + std::string(64 * 1024, 'x')));
  auto r = announced->Read();
  ASSERT_TRUE(r);
  EXPECT_EQ(r->status, 413u);
  EXPECT_FALSE(r->Json()["erros"].empty());
  EXPECT_TRUE(announced->ClosedWithin(5000));

  // Streamed in chunks: cut once the limit is passed, long before 100 MiB went through.
  auto streamed = service.Connect();
  ASSERT_TRUE(streamed->Send("POST /leaderboard HTTP/1.1\r\nHost: x\r\nTransfer-Encoding: chunked\r\n\r\n"));
  // The chunk size is in hexadecimal: 100000 is 1,048,576 bytes, so the loop below could send at
  // most 100 chunks of 1 MiB.
  const std::string chunk = "100000\r\n" + std::string(0x100000, 'y') + "\r\n";
  // Counts what the local socket accepted, which can run ahead of what the service has read. The
  // test therefore asks only for less than 100 MiB, not for the exact limit.
  size_t sent = 0;
  while (sent < 100u * 1024 * 1024 && streamed->Send(chunk)) sent += 0x100000;
  EXPECT_LT(sent, 100u * 1024 * 1024);

  // A new connection shows that the refusals above did not harm the service as a whole.
  EXPECT_EQ(service.Connect()->Status("GET", "/status"), 200u);
}

TEST(SecurityTest, OversizedHeadersAndBrokenRequestLinesGetAReason) {
  TestService service;
  const std::pair<const char*, std::string> cases[] = {
      {"huge header", "GET /status HTTP/1.1\r\nHost: x\r\nX-Pad: " + std::string(64 * 1024, 'p') + "\r\n\r\n"},
      {"not HTTP", "HELLO\r\n\r\n"},
      {"bad version", "GET /status HTTP/7.5\r\n\r\n"},
      {"bad length", "POST /leaderboard HTTP/1.1\r\nContent-Length: -4\r\n\r\n"},
  };
  for (const auto& [what, bytes] : cases) {
    auto c = service.Connect();
    // The result is ignored because the service may refuse and close before it has taken all the
    // bytes; what counts is the answer.
    c->Send(bytes);
    auto r = c->Read();
    ASSERT_TRUE(r) << what;
    // Any 4xx status will do, but a 5xx would mean that bad input was treated as a fault of the
    // server.
    EXPECT_GE(r->status, 400u) << what;
    EXPECT_LT(r->status, 500u) << what;
    EXPECT_FALSE(r->Json()["erros"].empty()) << what;
  }
  EXPECT_EQ(service.Connect()->Status("GET", "/status"), 200u);
}

TEST(SecurityTest, TenThousandIdleConnectionsDoNotShutOutOtherClients) {
  Limits limits = TestService::Relaxed();
  limits.maxConnections = 2000;
  limits.maxConnectionsPerAddress = 100;
  // Long enough that no deadline passes during the test however slow the machine; the deadline
  // itself is the slow-loris test's.
  limits.requestTimeoutMs = 60'000;
  TestService service(Backend::Sqlite, limits);
  auto regular = service.Connect();
  ASSERT_EQ(regular->Status("GET", "/status"), 200u);

  std::vector<std::unique_ptr<Client>> flood;
  flood.reserve(10'000);
  for (int i = 0; i < 10'000; ++i) {
    flood.push_back(std::make_unique<Client>(service.Port(), "127.0.0.2", false));
    ASSERT_TRUE(flood.back()->Connected()) << i;
  }
  // The kept-alive client and a new one from elsewhere are answered during the flood.
  EXPECT_EQ(regular->Status("GET", "/status"), 200u);
  EXPECT_EQ(service.Connect("127.0.0.3")->Status("GET", "/status"), 200u);

  // Beyond the address's share every connection is closed at once; the share stays open.
  const auto start = SteadyClock::now();
  size_t closed = 0;
  // With a share of 100, 9,900 of the 10,000 must be closed. The 30 s bound ends the loop if some
  // never are, and the count below then fails.
  while (closed < flood.size() - static_cast<size_t>(limits.maxConnectionsPerAddress) && SecondsSince(start) < 30) {
    for (auto& c : flood) {
      if (c && c->ClosedWithin(0)) {
        // Dropping the client keeps it from being counted again on the next pass and frees its
        // descriptor.
        c.reset();
        ++closed;
      }
    }
  }
  EXPECT_EQ(closed, flood.size() - static_cast<size_t>(limits.maxConnectionsPerAddress));
  EXPECT_LE(service.Server().OpenConnections(), limits.maxConnectionsPerAddress + 2);
  EXPECT_EQ(regular->Status("GET", "/status"), 200u);
}

TEST(SecurityTest, ASlowLorisIsCutAtTheRequestDeadline) {
  Limits limits = TestService::Relaxed();
  limits.requestTimeoutMs = 500;
  TestService service(Backend::Sqlite, limits);
  std::vector<std::unique_ptr<Client>> slow;
  for (int i = 0; i < 20; ++i) {
    slow.push_back(service.Connect());
    // The empty line that ends the headers is missing, so each request stays unfinished.
    slow.back()->Send("GET /status HTTP/1.1\r\nHost: x\r\n");
  }
  const auto start = SteadyClock::now();
  auto regular = service.Connect();
  int cut = 0;
  // Each drips a header byte every 50 ms, which would take 20 s to finish a header line.
  for (int step = 0; step < 400 && cut < 20; ++step) {
    for (auto& c : slow) {
      // A cut can show up as a failed send here or as a close in the loop below. Resetting the
      // pointer makes both loops skip that client, so it counts once.
      if (c && !c->Send("x")) {
        c.reset();
        ++cut;
      }
    }
    for (auto& c : slow) {
      if (c && c->ClosedWithin(0)) {
        c.reset();
        ++cut;
      }
    }
    // About 100 ms in, well before the 500 ms deadline, so the slow clients are still connected
    // while the regular one is served.
    if (step == 2) {
      EXPECT_EQ(regular->Status("GET", "/status"), 200u);
    }
    std::this_thread::sleep_for(Ms(50));
  }
  EXPECT_EQ(cut, 20);
  // The drip loop alone may run for 20 s, so this tells a cut by the deadline from one that came
  // much later.
  EXPECT_LT(SecondsSince(start), 10.0);
}

// A request being answered when the stop comes is answered; the stop then closes the connection.
class SlowStore final : public Store {
 public:
  explicit SlowStore(Store& inner) : inner_(inner) {}
  SubmissionResult SubmitScore(const ScoreSubmission& s) override { return inner_.SubmitScore(s); }
  Leaderboard ReadLeaderboard(int64_t mode, int64_t week, int64_t limit) override {
    {
      std::lock_guard lock(mutex_);
      entered_ = true;
    }
    changed_.notify_all();
    std::this_thread::sleep_for(Ms(600));
    return inner_.ReadLeaderboard(mode, week, limit);
  }
  // True once a leaderboard read has reached the store, false when `deadline` passed first.
  bool WaitUntilEntered(Ms deadline) {
    std::unique_lock lock(mutex_);
    return changed_.wait_for(lock, deadline, [this] { return entered_; });
  }
  PlayerRecord SetAircraft(const PlayerKey& p, int64_t a) override { return inner_.SetAircraft(p, a); }
  void SeedPlayers(int64_t c, int64_t at, int64_t week) override { inner_.SeedPlayers(c, at, week); }
  int64_t CountPlayers() override { return inner_.CountPlayers(); }

 private:
  Store& inner_;
  std::mutex mutex_;
  std::condition_variable changed_;
  bool entered_ = false;
};

TEST(SecurityTest, StoppingAnswersTheRequestInFlightAndClosesIdleConnections) {
  TempDir dir;
  auto sqlite = OpenSqliteStore((dir.Path() / "db").string(), 2);
  SlowStore store(*sqlite);
  ManualClock clock(kMonday);
  Config config = TestConfig(2);
  Api api(config.credentials, config.limits, store, clock);
  HttpServer server(config, api);
  server.Start();

  Client idle(server.Port());
  ASSERT_EQ(idle.Request("GET", "/status")->status, 200u);
  Client busy(server.Port());
  ASSERT_TRUE(busy.Send("GET /leaderboard?gameModeId=1 HTTP/1.1\r\nHost: x\r\nAuthorization: " + TestAuthorization() + "\r\n\r\n"));
  // The stop must come while the request is in the store, not merely on its way.
  ASSERT_TRUE(store.WaitUntilEntered(Ms(10'000))) << "the leaderboard read never reached the store";
  const auto start = SteadyClock::now();
  std::thread stopper([&] { server.Stop(); });
  auto answer = busy.Read();
  stopper.join();
  ASSERT_TRUE(answer);
  EXPECT_EQ(answer->status, 200u);
  EXPECT_EQ(answer->headers["connection"], "close");
  EXPECT_TRUE(idle.ClosedWithin(1000));
  EXPECT_TRUE(busy.ClosedWithin(1000));
  EXPECT_LT(SecondsSince(start), 4.0) << "the stop waited past its 4.5 s grace instead of ending with the answer";
}

TEST(SecurityTest, ForwardedAddressesAreTrustedOnlyWhenConfigured) {
  for (const bool trusted : {false, true}) {
    TempDir dir;
    auto store = OpenSqliteStore((dir.Path() / "db").string(), 1);
    ManualClock clock(kMonday);
    Config config = TestConfig(1);
    // One request per second with no reserve: a second one counted against the same address right
    // afterwards gets 429.
    config.limits.addressRatePerSecond = 1;
    config.limits.addressBurst = 1;
    config.trustForwardedFor = trusted;
    Api api(config.credentials, config.limits, *store, clock);
    HttpServer server(config, api);
    server.Start();
    Client c(server.Port());
    // All requests use one connection, so the peer address stays the same and only the header
    // varies. Zero stands for no answer.
    auto status = [&](const std::string& forwardedFor) {
      c.Send("GET /status HTTP/1.1\r\nHost: x\r\nAuthorization: " + TestAuthorization() +
             "\r\nX-Forwarded-For: " + forwardedFor + "\r\n\r\n");
      auto r = c.Read();
      return r ? r->status : 0u;
    };
    EXPECT_EQ(status("10.0.0.1"), 200u) << trusted;
    // The proxy appends the address it saw; earlier entries are the client's own claims.
    EXPECT_EQ(status("10.0.0.1, 10.0.0.2"), trusted ? 200u : 429u) << trusted;
    EXPECT_EQ(status("10.0.0.9, 10.0.0.2"), 429u) << trusted;
  }
}

// A self-signed certificate for 127.0.0.1, written as PEM files.
void WriteSelfSigned(const std::string& certPath, const std::string& keyPath) {
  EVP_PKEY* key = EVP_EC_gen("P-256");
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from a minute ago for an hour ahead, so a small difference between clock readings
  // doesn't make it look not yet valid.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  X509_set_pubkey(cert, key);
  // This points into the certificate and is released with it, so it gets no free call of its own.
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC, reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same, which makes the certificate self-signed. The signature covers
  // these fields, so signing comes after all of them are set.
  X509_set_issuer_name(cert, name);
  X509_sign(cert, key, EVP_sha256());
  FILE* f = std::fopen(certPath.c_str(), "w");
  PEM_write_X509(f, cert);
  std::fclose(f);
  f = std::fopen(keyPath.c_str(), "w");
  // Without a cipher the key is written unencrypted, so the server can load it without a
  // passphrase.
  PEM_write_PrivateKey(f, key, nullptr, nullptr, 0, nullptr, nullptr);
  std::fclose(f);
  X509_free(cert);
  EVP_PKEY_free(key);
}

TEST(SecurityTest, TlsServesTheApiAndPlainHttpStaysOnLoopback) {
  TempDir dir;
  const std::string cert = (dir.Path() / "cert.pem").string();
  const std::string key = (dir.Path() / "key.pem").string();
  WriteSelfSigned(cert, key);
  auto store = OpenSqliteStore((dir.Path() / "db").string(), 2);
  ManualClock clock(kMonday);
  Config config = TestConfig(2);
  Api api(config.credentials, config.limits, *store, clock);

  Config open = config;
  open.address = "0.0.0.0";
  // The constructor itself refuses, before Start(). This copy was made before the TLS paths are
  // set below, so it would be plain HTTP on every interface.
  EXPECT_THROW(HttpServer(open, api), std::runtime_error);

  config.tlsCertificate = cert;
  config.tlsKey = key;
  HttpServer server(config, api);
  server.Start();
  ASSERT_TRUE(server.Tls());

  namespace net = boost::asio;
  namespace beast = boost::beast;
  namespace http = beast::http;
  net::io_context ioc;
  net::ssl::context ctx(net::ssl::context::tls_client);
  // The client trusts the certificate just made, and verify_peer makes the handshake throw if the
  // server presents one that doesn't lead back to it.
  ctx.load_verify_file(cert);
  ctx.set_verify_mode(net::ssl::verify_peer);
  beast::ssl_stream<beast::tcp_stream> stream(ioc, ctx);
  beast::get_lowest_layer(stream).connect({net::ip::make_address("127.0.0.1"), server.Port()});
  stream.handshake(net::ssl::stream_base::client);
  // 11 is Beast's notation for HTTP/1.1.
  http::request<http::string_body> req{http::verb::get, "/status", 11};
  req.set(http::field::host, "127.0.0.1");
  req.set(http::field::authorization, TestAuthorization());
  http::write(stream, req);
  beast::flat_buffer buffer;
  http::response<http::string_body> res;
  http::read(stream, buffer, res);
  EXPECT_EQ(res.result_int(), 200u);
  EXPECT_NE(res.body().find("ok"), std::string::npos);

  // Plain HTTP sent to the TLS port is dropped, not answered in clear.
  Client plain(server.Port());
  plain.Send("GET /status HTTP/1.1\r\nHost: x\r\n\r\n");
  // Read() gives no value on a close, on a timeout, or on bytes that aren't HTTP such as a TLS
  // alert, so any of these passes and only a readable HTTP response fails.
  EXPECT_FALSE(plain.Read(3000).has_value());
}

}  // namespace
}  // namespace tarvik::server::test
