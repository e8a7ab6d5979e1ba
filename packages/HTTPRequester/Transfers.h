#pragma once
// The transfers in flight, on one libcurl multi handle (its connections and TLS settings are
// reused from request to request). Poll advances every transfer without waiting and calls back
// the requests that ended, in the order they ended.
//
// The rules every transfer follows: only http and https; plain http only to a loopback address
// (checked on the URL and again on the address actually connected), so credentials never cross a
// network in the clear; TLS peer and host always verified; redirects never followed; a connect
// timeout, an overall deadline (also for requests whose caller gave none) and a low-speed limit;
// reply bodies capped.
#include <cstddef>
#include <string>

namespace Com::Quenlow::Networking {

namespace Request {
class WebRequest;
}

class Transfers {
 public:
  struct Limits {
    long connectTimeoutMs = 10'000;
    long defaultDeadlineSeconds = 30;  // for requests without a timeout of their own
    long lowSpeedBytesPerSecond = 32;  // slower than this for lowSpeedSeconds: cut
    long lowSpeedSeconds = 10;
    size_t maxBodyBytes = 1024 * 1024;
  };

  // Starts the request's transfer; a request the rules refuse fails on the next poll.
  static void Add(Request::WebRequest* request);
  // Stops the transfer (the request is going away); no callback.
  static void Remove(Request::WebRequest* request);
  // One non-blocking step: advances the transfers and calls back the ones that ended.
  static void Poll();
  static size_t InFlight();
  // Waits (blocking) until nothing is in flight or `seconds` have passed, calling back as
  // transfers end. For a process about to exit with a fire-and-forget request still going out.
  static void Drain(double seconds);

  // PEM file of the certificate authorities to trust instead of the system's; empty: the system's.
  static void SetCertificateAuthorityFile(const std::string& path);
  static const std::string& GetCertificateAuthorityFile();
  static void SetLimits(const Limits& limits);
  static const Limits& GetLimits();

  // Drops every transfer without callbacks and restores the defaults (tests).
  static void ResetForTests();
};

}  // namespace Com::Quenlow::Networking
