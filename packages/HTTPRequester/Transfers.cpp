/*
 * Runs HTTP requests on one curl multi handle that moves only when polled. Add either puts a
 * request on the refused list or configures an easy handle for it and joins that to the multi
 * handle. Poll lets curl work, collects the requests that ended, detaches them through Remove and
 * only then calls their Finish. The lists, limits and certificate path sit in one shared state
 * without a lock, so calls must come from one thread. The lists hold plain pointers, so a request
 * has to go through Remove before it is destroyed, which its destructor does.
 */
#include "HTTPRequester/Transfers.h"

#include <curl/curl.h>

#include <algorithm>
#include <chrono>
#include <cstring>
#include <memory>
#include <string_view>
#include <vector>

#include "HTTPRequester/WebRequest.h"

namespace Com::Quenlow::Networking {

using Request::WebRequest;

namespace {

struct State {
  CURLM* multi = nullptr;
  std::vector<WebRequest*> active;   // transfers on the multi handle
  std::vector<WebRequest*> refused;  // refused by the rules: failed on the next poll
  std::string caFile;
  Transfers::Limits limits;
};

State& S() {
  static State state;
  return state;
}

// Created on first use by Add; the other functions test `multi` for null instead of calling this,
// so they never create a handle just to find it idle.
CURLM* Multi() {
  State& s = S();
  if (!s.multi) {
    curl_global_init(CURL_GLOBAL_DEFAULT);
    s.multi = curl_multi_init();
  }
  return s.multi;
}

bool IsLoopbackAddress(std::string_view ip) {
  if (ip == "::1") return true;
  if (ip.rfind("::ffff:", 0) == 0) ip.remove_prefix(7);
  return ip.rfind("127.", 0) == 0;
}

bool IsLoopbackHost(std::string_view host) {
  // IPv6 hosts stand in brackets in a URL, so "[::1]" becomes "::1" before the comparison. The
  // size test keeps size() - 2 from wrapping below zero.
  if (host.size() >= 2 && host.front() == '[' && host.back() == ']') host = host.substr(1, host.size() - 2);
  std::string lower(host);
  std::transform(lower.begin(), lower.end(), lower.begin(), [](unsigned char c) { return char(std::tolower(c)); });
  return lower == "localhost" || IsLoopbackAddress(lower);
}

// The scheme and host of `uri`, or false for a URL curl cannot read.
bool SchemeAndHost(const std::string& uri, std::string& scheme, std::string& host) {
  // The URL handle and each part curl returns are allocated by curl, so every path must run
  // through the frees below; hence the `ok` flag instead of early returns.
  CURLU* u = curl_url();
  bool ok = curl_url_set(u, CURLUPART_URL, uri.c_str(), 0) == CURLUE_OK;
  char* part = nullptr;
  if (ok && curl_url_get(u, CURLUPART_SCHEME, &part, 0) == CURLUE_OK) {
    scheme = part;
    curl_free(part);
  } else {
    ok = false;
  }
  part = nullptr;
  if (ok && curl_url_get(u, CURLUPART_HOST, &part, 0) == CURLUE_OK) {
    host = part;
    curl_free(part);
  } else {
    ok = false;
  }
  curl_url_cleanup(u);
  return ok;
}

size_t OnBody(char* data, size_t size, size_t count, void* user) {
  auto* state = static_cast<std::pair<std::string*, bool*>*>(user);
  const size_t n = size * count;
  // Counts what is already stored plus this chunk, so a body of exactly maxBodyBytes passes. With
  // the default 1048576 and 1048570 bytes stored, a chunk of 6 is kept and one of 7 ends the
  // transfer. The flag lets Poll name the size as the cause instead of curl's write error.
  if (state->first->size() + n > S().limits.maxBodyBytes) {
    *state->second = true;
    return 0;  // ends the transfer with a write error
  }
  state->first->append(data, n);
  return n;
}

// Plain http leaves nothing on the wire unless the address connected is a loopback one (a
// "localhost" that resolves elsewhere, or a proxy, does not count).
int OnConnected(void* user, char* primaryIp, char* /*localIp*/, int /*primaryPort*/, int /*localPort*/) {
  const bool plain = *static_cast<bool*>(user);
  if (plain && !IsLoopbackAddress(primaryIp)) return CURL_PREREQFUNC_ABORT;
  return CURL_PREREQFUNC_OK;
}

// Lives on the heap because curl keeps raw pointers to both fields for the whole transfer. Remove
// deletes it.
struct EasyState {
  std::pair<std::string*, bool*> sink;
  bool plain = false;
};

}  // namespace

void Transfers::Add(WebRequest* request) {
  State& s = S();
  std::string scheme, host;
  const std::string& uri = request->request.uri;
  // A refusal only records the error and queues the request. Poll reports it later, so the caller
  // never gets a callback from inside Add.
  if (!SchemeAndHost(uri, scheme, host) || (scheme != "http" && scheme != "https")) {
    request->error = "not an http or https address";
    s.refused.push_back(request);
    return;
  }
  const bool plain = scheme == "http";
  if (plain && !IsLoopbackHost(host)) {
    request->error = "plain http is only for loopback addresses; " + host + " needs https";
    s.refused.push_back(request);
    return;
  }

  CURL* easy = curl_easy_init();
  auto* state = new EasyState{{&request->body, &request->bodyTooLarge}, plain};
  // The handle carries the only pointer to `state`; Remove reads it back from here to delete it.
  curl_easy_setopt(easy, CURLOPT_PRIVATE, state);
  curl_easy_setopt(easy, CURLOPT_URL, uri.c_str());
  curl_easy_setopt(easy, CURLOPT_NOSIGNAL, 1L);
  curl_easy_setopt(easy, CURLOPT_PROTOCOLS_STR, "http,https");
  curl_easy_setopt(easy, CURLOPT_FOLLOWLOCATION, 0L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYPEER, 1L);
  curl_easy_setopt(easy, CURLOPT_SSL_VERIFYHOST, 2L);
  curl_easy_setopt(easy, CURLOPT_SSLVERSION, static_cast<long>(CURL_SSLVERSION_TLSv1_2));
  if (!s.caFile.empty()) curl_easy_setopt(easy, CURLOPT_CAINFO, s.caFile.c_str());
  // The authorities are read once and kept with the connections, not on every handshake.
  curl_easy_setopt(easy, CURLOPT_CA_CACHE_TIMEOUT, 24L * 3600L);
  curl_easy_setopt(easy, CURLOPT_PREREQFUNCTION, &OnConnected);
  curl_easy_setopt(easy, CURLOPT_PREREQDATA, &state->plain);

  // The request's timeout is in whole seconds: 5 gives 5000 ms, while 0 or less takes the default
  // 30 and gives 30000 ms. The connect timeout below is capped by it, so the 5-second request also
  // gets 5000 ms to connect instead of 10000.
  const long deadlineMs = 1000L * (request->request.timeout > 0 ? request->request.timeout : s.limits.defaultDeadlineSeconds);
  curl_easy_setopt(easy, CURLOPT_TIMEOUT_MS, deadlineMs);
  curl_easy_setopt(easy, CURLOPT_CONNECTTIMEOUT_MS, std::min(deadlineMs, s.limits.connectTimeoutMs));
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_LIMIT, s.limits.lowSpeedBytesPerSecond);
  curl_easy_setopt(easy, CURLOPT_LOW_SPEED_TIME, s.limits.lowSpeedSeconds);
  // Turns away a reply that announces too large a size; OnBody counts the bytes as they arrive,
  // which also covers a reply that announces none.
  curl_easy_setopt(easy, CURLOPT_MAXFILESIZE_LARGE, static_cast<curl_off_t>(s.limits.maxBodyBytes));
  curl_easy_setopt(easy, CURLOPT_ACCEPT_ENCODING, "");

