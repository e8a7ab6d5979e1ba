/*
 * Drives the leaderboard service in-process for tests, against a real SQLite file or a throw-away
 * PostgreSQL schema. TestService opens a store, builds the Api on it and the HttpServer on that,
 * then starts listening; Client talks to it over raw loopback sockets. Credentials come from one
 * function that the server's config, the Authorization header and the score hash share, so they
 * agree. StartVerifiers is optional and joins a VerifierPool to the running Api through callbacks,
 * which makes the teardown order matter.
 */
#include "TestSupport.h"

#include <arpa/inet.h>
#include <fcntl.h>
#include <libpq-fe.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <boost/beast/http.hpp>
#include <cerrno>
#include <chrono>
#include <random>
#include <stdexcept>

#include "common/Base64.h"
#include "common/Sha1.h"
#include "server/src/Log.h"
#include "server/src/RunsApi.h"

namespace tarvik::server::test {

namespace http = boost::beast::http;

Client::Client(uint16_t port, const std::string& source, bool blocking) {
  // A non-blocking socket may still be connecting when the constructor returns: EINPROGRESS below
  // counts as connected.
  fd_ = ::socket(AF_INET, SOCK_STREAM | (blocking ? 0 : SOCK_NONBLOCK), 0);
  if (fd_ < 0) return;
  sockaddr_in local{};
  local.sin_family = AF_INET;
  ::inet_pton(AF_INET, source.c_str(), &local.sin_addr);
  sockaddr_in remote{};
  remote.sin_family = AF_INET;
  remote.sin_port = htons(port);
  ::inet_pton(AF_INET, "127.0.0.1", &remote.sin_addr);
  // The local port stays 0, so the kernel picks a free one and only the source address is fixed.
  if (::bind(fd_, reinterpret_cast<sockaddr*>(&local), sizeof local) != 0 ||
      (::connect(fd_, reinterpret_cast<sockaddr*>(&remote), sizeof remote) != 0 && errno != EINPROGRESS)) {
    ::close(fd_);
    // Makes Connected() false and keeps the destructor from closing the descriptor twice.
    fd_ = -1;
  }
}

Client::~Client() {
  if (fd_ >= 0) ::close(fd_);
}

bool Client::Send(std::string_view bytes) {
  while (!bytes.empty()) {
    // One call may take only part of the bytes, hence the loop. MSG_NOSIGNAL turns a write to a
    // closed peer into an error return instead of a SIGPIPE that would end the test program.
    const ssize_t n = ::send(fd_, bytes.data(), bytes.size(), MSG_NOSIGNAL);
    if (n <= 0) return false;
    bytes.remove_prefix(static_cast<size_t>(n));
  }
  return true;
}

std::optional<Response> Client::Read(int timeoutMs) {
  http::response_parser<http::string_body> parser;
  parser.body_limit(64 * 1024 * 1024);
  // One deadline covers the whole response, so a server trickling bytes cannot extend the wait.
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    boost::beast::error_code ec;
    if (!pending_.empty()) {
      const size_t used = parser.put(boost::asio::buffer(pending_), ec);
      // Bytes past the end of this response stay in pending_ for the next Read.
      pending_.erase(0, used);
      // need_more only means the message is incomplete so far; other errors mean malformed HTTP.
      if (ec && ec != http::error::need_more) return std::nullopt;
      if (parser.is_done()) break;
      // The parser stops after the header even when body bytes are already buffered, so those are
      // parsed before waiting on the socket again.
      if (used > 0 && !pending_.empty()) continue;
    }
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    if (left <= 0) return std::nullopt;
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left)) <= 0) return std::nullopt;
    char buffer[65536];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    if (n <= 0) return std::nullopt;
    pending_.append(buffer, static_cast<size_t>(n));
  }
  Response r;
  const auto& m = parser.get();
  r.status = m.result_int();
  r.body = m.body();
  for (const auto& f : m) {
    std::string name(f.name_string());
    for (auto& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    // Of a header sent more than once, the last value is kept.
    r.headers[name] = std::string(f.value());
  }
  return r;
}

