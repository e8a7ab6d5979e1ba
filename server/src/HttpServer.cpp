/*
 * Accepts TCP connections and serves HTTP requests on them, with or without TLS, handing each
 * parsed request to the Api and writing back its answer. Accepting, its retry timer and the minute
 * summary share one strand, while each connection has its own strand and is kept alive by the
 * handlers pending on it. A session loops from Read through OnHeader, ReadBody, OnRead, Respond
 * and OnWrite back to Read until something makes it Close. The counters and the stopping flag in
 * Impl tie this together: Stop sets the flag, wakes idle sessions, and waits for the counts to
 * fall before ending the threads.
 */
#include "server/src/HttpServer.h"

#include <openssl/ssl.h>

#include <algorithm>
#include <atomic>
#include <boost/asio.hpp>
#include <boost/asio/ssl.hpp>
#include <boost/beast/core.hpp>
#include <boost/beast/http.hpp>
#include <boost/beast/ssl.hpp>
#include <chrono>
#include <condition_variable>
#include <mutex>
#include <stdexcept>
#include <thread>
#include <unordered_map>
#include <vector>

#include "server/src/Log.h"
#include "server/src/Metrics.h"
#include "server/src/RequestReader.h"
#include "server/src/RunsApi.h"

namespace tarvik::server {

namespace net = boost::asio;
namespace beast = boost::beast;
namespace http = beast::http;
namespace ssl = net::ssl;
using tcp = net::ip::tcp;

namespace {

// A reply written straight to the socket; its length is counted, never typed in.
std::string CannedReply(const char* statusLine, const char* headers, const std::string& body) {
  return std::string("HTTP/1.1 ") + statusLine + "\r\n" + headers + "Content-Length: " + std::to_string(body.size()) +
         "\r\n\r\n" + body;
}

const std::string& TooManyConnections() {
  // Built once on first use and kept for the whole process, so the buffer OnAccept writes from
  // never dangles.
  static const std::string reply =
      CannedReply("503 Service Unavailable", "Content-Type: application/json; charset=utf-8\r\nConnection: close\r\nRetry-After: 1\r\n",
                  "{\"erros\":[\"too many open connections\"]}");
  return reply;
}

// The interim answer to "Expect: 100-continue": the client may send its body now.
constexpr char kContinue[] = "HTTP/1.1 100 Continue\r\n\r\n";

// Gives plain and TLS sessions, which are different template instances, one type, so that Impl can
// keep them in a single map and Stop can reach both alike.
class SessionBase {
 public:
  virtual ~SessionBase() = default;
  virtual void Shutdown() = 0;
};

}  // namespace

struct HttpServer::Impl {
  // The acceptor gets a strand of its own; the backoff and summary handlers are bound to it as
  // well, so none of them overlaps another although many threads run the io_context.
  Impl(const Config& c, Api& a) : config(c), api(a), acceptor(net::make_strand(ioc)), backoff(ioc), signals(ioc) {}

  // Everything a session touches when it is destroyed is declared before the io_context, so it
  // outlives the handlers the io_context destroys last.
  Config config;
  Api& api;
  // Set once by Stop and never cleared, so a stopped server does not serve again.
  std::atomic<bool> stopping{false};
  // Changed only under the mutex, so that Stop's wait on it cannot miss a change; it is atomic for
  // the readers that take no lock.
  std::atomic<int> connections{0};
  std::mutex mutex;
  std::condition_variable changed;
  // Weak references, so that being listed here does not keep a finished session alive; its
  // destructor removes the entry.
  std::unordered_map<SessionBase*, std::weak_ptr<SessionBase>> sessions;
  // Open connections for each remote address. It stays empty when trustForwardedFor is set.
  std::unordered_map<std::string, int> perAddress;
  std::optional<ssl::context> tls;
  net::io_context ioc;
  tcp::acceptor acceptor;
  net::steady_timer backoff;
  net::signal_set signals;
  std::vector<std::thread> threads;
  std::chrono::steady_clock::time_point lastAcceptWarning{};
  // Replies by class since the last summary line, for the operator's log.
  net::steady_timer summary{ioc};
  std::atomic<long> replies[6]{};  // 1xx..5xx by first digit, [0] refused connections
  std::atomic<long> limited{0};
  Metrics metrics;
  std::atomic<int64_t> inFlight{0};
  // Keeps the threads running while a reply may still come from the store's writer, which is no
  // work the io_context can see.
  std::optional<net::executor_work_guard<net::io_context::executor_type>> work;

