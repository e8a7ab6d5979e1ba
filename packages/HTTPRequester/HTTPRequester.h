#pragma once
// Fire-and-callback HTTP calls with JSON bodies. Each returns the request it started; the caller
// need not keep it. Timeouts are whole seconds; 0 leaves only the requester's own deadline.
#include <memory>
#include <string>

#include "HTTPRequester/WebRequest.h"

namespace Com::Quenlow::Networking {

class HTTPRequester {
 public:
  using Headers = Request::Headers;
  using CompleteCallback = Request::WebRequest::CompleteCallback;
  using FailCallback = Request::WebRequest::FailCallback;
  using WebRequestPtr = std::shared_ptr<Request::WebRequest>;

  static WebRequestPtr DoGet(const std::string& uri, const Headers& headers, CompleteCallback completeCallback,
                             FailCallback failCallback, int timeout);
  static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers& headers);
  static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers& headers, int timeout);
  static WebRequestPtr DoPost(const std::string& uri, const std::string& jsonBody, const Headers& headers,
                              CompleteCallback completeCallback, FailCallback failCallback, int timeout);
  static WebRequestPtr DoPatch(const std::string& uri, const std::string& jsonBody, const Headers& headers,
                               CompleteCallback completeCallback, FailCallback failCallback);
  static WebRequestPtr DoPatch(const std::string& uri, const std::string& jsonBody, const Headers& headers,
                               CompleteCallback completeCallback, FailCallback failCallback, int timeout);

 private:
  static Request::PlatformRequest WithBody(const std::string& method, const std::string& uri,
                                           const std::string& jsonBody, int timeout);
  static WebRequestPtr DoRequest(Request::PlatformRequest request, const Headers& headers,
                                 CompleteCallback completeCallback, FailCallback failCallback);
};

}  // namespace Com::Quenlow::Networking