bool Client::ClosedWithin(int timeoutMs) {
  const auto deadline = std::chrono::steady_clock::now() + std::chrono::milliseconds(timeoutMs);
  for (;;) {
    const auto left = std::chrono::duration_cast<std::chrono::milliseconds>(deadline - std::chrono::steady_clock::now()).count();
    // Polled at least once, so a zero timeout still sees a close that already happened.
    pollfd p{fd_, POLLIN, 0};
    if (::poll(&p, 1, static_cast<int>(left > 0 ? left : 0)) <= 0) return false;
    char buffer[4096];
    const ssize_t n = ::recv(fd_, buffer, sizeof buffer, 0);
    // An orderly close (0) and a reset (-1) both count as closed.
    if (n <= 0) return true;
  }
}

std::optional<Response> Client::Request(const std::string& method, const std::string& target, const std::string& body,
                                        const std::string& authorization) {
  std::string text = method + " " + target + " HTTP/1.1\r\nHost: 127.0.0.1\r\n";
  // The word "default" stands for the valid test credentials, an empty string leaves the header
  // out, and other text is sent unchanged, which lets a test send a bad one.
  const std::string auth = authorization == "default" ? TestAuthorization() : authorization;
  if (!auth.empty()) text += "Authorization: " + auth + "\r\n";
  // A POST or PATCH without a body still states Content-Length: 0; a GET without one sends neither
  // header.
  if (!body.empty() || method == "POST" || method == "PATCH") {
    text += "Content-Type: application/json\r\nContent-Length: " + std::to_string(body.size()) + "\r\n";
  }
  text += "\r\n" + body;
  if (!Send(text)) return std::nullopt;
  return Read();
}

Credentials TestCredentials() {
  return {"0123456789abcdef0123456789abcdef01234567", "fedcba9876543210fedcba9876543210fedcba98",
          {"K1aaaaaaaaaaaaa", "K2bbbbbbbbbbbbb", "K3ccccccccccccc", "K4ddddddddddddd", "K5eeeeeeeeeeeee"}};
}

std::string TestAuthorization() {
  const auto c = TestCredentials();
  return "Basic " + common::Base64Encode(c.apiKey + ":" + c.apiSecret);
}

std::string ScoreBody(const std::string& name, const std::string& userId, int platform, int64_t score, int mode) {
  const auto k = TestCredentials().hashKeys;
  // The five keys alternate with the four values: user "u1", platform 2, score 50 and mode 0 hash
  // k[0] u1 k[1] 2 k[2] 50 k[3] 0 k[4], without spaces. The player name is not covered, so
  // changing it leaves the hash valid.
  const std::string h = k[0] + userId + k[1] + std::to_string(platform) + k[2] + std::to_string(score) + k[3] +
                        std::to_string(mode) + k[4];
  nlohmann::ordered_json j;
  j["playerName"] = name;
  j["socialPlatformUserId"] = userId;
  j["socialPlatformId"] = platform;
  j["gameModeId"] = mode;
  j["score"] = score;
  j["hash"] = *common::Sha1Hex(h).hex;
  return j.dump();
}

TempDir::TempDir() {
  std::string pattern = (std::filesystem::temp_directory_path() / "tarvik-server-test-XXXXXX").string();
  // mkdtemp writes the chosen name over the X's in place, so pattern then holds the real path.
  if (::mkdtemp(pattern.data()) == nullptr) throw std::runtime_error("mkdtemp failed");
  path_ = pattern;
}

TempDir::~TempDir() {
  std::error_code ec;
  // The error_code form reports failure without throwing, as a destructor must not throw.
  std::filesystem::remove_all(path_, ec);
}

std::optional<std::string> PostgresSchema::ServerConnection() {
  const char* v = std::getenv("TARVIK_TEST_POSTGRES");
  if (v == nullptr || *v == '\0') return std::nullopt;
  return std::string(v);
}