  ApiResponse MetricsReply(std::string_view authorization) {
    static constexpr std::string_view kScheme = "Bearer ";
    // An empty configured token never matches and gives 404 below, as if the endpoint did not
    // exist; only a configured token leads to a 401. The size test demands at least one character
    // after the scheme.
    const bool ok = !config.metricsToken.empty() && authorization.size() > kScheme.size() &&
                    authorization.substr(0, kScheme.size()) == kScheme &&
                    ConstantTimeEquals(authorization.substr(kScheme.size()), config.metricsToken);
    if (config.metricsToken.empty()) return ErrorResponse(404, {"no such endpoint"});
    if (!ok) {
      auto r = ErrorResponse(401, {"missing or wrong metrics token"});
      r.headers.emplace_back("WWW-Authenticate", "Bearer realm=\"tarvik-metrics\"");
      return r;
    }
    Metrics::Gauges g;
    g.openConnections = connections.load();
    g.inFlight = inFlight.load();
    g.storeWaiting = api.store().Waiting();
    g.storageErrors = api.StorageErrors();
    ApiResponse r{200, metrics.Render(g) + api.runs().MetricsText(), {}};
    r.headers.emplace_back("Content-Type", "text/plain; version=0.0.4; charset=utf-8");
    return r;
  }

  // A request handed to the API has its answer on its way to the client; the stop waits for all.
  void Answered() {
    // inFlight falls outside the mutex, so Stop may have just seen 1 and be about to sleep. Taking
    // and releasing the mutex waits until Stop is really waiting, so the notification reaches it;
    // without that its wait, which has no time limit, could hang. Stop sets stopping before it
    // reads inFlight, so either this sees the flag or Stop sees the zero.
    if (--inFlight == 0 && stopping) {
      { std::lock_guard lock(mutex); }
      changed.notify_all();
    }
  }

  void Count(unsigned status) {
    // The first digit picks the slot: 429 raises replies[4] and also limited. A status of 600 or
    // more counts as a failure, which keeps the index within the array.
    ++replies[status / 100 < 6 ? status / 100 : 5];
    if (status == 429) ++limited;
  }
  void Summarise() {
    summary.expires_after(std::chrono::minutes(1));
    summary.async_wait(net::bind_executor(acceptor.get_executor(), [this](beast::error_code ec) {
      // Cancelling does not recall a handler that is already queued with success, hence the second
      // test. Returning here ends the chain, since only the call at the bottom arms the timer
      // again.
      if (ec || stopping) return;
      // exchange reads and zeroes in one step, so a reply counted by another thread meanwhile goes
      // into the next minute instead of being lost.
      const long ok = replies[2].exchange(0), client = replies[4].exchange(0), server = replies[5].exchange(0);
      const long refused = replies[0].exchange(0), slow = limited.exchange(0);
      if (ok + client + server + refused > 0) {
        LogLine("[HttpServer]: {Summary} last minute: " + std::to_string(ok) + " ok, " + std::to_string(client) +
                " refused requests (" + std::to_string(slow) + " rate-limited), " + std::to_string(server) +
                " failures, " + std::to_string(refused) + " connections turned away; " +
                std::to_string(connections.load()) + " open");
      }
      Summarise();
    }));
  }