  const auto& r = request->request;
  if (r.method == "POST") {
    curl_easy_setopt(easy, CURLOPT_POST, 1L);
  } else if (r.method != "GET") {
    // Changes only the method word that is sent; a body, if there is one, comes from the post
    // fields set below.
    curl_easy_setopt(easy, CURLOPT_CUSTOMREQUEST, r.method.c_str());
  }
  if (r.uploadBody) {
    // The size must be set before the copy: curl otherwise measures the body as a C string and
    // would stop at its first zero byte.
    curl_easy_setopt(easy, CURLOPT_POSTFIELDSIZE_LARGE, static_cast<curl_off_t>(r.uploadBody->size()));
    curl_easy_setopt(easy, CURLOPT_COPYPOSTFIELDS, r.uploadBody->c_str());
  }
  curl_slist* headers = nullptr;
  for (const auto& [name, value] : r.headers) headers = curl_slist_append(headers, (name + ": " + value).c_str());
  // Bodies are small: no waiting for a "100 Continue" first.
  headers = curl_slist_append(headers, "Expect:");
  curl_easy_setopt(easy, CURLOPT_HTTPHEADER, headers);
  curl_easy_setopt(easy, CURLOPT_WRITEFUNCTION, &OnBody);
  curl_easy_setopt(easy, CURLOPT_WRITEDATA, &state->sink);

