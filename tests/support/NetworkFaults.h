#pragma once
// The network faults a game meets in the wild, as scripted loopback peers: each is a way for a
// request to go wrong that must end in the fail callback without a frame waiting on it.
#include <string>
#include <vector>

#include "support/ScriptedHttpPeer.h"

namespace tarvik::test {

struct NetworkFault {
  std::string name;
  // Nothing listens (the service is down) when empty.
  ScriptedHttpPeer::Handler handler;
  int timeout;  // the request's own timeout, seconds
};

inline std::vector<NetworkFault> NetworkFaults() {
  using C = ScriptedHttpPeer::Connection;
  return {
      {"service down", nullptr, 2},
      {"accept then silence", [](C& c) { c.Wait(5000); }, 1},
      {"trickle", [](C& c) {
         c.Send("HTTP/1.1 200 OK\r\nContent-Length: 1000\r\n\r\n");
         for (int i = 0; i < 1000 && c.Send("x"); ++i) c.Wait(100);
       }, 2},
      {"5xx", [](C& c) { c.Reply(503, R"({"erros":["busy"]})"); }, 2},
      {"garbage", [](C& c) {
         static constexpr char bytes[] = "\x16\x03\x01 not http at all\r\n\r\n\x00\xff";
         c.Send(std::string(bytes, sizeof bytes - 1));
       }, 2},
      {"50 MiB body", [](C& c) {
         c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 52428800\r\n\r\n");
         const std::string chunk(64 * 1024, '7');
         for (int i = 0; i < 800 && c.Send(chunk); ++i) {
         }
       }, 5},
      {"50 MiB body without a length", [](C& c) {
         c.Send("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nConnection: close\r\n\r\n");
         const std::string chunk(64 * 1024, '7');
         for (int i = 0; i < 800 && c.Send(chunk); ++i) {
         }
       }, 5},
      {"redirect loop", [](C& c) { c.Reply(302, "", "Location: /again\r\n"); }, 2},
  };
}

}  // namespace tarvik::test