  void Accept();
  void OnAccept(beast::error_code ec, tcp::socket socket);
  void Register(SessionBase* s, std::weak_ptr<SessionBase> w) {
    std::lock_guard lock(mutex);
    sessions.emplace(s, std::move(w));
  }
  // Counts a connection from `address`; false when that address already holds its share.
  bool Admit(const std::string& address) {
    // The limits are tested and the counts raised under one lock, so no other change to them comes
    // in between. Each true result must be matched by exactly one Unregister, which the session's
    // destructor makes.
    std::lock_guard lock(mutex);
    if (connections.load() >= config.limits.maxConnections) return false;
    // Behind a proxy the sockets all come from the proxy's address, so a share per address would
    // throttle all clients together.
    if (!config.trustForwardedFor) {
      int& n = perAddress[address];
      // With a share of 2, the count goes from 0 to 1 to 2 and the third connection is refused
      // until one of the others ends.
      if (n >= config.limits.maxConnectionsPerAddress) return false;
      ++n;
    }
    ++connections;
    return true;
  }
  void Unregister(SessionBase* s, const std::string& address) {
    {
      // The count falls under the mutex that Stop's wait holds while testing it, so the
      // notification after this block cannot slip past.
      std::lock_guard lock(mutex);
      sessions.erase(s);
      --connections;
      if (!config.trustForwardedFor) {
        // An address whose last connection ends is removed, so the map holds no entry for every
        // client that ever came by.
        if (auto found = perAddress.find(address); found != perAddress.end() && --found->second <= 0) perAddress.erase(found);
      }
    }
    changed.notify_all();
  }
};

namespace {

// One connection. Each pending operation holds a shared_ptr to the session; when a handler returns
// without starting another, the last reference goes, and the destructor gives back the
// connection's place and closes the socket.
template <class Stream>
class Session final : public SessionBase, public std::enable_shared_from_this<Session<Stream>> {
 public:
  template <class... Args>
  Session(HttpServer::Impl& server, std::string address, Args&&... args)
      : server_(server), address_(std::move(address)), stream_(std::forward<Args>(args)...) {}

  ~Session() override { server_.Unregister(this, address_); }

  void Run() {
    // Moves onto the connection's strand, where the members are used without locks. This cannot
    // happen in the constructor, because shared_from_this works only once a shared_ptr owns the
    // object.
    net::dispatch(stream_.get_executor(), beast::bind_front_handler(&Session::Begin, this->shared_from_this()));
  }

  void Shutdown() override {
    // Stop calls this from its own thread, so the work is posted to the strand that owns busy_ and
    // the stream. Cancelling an idle read ends it with operation_aborted, which OnRead turns into
    // Close.
    net::post(stream_.get_executor(), [self = this->shared_from_this()] {
      // A request being answered finishes first; its reply then closes the connection.
      if (!self->busy_) beast::get_lowest_layer(self->stream_).cancel();
    });
  }

 private:
  static constexpr bool kTls = !std::is_same_v<Stream, beast::tcp_stream>;

  std::chrono::milliseconds Timeout() const { return std::chrono::milliseconds(server_.config.limits.requestTimeoutMs); }

  void Begin() {
    if constexpr (kTls) {
      // The handshake has a deadline of its own; Read sets a fresh one for the first request.
      beast::get_lowest_layer(stream_).expires_after(Timeout());
      stream_.async_handshake(ssl::stream_base::server,
                              beast::bind_front_handler(&Session::OnHandshake, this->shared_from_this()));
    } else {
      Read();
    }
  }

  void OnHandshake(beast::error_code ec) {
    if (ec) return;  // not a TLS client, or too slow: nothing to answer
    Read();
  }

