#pragma once
// One request, run as a per-frame task until it has called back: the complete callback with the
// body on a 2xx status, the fail callback on anything else (no connection, timeout, an error
// status, a body over the size cap, a redirect). Callbacks always come on the main thread, on a
// later frame than the call that started the request.
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "HTTPRequester/HTTPResponse.h"

namespace Com::Quenlow::Networking {
class Transfers;
}

namespace Com::Quenlow::Networking::Request {

using Headers = std::vector<std::pair<std::string, std::string>>;

// What is sent: method, URL, headers, upload body, whether the body of the reply is kept, timeout.
struct PlatformRequest {
  std::string method = "GET";
  std::string uri;
  Headers headers;
  std::optional<std::string> uploadBody;
  bool downloadBuffer = true;
  int timeout = 0;  // whole seconds; 0: none of the caller's (the requester's own deadline holds)

  // Sets a header, replacing one of the same name (names compare without case).
  void SetRequestHeader(const std::string& name, const std::string& value);
};

class WebRequest : public std::enable_shared_from_this<WebRequest> {
 public:
  using CompleteCallback = std::function<void(const Response::HTTPResponse&)>;
  using FailCallback = std::function<void()>;

  // Starts the request and its task at once. The task keeps the request alive until it has
  // called back; nothing else needs to hold the result.
  static std::shared_ptr<WebRequest> Start(PlatformRequest request, CompleteCallback completeCallback,
                                           FailCallback failCallback);
  ~WebRequest();
  WebRequest(const WebRequest&) = delete;
  WebRequest& operator=(const WebRequest&) = delete;

  // A network error (no connection, timeout, refused by the transfer rules) or an error status.
  bool HasErrors() const;
  // The reply's status code, 0 before a reply (or without one).
  int GetHTTPStatus() const { return status; }
  bool IsDone() const { return done; }
  // Set on success when the request keeps the body.
  const std::optional<Response::HTTPResponse>& GetResponse() const { return response; }
  // Why it failed, for logs. Never holds the URL's query, a header or the body.
  const std::string& GetError() const { return error; }
  const PlatformRequest& GetRequest() const { return request; }

 private:
  friend class Networking::Transfers;
  WebRequest(PlatformRequest request, CompleteCallback completeCallback, FailCallback failCallback);
  // From the transfers' poll: the outcome, then the callbacks.
  void Finish(bool networkError, int statusCode, std::string failure);

  PlatformRequest request;
  CompleteCallback completeCallback;
  FailCallback failCallback;
  std::optional<Response::HTTPResponse> response;
  int status = 0;
  bool networkError = false;
  bool done = false;
  std::string error;

  // The transfer's own state, kept by Transfers.
  void* easy = nullptr;
  void* headerList = nullptr;
  std::string body;
  bool bodyTooLarge = false;
};

}  // namespace Com::Quenlow::Networking::Request
