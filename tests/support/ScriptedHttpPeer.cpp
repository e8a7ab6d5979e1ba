/*
 * Listens on a loopback port and hands each accepted connection to a worker thread, which reads
 * the request, records it and runs the handler. The accept thread and the workers share the
 * stopping flag; their polls time out after 50 ms so the loops come back to look at it. The mutex
 * guards the recorded requests, which tests read from their own thread.
 */
#include "support/ScriptedHttpPeer.h"

#include <arpa/inet.h>
#include <netinet/in.h>
#include <poll.h>
#include <sys/socket.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>

namespace tarvik::test {

namespace {

// Reads the head and as much body as Content-Length says, for up to two seconds.
std::string ReadRequest(int fd, const std::atomic<bool>& stopping) {
  std::string data;
  const auto until = std::chrono::steady_clock::now() + std::chrono::seconds(2);
  // npos means the end of the head hasn't been seen yet.
  size_t want = std::string::npos;
  while (!stopping && std::chrono::steady_clock::now() < until) {
    if (want == std::string::npos) {
      const size_t end = data.find("\r\n\r\n");
      if (end != std::string::npos) {
        size_t length = 0;
        std::string lower = data.substr(0, end);
        for (auto& c : lower) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        const size_t at = lower.find("content-length:");
        if (at != std::string::npos) length = std::strtoul(lower.c_str() + at + 15, nullptr, 10);
        // With the blank line found at 100 and a length of 5, want is 109: head, four separator
        // bytes, body. Without the header the length stays 0 and the head alone is enough.
        want = end + 4 + length;
      }
    }
    if (want != std::string::npos && data.size() >= want) break;
    pollfd p{fd, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    char buffer[8192];
    const ssize_t n = ::recv(fd, buffer, sizeof buffer, 0);
    // On a close or an error, whatever arrived so far is returned, even if incomplete.
    if (n <= 0) break;
    data.append(buffer, static_cast<size_t>(n));
  }
  return data;
}

}  // namespace

bool ScriptedHttpPeer::Connection::Send(const std::string& bytes) {
  size_t sent = 0;
  while (sent < bytes.size()) {
    if (stopping_) return false;
    pollfd p{fd_, POLLOUT, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    // MSG_NOSIGNAL turns a write to a closed connection into an error; otherwise SIGPIPE could end
    // the test program. A short count just moves `sent` on.
    const ssize_t n = ::send(fd_, bytes.data() + sent, bytes.size() - sent, MSG_NOSIGNAL);
    if (n <= 0) return false;
    sent += static_cast<size_t>(n);
  }
  return true;
}

// Each extra header must bring its own "\r\n", as in "Location: /again\r\n", because the blank
// line that ends the head follows directly.
void ScriptedHttpPeer::Connection::Reply(int status, const std::string& body, const std::string& extraHeaders) {
  Send("HTTP/1.1 " + std::to_string(status) + " Scripted\r\nContent-Length: " + std::to_string(body.size()) +
       "\r\nContent-Type: application/json\r\nConnection: close\r\n" + extraHeaders + "\r\n" + body);
}

bool ScriptedHttpPeer::Connection::Wait(int ms) {
  const auto until = std::chrono::steady_clock::now() + std::chrono::milliseconds(ms);
  while (std::chrono::steady_clock::now() < until) {
    if (stopping_) return false;
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  return !stopping_;
}

ScriptedHttpPeer::ScriptedHttpPeer(Handler handler) : handler_(std::move(handler)) {
  listenFd_ = ::socket(AF_INET, SOCK_STREAM, 0);
  int one = 1;
  ::setsockopt(listenFd_, SOL_SOCKET, SO_REUSEADDR, &one, sizeof one);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  // Port 0 lets the kernel pick a free one, which getsockname reads back below.
  a.sin_port = 0;
  ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
  ::bind(listenFd_, reinterpret_cast<sockaddr*>(&a), sizeof a);
  ::listen(listenFd_, 64);
  socklen_t len = sizeof a;
  ::getsockname(listenFd_, reinterpret_cast<sockaddr*>(&a), &len);
  port_ = ntohs(a.sin_port);
  // Started last, when the socket is listening and the port is known.
  acceptThread_ = std::thread([this] { AcceptLoop(); });
}

ScriptedHttpPeer::~ScriptedHttpPeer() {
  stopping_ = true;
  // The accept thread goes first because it alone adds to workers_; after this join the list can
  // be walked without a lock. Workers use the handler and the mutex, so they must end before the
  // members do.
  acceptThread_.join();
  for (std::thread& t : workers_) t.join();
  ::close(listenFd_);
}

std::string ScriptedHttpPeer::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(port_) + path;
}

std::vector<std::string> ScriptedHttpPeer::Requests() const {
  std::lock_guard<std::mutex> lock(mutex_);
  return requests_;
}

void ScriptedHttpPeer::AcceptLoop() {
  while (!stopping_) {
    pollfd p{listenFd_, POLLIN, 0};
    if (::poll(&p, 1, 50) <= 0) continue;
    const int fd = ::accept(listenFd_, nullptr, nullptr);
    if (fd < 0) continue;
    // Counted before anything is read, so a connection that sends nothing still counts though it
    // adds no request.
    ++connections_;
    workers_.emplace_back([this, fd] {
      Connection c(fd, stopping_);
      c.request_ = ReadRequest(fd, stopping_);
      if (!c.request_.empty()) {
        std::lock_guard<std::mutex> lock(mutex_);
        // Recorded before the handler runs, so a client that has its answer will find its request
        // in Requests().
        requests_.push_back(c.request_);
      }
      // Runs even when no request came. Connections can overlap, so state a handler captures needs
      // its own locking.
      handler_(c);
      ::close(fd);
    });
  }
}

uint16_t ScriptedHttpPeer::ClosedPort() {
  const int fd = ::socket(AF_INET, SOCK_STREAM, 0);
  sockaddr_in a{};
  a.sin_family = AF_INET;
  ::inet_pton(AF_INET, "127.0.0.1", &a.sin_addr);
  ::bind(fd, reinterpret_cast<sockaddr*>(&a), sizeof a);
  socklen_t len = sizeof a;
  ::getsockname(fd, reinterpret_cast<sockaddr*>(&a), &len);
  ::close(fd);  // bound, never listened: nobody answers there
  return ntohs(a.sin_port);
}

}  // namespace tarvik::test