  void Read() {
    busy_ = false;
    // Catches a connection that was busy or still in its handshake when Stop came, and one
    // registered after Stop had listed the sessions.
    if (server_.stopping) return Close();
    // A parser serves one message only, so each request gets a new one. buffer_ is kept, because
    // it may already hold the start of the next request.
    parser_.emplace();
    parser_->header_limit(static_cast<uint32_t>(server_.config.limits.headerLimit));
    // The header is read under the larger limit of POST runs (a run's record); every other request
    // gets the configured one as soon as its header is in (OnHeader).
    bodyLimit_ = std::max<size_t>(server_.config.limits.bodyLimit, kMaxRunBodyBytes);
    parser_->body_limit(bodyLimit_);
    // One deadline covers the keep-alive wait and the whole request's arrival, so a client that
    // drips bytes is cut at the same time as one that sends nothing.
    beast::get_lowest_layer(stream_).expires_after(Timeout());
    http::async_read_header(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::OnHeader, this->shared_from_this()));
  }

  // A client that asks before sending its body (HTTP/1.1's "Expect: 100-continue") is told to go
  // on; one whose header already failed gets the refusal instead, and never sends the body.
  void OnHeader(beast::error_code ec, std::size_t n) {
    // OnRead decides for header failures too, so that the choice between a refusal and a silent
    // close is made in one place.
    if (ec) return OnRead(ec, n);
    const auto& req = parser_->get();
    // The query is cut off before comparing: "/runs?x=1" still gets the larger limit, while
    // "/runs/1" does not.
    if (!(req.method() == http::verb::post && req.target().substr(0, req.target().find('?')) == "/runs")) {
      bodyLimit_ = server_.config.limits.bodyLimit;
      // A declared length that is too large is refused before any of the body is waited for. A
      // chunked body declares none, so there the parser's limit stops it during reading.
      if (const auto length = parser_->content_length(); length && *length > bodyLimit_) {
        return OnRead(http::error::body_limit, n);
      }
      parser_->body_limit(bodyLimit_);
    }
    // A request without a body is already done after its header and needs no interim answer.
    if (!parser_->is_done() && req.version() >= 11 && beast::iequals(req[http::field::expect], "100-continue")) {
      // The size leaves out the terminating zero, which must not reach the wire. The array is
      // static, so it outlasts the write.
      net::async_write(stream_, net::buffer(kContinue, sizeof kContinue - 1),
                       [self = this->shared_from_this()](beast::error_code e, std::size_t) {
                         if (e) return self->Close();
                         self->ReadBody();
                       });
      return;
    }
    ReadBody();
  }

  void ReadBody() {
    http::async_read(stream_, buffer_, *parser_, beast::bind_front_handler(&Session::OnRead, this->shared_from_this()));
  }