  request->easy = easy;
  // curl does not copy the header list, so it is kept on the request and freed only after the easy
  // handle is gone.
  request->headerList = headers;
  curl_multi_add_handle(Multi(), easy);
  s.active.push_back(request);
}

// May be called again for the same request: the pointers are nulled and a missing list entry is
// ignored. Poll relies on this, since the destructor calls Remove once more.
void Transfers::Remove(WebRequest* request) {
  State& s = S();
  s.refused.erase(std::remove(s.refused.begin(), s.refused.end(), request), s.refused.end());
  auto it = std::find(s.active.begin(), s.active.end(), request);
  if (it != s.active.end()) s.active.erase(it);
  if (auto* easy = static_cast<CURL*>(request->easy)) {
    EasyState* state = nullptr;
    // Read before the cleanup destroys the handle, and deleted after it, because the handle still
    // points into the state until then.
    curl_easy_getinfo(easy, CURLINFO_PRIVATE, &state);
    if (s.multi) curl_multi_remove_handle(s.multi, easy);
    curl_easy_cleanup(easy);
    delete state;
    request->easy = nullptr;
  }
  if (request->headerList) {
    curl_slist_free_all(static_cast<curl_slist*>(request->headerList));
    request->headerList = nullptr;
  }
}

void Transfers::Poll() {
  State& s = S();
  struct Ended {
    // Shared ownership keeps the request alive until its Finish has returned, even if its task
    // lets go of it meanwhile.
    std::shared_ptr<WebRequest> request;
    bool networkError;
    int status;
    std::string failure;
  };
  std::vector<Ended> ended;
  for (WebRequest* r : s.refused) ended.push_back({r->shared_from_this(), true, 0, r->error});
  // Emptied before any callback runs, so a request refused during a callback waits for the next
  // poll and none is reported twice.
  s.refused.clear();

  if (s.multi && !s.active.empty()) {
    int running = 0;
    curl_multi_perform(s.multi, &running);
    int left = 0;
    while (CURLMsg* m = curl_multi_info_read(s.multi, &left)) {
      if (m->msg != CURLMSG_DONE) continue;
      CURL* easy = m->easy_handle;
      auto it = std::find_if(s.active.begin(), s.active.end(), [easy](WebRequest* r) { return r->easy == easy; });
      if (it == s.active.end()) continue;
      WebRequest* r = *it;
      // Copied out now because the message `m` points to is no longer valid once Remove takes the
      // handle off the multi handle.
      const CURLcode code = m->data.result;
      long status = 0;
      curl_easy_getinfo(easy, CURLINFO_RESPONSE_CODE, &status);
      std::string failure;
      if (code != CURLE_OK) {
        failure = r->bodyTooLarge || code == CURLE_FILESIZE_EXCEEDED
                      ? "the reply is over " + std::to_string(s.limits.maxBodyBytes) + " bytes"
                      : curl_easy_strerror(code);
      } else if (status < 200 || status > 299) {
        failure = "status " + std::to_string(status);
      }
      ended.push_back({r->shared_from_this(), code != CURLE_OK, static_cast<int>(status), failure});
      Remove(r);
    }
  }
  // Callbacks last: they may start new requests.
  for (Ended& e : ended) e.request->Finish(e.networkError, e.status, std::move(e.failure));
}

// Refused requests count too, so Drain keeps polling until their failures have been delivered.
size_t Transfers::InFlight() { return S().active.size() + S().refused.size(); }

void Transfers::Drain(double seconds) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::duration<double>(seconds);
  while (InFlight() > 0 && std::chrono::steady_clock::now() < until) {
    // Sleeps up to 20 ms or until a socket is ready. With only refused requests there is nothing
    // to wait for, and Poll runs at once.
    if (S().multi && !S().active.empty()) curl_multi_poll(S().multi, nullptr, 0, 20, nullptr);
    Poll();
  }
}

void Transfers::SetCertificateAuthorityFile(const std::string& path) { S().caFile = path; }
const std::string& Transfers::GetCertificateAuthorityFile() { return S().caFile; }
// Add copies the time limits into each transfer, so new ones reach later requests only; OnBody
// reads maxBodyBytes on every chunk, so that one also affects transfers already running.
void Transfers::SetLimits(const Limits& limits) { S().limits = limits; }
const Transfers::Limits& Transfers::GetLimits() { return S().limits; }

void Transfers::ResetForTests() {
  State& s = S();
  while (!s.active.empty()) Remove(s.active.back());
  s.refused.clear();
  if (s.multi) {
    curl_multi_cleanup(s.multi);
    s.multi = nullptr;
  }
  s.caFile.clear();
  s.limits = Limits{};
}

}  // namespace Com::Quenlow::Networking
