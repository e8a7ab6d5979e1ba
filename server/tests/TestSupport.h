#pragma once
// What the service's tests share: a client on raw sockets (so a test can also send broken or slow
// requests), an in-process service on a free loopback port with a settable clock, and the test
// credentials.
#include <cstdint>
#include <filesystem>
#include <map>
#include <memory>
#include <nlohmann/json.hpp>
#include <optional>
#include <string>

#include "server/src/Api.h"
#include "server/src/Clock.h"
#include "server/src/Config.h"
#include "server/src/HttpServer.h"
#include "server/src/Store.h"
#include "server/src/VerifierPool.h"

namespace tarvik::server::test {

struct Response {
  unsigned status = 0;
  std::string body;
  std::map<std::string, std::string> headers;  // lower-case names
  nlohmann::json Json() const { return nlohmann::json::parse(body, nullptr, false); }
};

class Client {
 public:
  // Connects at once; `source` picks the local loopback address (127.0.0.2 is another client).
  explicit Client(uint16_t port, const std::string& source = "127.0.0.1", bool blocking = true);
  ~Client();
  Client(const Client&) = delete;
  Client& operator=(const Client&) = delete;

  bool Connected() const { return fd_ >= 0; }
  // False once the peer has gone (EPIPE, reset).
  bool Send(std::string_view bytes);
  // One response, or nothing when the connection closed or `timeoutMs` passed first.
  std::optional<Response> Read(int timeoutMs = 5000);
  // True when the server closes the connection within `timeoutMs` (reading and dropping data).
  bool ClosedWithin(int timeoutMs);

  std::optional<Response> Request(const std::string& method, const std::string& target, const std::string& body = "",
                                  const std::string& authorization = "default");
  // The reply's status, or 0 when none came.
  unsigned Status(const std::string& method, const std::string& target, const std::string& body = "",
                  const std::string& authorization = "default") {
    const auto r = Request(method, target, body, authorization);
    return r ? r->status : 0;
  }

 private:
  int fd_ = -1;
  std::string pending_;
};

// The Authorization value for the test credentials.
std::string TestAuthorization();
Credentials TestCredentials();
// The score body with a correct hash.
std::string ScoreBody(const std::string& name, const std::string& userId, int platform, int64_t score, int mode);

class TempDir {
 public:
  TempDir();
  ~TempDir();
  const std::filesystem::path& Path() const { return path_; }

 private:
  std::filesystem::path path_;
};

enum class Backend { Sqlite, Postgres };

// A throw-away PostgreSQL schema in the server named by TARVIK_TEST_POSTGRES, dropped afterwards.
class PostgresSchema {
 public:
  static std::optional<std::string> ServerConnection();
  PostgresSchema();
  ~PostgresSchema();
  const std::string& ConnectionString() const { return conninfo_; }
  // Ends every server connection opened with ConnectionString(), as a database restart would.
  void TerminateConnections() const;

 private:
  std::string name_;
  std::string conninfo_;
};

class TestService {
 public:
  explicit TestService(Backend backend = Backend::Sqlite, Limits limits = Relaxed());
  ~TestService();

  // Generous rate limits so tests that are not about them never meet them.
  static Limits Relaxed();

  uint16_t Port() const { return server_->Port(); }
  ManualClock& Clock() { return clock_; }
  const PostgresSchema* Schema() const { return schema_.get(); }
  HttpServer& Server() { return *server_; }
  Store& Storage() { return *store_; }
  // Starts verifiers of `settings.command` beside the service, as the program does.
  VerifierPool& StartVerifiers(const VerifierSettings& settings);
  std::unique_ptr<Client> Connect(const std::string& source = "127.0.0.1") {
    return std::make_unique<Client>(Port(), source);
  }

 private:
  TempDir dir_;
  std::unique_ptr<PostgresSchema> schema_;
  ManualClock clock_;
  std::unique_ptr<Store> store_;
  std::unique_ptr<Api> api_;
  std::unique_ptr<HttpServer> server_;
  std::unique_ptr<VerifierPool> verifiers_;
};

// An in-process service's settings: a free loopback port, the test credentials, the given limits.
Config TestConfig(int threads, const Limits& limits = TestService::Relaxed());

// 2026-12-21 is a Monday.
constexpr int64_t kMonday = 20'808LL * kMicrosPerDay;

}  // namespace tarvik::server::test