  void OnRead(beast::error_code ec, std::size_t) {
    if (ec == http::error::body_limit) return Refuse(413, "the body is larger than " + std::to_string(bodyLimit_) + " bytes");
    if (ec == http::error::header_limit) return Refuse(431, "the request's headers are too large");
    // The client is gone, was too slow, or was cancelled by Shutdown: there is no one to answer,
    // so these end without a reply. Other parse errors get a 400 below.
    if (ec == http::error::end_of_stream || ec == beast::error::timeout || ec == net::error::operation_aborted ||
        ec == net::error::connection_reset || ec == net::error::eof || ec.category() == net::error::get_ssl_category() ||
        ec == ssl::error::stream_truncated) {
      return Close();
    }
    if (ec == http::error::partial_message) return Close();
    if (ec) return Refuse(400, "malformed HTTP request: " + ec.message());
    // From here until the next Read, Shutdown leaves the connection alone so that the answer can
    // go out.
    busy_ = true;
    const auto& req = parser_->get();
    std::string address = address_;
    if (server_.config.trustForwardedFor) {
      const auto xff = req["X-Forwarded-For"];
      if (!xff.empty()) {
        // Takes the entry after the last comma, the one added by the nearest proxy: "a, b" gives
        // "b". Earlier entries may be whatever the client sent.
        auto last = xff.substr(xff.rfind(',') == beast::string_view::npos ? 0 : xff.rfind(',') + 1);
        while (!last.empty() && last.front() == ' ') last.remove_prefix(1);
        address.assign(last.data(), last.size());
      }
    }
    ApiRequest request;
    // The views made here point into the parser, which stays in place until the next Read replaces
    // it.
    request.method = std::string_view(req.method_string().data(), req.method_string().size());
    request.target = std::string_view(req.target().data(), req.target().size());
    const auto auth = req[http::field::authorization];
    request.authorization = std::string_view(auth.data(), auth.size());
    request.body = req.body();
    request.clientAddress = address;
    const auto encodings = req[http::field::accept_encoding];
    request.acceptEncoding = std::string_view(encodings.data(), encodings.size());
    // Copied without the query, so "/runs?x=1" is measured as "/runs". Respond needs both names
    // after the request itself has been dealt with.
    route_.assign(request.target.substr(0, request.target.find('?')));
    method_.assign(request.method);
    started_ = std::chrono::steady_clock::now();
    // Answered right here without the Api, so it is not counted in inFlight and must not call
    // Answered.
    if (Metrics::kRoutes[Metrics::RouteOf(request.target)] == "/metrics") {
      return Respond(server_.MetricsReply(request.authorization), req.keep_alive(), req.version());
    }
    // Raised before the hand-over, because the answer may come before Handle returns; counting
    // afterwards could take the number below zero.
    ++server_.inFlight;
    // A score post is answered from the store's writer thread once it is durable, back on this
    // connection's strand; every other request at once, here.
    server_.api.Handle(request, [self = this->shared_from_this(), keepAlive = req.keep_alive(),
                                 version = req.version()](ApiResponse reply) mutable {
      // Fetched first, because the next statement moves self away, and the order in which call
      // arguments are evaluated is not fixed.
      auto executor = self->stream_.get_executor();
      // dispatch runs the answer at once when already on this strand and queues it otherwise, so a
      // reply from the writer thread never touches the session from there.
      net::dispatch(executor, [self = std::move(self), reply = std::move(reply), keepAlive, version]() mutable {
        self->Respond(std::move(reply), keepAlive, version);
        self->server_.Answered();
      });
    });
  }

  void Respond(ApiResponse&& r, bool keepAlive, unsigned version) {
    server_.Count(r.status);
    server_.metrics.Record(route_, method_, r.status,
                           std::chrono::duration<double>(std::chrono::steady_clock::now() - started_).count());
    // Fills in whichever of the two response types is used. The assignment clears what the
    // previous reply on this connection left behind.
    auto head = [&](auto& response) {
      response = {};
      response.version(version == 10 ? 10 : 11);
      response.result(r.status);
      response.set(http::field::content_type, "application/json; charset=utf-8");
      response.set(http::field::cache_control, "no-store");
      // Applied after the defaults, so a reply can replace them, as the metrics reply does with
      // its text Content-Type.
      for (auto& [name, value] : r.headers) response.set(name, value);
      // A reply sent during a stop announces that the connection closes. The result is read back
      // for OnWrite, so what the client was told and what happens next agree.
      response.keep_alive(keepAlive && !server_.stopping);
      keepAlive_ = response.keep_alive();
    };
    // The time for writing starts anew; what the request used up in arriving and being answered
    // does not count against it.
    beast::get_lowest_layer(stream_).expires_after(Timeout());
    if (r.sharedBody) {
      // A kept list goes out from where it is kept; the reference holds it until written.
      sharedBody_ = std::move(r.sharedBody);
      head(sharedResponse_);
      // The span only points at the text, so sharedBody_ must stay set until OnWrite releases it.
      sharedResponse_.body() = {sharedBody_->data(), sharedBody_->size()};
      sharedResponse_.prepare_payload();
      http::async_write(stream_, sharedResponse_, beast::bind_front_handler(&Session::OnWrite, this->shared_from_this()));
      return;
    }
    head(response_);
    response_.body() = std::move(r.body);
    response_.prepare_payload();
    http::async_write(stream_, response_, beast::bind_front_handler(&Session::OnWrite, this->shared_from_this()));
  }

