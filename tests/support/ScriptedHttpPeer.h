#pragma once
// A loopback HTTP peer that misbehaves on purpose, for the faults the real service never shows
// (silence after accepting, a trickle, garbage, huge bodies, redirects, slow or empty replies).
// Each connection runs the handler on its own thread; the peer stops and joins them when it goes.
#include <atomic>
#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace tarvik::test {

class ScriptedHttpPeer {
 public:
  class Connection {
   public:
    Connection(int fd, const std::atomic<bool>& stopping) : fd_(fd), stopping_(stopping) {}
    // The request's head and body (as far as its Content-Length), or empty when none came.
    const std::string& Request() const { return request_; }
    // False once the other side has gone.
    bool Send(const std::string& bytes);
    void Reply(int status, const std::string& body, const std::string& extraHeaders = "");
    // Sleeps up to `ms`, returning early (false) when the peer stops.
    bool Wait(int ms);
    bool Stopping() const { return stopping_.load(); }

   private:
    friend class ScriptedHttpPeer;
    int fd_;
    const std::atomic<bool>& stopping_;
    std::string request_;
  };
  using Handler = std::function<void(Connection&)>;

  explicit ScriptedHttpPeer(Handler handler);
  ~ScriptedHttpPeer();
  ScriptedHttpPeer(const ScriptedHttpPeer&) = delete;
  ScriptedHttpPeer& operator=(const ScriptedHttpPeer&) = delete;

  uint16_t Port() const { return port_; }
  std::string Url(const std::string& path = "/") const;
  int Connections() const { return connections_.load(); }
  // Every request received so far, in arrival order.
  std::vector<std::string> Requests() const;

  // A loopback port with nobody listening on it.
  static uint16_t ClosedPort();

 private:
  void AcceptLoop();

  Handler handler_;
  int listenFd_ = -1;
  uint16_t port_ = 0;
  std::atomic<bool> stopping_{false};
  std::atomic<int> connections_{0};
  std::thread acceptThread_;
  std::vector<std::thread> workers_;
  mutable std::mutex mutex_;
  std::vector<std::string> requests_;
};

}  // namespace tarvik::test