namespace {
void RunAdmin(const std::string& conninfo, const std::string& sql) {
  PGconn* c = PQconnectdb(conninfo.c_str());
  if (PQstatus(c) != CONNECTION_OK) {
    // The text belongs to the connection, so it is copied before PQfinish frees it.
    std::string m = PQerrorMessage(c);
    PQfinish(c);
    throw std::runtime_error("PostgreSQL: " + m);
  }
  PGresult* r = PQexec(c, sql.c_str());
  // Only statements that return no rows pass; a SELECT would be reported as a failure.
  const bool ok = PQresultStatus(r) == PGRES_COMMAND_OK;
  std::string m = PQresultErrorMessage(r);
  PQclear(r);
  PQfinish(c);
  if (!ok) throw std::runtime_error("PostgreSQL: " + m);
}
}  // namespace

PostgresSchema::PostgresSchema() {
  const auto server = ServerConnection();
  if (!server) throw std::runtime_error("TARVIK_TEST_POSTGRES is not set");
  std::random_device rd;
  // Random number plus process id keeps parallel test programs apart, and the plain characters
  // need no quoting in the SQL.
  name_ = "test_" + std::to_string(rd()) + "_" + std::to_string(::getpid());
  RunAdmin(*server, "CREATE SCHEMA " + name_);
  // Key-value connection strings take a trailing option; the tests' script gives that form.
  conninfo_ = *server + " options='-csearch_path=" + name_ + "' application_name=" + name_;
}

void PostgresSchema::TerminateConnections() const {
  PGconn* c = PQconnectdb(ServerConnection()->c_str());
  // This connection does not carry the schema's application_name, so the query does not end
  // itself.
  PGresult* r = PQexec(c, ("SELECT pg_terminate_backend(pid) FROM pg_stat_activity WHERE application_name = '" +
                           name_ + "'").c_str());
  PQclear(r);
  PQfinish(c);
}

PostgresSchema::~PostgresSchema() {
  try {
    // CASCADE also drops the tables the store made. Exceptions are swallowed because one leaving a
    // destructor would end the program.
    RunAdmin(*ServerConnection(), "DROP SCHEMA " + name_ + " CASCADE");
  } catch (...) {
  }
}

Limits TestService::Relaxed() {
  Limits l;
  l.addressRatePerSecond = 1e6;
  l.addressBurst = 1e6;
  l.playerRatePerSecond = 1e6;
  l.playerBurst = 1e6;
  l.requestTimeoutMs = 5000;
  return l;
}

// The clock starts at noon of kMonday: 12 * 3,600,000,000 microseconds is 12 hours.
TestService::TestService(Backend backend, Limits limits) : clock_(kMonday + 12 * 3'600'000'000LL) {
  if (backend == Backend::Postgres) {
    schema_ = std::make_unique<PostgresSchema>();
    store_ = OpenPostgresStore(schema_->ConnectionString(), 4);
  } else {
    store_ = OpenSqliteStore((dir_.Path() / "leaderboard.db").string(), 4);
  }
  const Config config = TestConfig(4, limits);
  api_ = std::make_unique<Api>(config.credentials, limits, *store_, clock_);
  server_ = std::make_unique<HttpServer>(config, *api_);
  server_->Start();
}

Config TestConfig(int threads, const Limits& limits) {
  Config config;
  config.port = 0;
  config.threads = threads;
  config.credentials = TestCredentials();
  config.limits = limits;
  return config;
}

VerifierPool& TestService::StartVerifiers(const VerifierSettings& settings) {
  // The callback and the hooks below look up api_ and verifiers_ when called, so both must outlive
  // their callers. The hooks are set before the pool starts.
  verifiers_ = std::make_unique<VerifierPool>(*store_, clock_, settings, [this](const ClaimedRun& run) {
    api_->runs().OnRunVerified(run.run.gameModeId, run.run.dailyDay, run.playerId, run.run.score);
  });
  api_->runs().SetOnPosted([this] { verifiers_->Wake(); });
  api_->runs().SetMetrics([this] { return verifiers_->MetricsText(); });
  verifiers_->Start();
  return *verifiers_;
}

TestService::~TestService() {
  // The server stops first because its post hook uses verifiers_; the pool goes before api_, which
  // its callback uses, and the store after everything that refers to it. Only then do the members
  // drop the schema and delete the folder.
  server_->Stop(1000);
  verifiers_.reset();
  server_.reset();
  api_.reset();
  store_.reset();
}

}  // namespace tarvik::server::test