  void Refuse(unsigned status, std::string reason) {
    // Marks the connection busy so that a stop does not cut off the refusal. Keep-alive is off
    // because the rest of the request may still be unread, and its bytes would be taken for a new
    // request.
    busy_ = true;
    // Nothing of the request is trusted: it counts under "other".
    route_.clear();
    method_ = "other";
    started_ = std::chrono::steady_clock::now();
    Respond(ErrorResponse(status, {std::move(reason)}), false, 11);
  }

  void OnWrite(beast::error_code ec, std::size_t) {
    sharedBody_.reset();
    if (ec || !keepAlive_ || server_.stopping) return Close();
    Read();
  }

  void Close() {
    beast::error_code ignored;
    if constexpr (kTls) {
      // The TLS shutdown waits for the client's own closing message; half a second keeps a silent
      // client from holding the connection. The handler's reference keeps the session alive
      // meanwhile.
      beast::get_lowest_layer(stream_).expires_after(std::chrono::milliseconds(500));
      stream_.async_shutdown([self = this->shared_from_this()](beast::error_code) {
        beast::error_code e;
        beast::get_lowest_layer(self->stream_).socket().shutdown(tcp::socket::shutdown_both, e);
      });
    } else {
      stream_.socket().shutdown(tcp::socket::shutdown_send, ignored);
    }
  }

  HttpServer::Impl& server_;
  std::string address_;
  Stream stream_;
  beast::flat_buffer buffer_;
  std::optional<http::request_parser<http::string_body>> parser_;
  // Both responses are members because an asynchronous write reads from them after Respond has
  // returned.
  http::response<http::string_body> response_;
  http::response<http::span_body<const char>> sharedResponse_;
  std::shared_ptr<const std::string> sharedBody_;
  bool keepAlive_ = false;
  bool busy_ = false;
  // The limit in force for the current request, kept so that the 413 can name it.
  size_t bodyLimit_ = 0;
  std::string route_, method_;
  std::chrono::steady_clock::time_point started_{};
};


}  // namespace

void HttpServer::Impl::Accept() {
  // Each new socket is given its own strand, so handlers of one connection never overlap while
  // different connections run in parallel.
  acceptor.async_accept(net::make_strand(ioc), [this](beast::error_code ec, tcp::socket socket) {
    OnAccept(ec, std::move(socket));
  });
}

void HttpServer::Impl::OnAccept(beast::error_code ec, tcp::socket socket) {
  // Returning without another Accept is what ends the accept loop.
  if (stopping || !acceptor.is_open()) return;
  if (ec) {
    // Out of file descriptors: wait a moment instead of spinning; the idle connections' deadlines
    // give descriptors back.
    const auto now = std::chrono::steady_clock::now();
    // With a retry every 20 ms, a lasting failure would write about fifty lines a second; this
    // lets one through every ten seconds.
    if (now - lastAcceptWarning > std::chrono::seconds(10)) {
      lastAcceptWarning = now;
      LogLine("[HttpServer]: {Accept} " + ec.message());
    }
    backoff.expires_after(std::chrono::milliseconds(20));
    // A cancelled wait also calls Accept; on the closed acceptor that only fails, and OnAccept
    // returns at its first test.
    backoff.async_wait(net::bind_executor(acceptor.get_executor(), [this](beast::error_code) { Accept(); }));
    return;
  }
  beast::error_code endpointError;
  // Fails when the client has already gone. Such connections share one allowance under "unknown".
  const auto remote = socket.remote_endpoint(endpointError);
  std::string address = endpointError ? std::string("unknown") : remote.address().to_string();
  if (!Admit(address)) {
    ++replies[0];
    metrics.ConnectionTurnedAway();
    beast::error_code ignored;
    // This runs on the accept strand, where a blocking write to a slow client would hold up all
    // new connections. The reply is sent as far as it fits at once.
    socket.non_blocking(true, ignored);
    socket.write_some(net::buffer(TooManyConnections()), ignored);
    socket.shutdown(tcp::socket::shutdown_both, ignored);
    socket.close(ignored);
    return Accept();
  }
  if (tls) {
    auto s = std::make_shared<Session<beast::ssl_stream<beast::tcp_stream>>>(*this, std::move(address), std::move(socket), *tls);
    // Must follow make_shared, which creates the owner that the weak reference needs, and comes
    // before Run so that Stop can find the session.
    Register(s.get(), s);
    s->Run();
  } else {
    auto s = std::make_shared<Session<beast::tcp_stream>>(*this, std::move(address), std::move(socket));
    Register(s.get(), s);
    s->Run();
  }
  Accept();
}

