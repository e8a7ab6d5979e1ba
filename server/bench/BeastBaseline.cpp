// The HTTP benchmark's floor: a trivial Boost.Beast server a competent programmer would write in an
// afternoon. Asynchronous, one io_context run by N threads, keep-alive, every request answered
// 200 with a fixed small JSON body. Prints "listening on http://127.0.0.1:PORT/" once it is.
//   beast_baseline [THREADS]   (default 4)
#include <utility>

#include <boost/asio.hpp>
#include <boost/beast.hpp>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <memory>
#include <thread>
#include <vector>

namespace beast = boost::beast;
namespace http = beast::http;
namespace net = boost::asio;
using tcp = net::ip::tcp;

namespace {

// One connection. Each pending operation's handler holds a shared pointer to the session, so it
// lives exactly as long as it has something to wait for; a handler that returns without starting
// another operation closes the socket.
class Session : public std::enable_shared_from_this<Session> {
 public:
  explicit Session(tcp::socket socket) : stream_(std::move(socket)) {}
  void Read() {
    // The message is emptied for each request, but buffer_ is kept, as it may already hold the
    // start of the next one.
    request_ = {};
    http::async_read(stream_, buffer_, request_, beast::bind_front_handler(&Session::OnRead, shared_from_this()));
  }

 private:
  void OnRead(beast::error_code ec, std::size_t) {
    if (ec) return;
    response_ = {};
    response_.version(request_.version());
    response_.result(http::status::ok);
    response_.set(http::field::content_type, "application/json; charset=utf-8");
    response_.body() = R"({"status":"ok"})";
    response_.keep_alive(request_.keep_alive());
    // Sets Content-Length from the body, here 15, so it must follow the body assignment.
    response_.prepare_payload();
    http::async_write(stream_, response_, beast::bind_front_handler(&Session::OnWrite, shared_from_this()));
  }
  void OnWrite(beast::error_code ec, std::size_t) {
    if (ec || !response_.keep_alive()) return;
    Read();
  }
  beast::tcp_stream stream_;
  beast::flat_buffer buffer_;
  http::request<http::string_body> request_;
  http::response<http::string_body> response_;
};

void Accept(tcp::acceptor& acceptor) {
  // Each connection gets its own strand, so its handlers never run at the same time on two
  // threads.
  acceptor.async_accept(net::make_strand(acceptor.get_executor()), [&acceptor](beast::error_code ec, tcp::socket socket) {
    if (!ec) std::make_shared<Session>(std::move(socket))->Read();
    // Queues the next accept even after a failed one, which also keeps io.run() from running out
    // of work.
    Accept(acceptor);
  });
}

}  // namespace

int main(int argc, char** argv) {
  // Text that is not a number reads as 0 and is raised to 1 thread.
  const int threads = argc > 1 ? std::max(1, std::atoi(argv[1])) : 4;
  net::io_context io(threads);
  // Port 0 lets the system pick a free port, which is why the printed one is read back from the
  // acceptor.
  tcp::acceptor acceptor(io, {net::ip::make_address("127.0.0.1"), 0});
  Accept(acceptor);
  std::printf("listening on http://127.0.0.1:%u/\n", unsigned(acceptor.local_endpoint().port()));
  std::fflush(stdout);
  std::vector<std::thread> pool;
  // Starts at 1 because the main thread runs the context too: 4 threads means 3 here.
  for (int i = 1; i < threads; ++i) pool.emplace_back([&io] { io.run(); });
  io.run();
  for (auto& t : pool) t.join();
  return 0;
}
