#pragma once
// HTTP/1.1 with keep-alive on Boost.Beast: a fixed pool of threads running one io_context, one
// strand per connection, limits on header and body size, a deadline per request, a bounded number
// of connections, TLS when given a certificate and key. Plain HTTP only on a loopback address.
#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "server/src/Api.h"
#include "server/src/Config.h"

namespace tarvik::server {

class HttpServer {
 public:
  // Binds at once; throws std::runtime_error with a reason a person can act on.
  HttpServer(const Config& config, Api& api);
  ~HttpServer();
  HttpServer(const HttpServer&) = delete;
  HttpServer& operator=(const HttpServer&) = delete;

  uint16_t Port() const;
  bool Tls() const;
  // Where clients reach it: "http://127.0.0.1:8080/", "https://[::1]:8443/".
  std::string Url() const;

  // Every reply the server writes by itself, bypassing the HTTP writer (so each must declare its
  // own length right), as the bytes on the wire.
  static std::vector<std::string> CannedReplies();

  // Starts the worker threads; returns at once.
  void Start();

  // Graceful stop: no new connections, idle ones closed, requests in flight answered; whatever is
  // still open after `graceMs` is cut. Returns when every thread has ended.
  void Stop(int64_t graceMs = 4500);

  // Takes over SIGTERM and SIGINT from now on; one that arrives before RunUntilSignal waits for it.
  void CatchStopSignals();

  // Blocks until SIGTERM or SIGINT (caught since CatchStopSignals), then stops gracefully.
  void RunUntilSignal();

  int OpenConnections() const;

  struct Impl;

 private:
  std::unique_ptr<Impl> impl_;
};

}  // namespace tarvik::server