HttpServer::HttpServer(const Config& config, Api& api) : impl_(std::make_unique<Impl>(config, api)) {
  beast::error_code ec;
  const auto address = net::ip::make_address(config.address, ec);
  if (ec) throw std::runtime_error("\"" + config.address + "\" is not an IP address");
  // Either setting alone asks for TLS, so a forgotten half is an error instead of a silent fall
  // back to plain HTTP.
  const bool wantTls = !config.tlsCertificate.empty() || !config.tlsKey.empty();
  if (wantTls) {
    if (config.tlsCertificate.empty() || config.tlsKey.empty()) {
      throw std::runtime_error("TLS needs both a certificate and a key");
    }
    impl_->tls.emplace(ssl::context::tls_server);
    auto& ctx = *impl_->tls;
    ctx.set_options(ssl::context::default_workarounds | ssl::context::no_sslv2 | ssl::context::no_sslv3 |
                    ssl::context::single_dh_use);
    SSL_CTX_set_min_proto_version(ctx.native_handle(), TLS1_2_VERSION);
    ctx.use_certificate_chain_file(config.tlsCertificate, ec);
    if (ec) throw std::runtime_error("cannot use the TLS certificate " + config.tlsCertificate + ": " + ec.message());
    ctx.use_private_key_file(config.tlsKey, ssl::context::pem, ec);
    if (ec) throw std::runtime_error("cannot use the TLS key " + config.tlsKey + ": " + ec.message());
  } else if (!address.is_loopback()) {
    throw std::runtime_error("plain HTTP is served on loopback addresses only; give --tls-cert and --tls-key to listen on " +
                             config.address);
  }
  const tcp::endpoint endpoint(address, config.port);
  auto& a = impl_->acceptor;
  // Each step runs only if those before it succeeded, so ec still holds the first failure for the
  // message. The address option has to be set before bind to take effect.
  a.open(endpoint.protocol(), ec);
  if (!ec) a.set_option(net::socket_base::reuse_address(true), ec);
  if (!ec) a.bind(endpoint, ec);
  if (!ec) a.listen(net::socket_base::max_listen_connections, ec);
  if (ec) throw std::runtime_error("cannot listen on " + config.address + ":" + std::to_string(config.port) + ": " + ec.message());
}

HttpServer::~HttpServer() {
  // Destroying a thread that is still joinable terminates the process, so running workers are
  // stopped first, without grace.
  if (!impl_->threads.empty()) Stop(0);
}

// Asks the socket and not the configuration, since with port 0 the system picks the number.
uint16_t HttpServer::Port() const { return impl_->acceptor.local_endpoint().port(); }

std::string HttpServer::Url() const {
  const auto address = impl_->acceptor.local_endpoint().address();
  // An IPv6 address is bracketed in a URL (RFC 3986), or its colons would read as the port's.
  const std::string host = address.is_v6() ? "[" + address.to_string() + "]" : address.to_string();
  return std::string(Tls() ? "https" : "http") + "://" + host + ":" + std::to_string(Port()) + "/";
}

