/*
 * Carries one request from start to outcome. Start creates the object, gives a per-frame task a
 * share in it and hands it to Transfers, which later calls Finish with the result. Finish sets
 * `done`, which the task watches to end and release its share.
 */
#include "HTTPRequester/WebRequest.h"

#include <algorithm>
#include <cctype>

#include "HTTPRequester/RoutineRunner.h"
#include "HTTPRequester/Transfers.h"
#include "engine/Log.h"

namespace Com::Quenlow::Networking::Request {

namespace {
bool SameName(const std::string& a, const std::string& b) {
  // The sizes must match first, since std::equal reads as many characters from `b` as `a` has.
  return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(), [](unsigned char x, unsigned char y) {
           return std::tolower(x) == std::tolower(y);
         });
}
}  // namespace

void PlatformRequest::SetRequestHeader(const std::string& name, const std::string& value) {
  for (auto& h : headers) {
    if (SameName(h.first, name)) {
      // Keeps the first spelling and position: setting "accept" after "Accept" changes only the
      // value.
      h.second = value;
      return;
    }
  }
  headers.emplace_back(name, value);
}

WebRequest::WebRequest(PlatformRequest r, CompleteCallback complete, FailCallback fail)
    : request(std::move(r)), completeCallback(std::move(complete)), failCallback(std::move(fail)) {}

WebRequest::~WebRequest() { Transfers::Remove(this); }

std::shared_ptr<WebRequest> WebRequest::Start(PlatformRequest r, CompleteCallback complete, FailCallback fail) {
  // The constructor is private, which std::make_shared cannot reach.
  std::shared_ptr<WebRequest> self(new WebRequest(std::move(r), std::move(complete), std::move(fail)));
  // The task holds the request until it has called back; the transfers' poll (same runner, same
  // frame) finishes it.
  const int task = RoutineRunner::DoRoutine([self](float) {
    return self->IsDone() ? engine::TaskStatus::Done : engine::TaskStatus::Running;
  });
  // Without a task nothing would keep the request alive, so it is marked done here and never
  // reaches Transfers.
  if (task < 0) {
    engine::Log::Warning("[WebRequest]: {Start} Sem cena para executar o pedido; ignorado.");
    self->done = true;
    self->networkError = true;
    self->error = "no scene to run in";
    return self;
  }
  Transfers::Add(self.get());
  return self;
}

bool WebRequest::HasErrors() const { return networkError || status >= 400; }

void WebRequest::Finish(bool failedOnNetwork, int statusCode, std::string failure) {
  if (done) return;
  // Set before the callbacks, so they already see IsDone() as true.
  done = true;
  networkError = failedOnNetwork;
  status = statusCode;
  error = std::move(failure);
  // networkError is tested as well as the status: a reply cut off for its size can arrive here
  // with status 200.
  if (networkError || status < 200 || status > 299) {
    body.clear();
    if (failCallback) failCallback();
    return;
  }
  if (!request.downloadBuffer) return;
  response.emplace(std::move(body));
  if (completeCallback) completeCallback(*response);
}

}  // namespace Com::Quenlow::Networking::Request
