#include "HTTPRequester/HTTPRequester.h"

namespace Com::Quenlow::Networking {

using Request::PlatformRequest;

PlatformRequest HTTPRequester::WithBody(const std::string& method, const std::string& uri, const std::string& jsonBody,
                                        int timeout) {
  PlatformRequest r;
  r.method = method;
  r.uri = uri;
  r.uploadBody = jsonBody;
  r.SetRequestHeader("Content-Type", "application/json");
  r.timeout = timeout;
  return r;
}

HTTPRequester::WebRequestPtr HTTPRequester::DoRequest(PlatformRequest request, const Headers& headers,
                                                      CompleteCallback completeCallback, FailCallback failCallback) {
  for (const auto& [name, value] : headers) request.SetRequestHeader(name, value);
  return Request::WebRequest::Start(std::move(request), std::move(completeCallback), std::move(failCallback));
}

HTTPRequester::WebRequestPtr HTTPRequester::DoGet(const std::string& uri, const Headers& headers,
                                                  CompleteCallback completeCallback, FailCallback failCallback,
                                                  int timeout) {
  PlatformRequest r;
  r.uri = uri;
  r.timeout = timeout;
  return DoRequest(std::move(r), headers, std::move(completeCallback), std::move(failCallback));
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers& headers) {
  return DoPost(uri, jsonBody, headers, 0);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers& headers, int timeout) {
  return DoRequest(WithBody("POST", uri, jsonBody, timeout), headers, nullptr, nullptr);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPost(const std::string& uri, const std::string& jsonBody,
                                                   const Headers& headers, CompleteCallback completeCallback,
                                                   FailCallback failCallback, int timeout) {
  return DoRequest(WithBody("POST", uri, jsonBody, timeout), headers, std::move(completeCallback),
                   std::move(failCallback));
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPatch(const std::string& uri, const std::string& jsonBody,
                                                    const Headers& headers, CompleteCallback completeCallback,
                                                    FailCallback failCallback) {
  return DoPatch(uri, jsonBody, headers, std::move(completeCallback), std::move(failCallback), 0);
}

HTTPRequester::WebRequestPtr HTTPRequester::DoPatch(const std::string& uri, const std::string& jsonBody,
                                                    const Headers& headers, CompleteCallback completeCallback,
                                                    FailCallback failCallback, int timeout) {
  return DoRequest(WithBody("PATCH", uri, jsonBody, timeout), headers, std::move(completeCallback),
                   std::move(failCallback));
}

}  // namespace Com::Quenlow::Networking