std::vector<std::string> HttpServer::CannedReplies() { return {TooManyConnections(), kContinue}; }
bool HttpServer::Tls() const { return impl_->tls.has_value(); }
int HttpServer::OpenConnections() const { return impl_->connections.load(); }

void HttpServer::Start() {
  // No thread runs the io_context yet, so this is only queued and starts with the first worker.
  net::dispatch(impl_->acceptor.get_executor(), [this] {
    impl_->Accept();
    impl_->Summarise();
  });
  impl_->work.emplace(impl_->ioc.get_executor());
  // hardware_concurrency may return 0 when the number is unknown, so the next line makes sure of
  // at least one thread.
  int n = impl_->config.threads > 0 ? impl_->config.threads : static_cast<int>(std::thread::hardware_concurrency());
  if (n < 1) n = 1;
  for (int i = 0; i < n; ++i) impl_->threads.emplace_back([this] { impl_->ioc.run(); });
}

void HttpServer::Stop(int64_t graceMs) {
  auto& s = *impl_;
  // Makes a second call harmless, such as the destructor's after an explicit stop.
  if (s.threads.empty()) return;
  s.stopping = true;
  // The acceptor and the timers may not be used by two threads at once, so they are closed on
  // their own strand.
  net::post(s.acceptor.get_executor(), [&s] {
    beast::error_code ignored;
    s.acceptor.close(ignored);
    s.backoff.cancel();
    s.summary.cancel();
    s.signals.cancel();
  });
  // The sessions are collected under the lock but used and released after it. Dropping the last
  // reference runs Unregister, which takes the same mutex and would deadlock inside the block.
  std::vector<std::shared_ptr<SessionBase>> open;
  {
    std::lock_guard lock(s.mutex);
    for (auto& [raw, weak] : s.sessions) {
      if (auto p = weak.lock()) open.push_back(std::move(p));
    }
  }
  for (auto& p : open) p->Shutdown();
  // References kept here would hold the sessions open, and the wait below would always use up its
  // whole grace.
  open.clear();
  {
    std::unique_lock lock(s.mutex);
    s.changed.wait_for(lock, std::chrono::milliseconds(graceMs), [&s] { return s.connections.load() == 0; });
    // Score posts waiting for the disk are answered whatever the grace: they are written anyway,
    // and their answers must not be lost. Those answers then get a moment to go out.
    if (s.inFlight.load() > 0) {
      s.changed.wait(lock, [&s] { return s.inFlight.load() == 0; });
      s.changed.wait_for(lock, std::chrono::seconds(1), [&s] { return s.connections.load() == 0; });
    }
  }
  s.work.reset();
  // Makes run return in every worker even with operations still pending; sessions left over are
  // destroyed together with the io_context.
  s.ioc.stop();
  // A worker cannot join itself, so Stop must not be called from a handler.
  for (auto& t : s.threads) t.join();
  s.threads.clear();
}

void HttpServer::CatchStopSignals() {
  impl_->signals.add(SIGINT);
  impl_->signals.add(SIGTERM);
}

void HttpServer::RunUntilSignal() {
  auto& s = *impl_;
  std::mutex m;
  std::condition_variable cv;
  bool signalled = false;
  // The handler runs on a worker, so Start must come before this or the wait never ends. It uses
  // locals by reference, which is sound because this function does not go on until the handler has
  // run. A Stop from elsewhere cancels the wait and ends it as well.
  s.signals.async_wait([&](beast::error_code ec, int signal) {
    if (!ec) LogLine(std::string("[HttpServer]: {RunUntilSignal} ") + (signal == SIGINT ? "SIGINT" : "SIGTERM") + ": stopping");
    std::lock_guard lock(m);
    signalled = true;
    // Notifies while still holding the lock, so the waiting function cannot return and destroy cv
    // during the call.
    cv.notify_all();
  });
  std::unique_lock lock(m);
  cv.wait(lock, [&] { return signalled; });
  lock.unlock();
  Stop();
}

}  // namespace tarvik::server
